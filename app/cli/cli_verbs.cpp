#include "app/cli/cli_verbs.h"

#include <array>

std::span<const CliVerb> CliVerbs() {
    static const std::array verbs = {
        CliVerb{"import", "import LOG...", RunImport},
        CliVerb{"filter",
                "filter [--class CLASS] [--align ALIGN] [--type TYPE] [--magic|--nonmagic]\n"
                "         [--in-game] [--max-level N] [--min-dr N] [--min-hp N] [--min-mp N]\n"
                "         [--min-st N] [--min-de N] [--min-co N] [--min-in N] [--min-wi N]\n"
                "         [--min-lk N] [--min-ch N] [--name TEXT] [--other TEXT]",
                RunFilter},
        CliVerb{"list", "list", RunList},
        CliVerb{"summary", "summary TYPE NAME", RunSummary},
        CliVerb{"lookup", "lookup COMMAND", RunLookup},
    };
    return verbs;
}
