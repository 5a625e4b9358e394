#pragma once

#include <string>
#include <string_view>

// Appends label, plus prefix (for a positive value) and the value of field `fieldIndex`
// when it reads non-zero; returns the value read.
int AppendStat(std::string_view record, std::string& text, int fieldIndex, std::string_view label,
               std::string_view plusPrefix);

// The one-line readable description of an item record.
std::string ItemSummary(std::string_view record);
