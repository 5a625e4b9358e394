#pragma once

#include "core/lookup/service_binding.h"

#include <QDBusConnection>
#include <QString>

#include <memory>
#include <string>

class DBusConversationObject;

// The D-Bus names of a service conversation: the service "Orv_db" with the topic "Info" is
// the bus name io.github.orvdb.Orv_db, the object /io/github/orvdb/Orv_db/Info and the
// interface io.github.orvdb.Orv_db.Info.
QString DBusBusName(const std::string& serviceName);
QString DBusObjectPath(const std::string& serviceName, const std::string& topic);
QString DBusInterfaceName(const std::string& serviceName, const std::string& topic);

// Serves a conversation on a D-Bus connection, by default the user's session bus. Its
// methods and signal carry the transactions:
//   Execute(s command)               execute; no reply content, an error for a command
//                                    over ServerConversation::MaxCommandLength
//   Request(s item) -> s             the item's text form; an unknown item is an error
//   Poke(s item, s text)             the text replaces the item's value
//   ExecuteAndRequest(s command) -> s  execute, then the text form of the conversation's item
//   signal Advise(s item, s text)    every time an item's value is set
// Calls are delivered by the message loop of the thread that registers, also while a
// modal dialog runs its own loop there.
class DBusServiceBinding final : public ServiceBinding {
public:
    DBusServiceBinding();
    explicit DBusServiceBinding(QDBusConnection connection);
    ~DBusServiceBinding() override;

    ServiceRegistration Register(const std::string& serviceName,
                                 ServerConversation& conversation) override;
    void Withdraw() override;

private:
    QDBusConnection connection_;
    QString busName_;
    QString objectPath_;
    std::unique_ptr<DBusConversationObject> object_;
};
