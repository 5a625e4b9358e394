/*
 * Loads the item file on the chosen number of threads and prints its records unfiltered; an empty
 * list also ends with status 0.
 */
#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"
#include "app/cli/line_output.h"
#include "core/base/keep_until_exit.h"

#include <memory>
#include <ostream>
#include <string>

int RunList(const CliContext& context, CliArguments arguments) {
    CLI::App verb("Prints the item list in its order, one record a line.", "orv-cli list");
    int jobs = 1;
    AddJobsOption(verb, jobs);
    if (const auto status = ParseVerbArguments(verb, context, arguments))
        return *status;
    // Held by pointer because KeepUntilExit takes over the ownership after printing.
    auto items = std::make_unique<ItemList>();
    context.LoadItems(*items, jobs);
    PrintLines(*items, context.out);
    KeepUntilExit(std::move(items));
    return 0;
}
