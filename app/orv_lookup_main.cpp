// orv-lookup: looks items up in the running Orv_db over the session bus, for game-client
// triggers and scripts.

#include "app/lookup_client.h"
#include "core/lookup/server_conversation.h"
#include "gui/lookup/dbus_names.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QStringList>

#include <cstdio>

namespace {

// Flushed after each text, so that a program reading --watch through a pipe gets every reply as it
// comes.
void Print(FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

// The item's text form with Unix line ends.
void PrintTextForm(const QString& textForm) {
    // The replacement works on a copy: LookUp still needs the "\r\n" in its own text to work out
    // the status.
    Print(stdout, QString(textForm).replace("\r\n", "\n"));
}

// Asks the bus whether the name has an owner, not who the owner is. Another program holding the
// name passes this check; LookUp finds that out from the error of its call.
bool OrvDbRuns(QDBusConnection& bus) {
    if (bus.interface()->isServiceRegistered(OrvDbBusName))
        return true;
    Print(stderr, QString("orv-lookup: Orv_db is not running (no %1 on the session bus)\n")
                      .arg(OrvDbBusName));
    return false;
}

// The name's owner has no lookup object: another program took the name first.
bool IsNotOrvDb(const QDBusMessage& reply) {
    static const QStringList notServed = {"org.freedesktop.DBus.Error.UnknownObject",
                                          "org.freedesktop.DBus.Error.UnknownInterface",
                                          "org.freedesktop.DBus.Error.UnknownMethod"};
    // These errors mean that the owner answered but does not serve the object, interface or
    // method. Others, such as a timeout, do not count, and LookUp reports them as no answer.
    return reply.type() == QDBusMessage::ErrorMessage && notServed.contains(reply.errorName());
}

// One method call carries the command and brings back the text of the reply, so no second request
// is needed.
int LookUp(QDBusConnection& bus, const QString& command) {
    if (!OrvDbRuns(bus))
        return NotReachable;
    QDBusMessage call = QDBusMessage::createMethodCall(OrvDbBusName, OrvDbObjectPath,
                                                       OrvDbInterface, "ExecuteAndRequest");
    call << command;
    const QDBusMessage reply = bus.call(call);
    // Tested before the general failure below, which would also match this error reply but could
    // not tell the user why the lookup service is off.
    if (IsNotOrvDb(reply)) {
        Print(stderr, QString("orv-lookup: %1 is held by a program that is not Orv_db, so the "
                              "lookup service is off\n")
                          .arg(OrvDbBusName));
        return NotReachable;
    }
    // Exactly one argument is required, as front() below must not be called on an empty list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        Print(stderr, "orv-lookup: Orv_db did not answer: " + reply.errorMessage() + "\n");
        return NotReachable;
    }
    const QString textForm = reply.arguments().front().toString();
    PrintTextForm(textForm);
    return LookupStatus(textForm.toStdString());
}

// Receives the Advise signals for Watch. QtDBus finds the slot by its signature text, so the class
// needs Q_OBJECT, and the SLOT text in Watch must change together with the slot's parameters.
// Signals for other items are ignored.
class AdvisePrinter : public QObject {
    Q_OBJECT
public slots:
    void Advise(const QString& item, const QString& text) {
        if (item == OrvDbItemName)
            PrintTextForm(text);
    }
};

// The order of the steps keeps a stop of Orv_db from going unnoticed: subscribe, watch for the
// name's loss, then check the name again. The printer and the watcher are locals that must live
// until exec() returns.
int Watch(QCoreApplication& app, QDBusConnection& bus) {
    if (!OrvDbRuns(bus))
        return NotReachable;
    AdvisePrinter printer;
    if (!bus.connect(OrvDbBusName, OrvDbObjectPath, OrvDbInterface, "Advise", &printer,
                     SLOT(Advise(QString, QString)))) {
        Print(stderr, "orv-lookup: cannot watch Orv_db: " + bus.lastError().message() + "\n");
        return NotReachable;
    }
    QDBusServiceWatcher watcher(OrvDbBusName, bus, QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, &app, [&app] {
        Print(stderr, "orv-lookup: Orv_db has stopped\n");
        // Ends the event loop, and exec() below returns this status to main.
        app.exit(NotReachable);
    });
    // A round trip through the bus, so the advise link is in place before we say so.
    bus.interface()->serviceOwner(OrvDbBusName);
    // Orv_db may have stopped after the first check but before the watcher was in place. No signal
    // would then come, and the event loop would wait for nothing.
    if (!bus.interface()->isServiceRegistered(OrvDbBusName)) {
        Print(stderr, "orv-lookup: Orv_db has stopped\n");
        return NotReachable;
    }
    Print(stderr, "orv-lookup: watching the replies of Orv_db; stop with Ctrl+C\n");
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // mid(1) drops the program's own name, so exactly one argument must remain. A command with
    // spaces therefore has to be quoted.
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 1) {
        Print(stderr, Usage);
        return WrongUsage;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h") {
        Print(stdout, Usage);
        return 0;
    }
    // size() counts UTF-16 units, not bytes: an accented letter such as é counts as 1 here, though
    // it takes 2 bytes in UTF-8.
    if (arguments[0].size() > static_cast<qsizetype>(ServerConversation::MaxCommandLength)) {
        Print(stderr, QString("orv-lookup: a lookup command holds at most %1 characters\n")
                          .arg(ServerConversation::MaxCommandLength));
        return WrongUsage;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Print(stderr, "orv-lookup: no D-Bus session bus, so Orv_db cannot be reached: " +
                          bus.lastError().message() + "\n");
        return NotReachable;
    }
    if (arguments[0] == "--watch")
        return Watch(app, bus);
    return LookUp(bus, arguments[0]);
}

#include "orv_lookup_main.moc"
