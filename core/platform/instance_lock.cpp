/*
 * Reads the lock file's two words, program name and process number, and words them for a message.
 */
#include "core/platform/instance_lock.h"

#include <fstream>

InstanceLock::Holder InstanceLock::HolderOf(const std::string& dataFolder) {
    std::ifstream file(dataFolder + FileName);
    Holder holder;
    // A file that is missing or empty leaves both strings empty, which Described allows for.
    file >> holder.program >> holder.process;
    return holder;
}

std::string InstanceLock::Holder::Described() const {
    const std::string name = program.empty() ? "another program" : program;
    return process.empty() ? name : name + " (process " + process + ")";
}
