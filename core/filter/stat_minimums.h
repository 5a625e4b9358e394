#pragma once

#include <array>
#include <string_view>

#include "core/filter/filter_criteria.h"
#include "core/store/item_record.h"

// One of the filter's minimum bonuses: the stat as the grid's column header names it, the
// criteria field that holds the minimum and the record field it is tested on.
struct StatMinimum {
    std::string_view Stat;
    int FilterCriteria::*Minimum;
    ItemField Field;
};

// The ten minimums, DR to CH, in the order the filter tests them.
inline constexpr std::array<StatMinimum, 10> StatMinimums = {{
    {"DR", &FilterCriteria::MinDR, FieldDR},
    {"HP", &FilterCriteria::MinHP, FieldHP},
    {"MP", &FilterCriteria::MinMP, FieldMP},
    {"ST", &FilterCriteria::MinST, FieldST},
    {"DE", &FilterCriteria::MinDE, FieldDE},
    {"CO", &FilterCriteria::MinCO, FieldCO},
    {"IN", &FilterCriteria::MinIN, FieldIN},
    {"WI", &FilterCriteria::MinWI, FieldWI},
    {"LK", &FilterCriteria::MinLK, FieldLK},
    {"CH", &FilterCriteria::MinCH, FieldCH},
}};
