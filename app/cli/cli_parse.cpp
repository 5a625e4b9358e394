#include "app/cli/cli_parse.h"

#include "core/base/job_pool.h"
#include "core/base/parallel_ranges.h"
#include "core/base/text.h"

#include <ostream>
#include <string_view>
#include <vector>

namespace {

// CLI11 puts the option's name before a validator's message; a message that names the option
// itself reads better alone.
std::string PlainMessage(const CLI::ParseError& error) {
    const std::string_view message = error.what();
    const size_t colon = message.find(": ");
    if (colon == std::string_view::npos)
        return std::string(message);
    const std::string_view option = message.substr(0, colon);
    const std::string_view rest = message.substr(colon + 2);
    return std::string(rest.starts_with(std::string(option) + ' ') ? rest : message);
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
        context.err << verb.get_name() << ": " << PlainMessage(error) << '\n'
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

CLI::Validator OptionRange(const std::string& option, int min, int max) {
    const std::string message =
        option + " takes " + std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [=](std::string& text) {
            const std::optional<int32_t> value = ParseInteger(text);
            if (!value || *value < min || *value > max)
                return message;
            text = std::to_string(*value); // the decimal form the option's value is read from
            return std::string();
        },
        "NUMBER");
}

void AddJobsOption(CLI::App& verb, int& jobs) {
    jobs = AllCores();
    verb.add_option("--jobs", jobs, "threads to work on (default: all cores)")
        ->transform(OptionRange("--jobs", 1, static_cast<int>(MostPooledThreads)));
}
