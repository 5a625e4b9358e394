#pragma once

#include "core/store/data_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Character profiles: one "|"-separated line each, in file order, not sorted.
using ProfileList = std::vector<std::string>;

constexpr const char* CharacterFileName = "Orv_Char.txt";
constexpr const char* DefaultProfileRecord = "(no name)|-1|-1|13|13|13|13|13|13|13|";

// Reads the character file; a list left empty gets the default profile.
DataFileStatus ReadCharacterFile(const std::string& path, ProfileList& profiles,
                                 std::string* problem = nullptr);

// Moves the profile shown last to the front, so that the next start shows it.
void MoveProfileToFront(ProfileList& profiles, int shown);

void WriteCharacterFile(const std::string& path, const ProfileList& profiles);

// The profile names in list order, the entries of the profile combo.
std::vector<std::string> ProfileNames(const ProfileList& profiles);

// The first profile of that name, or -1.
int FindProfile(const ProfileList& profiles, std::string_view name);

// "New": appends the default profile; returns its index, the profile to show.
int AddNewProfile(ProfileList& profiles);

// "Delete" of the shown profile. The last profile is never deleted: nothing when fewer than two
// are left, or when `shown` names none. Otherwise the profile to show next: the one that moved
// into the deleted one's place, or the new last one when the last was deleted.
std::optional<int> DeleteProfile(ProfileList& profiles, int shown);
