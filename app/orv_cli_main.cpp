// orv-cli: the headless companion of Orv_db, over the same core and data files.

#include "app/cli/cli_context.h"
#include "core/platform/executable_path.h"
#include "core/base/orv_error.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: orv-cli [--data DIR] VERB [ARGUMENTS]\n"
           "The data folder defaults to the folder of this program.\n"
           "verbs:\n";
    for (const CliVerb& verb : CliVerbs())
        out << "  " << verb.usage << '\n';
}

bool StandardErrorIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

std::string WithSeparator(std::string folder) {
    if (folder.empty())
        return "./";
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        std::string dataFolder;
        if (arguments.size() >= 2 && arguments[0] == "--data") {
            dataFolder = WithSeparator(arguments[1]);
            arguments.erase(arguments.begin(), arguments.begin() + 2);
        } else {
            dataFolder = ExecutableFolder();
        }
        if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
            PrintUsage(arguments.empty() ? std::cerr : std::cout);
            return arguments.empty() ? 2 : 0;
        }
        for (const CliVerb& verb : CliVerbs()) {
            if (arguments[0] != verb.name)
                continue;
            const CliContext context{dataFolder, std::cout, std::cerr, StandardErrorIsTerminal()};
            const int status = verb.run(context, CliArguments(arguments).subspan(1));
            if (status == 2)
                std::cerr << "usage: orv-cli [--data DIR] " << verb.usage << '\n';
            return status;
        }
        std::cerr << "orv-cli: unknown verb '" << arguments[0] << "'\n";
        PrintUsage(std::cerr);
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "orv-cli: " << error.what() << '\n';
        return 1;
    }
}
