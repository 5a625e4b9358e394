/*
 * Keeps the given path unless the read was incomplete; then it tries numbered names in the same
 * directory until one is not taken, creating nothing.
 */
#include "core/store/spare_file.h"

#include <filesystem>

std::string SavePathOf(const std::string& path, DataFileStatus readStatus) {
    if (readStatus != DataFileStatus::Incomplete)
        return path;
    const std::filesystem::path original(path);
    const std::string stem = original.stem().string() + ".saved";
    const std::string extension = original.extension().string();
    for (int number = 1;; ++number) {
        std::string name = stem;
        if (number > 1)
            name += '-' + std::to_string(number);
        name += extension;
        const std::filesystem::path candidate = original.parent_path() / name;
        std::error_code error;
        // A failed check also ends the search, which could otherwise go on without end.
        if (!std::filesystem::exists(candidate, error) || error)
            return candidate.string();
    }
}
