#pragma once

#include <optional>
#include <string>
#include <vector>

class ItemList;

// The reply when no record matches the lookup command.
constexpr const char* NoInformationReply = "Sorry, we have no information on that item";

// The new value of the lookup item for an executed command, given as its lines: the summaries
// of the matching records, each followed by two CR LF pairs, or NoInformationReply. A command
// without lines changes nothing (nullopt).
//
// The first line is the command: an optional prefix and ".", then words separated by spaces
// and hyphens. The prefix "all" takes every record whose name contains every word; a number
// N takes the N-th (1 when it is not a positive number).
std::optional<std::string> LookUpItems(const std::vector<std::string>& commandLines,
                                       const ItemList& items);
