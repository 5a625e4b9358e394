// The main window's lookup service, on a private session bus (see with_private_bus.sh).

#include "gui/filter/filter_dialog.h"
#include "gui/lookup/dbus_names.h"
#include "gui/main/frm_orv.h"
#include "gui/widgets/error_handler.h"
#include "gui/widgets/string_grid.h"
#include "tests/support/temporary_folder.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Both names contain "long sword", so the lookup "2.long sword" has to pick the second record,
// whose 20, 3 and 9 return in the reply.
const char* const LookupItems =
    "* | a long sword  | 10 |  |  | 2 | 8 | 1 | -2 |  |  |  |  |  |  |  |  |  |  | 12 | 500 | "
    "magic glow | \r\n"
    "* | a long sword of flame  | 20 |  |  | 3 | 9 |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | "
    "\r\n";

// Asks the bus itself, so it is true whichever connection owns the name.
bool OrvDbOnTheBus() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(OrvDbBusName);
}

} // namespace

class WindowLookupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lookupServedWhileTheFilterDialogIsOpen();
    void serviceIsWithdrawnBeforeTheListGoes();
    void takenNameDoesNotStopTheStart();

private:
    std::unique_ptr<TemporaryFolder> folder_;
    QStringList messages_;
};

// A failure here keeps Qt Test from running any of the tests. Only the variable's presence counts,
// not its value.
void WindowLookupTest::initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("ORV_PRIVATE_BUS"),
             "run through with_private_bus.sh, never on the user's session bus");
}

void WindowLookupTest::init() {
    folder_ = std::make_unique<TemporaryFolder>();
    folder_->Write("Orv_Item.txt", LookupItems);
    messages_.clear();
    // The sink holds this object's pointer and fills messages_, so cleanup takes it away again
    // after each test.
    SetErrorMessageSink([this](const QString& message) { messages_ << message; });
}

void WindowLookupTest::cleanup() {
    SetErrorMessageSink({});
    // The windows are locals of the tests and already gone, so their exit could still write into
    // the folder.
    folder_.reset();
}

void WindowLookupTest::lookupServedWhileTheFilterDialogIsOpen() {
    TfrmOrv frmOrv(folder_->Path(), "en_US");
    frmOrv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frmOrv));
    QVERIFY(OrvDbOnTheBus());

    QProcess gdbus;
    QByteArray reply;
    bool servedWhileModal = false;
    // Standard error is joined to the reply so that a failed call shows in the comparison. The
    // modal state must be read before reject ends it.
    connect(&gdbus, &QProcess::finished, frmOrv.frmFilter, [&] {
        reply = gdbus.readAllStandardOutput() + gdbus.readAllStandardError();
        servedWhileModal = QApplication::activeModalWidget() == frmOrv.frmFilter;
        frmOrv.frmFilter->reject();
    });
    // Runs once the dialog's loop is going, so the call arrives while the dialog is open.
    QTimer::singleShot(0, frmOrv.frmFilter, [&] {
        gdbus.start("gdbus",
                    {"call", "--session", "--dest", OrvDbBusName, "--object-path", OrvDbObjectPath,
                     "--method", QString(OrvDbInterface) + ".ExecuteAndRequest", "2.long sword"});
    });
    // A way out if no answer comes: after 20 seconds the dialog closes, servedWhileModal is still
    // false and the test fails instead of hanging.
    QTimer::singleShot(20000, frmOrv.frmFilter, &QDialog::reject);
    // Returns only when the dialog has closed, so the results below are complete.
    QTest::mouseClick(frmOrv.itemView->btnFilter, Qt::LeftButton);

    QVERIFY(servedWhileModal);
    // gdbus prints the string as a tuple with its line ends escaped, hence the doubled
    // backslashes; only the last \n is a real line end.
    QCOMPARE(QString(reply),
             QString("('a long sword of flame (weapon) :  Lv=20 DAM=3-9 \\r\\n\\r\\n\\r\\n',)\n"));
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "2 items total");
    QCOMPARE(frmOrv.focusWidget(), frmOrv.itemView->sgOrv);
}

// A message box of the exit runs a message loop, in which no lookup may reach a list that is
// already destroyed.
void WindowLookupTest::serviceIsWithdrawnBeforeTheListGoes() {
    TfrmOrv frmOrv(folder_->Path(), "en_US");
    QVERIFY(OrvDbOnTheBus());
    // Called directly, so that its results can be checked while the window object still exists.
    frmOrv.FormDestroy();
    QVERIFY(!frmOrv.Items);
    QVERIFY(!OrvDbOnTheBus());
}

// The start goes on without the service, and says so once this copy holds its folder.
void WindowLookupTest::takenNameDoesNotStopTheStart() {
    // A connection of its own has its own unique name on the bus, so the window meets a foreign
    // owner although both are in one process.
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other");
    QVERIFY(other.registerService(OrvDbBusName));
    {
        TfrmOrv frmOrv(folder_->Path(), "en_US");
        QVERIFY(frmOrv.Started());
        QCOMPARE(frmOrv.itemView->lblFilter->text(), "2 items total");
    }
    QCOMPARE(messages_,
             QStringList{QString("The item lookup service is off. The item lookup name ") +
                         OrvDbBusName +
                         " is taken on the session bus, by another Orv_db or another program."});
    // Neither the start nor the exit may have taken the name from its owner.
    QCOMPARE(QDBusConnection::sessionBus().interface()->serviceOwner(OrvDbBusName).value(),
             other.baseService());
    other.unregisterService(OrvDbBusName);
    QDBusConnection::disconnectFromBus("other");
}

QTEST_MAIN(WindowLookupTest)
#include "window_lookup_test.moc"
