#include "app/cli/cli_verbs.h"

#include <ostream>

int RunList(const CliContext& context, CliArguments arguments) {
    if (!arguments.empty())
        return 2;
    ItemList items;
    context.LoadItems(items);
    for (const std::string& record : items)
        context.out << record << '\n';
    return 0;
}
