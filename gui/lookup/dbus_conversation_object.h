#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>

#include <vector>

class ServerConversation;
class ServerItem;

// The D-Bus object of one conversation; its public slots and signal are the interface.
class DBusConversationObject : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    // Served at objectPath on connection under the interface name; its errors are named
    // interface + ".Error.*".
    DBusConversationObject(ServerConversation& conversation, QDBusConnection connection,
                           QString objectPath, QString interface);
    ~DBusConversationObject() override;

public slots:
    void Execute(const QString& command);
    QString Request(const QString& item);
    void Poke(const QString& item, const QString& text);
    QString ExecuteAndRequest(const QString& command);

signals:
    // Declared so that introspection lists it; it is sent as a D-Bus message by SendAdvise,
    // since Qt would name an emitted signal's interface after the class.
    void Advise(const QString& item, const QString& text);

private:
    // Runs the command; false, with the error sent to a bus caller, when it is refused.
    bool ExecuteCommand(const QString& command);
    ServerItem* ItemNamed(const QString& item);
    void SendAdvise(const ServerItem& item);

    ServerConversation& conversation_;
    QDBusConnection connection_;
    QString objectPath_;
    QString interface_;
    std::vector<int> adviseLinks_;
};
