/*
 * Holds the argument parsing the verbs share: one function that turns the outcome of a CLI11 parse
 * into an exit status, a number check and the --jobs option.
 */
#include "app/cli/cli_parse.h"

#include "core/base/parallel_ranges.h"
#include "core/base/text.h"

#include <ostream>
#include <vector>

std::optional<int> ParseVerbArguments(CLI::App& verb, const CliContext& context,
                                      CliArguments arguments) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        verb.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler must stand first or --help would be
        // reported as an error.
        context.out << verb.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        context.err << verb.get_name() << ": " << error.what() << '\n'
                    << "Run with --help for more information.\n";
        return 2;
    }
    return std::nullopt;
}

const CLI::Validator WholeNumber(
    [](const std::string& text) {
        return ParseInteger(text) ? std::string()
                                  : "'" + text + "' is not a whole number in the 32-bit range";
    },
    "NUMBER");

void AddJobsOption(CLI::App& verb, int& jobs) {
    // Overwrites the caller's value before the parse; it stays when --jobs is not given.
    jobs = AllCores();
    verb.add_option("--jobs", jobs, "threads to work on (default: all cores)")
        ->check(CLI::PositiveNumber);
}
