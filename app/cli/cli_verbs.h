/*
 * Declares the functions behind the verbs, all with one signature so that a single table can hold
 * them. They receive the arguments after the verb's name, and the int they return becomes the exit
 * status if the output could be written.
 */
#pragma once

#include "app/cli/cli_context.h"

int RunImport(const CliContext& context, CliArguments arguments);
int RunFollow(const CliContext& context, CliArguments arguments);
int RunMerge(const CliContext& context, CliArguments arguments);
int RunExport(const CliContext& context, CliArguments arguments);
int RunFilter(const CliContext& context, CliArguments arguments);
int RunList(const CliContext& context, CliArguments arguments);
int RunSummary(const CliContext& context, CliArguments arguments);
int RunLookup(const CliContext& context, CliArguments arguments);
int RunProfiles(const CliContext& context, CliArguments arguments);
int RunTotals(const CliContext& context, CliArguments arguments);
int RunSuggest(const CliContext& context, CliArguments arguments);
