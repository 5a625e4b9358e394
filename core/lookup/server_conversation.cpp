#include "core/lookup/server_conversation.h"

#include "core/store/data_file.h"

void ServerConversation::Execute(std::string_view commandText) {
    std::vector<std::string> lines = SplitLines(commandText);
    onExecuteMacro_(lines);
}

ServerItem* ServerConversation::FindItem(std::string_view name) const {
    for (ServerItem* item : items_) {
        if (item->Name() == name)
            return item;
    }
    return nullptr;
}
