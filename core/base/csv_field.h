#pragma once

#include <string>
#include <string_view>

// One field of a CSV line by RFC 4180: as it is, or in double quotes, each quote doubled, when
// it holds a comma, a double quote, a carriage return or a line feed.
std::string CsvField(std::string_view text);
