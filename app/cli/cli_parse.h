#pragma once

#include "app/cli/cli_context.h"

#include <CLI/CLI.hpp>

#include <optional>

// Parses a verb's arguments by its description. Returns the exit status when the parse ends
// the verb: 0 after printing the verb's help for --help, 2 after telling what is wrong with
// the arguments; nothing when the verb is to run.
std::optional<int> ParseVerbArguments(CLI::App& verb, const CliContext& context,
                                      CliArguments arguments);

// Accepts what the item file's numbers are read as: a whole number in the 32-bit range, in
// decimal with an optional sign, or hexadecimal after "$", "x" or "0x".
extern const CLI::Validator WholeNumber;

// A whole number from min to max, read as the item file's numbers are; otherwise the message
// "OPTION takes MIN to MAX".
CLI::Validator OptionRange(const std::string& option, int min, int max);

// Adds --jobs N, the number of threads the verb's heavy work runs on (all cores unless given;
// 1 runs it on one thread). The result is the same at every count.
void AddJobsOption(CLI::App& verb, int& jobs);
