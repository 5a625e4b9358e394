#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"
#include "core/base/keep_until_exit.h"

#include <memory>
#include <ostream>
#include <string>

namespace {

// The records go out in blocks of this many bytes: one write a block.
constexpr size_t OutputBlock = 1 << 16;

void PrintRecords(const ItemList& items, std::ostream& out) {
    std::string block;
    block.reserve(OutputBlock + 1024);
    for (const std::string& record : items) {
        block.append(record).push_back('\n');
        if (block.size() >= OutputBlock) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

} // namespace

int RunList(const CliContext& context, CliArguments arguments) {
    CLI::App verb("Prints the item list in its order, one record a line.", "orv-cli list");
    int jobs = 1;
    AddJobsOption(verb, jobs);
    if (const auto status = ParseVerbArguments(verb, context, arguments))
        return *status;
    auto items = std::make_unique<ItemList>();
    context.LoadItems(*items, jobs);
    PrintRecords(*items, context.out);
    KeepUntilExit(std::move(items));
    return 0;
}
