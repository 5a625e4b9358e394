#pragma once

#include <string>

// The folder under the user's data home that keeps the data files of a program installed for
// all users.
constexpr const char* UserDataFolderName = "orv-db";

// The folder of the data files for a program in `executableFolder`, ending in the path
// separator: that folder itself where this process may write into it (a copy in a folder of
// the user's own), otherwise, as for a program in /usr/bin, UserDataFolderName under the
// user's data home, made when missing. Throws OrvError when that folder cannot be made.
std::string DataFolderFor(const std::string& executableFolder);
