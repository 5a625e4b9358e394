#pragma once

#include "core/base/text_marker.h"
#include "core/filter/filter_criteria.h"
#include "core/filter/filter_index.h"
#include "core/filter/flag_marker.h"
#include "core/store/record_fields.h"

#include <string_view>
#include <vector>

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
    // The same for record i of the index, from what the index holds of it.
    bool Matches(const FilterIndex& index, size_t i) const;

    // A property flag asked about, with its bit in a FilterIndex (-1 for none).
    struct Flag {
        explicit Flag(std::string_view flag);
        FlagMarker marker;
        int indexBit;
    };

private:
    template <typename Fields> bool MatchesFields(Fields& fields) const;
    template <typename Fields> bool PropertiesPass(Fields& fields) const;
    template <typename Fields> bool WeightPasses(Fields& fields, std::string_view type) const;
    template <typename Fields> bool StatsPass(Fields& fields) const;

    // A minimum the criteria ask for: the field and the lowest value it may hold.
    struct Minimum {
        int field;
        int value;
    };

    FilterCriteria criteria_;
    std::vector<Minimum> minimums_; // those not 0, in the order of the rules
    Flag classFlag_; // the property that forbids the item to the class; empty for none
    Flag alignFlag_; // the same for the alignment; empty for none or for the class's flag
    TextMarker nameText_;
    TextMarker nameSearchText_;
    TextMarker otherText_;
    bool warriorKind_;
    bool wantsMagic_;
};
