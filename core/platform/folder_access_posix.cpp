/*
 * Asks the system whether the effective user may both write to the folder and search it.
 */
#include "core/platform/folder_access.h"

#include <fcntl.h>
#include <unistd.h>

bool FolderIsWritable(const std::string& folder) {
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}
