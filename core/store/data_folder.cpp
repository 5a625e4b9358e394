/*
 * Picks the folder for the data files, trying the program's own folder first and creating one
 * under the user's data home only when that fails.
 */
#include "core/store/data_folder.h"

#include "core/base/orv_error.h"
#include "core/platform/folder_access.h"
#include "core/platform/user_data_home.h"

#include <filesystem>
#include <system_error>

std::string DataFolderFor(const std::string& executableFolder) {
    if (FolderIsWritable(executableFolder))
        return executableFolder;
    const std::string home = UserDataHome();
    if (home.empty())
        throw OrvError("Cannot write into the program's folder " + executableFolder +
                       ", and there is no home folder to keep the data files in");
    // Needs the non-empty home checked above; "/data/" gives "/data/orv-db/".
    const std::string folder = home + UserDataFolderName + home.back(); // in the home's separator
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error code is tested, not the returned bool, which is false for a folder that already
    // exists.
    if (error)
        throw OrvError("Cannot make the data folder " + folder + ": " + error.message());
    return folder;
}
