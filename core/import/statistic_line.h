#pragma once

#include "core/import/log_block.h"

#include <string_view>

// Reads one line of an open block (prompt prefix removed; for a header line the rest from the
// type word on) into the block: numbers into WorkRecord and the block's weight, value and
// level, words into OtherWords. A line it does not recognise is ignored. A number that does not
// convert throws OrvError.
void ReadStatisticLine(std::string_view line, LogBlock& block);
