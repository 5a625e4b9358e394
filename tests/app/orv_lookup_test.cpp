// orv-lookup against a session bus where another program holds Orv_db's name (run through
// with_private_bus.sh).

#include "gui/lookup/dbus_names.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QtTest>

// Takes the bus name in the test process itself without offering the lookup object, then runs the
// real orv-lookup program against it.
class OrvLookupTest : public QObject {
    Q_OBJECT

private slots:
    void aNameHeldByAnotherProgramIsReported() {
        QVERIFY2(qEnvironmentVariableIsSet("ORV_PRIVATE_BUS"),
                 "run through with_private_bus.sh, never on the user's session bus");
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerService(OrvDbBusName)); // the name, without the lookup object

        QProcess lookup;
        lookup.start(ORV_LOOKUP_PATH, {"long sword"});
        // Waiting this way keeps the test's own event loop running while the child talks to the
        // bus. A child that hangs fails the test after 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(lookup.state(), QProcess::NotRunning, 20000);

        // The failure has its own exit code and leaves standard output empty, so a caller cannot
        // take the message for a reply.
        QCOMPARE(lookup.exitCode(), 3);
        QCOMPARE(lookup.readAllStandardOutput(), QByteArray());
        const QString error = lookup.readAllStandardError();
        QVERIFY2(error.contains("held by a program that is not Orv_db"), qPrintable(error));
    }
};

QTEST_MAIN(OrvLookupTest)
#include "orv_lookup_test.moc"
