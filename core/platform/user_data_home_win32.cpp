/*
 * Takes the folder from APPDATA; unset or empty, it stays empty instead of becoming a lone
 * backslash.
 */
#include "core/platform/user_data_home.h"

#include <cstdlib>

std::string UserDataHome() {
    const char* appData = std::getenv("APPDATA");
    std::string folder = appData ? appData : "";
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder;
}
