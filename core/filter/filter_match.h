#pragma once

#include "core/base/text_marker.h"
#include "core/filter/filter_criteria.h"
#include "core/store/record_fields.h"

#include <string_view>

// Whether the class keyword is of the warrior kind ("warrior", or no class chosen), whose
// characters may carry heavy items and heavier weapons.
bool IsWarriorKind(std::string_view classKeyword);

// The criteria made ready once for a pass over many records.
class FilterMatcher {
public:
    explicit FilterMatcher(const FilterCriteria& criteria);
    // Whether the item record passes every test the criteria ask for.
    bool Matches(std::string_view record) const;
    // The same for a record split already.
    bool Matches(const RecordFieldViews& record) const;

private:
    FilterCriteria criteria_;
    TextMarker classFlag_; // the property that forbids the item to the class; empty for none
    TextMarker alignFlag_;
    bool warriorKind_;
};
