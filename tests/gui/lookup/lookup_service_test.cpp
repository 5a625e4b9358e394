// The lookup service on a private session bus (run through with_private_bus.sh).

#include "gui/lookup/dbus_names.h"
#include "gui/lookup/dbus_service_binding.h"
#include "gui/lookup/lookup_service.h"

#include "core/store/item_summary.h"
#include "tests/support/lookup_fixture.h"

#include <QDBusConnectionInterface>
#include <QDialog>
#include <QProcess>
#include <QTimer>
#include <QtTest>

// Most of these tests register the same bus name, so each keeps its services as locals: the name
// must be free again before the next test starts.
class LookupServiceTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots. If the check fails, Qt Test skips them all, so nothing is
    // registered on the user's own bus.
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("ORV_PRIVATE_BUS"),
                 "run through with_private_bus.sh, never on the user's session bus");
        FillLookupFixture(items);
    }

    void theNamesFollowFromServiceAndTopic() {
        // The fixed names and the ones computed from service and topic must stay equal, or clients
        // using the one would miss a service registered under the other.
        QCOMPARE(DBusBusName(LookupServiceName), QString(OrvDbBusName));
        QCOMPARE(DBusObjectPath(LookupServiceName, LookupTopicName), QString(OrvDbObjectPath));
        QCOMPARE(DBusInterfaceName(LookupServiceName, LookupTopicName), QString(OrvDbInterface));
        QCOMPARE(QString(OrvDbItemName), QString(LookupItemName));
    }

    void servesALookupWhileAModalDialogIsOpen() {
        LookupService service;
        QVERIFY(service.Register(items).registered);

        QDialog dialog;
        QByteArray reply;
        bool servedWhileModal = false;
        // The caller is a separate process because the service answers from this thread's event
        // loop, which at that time is the one run by the dialog.
        QProcess gdbus;
        connect(&gdbus, &QProcess::finished, &dialog, [&] {
            reply = gdbus.readAllStandardOutput();
            // Taken before accept(), which would end the modal state.
            servedWhileModal = QApplication::activeModalWidget() == &dialog;
            dialog.accept();
        });
        // Starts the call only once the dialog's event loop is running.
        QTimer::singleShot(0, &dialog, [&] {
            gdbus.start("gdbus", {"call", "--session", "--dest", OrvDbBusName, "--object-path",
                                  OrvDbObjectPath, "--method",
                                  QString(OrvDbInterface) + ".ExecuteAndRequest", "2.long sword"});
        });
        // Without an answer in 20 seconds the dialog is rejected, so the test fails and does not
        // hang.
        QTimer::singleShot(20000, &dialog, &QDialog::reject);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));

        QVERIFY(servedWhileModal);
        const std::string summary =
            ItemSummary(items.At(items.FindItem("*", "a long sword of flame")));
        // gdbus prints the reply as a one-element tuple with control characters escaped, so the
        // line ends are expected as backslash sequences. TextForm() below holds the real
        // characters.
        QCOMPARE(QString(reply),
                 QString::fromStdString("('" + summary + "\\r\\n\\r\\n\\r\\n',)\n"));
        QCOMPARE(service.Data()->TextForm(), summary + "\r\n\r\n\r\n");
    }

    void aCommandLongerThanATypedLineIsRefused() {
        LookupService service;
        QVERIFY(service.Register(items).registered);

        QProcess gdbus;
        gdbus.start("gdbus", {"call", "--session", "--dest", OrvDbBusName, "--object-path",
                              OrvDbObjectPath, "--method",
                              QString(OrvDbInterface) + ".ExecuteAndRequest", QString(5000, 'a')});
        // Waits with the event loop running. QProcess::waitForFinished() would block this thread,
        // and the service could not answer.
        QTRY_COMPARE_WITH_TIMEOUT(gdbus.state(), QProcess::NotRunning, 20000);

        // gdbus exits with a non-zero code when the call returns an error, and prints the D-Bus
        // error name to standard error.
        QVERIFY(gdbus.exitCode() != 0);
        const QString error = gdbus.readAllStandardError();
        QVERIFY2(error.contains(QString(OrvDbInterface) + ".Error.CommandTooLong"),
                 qPrintable(error));
        QCOMPARE(service.Data()->TextForm(), std::string()); // no lookup ran
    }

    void aTakenNameIsReportedAndTheProgramGoesOn() {
        LookupService first;
        QVERIFY(first.Register(items).registered);
        // A bus name belongs to a connection, so the second service needs a connection of its own
        // to compete for it.
        QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other");
        LookupService second(std::make_unique<DBusServiceBinding>(other));
        const ServiceRegistration registration = second.Register(items);
        QVERIFY(!registration.registered);
        QVERIFY(!second.Registered());
        QVERIFY2(registration.message.find("is taken") != std::string::npos,
                 registration.message.c_str());
    }

    void withoutASessionBusRegistrationIsReported() {
        // No socket exists at this path, so the connection fails. Registration must return that as
        // a message.
        const QString address = "unix:path=" + QDir::tempPath() + "/orv-lookup-test-no-bus";
        LookupService service(
            std::make_unique<DBusServiceBinding>(QDBusConnection::connectToBus(address, "no-bus")));
        const ServiceRegistration registration = service.Register(items);
        QVERIFY(!registration.registered);
        QVERIFY2(registration.message.find("No D-Bus session bus") != std::string::npos,
                 registration.message.c_str());
    }

    void theNameIsWithdrawnWhenTheServiceEnds() {
        // objectRegisteredAt() sees only objects on this connection, while isServiceRegistered()
        // asks the bus itself. The inner block ends the service, after which both must find
        // nothing.
        QDBusConnection bus = QDBusConnection::sessionBus();
        {
            LookupService service;
            QVERIFY(service.Register(items).registered);
            QVERIFY(bus.interface()->isServiceRegistered(OrvDbBusName));
            QVERIFY(bus.objectRegisteredAt(OrvDbObjectPath) != nullptr);
        }
        QVERIFY(!bus.interface()->isServiceRegistered(OrvDbBusName));
        QVERIFY(bus.objectRegisteredAt(OrvDbObjectPath) == nullptr);
    }

private:
    // Filled once in initTestCase and handed to each service at registration. As a member it
    // outlives them all.
    ItemList items{"en_US"};
};

QTEST_MAIN(LookupServiceTest)
#include "lookup_service_test.moc"
