/*
 * Looks up one item by type and name together in the loaded list and prints its summary. When
 * there is no such item, the message goes to the error stream and the output stays empty.
 */
#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"

#include "core/store/item_summary.h"

#include <ostream>

int RunSummary(const CliContext& context, CliArguments arguments) {
    CLI::App verb("Prints the one-line summary of the item of that type and name; exit status 1 "
                  "when there is none.",
                  "orv-cli summary");
    std::string type, name;
    verb.add_option("TYPE", type, "the item's type, as in the list's first field")->required();
    verb.add_option("NAME", name, "the item's name, exactly")->required();
    if (const auto status = ParseVerbArguments(verb, context, arguments))
        return *status;
    ItemList items;
    context.LoadItems(items);
    const int position = items.FindItem(type, name);
    // A negative position means not found and must be ruled out before At is called with it.
    if (position < 0) {
        context.err << "orv-cli: no item of type '" << type << "' named '" << name << "'\n";
        return 1;
    }
    context.out << ItemSummary(items.At(position)) << '\n';
    return 0;
}
