#include "app/cli/cli_parse.h"

#include "core/base/parallel_ranges.h"
#include "core/base/text.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// What CLI11 says is wrong: a check's message that names its option already is not led by the
// option's name again.
std::string ErrorText(const CLI::ParseError& error) {
    const std::string text = error.what();
    const size_t colon = text.find(": ");
    if (colon != std::string::npos &&
        text.compare(colon + 2, colon + 1, text.substr(0, colon) + " ") == 0)
        return text.substr(colon + 2);
    return text;
}

} // namespace

std::optional<int> ParseVerbArguments(CLI::App& verb, const CliContext& context,
                                      CliArguments arguments) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        verb.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        context.out << verb.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        context.err << verb.get_name() << ": " << ErrorText(error) << '\n'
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

CLI::Validator OptionRange(const std::string& option, int min, int max) {
    // The number is given on in decimal, which CLI11 reads as ParseInteger did.
    return CLI::Validator(
        [=](std::string& text) {
            const std::optional<int32_t> number = ParseInteger(text);
            if (!number || *number < min || *number > max)
                return option + " takes " + std::to_string(min) + " to " + std::to_string(max);
            text = std::to_string(*number);
            return std::string();
        },
        std::to_string(min) + " to " + std::to_string(max));
}
