#pragma once

#include "core/lookup/server_item.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A service conversation: clients connect to it by its name (the topic), execute commands
// through its execute handler and reach the items bound to it.
class ServerConversation {
public:
    // Receives the command text split into lines; the list belongs to the call.
    using ExecuteHandler = std::function<void(std::vector<std::string>& commandLines)>;

    ServerConversation(std::string topic, ExecuteHandler onExecuteMacro)
        : topic_(std::move(topic)), onExecuteMacro_(std::move(onExecuteMacro)) {}
    ServerConversation(const ServerConversation&) = delete;
    ServerConversation& operator=(const ServerConversation&) = delete;

    const std::string& Topic() const { return topic_; }

    // A command is a line a player typed; longer texts are refused unread.
    static constexpr size_t MaxCommandLength = 4096;

    // Splits the command text at CR, LF and CR LF and hands the lines to the execute handler.
    // False, with nothing done, when the text is longer than MaxCommandLength.
    bool Execute(std::string_view commandText);

    void Bind(ServerItem& item) { items_.push_back(&item); }
    const std::vector<ServerItem*>& Items() const { return items_; }
    // The bound item of that name (exact), or nullptr.
    ServerItem* FindItem(std::string_view name) const;

private:
    std::string topic_;
    ExecuteHandler onExecuteMacro_;
    std::vector<ServerItem*> items_;
};
