#include "core/character/profile_list.h"

#include <algorithm>

DataFileStatus ReadCharacterFile(const std::string& path, ProfileList& profiles,
                                 std::string* problem) {
    const DataFileStatus status = ReadDataFile(path, profiles, problem);
    if (profiles.empty())
        profiles.emplace_back(DefaultProfileRecord);
    return status;
}

void MoveProfileToFront(ProfileList& profiles, int shown) {
    if (shown > 0 && shown < static_cast<int>(profiles.size()))
        std::rotate(profiles.begin(), profiles.begin() + shown, profiles.begin() + shown + 1);
}

void WriteCharacterFile(const std::string& path, const ProfileList& profiles) {
    WriteDataFile(path, profiles);
}
