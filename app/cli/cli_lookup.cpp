#include "app/cli/cli_verbs.h"

#include "core/lookup/item_lookup.h"
#include "core/lookup/lookup_server.h"

#include <ostream>

// Runs a lookup command as the running program would and prints the item's text form with
// Unix line ends: nothing for a command without lines, the apology when nothing matches.
int RunLookup(const CliContext& context, CliArguments arguments) {
    if (arguments.size() != 1)
        return 2;
    if (arguments[0].size() > ServerConversation::MaxCommandLength) {
        context.err << "orv-cli: a lookup command holds at most "
                    << ServerConversation::MaxCommandLength << " characters\n";
        return 2;
    }
    ItemList items;
    context.LoadItems(items);
    LookupServer server(items);
    server.Info().Execute(arguments[0]);

    const std::vector<std::string>& lines = server.Data().Lines();
    for (const std::string& line : lines) {
        for (size_t start = 0;;) {
            const size_t end = line.find("\r\n", start);
            context.out << line.substr(start, end - start) << '\n';
            if (end == std::string::npos)
                break;
            start = end + 2;
        }
    }
    const bool found = !lines.empty() && lines.front() != NoInformationReply;
    return found ? 0 : 1;
}
