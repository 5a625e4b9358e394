#pragma once

#include "core/store/item_list.h"

#include <string>
#include <vector>

// A small item list for lookups: names that share words, a name with upper case and a
// hyphen, a word inside a longer word, and a "." inside a name.
inline const std::vector<std::string>& LookupFixtureRecords() {
    static const std::vector<std::string> records = {
        "* | a long sword  | 10 |  |  | 2 | 8 | 1 | -2 |  |  |  |  |  |  |  |  |  |  | 12 | 500 | "
        "magic glow | ",
        "* | a long sword of flame  | 20 |  |  | 3 | 9 |  |  |  |  |  |  |  |  |  |  |  |  |  |  | "
        " | ",
        "* | a short sword  | 1 |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | ",
        "* | swordfish spine  | 5 |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | ",
        "* | a b.c blade  | 2 |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | ",
        "finger | an earring of ice  | 7 |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | "
        "magic | ",
        "light | a Long-Sword lamp  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | ",
    };
    return records;
}

inline void FillLookupFixture(ItemList& items) {
    for (const std::string& record : LookupFixtureRecords())
        items.Add(record);
}
