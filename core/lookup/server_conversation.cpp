/*
 * Passes commands to the handler given at construction, on the caller's thread and before Execute
 * returns, and finds bound items by name, the first bound winning.
 */
#include "core/lookup/server_conversation.h"

#include "core/store/data_file.h"

bool ServerConversation::Execute(std::string_view commandText) {
    if (commandText.size() > MaxCommandLength)
        return false;
    std::vector<std::string> lines = SplitLines(commandText);
    onExecuteMacro_(lines);
    return true;
}

ServerItem* ServerConversation::FindItem(std::string_view name) const {
    for (ServerItem* item : items_) {
        if (item->Name() == name)
            return item;
    }
    return nullptr;
}
