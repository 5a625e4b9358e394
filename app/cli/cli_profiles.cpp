/*
 * Loads the character file and prints the name of each profile, without touching the item file or
 * taking the lock. Any of these names can serve as the PROFILE argument of other verbs.
 */
#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"

#include <ostream>

int RunProfiles(const CliContext& context, CliArguments arguments) {
    CLI::App verb("Prints the names of the character file's profiles in file order, one a line.",
                  "orv-cli profiles");
    if (const auto status = ParseVerbArguments(verb, context, arguments))
        return *status;
    ProfileList profiles;
    context.LoadProfiles(profiles);
    for (const std::string& name : ProfileNames(profiles))
        context.out << name << '\n';
    return ExitDone;
}
