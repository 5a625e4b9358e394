#pragma once

#include "core/character/base_stats.h"
#include "core/character/equipment_slots.h"
#include "core/store/class_list.h"

#include <string>
#include <string_view>

// A profile record is one line of 37 "|"-separated fields: name, class index, alignment index,
// the seven base statistics, then the item name of each of the 27 slots.
constexpr int ProfileFieldCount = 37;
enum ProfileField {
    ProfileFieldName = 0,
    ProfileFieldClass = 1,
    ProfileFieldAlignment = 2,
    ProfileFieldFirstStat = 3,  // ST; the other six follow
    ProfileFieldFirstSlot = 10, // slot 1; field = 9 + slot number
};

// A profile as the character view shows it.
struct Profile {
    std::string Name;
    int ClassIndex = NoSelection;     // index in ClassNames
    int AlignmentIndex = NoSelection; // index in AlignmentNames
    BaseStats Stats{};
    SlotItemNames Slots;
};

// The profile a record shows: missing fields read as empty or 0, a class or alignment index
// outside its list as no selection, each statistic brought into its range.
Profile ParseProfileRecord(std::string_view record);

// The record of a profile, always 37 fields: a "|", CR or LF in the name or in a slot's item
// name is written as a space.
std::string FormatProfileRecord(const Profile& profile);

// The name a rename gives the shown profile for the typed text. A "|" would shift every later
// field when the file is read again, and a line break would split the record, so each becomes
// a space; nothing is trimmed. The view puts the name into the profile combo's entry as well,
// so that entry and record agree.
std::string TypedProfileName(std::string_view typed);
