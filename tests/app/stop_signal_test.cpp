// Runs the window program as a child process and stops it with a signal: the exit sequence
// must still write both data files.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

#include "core/platform/instance_lock.h"
#include "gui/lookup/dbus_names.h"
#include "tests/support/temporary_folder.h"

namespace {

// Whether the program answers a lookup: it has started up and handles its events, as a running
// program that a user stops would.
bool AnswersLookups() {
    QDBusMessage request =
        QDBusMessage::createMethodCall(OrvDbBusName, OrvDbObjectPath, OrvDbInterface, "Request");
    request << QString(OrvDbItemName);
    return QDBusConnection::sessionBus().call(request, QDBus::Block, 1000).type() ==
           QDBusMessage::ReplyMessage;
}

} // namespace

// The window program started offscreen from a copy of its own beside the folder's data files.
struct OrvDbProcess {
    explicit OrvDbProcess(const TemporaryFolder& folder) {
        const QString program = QString::fromStdString(folder.File("Orv_db"));
        QFile::copy(ORV_DB_PATH, program);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QDir::tempPath());
        process.start(program, {});
    }
    ~OrvDbProcess() {
        process.kill();
        process.waitForFinished();
    }
    bool Signal(int signal) { return ::kill(static_cast<pid_t>(process.processId()), signal) == 0; }

    QProcess process;
};

class StopSignalTest : public QObject {
    Q_OBJECT
private slots:
    void signalClosesWindowAndSavesFiles_data();
    void signalClosesWindowAndSavesFiles();
    void signalDuringStartUpEndsTheProgramOnceStarted();
    void signalClosesTheAlreadyRunningBox();
    void aBoxAfterTheSignalDoesNotHoldTheExitUp();
};

void StopSignalTest::signalClosesWindowAndSavesFiles_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void StopSignalTest::signalClosesWindowAndSavesFiles() {
    QFETCH(int, signal);
    TemporaryFolder folder;
    const QString program = QString::fromStdString(folder.File("Orv_db"));
    QVERIFY(QFile::copy(ORV_DB_PATH, program));
    folder.Write("Orv_Item.txt", "weapon | sword  | 5\r\narmor | cap  | 1\r\n");

    QProcess orvDb;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    orvDb.setProcessEnvironment(environment);
    orvDb.setWorkingDirectory(QDir::tempPath());
    orvDb.start(program, {});
    QVERIFY(orvDb.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(AnswersLookups(), 10000);
    QCOMPARE(::kill(static_cast<pid_t>(orvDb.processId()), signal), 0);
    QVERIFY(orvDb.waitForFinished(10000));
    QCOMPARE(orvDb.exitStatus(), QProcess::NormalExit);
    QCOMPARE(orvDb.exitCode(), 0);

    QCOMPARE(QByteArray::fromStdString(folder.Read("Orv_Char.txt")),
             QByteArray("(no name)|-1|-1|13|13|13|13|13|13|13|\r\n"));
    QCOMPARE(QByteArray::fromStdString(folder.Read("Orv_Item.txt")),
             QByteArray("armor | cap  | 1\r\nweapon | sword  | 5\r\n"));
}

// However early the signal comes once the folder is taken, the program ends and saves.
void StopSignalTest::signalDuringStartUpEndsTheProgramOnceStarted() {
    TemporaryFolder folder;
    std::string items;
    for (int i = 0; i < 100000; ++i)
        items += "armor | cap " + std::to_string(i) + "  | 1\r\n";
    folder.Write("Orv_Item.txt", items);
    OrvDbProcess orvDb(folder);
    QVERIFY(orvDb.process.waitForStarted());
    while (!QFile::exists(QString::fromStdString(folder.File("Orv_db.lock"))))
        QTest::qSleep(1);
    QVERIFY(orvDb.Signal(SIGTERM));
    QVERIFY(orvDb.process.waitForFinished(10000));
    QCOMPARE(orvDb.process.exitCode(), 0);
    QCOMPARE(folder.Read("Orv_Item.txt").size(), items.size());
    QCOMPARE(QByteArray::fromStdString(folder.Read("Orv_Char.txt")),
             QByteArray("(no name)|-1|-1|13|13|13|13|13|13|13|\r\n"));
}

// A second copy gives the bus name up and then says "already running" in a box.
void StopSignalTest::signalClosesTheAlreadyRunningBox() {
    TemporaryFolder folder;
    const auto firstCopy = InstanceLock::TryAcquire(folder.Path());
    QVERIFY(firstCopy);
    QDBusServiceWatcher watcher(OrvDbBusName, QDBusConnection::sessionBus(),
                                QDBusServiceWatcher::WatchForUnregistration);
    bool nameGivenUp = false;
    connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, [&] { nameGivenUp = true; });
    OrvDbProcess orvDb(folder);
    QVERIFY(orvDb.process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(nameGivenUp, 10000);
    QVERIFY(orvDb.Signal(SIGTERM));
    QVERIFY(orvDb.process.waitForFinished(10000));
    QCOMPARE(orvDb.process.exitCode(), 1);
}

// The item file is marked read-only, so the exit cannot write it and reports that: on
// standard error, as the signal leaves nobody to answer a box.
void StopSignalTest::aBoxAfterTheSignalDoesNotHoldTheExitUp() {
    TemporaryFolder folder;
    folder.Write("Orv_Item.txt", "weapon | sword  | 5\r\n");
    QVERIFY(QFile::setPermissions(QString::fromStdString(folder.File("Orv_Item.txt")),
                                  QFileDevice::ReadOwner));
    OrvDbProcess orvDb(folder);
    QVERIFY(orvDb.process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(AnswersLookups(), 10000);
    QVERIFY(orvDb.Signal(SIGTERM));
    QVERIFY(orvDb.process.waitForFinished(10000));
    QCOMPARE(orvDb.process.exitCode(), 0);
    const QByteArray error = orvDb.process.readAllStandardError();
    QVERIFY2(error.contains("Cannot create file"), error.constData());
}

QTEST_GUILESS_MAIN(StopSignalTest)
#include "stop_signal_test.moc"
