/*
 * Publishes one conversation at a time on a D-Bus connection, under names built from its service
 * and topic. Register first withdraws what was published before, then exports the object and
 * claims the bus name; the members are filled only when both succeed. A non-null object_ therefore
 * means that something is published, and Withdraw relies on that.
 */
#include "gui/lookup/dbus_service_binding.h"

#include "core/lookup/server_conversation.h"
#include "gui/lookup/dbus_conversation_object.h"

#include <QDBusConnectionInterface>

namespace {

constexpr const char* BusNamePrefix = "io.github.orvdb.";

QString Name(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

QString DBusBusName(const std::string& serviceName) {
    return BusNamePrefix + Name(serviceName);
}

// Object paths allow no dots, so those of the bus name become slashes: "Orv_db" and "Info" give
// "/io/github/orvdb/Orv_db/Info". The topic is appended unchanged.
QString DBusObjectPath(const std::string& serviceName, const std::string& topic) {
    return "/" + DBusBusName(serviceName).replace('.', '/') + "/" + Name(topic);
}

QString DBusInterfaceName(const std::string& serviceName, const std::string& topic) {
    return DBusBusName(serviceName) + "." + Name(topic);
}

DBusServiceBinding::DBusServiceBinding() : DBusServiceBinding(QDBusConnection::sessionBus()) {}

DBusServiceBinding::DBusServiceBinding(QDBusConnection connection)
    : connection_(std::move(connection)) {}

DBusServiceBinding::~DBusServiceBinding() {
    Withdraw();
}

// Every failure returns false with a text for the user and leaves nothing published, not even an
// earlier registration.
ServiceRegistration DBusServiceBinding::Register(const std::string& serviceName,
                                                 ServerConversation& conversation) {
    Withdraw();
    const QString busName = DBusBusName(serviceName);
    if (!connection_.isConnected()) {
        return {false, "No D-Bus session bus, so other programs cannot look items up: " +
                           connection_.lastError().message().toStdString()};
    }

    const QString objectPath = DBusObjectPath(serviceName, conversation.Topic());
    const QString interface = DBusInterfaceName(serviceName, conversation.Topic());
    // Creating the object already links it to the conversation's items; on an early return the
    // unique_ptr destroys it, which removes those links.
    auto object =
        std::make_unique<DBusConversationObject>(conversation, connection_, objectPath, interface);
    if (!connection_.registerObject(objectPath, interface, object.get(),
                                    QDBusConnection::ExportAllSlots |
                                        QDBusConnection::ExportAllSignals)) {
        return {false, "The item lookup object " + objectPath.toStdString() +
                           " cannot be registered on the session bus"};
    }
    // The name is claimed last, so a client that sees it appear finds the object already there.
    if (!connection_.registerService(busName)) {
        connection_.unregisterObject(objectPath);
        return {false, "The item lookup name " + busName.toStdString() +
                           " is taken on the session bus, by another Orv_db or another program"};
    }
    busName_ = busName;
    objectPath_ = objectPath;
    object_ = std::move(object);
    return {true, {}};
}

// Does nothing when nothing is published, so it can be called repeatedly. The name goes first, the
// reverse of Register. The conversation must still exist here, because destroying the object takes
// its links off the items.
void DBusServiceBinding::Withdraw() {
    if (!object_)
        return;
    connection_.unregisterService(busName_);
    connection_.unregisterObject(objectPath_);
    object_.reset();
    busName_.clear();
    objectPath_.clear();
}
