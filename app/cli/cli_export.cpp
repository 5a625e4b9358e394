/*
 * Prints the chosen item records as CSV or JSON. It only reads the item file, so it takes no write
 * lock. The filter options pick the records, and whether there are any decides the exit status.
 */
#include "app/cli/cli_filter_options.h"
#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"

#include "core/store/item_export.h"

#include <ostream>
#include <string_view>
#include <vector>

int RunExport(const CliContext& context, CliArguments arguments) {
    CLI::App verb("Prints the items that pass the filter (all items without filter options) as "
                  "CSV or JSON in UTF-8, with the grid's column captions as the header or keys; "
                  "exit status 1 when none passes.",
                  "orv-cli export");
    std::string format;
    verb.add_option("--format", format, "csv (RFC 4180) or json (an array of objects)")
        ->required()
        ->check(CLI::IsMember({"csv", "json"}));
    FilterOptions options;
    DescribeFilterOptions(verb, options);
    if (const auto status = ParseVerbArguments(verb, context, arguments))
        return *status;
    // The records below are views into this list, so it must stay alive and unchanged until they
    // are printed.
    ItemList items;
    context.LoadItems(items);
    // Without filter options every item is taken: the filter's weight rules leave out weapons
    // over 60 even when nothing is chosen.
    const std::vector<std::string_view> records =
        AnyFilterOptionGiven(verb) ? RecordsPassing(items, options)
                                   : std::vector<std::string_view>(items.begin(), items.end());
    context.out << (format == "csv" ? ItemsAsCsv(records) : ItemsAsJson(records));
    // The output is written for an empty selection too; the status is what tells a script that
    // nothing passed.
    return records.empty() ? ExitNothingFound : ExitDone;
}
