#pragma once

#include "app/cli/cli_context.h"

int RunFilter(const CliContext& context, CliArguments arguments);
int RunList(const CliContext& context, CliArguments arguments);
int RunSummary(const CliContext& context, CliArguments arguments);
