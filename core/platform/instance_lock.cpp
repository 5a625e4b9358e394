/*
 * Reads the holder's two words back; a missing file leaves both empty.
 */
#include "core/platform/instance_lock.h"

#include <fstream>

InstanceLock::Holder InstanceLock::HolderOf(const std::string& dataFolder) {
    std::ifstream file(dataFolder + FileName);
    Holder holder;
    file >> holder.program >> holder.process;
    return holder;
}
