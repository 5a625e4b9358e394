/*
 * Loads, saves and edits the list of profile records, which the caller owns and passes to each
 * call. Profiles are addressed by index, so an index held by the caller may name another profile
 * after a move or a deletion.
 */
#include "core/character/profile_list.h"

#include <algorithm>

#include "core/character/profile_record.h"
#include "core/store/item_record.h"

DataFileStatus ReadCharacterFile(const std::string& path, ProfileList& profiles,
                                 std::string* problem) {
    const DataFileStatus status = ReadDataFile(path, profiles, problem);
    // Applies whatever the status, so callers have a profile to show even when reading yields
    // none.
    if (profiles.empty())
        profiles.emplace_back(DefaultProfileRecord);
    return status;
}

void MoveProfileToFront(ProfileList& profiles, int shown) {
    // The others keep their order: with shown = 2, A B C D becomes C A B D. Index 0 or one outside
    // the list changes nothing.
    if (shown > 0 && shown < static_cast<int>(profiles.size()))
        std::rotate(profiles.begin(), profiles.begin() + shown, profiles.begin() + shown + 1);
}

void WriteCharacterFile(const std::string& path, const ProfileList& profiles) {
    WriteDataFile(path, profiles);
}

std::vector<std::string> ProfileNames(const ProfileList& profiles) {
    std::vector<std::string> names;
    names.reserve(profiles.size());
    for (const std::string& record : profiles)
        names.push_back(GetField(record, ProfileFieldName));
    return names;
}

int FindProfile(const ProfileList& profiles, std::string_view name) {
    for (size_t index = 0; index < profiles.size(); ++index)
        if (GetFieldView(profiles[index], ProfileFieldName) == name)
            return static_cast<int>(index);
    return -1;
}

int AddNewProfile(ProfileList& profiles) {
    profiles.emplace_back(DefaultProfileRecord);
    return static_cast<int>(profiles.size()) - 1;
}

std::optional<int> DeleteProfile(ProfileList& profiles, int shown) {
    if (profiles.size() < 2 || shown < 0 || static_cast<size_t>(shown) >= profiles.size())
        return std::nullopt;
    profiles.erase(profiles.begin() + shown);
    // The size is already the reduced one: of three profiles, deleting index 2 gives 1, deleting
    // index 0 gives 0.
    return std::min(shown, static_cast<int>(profiles.size()) - 1);
}
