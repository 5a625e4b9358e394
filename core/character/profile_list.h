#pragma once

#include "core/store/data_file.h"

#include <string>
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
