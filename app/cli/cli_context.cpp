#include "app/cli/cli_context.h"

#include "core/platform/instance_lock.h"
#include "core/store/item_file.h"
#include "core/base/orv_error.h"

std::string CliContext::ItemFilePath() const {
    return dataFolder + ItemFileName;
}

void CliContext::LoadItems(ItemList& items) const {
    if (ReadItemFile(ItemFilePath(), items) == DataFileStatus::Incomplete)
        throw OrvError("Cannot read file " + ItemFilePath());
}

std::unique_ptr<InstanceLock> CliContext::LockForWriting() const {
    auto lock = InstanceLock::TryAcquire(dataFolder);
    if (!lock)
        throw OrvError("Orv_db is running on " + dataFolder +
                       "; close it first, or its exit would overwrite this change");
    return lock;
}
