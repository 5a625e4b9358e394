#pragma once

#include "core/lookup/server_conversation.h"
#include "core/lookup/server_item.h"

class ItemList;

constexpr const char* LookupServiceName = "Orv_db";
constexpr const char* LookupTopicName = "Info";
constexpr const char* LookupItemName = "Data";

// The item lookup service apart from its binding: the conversation Info, whose execute
// handler looks items up in the list, and the item Data that holds the reply.
class LookupServer {
public:
    explicit LookupServer(const ItemList& items);
    LookupServer(const LookupServer&) = delete;
    LookupServer& operator=(const LookupServer&) = delete;

    ServerConversation& Info() { return info_; }
    ServerItem& Data() { return data_; }
    const ServerItem& Data() const { return data_; }

private:
    void InfoExecuteMacro(std::vector<std::string>& commandLines);

    const ItemList& items_;
    ServerItem data_{LookupItemName};
    ServerConversation info_;
};
