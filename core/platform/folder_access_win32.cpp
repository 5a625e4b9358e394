#include "core/platform/folder_access.h"

#include "core/platform/windows_text.h"

#include <windows.h>

#include <string>

// The folder's access list decides, which no attribute tells: a file that goes with its handle
// is made there as a probe.
bool FolderIsWritable(const std::string& folder) {
    std::string separated = folder;
    if (!separated.empty() && separated.back() != '\\' && separated.back() != '/')
        separated += '\\';
    const std::string probe =
        separated + "Orv_db.write-probe." + std::to_string(GetCurrentProcessId());
    const HANDLE file =
        CreateFileW(WideFromAnsi(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}
