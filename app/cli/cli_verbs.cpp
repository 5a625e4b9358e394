#include "app/cli/cli_verbs.h"

#include <array>

std::span<const CliVerb> CliVerbs() {
    static const std::array verbs = {
        CliVerb{"import", "import LOG...", RunImport},
        CliVerb{"list", "list", RunList},
        CliVerb{"summary", "summary TYPE NAME", RunSummary},
        CliVerb{"lookup", "lookup COMMAND", RunLookup},
    };
    return verbs;
}
