#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A data item of a service conversation, as clients see it: a value of lines that they
// request, poke and keep advise links on.
class ServerItem {
public:
    using AdviseLink = std::function<void(const ServerItem&)>;

    explicit ServerItem(std::string name) : name_(std::move(name)) {}
    ServerItem(const ServerItem&) = delete;
    ServerItem& operator=(const ServerItem&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<std::string>& Lines() const { return lines_; }

    // Makes text the only line of the value (it may hold line breaks itself); advise links
    // are notified also when the value is unchanged.
    void SetText(std::string text);

    // A client's poke: the poked text, split at its line breaks, replaces the value, so a
    // poked text form gives the same text form back. Advise links are notified.
    void Poke(std::string_view text);

    // What a request returns: every line followed by CR LF; empty while there is no line.
    std::string TextForm() const;

    // Returns the link's id for RemoveAdviseLink.
    int AddAdviseLink(AdviseLink link);
    void RemoveAdviseLink(int id);

private:
    void NotifyAdviseLinks() const;

    std::string name_;
    std::vector<std::string> lines_;
    std::map<int, AdviseLink> adviseLinks_;
    int nextLinkId_ = 1;
};
