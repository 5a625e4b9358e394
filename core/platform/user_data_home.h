#pragma once

#include <string>

// The folder under which this user's programs keep their data, ending in the path separator:
// $XDG_DATA_HOME when it is an absolute path, otherwise ~/.local/share/ (on Windows, %APPDATA%).
// Empty when there is no home folder to tell it by.
std::string UserDataHome();
