/*
 * Keeps an item's value as lines and calls the advise links, in the order they were added, after
 * each replacement, so that a link reads the new value.
 */
#include "core/lookup/server_item.h"

#include "core/store/data_file.h"

void ServerItem::SetText(std::string text) {
    lines_.assign(1, std::move(text));
    NotifyAdviseLinks();
}

void ServerItem::Poke(std::string_view text) {
    lines_ = SplitLines(text);
    NotifyAdviseLinks();
}

std::string ServerItem::TextForm() const {
    std::string text;
    for (const std::string& line : lines_)
        text.append(line).append("\r\n");
    return text;
}

int ServerItem::AddAdviseLink(AdviseLink link) {
    const int id = nextLinkId_++;
    adviseLinks_.emplace(id, std::move(link));
    return id;
}

void ServerItem::RemoveAdviseLink(int id) {
    adviseLinks_.erase(id);
}

void ServerItem::NotifyAdviseLinks() const {
    // A link must not remove itself while it is called, as the map is being walked.
    for (const auto& [id, link] : adviseLinks_)
        link(*this);
}
