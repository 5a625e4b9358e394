/*
 * Replaces a file as one step, and clears up the temporary files that interrupted writes leave
 * beside it. Both functions first follow the path through its links, so the temporary name is
 * built beside the real file and looked for in the same folder.
 */
#include "core/platform/atomic_file.h"

#include "core/base/orv_error.h"
#include "core/platform/file_replace.h"

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view TemporaryMark = ".tmp";

// The temporary file beside `path`: its name, ".tmp" and up to six digits.
std::string TemporaryPathBeside(const std::string& path) {
    std::random_device random;
    return path + std::string(TemporaryMark) + std::to_string(random() % 1000000);
}

// For "a.db", "a.db.tmp42" matches; "a.db.tmp", "a.db.tmp1234567" and "a.db.tmp4x" do not.
bool IsTemporaryNameOf(const std::string& name, const std::string& candidate) {
    const std::string start = name + std::string(TemporaryMark);
    if (!candidate.starts_with(start) || candidate.size() == start.size() ||
        candidate.size() > start.size() + 6)
        return false;
    return std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(start.size()),
                       candidate.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The file that a write of `path` replaces: the end of its chain of links, or the path itself.
std::string FileToReplace(const std::string& path) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error)))
        return path;
    const fs::path target = fs::canonical(path, error);
    // A link whose target cannot be resolved yields the path itself, so the rename then replaces
    // the link.
    return error ? path : target.string();
}

} // namespace

void WriteFileAtomically(const std::string& path, std::string_view contents) {
    const std::string file = FileToReplace(path);
    // The error names the path the caller gave, not the resolved one.
    if (const std::string reason = ReplaceFileContents(file, TemporaryPathBeside(file), contents);
        !reason.empty())
        throw OrvError("Cannot create file " + path + ": " + reason);
}

void RemoveLeftTemporaryFiles(const std::string& path) {
    const fs::path file = FileToReplace(path);
    // A bare file name has an empty parent, which stands for the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string name = file.filename().string();
    std::error_code error;
    // A folder that cannot be opened gives an empty loop, and a file that cannot be removed is
    // passed over.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (IsTemporaryNameOf(name, entry.path().filename().string()))
            fs::remove(entry.path(), error);
    }
}
