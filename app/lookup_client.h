#pragma once

#include "core/lookup/item_lookup.h"

#include <string>
#include <string_view>

// What orv-lookup answers, whichever binding carries the lookup to Orv_db.

// Exit statuses: 0 an item was found, 1 nothing was found, 2 wrong usage, 3 Orv_db cannot be
// reached (not running, or no session bus).
constexpr int Found = 0;
constexpr int NothingFound = 1;
constexpr int WrongUsage = 2;
constexpr int NotReachable = 3;

constexpr const char* Usage =
    "usage: orv-lookup COMMAND    look items up, e.g. orv-lookup \"2.long sword\"\n"
    "       orv-lookup --watch    print every new lookup reply\n";

// The status of a lookup whose reply has this text form.
inline int LookupStatus(std::string_view textForm) {
    return textForm.empty() || textForm == std::string(NoInformationReply) + "\r\n" ? NothingFound
                                                                                    : Found;
}
