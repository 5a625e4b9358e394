// Runs the window program as a child process and stops it with a signal: the exit sequence
// must still write both data files.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

#include "tests/support/temporary_folder.h"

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
    // The lock is taken once the stop requests are watched; the window may still be starting.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString::fromStdString(folder.File("Orv_db.lock"))),
                             10000);
    QTest::qWait(200);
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
