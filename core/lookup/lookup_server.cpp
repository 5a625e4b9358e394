/*
 * Executing a command on the conversation puts the lookup reply into the bound item, whose advise
 * links are notified before Execute returns.
 */
#include "core/lookup/lookup_server.h"

#include "core/lookup/item_lookup.h"

LookupServer::LookupServer(const ItemList& items)
    : items_(items),
      info_(LookupTopicName, [this](std::vector<std::string>& lines) { InfoExecuteMacro(lines); }) {
    info_.Bind(data_);
}

void LookupServer::InfoExecuteMacro(std::vector<std::string>& commandLines) {
    if (std::optional<std::string> reply = LookUpItems(commandLines, items_))
        data_.SetText(std::move(*reply));
}
