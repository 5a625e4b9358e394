// orv-cli: the headless companion of Orv_db, over the same core and data files.

#include "app/cli/cli_context.h"
#include "core/platform/executable_path.h"
#include "core/platform/heap_tuning.h"
#include "core/platform/standard_streams.h"
#include "core/store/data_folder.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Pads each name to 10 characters so that the summaries line up: a 4-letter name gets 6 spaces.
// The count is unsigned, so no verb name may be longer than 10.
std::string VerbList() {
    std::string list = "Verbs (orv-cli VERB --help tells more):\n";
    for (const CliVerb& verb : CliVerbs())
        list += "  " + std::string(verb.name) + std::string(10 - std::strlen(verb.name), ' ') +
                verb.summary + "\n";
    return list +
           "\nExit status: 0 done, 1 nothing found or matched, 2 wrong usage or an input error.";
}

// The folder must not be empty, as back() reads its last character; main calls this only for a
// given --data. "data" becomes "data/", and "data/" stays.
std::string WithSeparator(std::string folder) {
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

// What the verb printed must have reached its reader, a closed pipe or a full disk included.
int CheckedOutput(int status) {
    // std::cout goes first, as its flush may hand bytes on to stdout's buffer, which fflush then
    // empties. A failure of either replaces even a successful status.
    std::cout.flush();
    if (std::cout.good() && std::fflush(stdout) == 0)
        return status;
    std::cerr << "orv-cli: the output could not be written: " << std::strerror(errno) << '\n';
    return ExitUsageOrInputError;
}

} // namespace

int main(int argc, char** argv) {
    SetStandardOutputBinary();
    TuneHeapForLargeFiles();
    CLI::App app("The headless companion of Orv_db: it reads the data files Orv_db keeps and "
                 "changes its item file.",
                 "orv-cli");
    std::string dataFolder;
    app.add_option("--data", dataFolder,
                   "the data folder with Orv_Item.txt and Orv_Char.txt (default: the folder "
                   "of this program; where it cannot be written to, orv-db in $XDG_DATA_HOME, "
                   "by default ~/.local/share/orv-db)")
        ->check(CLI::ExistingDirectory);
    app.set_version_flag("--version", "orv-cli " ORV_VERSION);
    // Parsing stops at the first argument that is not an option known here, so --data must come
    // before the verb, and --help after the verb reaches the verb.
    app.prefix_command(); // the verb and everything after it are the verb's
    app.footer(VerbList());
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version arrive here too, with exit code 0; the library's various error
        // codes all become one status.
        return CheckedOutput(app.exit(error) == 0 ? ExitDone : ExitUsageOrInputError);
    }

    const std::vector<std::string> arguments = app.remaining();
    if (arguments.empty()) {
        std::cerr << app.help();
        return ExitUsageOrInputError;
    }
    for (const CliVerb& verb : CliVerbs()) {
        if (arguments[0] != verb.name)
            continue;
        try {
            // Chosen inside the try, so that an exception from finding the folder is reported like
            // one from the verb.
            const CliContext context{dataFolder.empty() ? DataFolderFor(ExecutableFolder())
                                                        : WithSeparator(dataFolder),
                                     std::cout, std::cerr, StandardErrorIsTerminal()};
            return CheckedOutput(verb.run(context, CliArguments(arguments).subspan(1)));
        } catch (const std::exception& error) {
            std::cerr << "orv-cli: " << error.what() << '\n';
            return ExitUsageOrInputError;
        }
    }
    // An unknown option gets here too, as prefix_command leaves it in the remaining arguments
    // instead of refusing it.
    std::cerr << "orv-cli: unknown " << (arguments[0].starts_with('-') ? "option '" : "verb '")
              << arguments[0] << "'\nRun with --help for more information.\n";
    return ExitUsageOrInputError;
}
