/*
 * Gives the verbs of orv-cli their way to the data folder: its file paths, the loading of items
 * and profiles, the write lock and the save. The loaders turn an incomplete read into an OrvError,
 * so that no verb works on half a list or saves it back. A verb that writes calls LockForWriting
 * first, then LoadItems, then SaveItems, and holds the lock throughout; a list loaded before the
 * lock could be out of date when it is saved.
 */
#include "app/cli/cli_context.h"

#include "core/base/orv_error.h"
#include "core/platform/atomic_file.h"
#include "core/platform/heap_tuning.h"
#include "core/platform/instance_lock.h"
#include "core/store/item_file.h"
#include "core/store/save_target.h"

#include <filesystem>
#include <ostream>
#include <system_error>

namespace {

// An item file takes about this many times its size in memory once read and sorted.
constexpr uint64_t LoadedItemsPerFileByte = 4;

// The size of the file at the path; 0 when it cannot be told.
uint64_t FileBytes(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

} // namespace

std::string CliContext::ItemFilePath() const {
    return dataFolder + ItemFileName;
}

std::string CliContext::CharacterFilePath() const {
    return dataFolder + CharacterFileName;
}

void CliContext::LoadItems(ItemList& items, int jobs) const {
    // Comes before the read, which is what fills the memory: a file of 10 MB reserves 40 MB, a
    // missing one 0.
    ReserveHeap(FileBytes(ItemFilePath()) * LoadedItemsPerFileByte);
    std::string problem;
    if (ReadItemFile(ItemFilePath(), items, &problem, jobs) == DataFileStatus::Incomplete)
        throw OrvError(problem);
}

void CliContext::LoadProfiles(ProfileList& profiles) const {
    std::string problem;
    if (ReadCharacterFile(CharacterFilePath(), profiles, &problem) == DataFileStatus::Incomplete)
        throw OrvError(problem);
}

std::optional<Profile> CliContext::LoadProfile(const std::string* name) const {
    ProfileList profiles;
    LoadProfiles(profiles);
    // Without a name, index 0 relies on LoadProfiles leaving at least one profile in the list.
    const int index = name ? FindProfile(profiles, *name) : 0;
    // Only the search by name can give a negative index, so name is not null where the message
    // uses it.
    if (index < 0) {
        err << "orv-cli: no profile named '" << *name << "'\n";
        return std::nullopt;
    }
    return ParseProfileRecord(profiles[index]);
}

std::unique_ptr<InstanceLock> CliContext::LockForWriting() const {
    auto lock = InstanceLock::TryAcquire(dataFolder, "orv-cli");
    if (!lock) {
        const InstanceLock::Holder holder = InstanceLock::HolderOf(dataFolder);
        if (holder.program == "orv-cli")
            throw OrvError("Another orv-cli (process " + holder.process + ") is writing into " +
                           dataFolder + "; try again when it has finished");
        throw OrvError(holder.Described() + " is running on " + dataFolder +
                       "; close it first, or its exit would overwrite this change");
    }
    if (!lock->NotWritableReason().empty())
        throw OrvError("Cannot write into " + dataFolder + ": " + lock->NotWritableReason());
    // Waits for the lock, because until then such a file could belong to another writer's save in
    // progress.
    RemoveLeftTemporaryFiles(ItemFilePath());
    return lock;
}

void CliContext::SaveItems(SaveTarget& target, const ItemList& items, int jobs) const {
    WriteItemFile(target.Path(), items, jobs);
    if (target.TakeMovedBeside())
        err << "orv-cli: " << target.BesideMessage() << "\n";
}
