#pragma once

#include "app/cli/cli_context.h"

int RunList(const CliContext& context, CliArguments arguments);
int RunSummary(const CliContext& context, CliArguments arguments);
int RunLookup(const CliContext& context, CliArguments arguments);
