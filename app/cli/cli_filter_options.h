#pragma once

#include "core/filter/filter_criteria.h"
#include "core/filter/stat_minimums.h"

#include <CLI/CLI.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

class ItemList;

// What the options of the filter options of the verbs that select items read into, before they
// become criteria.
struct FilterOptions {
    std::string className, alignName, type, name, other, maxLevel;
    bool magic = false, nonmagic = false, inGame = false;
    std::array<std::string, StatMinimums.size()> minimums;
};

// The options --class, --align, --type, --magic, --nonmagic, --in-game, --max-level, --min-STAT,
// --name and --other, read into `options`.
void DescribeFilterOptions(CLI::App& verb, FilterOptions& options);

// Whether any of the filter options was given to the verb.
bool AnyFilterOptionGiven(const CLI::App& verb);

// The criteria the filter dialog would build from the same choices.
FilterCriteria CriteriaOf(const FilterOptions& options);

// The records of the list that pass the filter the options describe, in list order.
std::vector<std::string_view> RecordsPassing(const ItemList& items, const FilterOptions& options);
