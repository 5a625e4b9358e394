#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"

#include <ostream>

int RunList(const CliContext& context, CliArguments arguments) {
    CLI::App verb("Prints the item list in its order, one record a line.", "orv-cli list");
    if (const auto status = ParseVerbArguments(verb, context, arguments))
        return *status;
    ItemList items;
    context.LoadItems(items);
    for (const std::string& record : items)
        context.out << record << '\n';
    return 0;
}
