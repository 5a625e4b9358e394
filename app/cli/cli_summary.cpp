#include "app/cli/cli_verbs.h"

#include "core/store/item_summary.h"

#include <ostream>

int RunSummary(const CliContext& context, CliArguments arguments) {
    if (arguments.size() != 2)
        return 2;
    ItemList items;
    context.LoadItems(items);
    const int position = items.FindItem(arguments[0], arguments[1]);
    if (position < 0) {
        context.err << "orv-cli: no item of type '" << arguments[0] << "' named '" << arguments[1]
                    << "'\n";
        return 1;
    }
    context.out << ItemSummary(items.At(position)) << '\n';
    return 0;
}
