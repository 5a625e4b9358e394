#pragma once

#include "filter/filter_criteria.h"

#include <string_view>

// Whether the class keyword is of the warrior kind ("warrior", or no class chosen), whose
// characters may carry heavy items and heavier weapons.
bool IsWarriorKind(std::string_view classKeyword);

// Whether the item record passes every test the criteria ask for.
bool ItemMatchesFilter(const FilterCriteria& criteria, std::string_view record);
