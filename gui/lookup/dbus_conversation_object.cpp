/*
 * Carries D-Bus calls into a ServerConversation and its item changes back out as signals,
 * converting between QString and game text on the way. Incoming slots go through ExecuteCommand or
 * ItemNamed, which also answer a bus caller with an error on failure. Outgoing changes arrive
 * through advise links held from construction to destruction, so the conversation must outlive
 * this object.
 */
#include "gui/lookup/dbus_conversation_object.h"

#include "core/lookup/server_conversation.h"
#include "gui/widgets/game_text.h"

#include <QDBusMessage>

DBusConversationObject::DBusConversationObject(ServerConversation& conversation,
                                               QDBusConnection connection, QString objectPath,
                                               QString interface)
    : conversation_(conversation), connection_(std::move(connection)),
      objectPath_(std::move(objectPath)), interface_(std::move(interface)) {
    // Link i belongs to item i. The destructor relies on this pairing, so the items must keep
    // their order and none may go while this object lives.
    for (ServerItem* item : conversation_.Items()) {
        adviseLinks_.push_back(
            item->AddAdviseLink([this](const ServerItem& changed) { SendAdvise(changed); }));
    }
}

// The links' callbacks capture this object, so they must be gone before it is.
DBusConversationObject::~DBusConversationObject() {
    for (size_t i = 0; i < adviseLinks_.size(); ++i)
        conversation_.Items()[i]->RemoveAdviseLink(adviseLinks_[i]);
}

void DBusConversationObject::Execute(const QString& command) {
    ExecuteCommand(command);
}

QString DBusConversationObject::Request(const QString& item) {
    if (ServerItem* found = ItemNamed(item))
        return FromGameText(found->TextForm());
    // A bus caller does not see this empty text: sendErrorReply in ItemNamed has already answered
    // and suppresses the normal reply.
    return {};
}

void DBusConversationObject::Poke(const QString& item, const QString& text) {
    if (ServerItem* found = ItemNamed(item))
        found->Poke(ToGameText(text));
}

// The answer is the first item's text, read straight after the command has run; a conversation
// without items gives an empty text.
QString DBusConversationObject::ExecuteAndRequest(const QString& command) {
    if (!ExecuteCommand(command) || conversation_.Items().empty())
        return {};
    return FromGameText(conversation_.Items().front()->TextForm());
}

bool DBusConversationObject::ExecuteCommand(const QString& command) {
    if (conversation_.Execute(ToGameText(command)))
        return true;
    // An error reply needs the message being answered, which exists only during a bus call; a
    // direct C++ caller just gets false.
    if (calledFromDBus())
        sendErrorReply(interface_ + ".Error.CommandTooLong",
                       "A lookup command holds at most " +
                           QString::number(ServerConversation::MaxCommandLength) + " characters");
    return false;
}

ServerItem* DBusConversationObject::ItemNamed(const QString& item) {
    if (ServerItem* found = conversation_.FindItem(ToGameText(item)))
        return found;
    if (calledFromDBus())
        sendErrorReply(interface_ + ".Error.UnknownItem", "No item named '" + item + "'");
    return nullptr;
}

// The signal names no destination, so it reaches every client subscribed to it, and send() waits
// for no answer.
void DBusConversationObject::SendAdvise(const ServerItem& item) {
    QDBusMessage advise = QDBusMessage::createSignal(objectPath_, interface_, "Advise");
    advise << FromGameText(item.Name()) << FromGameText(item.TextForm());
    connection_.send(advise);
}
