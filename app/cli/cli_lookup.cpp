#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"

#include "core/base/windows1252.h"
#include "core/lookup/item_lookup.h"
#include "core/lookup/lookup_server.h"

#include <ostream>

namespace {

// The command as the item file's Windows-1252: typed text that is valid UTF-8 is read as UTF-8
// (a character Windows-1252 cannot hold becomes "?", as the window's lookup service takes it),
// other text is taken as its bytes. Its length then counts characters, as the service counts.
const CLI::Validator CommandText(
    [](std::string& text) {
        text = Utf8ToWindows1252(text).value_or(text);
        return text.size() <= ServerConversation::MaxCommandLength
                   ? std::string()
                   : "a lookup command holds at most " +
                         std::to_string(ServerConversation::MaxCommandLength) + " characters";
    },
    "TEXT");

} // namespace

// Runs a lookup command as the running program would and prints the item's text form in UTF-8
// with Unix line ends, as orv-lookup does: nothing for a command without lines, the apology
// when nothing matches. What it prints can be typed back as a command.
int RunLookup(const CliContext& context, CliArguments arguments) {
    CLI::App verb("Runs a lookup command against the item file as the running Orv_db would and "
                  "prints the reply; exit status 1 when nothing is found.",
                  "orv-cli lookup");
    std::string command;
    verb.add_option("COMMAND", command, "[PREFIX.]WORDS, e.g. \"2.long sword\" or \"all.ring\"")
        ->required()
        ->transform(CommandText);
    if (const auto status = ParseVerbArguments(verb, context, arguments))
        return *status;
    ItemList items;
    context.LoadItems(items);
    LookupServer server(items);
    server.Info().Execute(command);

    const std::vector<std::string>& lines = server.Data().Lines();
    for (const std::string& line : lines) {
        for (size_t start = 0;;) {
            const size_t end = line.find("\r\n", start);
            context.out << Windows1252ToUtf8(std::string_view(line).substr(start, end - start))
                        << '\n';
            if (end == std::string::npos)
                break;
            start = end + 2;
        }
    }
    const bool found = !lines.empty() && lines.front() != NoInformationReply;
    return found ? ExitDone : ExitNothingFound;
}
