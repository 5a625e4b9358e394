/*
 * Converts between a profile's one-line record and the Profile struct. Parsing brings numbers into
 * range, so later code can index the lists with any selection other than NoSelection; formatting
 * cleans only the texts and writes numbers as they are.
 */
#include "core/character/profile_record.h"

#include "core/store/item_record.h"

namespace {

// The sign is tested first, since a negative index cast to size_t would become huge.
int IndexInList(int index, size_t listSize) {
    return index >= 0 && static_cast<size_t>(index) < listSize ? index : NoSelection;
}

// The text as one field of a one-line record: "|", CR and LF become spaces.
std::string FieldText(std::string_view text) {
    std::string field(text);
    for (char& c : field)
        if (c == '|' || c == '\r' || c == '\n')
            c = ' ';
    return field;
}

} // namespace

Profile ParseProfileRecord(std::string_view record) {
    Profile profile;
    profile.Name = GetField(record, ProfileFieldName);
    profile.ClassIndex = IndexInList(GetIntField(record, ProfileFieldClass), ClassNames.size());
    profile.AlignmentIndex =
        IndexInList(GetIntField(record, ProfileFieldAlignment), AlignmentNames.size());
    // A missing statistic reads as 0 and so becomes 3, the minimum.
    for (int stat = 0; stat < BaseStatCount; ++stat)
        profile.Stats[stat] =
            BaseStatInRange(stat, GetIntField(record, ProfileFieldFirstStat + stat));
    for (int row = 0; row < EquipmentSlotCount; ++row)
        profile.Slots[row] = GetField(record, ProfileFieldFirstSlot + row);
    return profile;
}

std::string FormatProfileRecord(const Profile& profile) {
    std::string record = FieldText(profile.Name);
    // No selection is written as -1, which IndexInList turns back into NoSelection on reading.
    record.append("|").append(std::to_string(profile.ClassIndex));
    record.append("|").append(std::to_string(profile.AlignmentIndex));
    for (const int stat : profile.Stats)
        record.append("|").append(std::to_string(stat));
    for (const std::string& item : profile.Slots)
        record.append("|").append(FieldText(item));
    // No "|" ends the record: 1 + 2 + 7 + 27 fields need 36 separators.
    return record;
}

std::string TypedProfileName(std::string_view typed) {
    return FieldText(typed);
}
