#pragma once

#include "core/character/profile_list.h"
#include "core/character/profile_record.h"
#include "core/store/item_list.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>

class InstanceLock;
class SaveTarget;

// What a verb of orv-cli works with: the data folder and the two output streams.
struct CliContext {
    std::string dataFolder; // ends in the path separator
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false; // progress may then be shown on err, one line overwritten

    std::string ItemFilePath() const;
    std::string CharacterFilePath() const;

    // Reads the item file, sorting it on `jobs` threads; throws OrvError when it exists but
    // cannot be read completely.
    void LoadItems(ItemList& items, int jobs = 1) const;
    // Reads the character file as the window does: without one, the default profile alone.
    // Throws OrvError when it exists but cannot be read completely.
    void LoadProfiles(ProfileList& profiles) const;
    // The first profile of that name, or the first profile of all without a name; nothing,
    // with the message on err, when there is no such profile.
    std::optional<Profile> LoadProfile(const std::string* name) const;

    // The data folder's lock, for a verb that writes; throws OrvError while the window
    // program (or another writer) holds it.
    std::unique_ptr<InstanceLock> LockForWriting() const;
    // Writes the item list where `target` says; the first time that is beside the item file,
    // err is told why.
    void SaveItems(SaveTarget& target, const ItemList& items, int jobs = 1) const;
};

using CliArguments = std::span<const std::string>;

// Exit statuses of orv-cli and its verbs. Errors that end a verb (a data file or log that
// cannot be read, a folder held by another writer) throw OrvError: an input error too.
constexpr int ExitDone = 0;
constexpr int ExitNothingFound = 1;
constexpr int ExitUsageOrInputError = 2;

// A verb parses its own arguments (--help among them) and returns the exit status.
struct CliVerb {
    const char* name;
    const char* summary; // one line for the program's help
    int (*run)(const CliContext& context, CliArguments arguments);
};

std::span<const CliVerb> CliVerbs();
