/*
 * Ties each verb's name and help summary to the function that runs it. The main function of
 * orv-cli walks the table twice: for the list in the help text, which keeps this order, and to
 * find the verb named by the first argument.
 */
#include "app/cli/cli_verbs.h"

#include <array>

std::span<const CliVerb> CliVerbs() {
    // Static, as the span returned only points at the array and must stay valid after the call.
    static const std::array verbs = {
        CliVerb{"list", "print the item list in its order", RunList},
        CliVerb{"summary", "print the one-line summary of an item", RunSummary},
        CliVerb{"import", "read game logs into the item file", RunImport},
        CliVerb{"follow", "import a game log's blocks as the game client writes them", RunFollow},
        CliVerb{"merge", "merge other players' item files into the item file", RunMerge},
        CliVerb{"lookup", "run a lookup command as the running Orv_db would", RunLookup},
        CliVerb{"filter", "print the items that pass a filter", RunFilter},
        CliVerb{"export", "print the items that pass a filter as CSV or JSON", RunExport},
        CliVerb{"profiles", "print the names of the character profiles", RunProfiles},
        CliVerb{"totals", "print a profile's stat totals as the character view shows them",
                RunTotals},
        CliVerb{"suggest", "suggest the best items for a profile", RunSuggest},
    };
    return verbs;
}
