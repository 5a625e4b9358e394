/*
 * Loads the item file, prints the records that pass the shared filter options and ends with a
 * count line. With no match the output is just "0 items filtered" and the status is 1.
 */
#include "app/cli/cli_filter_options.h"
#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"
#include "app/cli/line_output.h"

#include <ostream>
#include <string>

int RunFilter(const CliContext& context, CliArguments arguments) {
    CLI::App verb("Prints the items that pass the same filter as the window's \"Set Filter\" "
                  "dialog, in list order, then their count; exit status 1 when none passes. "
                  "Texts are taken as the item file's bytes.",
                  "orv-cli filter");
    FilterOptions options;
    DescribeFilterOptions(verb, options);
    if (const auto status = ParseVerbArguments(verb, context, arguments))
        return *status;
    ItemList items;
    context.LoadItems(items);
    // These views borrow from `items`, so the list must outlive them and not change before
    // printing.
    const std::vector<std::string_view> records = RecordsPassing(items, options);
    PrintLines(records, context.out);
    context.out << records.size() << " items filtered\n";
    return records.empty() ? 1 : 0;
}
