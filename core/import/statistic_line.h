#pragma once

#include "core/import/log_block.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Reads one line of an open block (prompt prefix removed; for a header line the rest from the
// type word on) into the block: numbers into WorkRecord and the block's weight, value and
// level, words into OtherWords. A line it does not recognise is ignored. A number that does not
// convert throws OrvError.
void ReadStatisticLine(std::string_view line, LogBlock& block);

// A statistic line that can change a record already there, read into its numbers: the weight
// line (weight, value, level), the damage line (low, high), and the armour lines.
struct RecordMergeLine {
    enum class Kind : uint8_t { Weight, Damage, ArmorClass, ArmorClassBy };
    Kind kind = Kind::Weight;
    int32_t numbers[3] = {};
};

// The line's numbers when it is one of those; a number that does not convert throws OrvError.
std::optional<RecordMergeLine> ReadRecordMergeLine(std::string_view line);
// What ReadStatisticLine does with the line.
void MergeIntoRecord(const RecordMergeLine& line, LogBlock& block);
