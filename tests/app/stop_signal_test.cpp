// Runs the window program as a child process and stops it with a signal: the exit sequence
// must still write both data files.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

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

class StopSignalTest : public QObject {
    Q_OBJECT
private slots:
    void signalClosesWindowAndSavesFiles_data();
    void signalClosesWindowAndSavesFiles();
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

QTEST_GUILESS_MAIN(StopSignalTest)
#include "stop_signal_test.moc"
