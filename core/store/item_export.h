#pragma once

#include <span>
#include <string>
#include <string_view>

// Item records for other programs, in UTF-8, one column or key per field, named by the grid's
// column headers. Fields are taken as stored: the armour-class modifier without an added "+",
// the properties as their names.

// RFC 4180: a header line, then one line per record, each ended by CR LF.
std::string ItemsAsCsv(std::span<const std::string_view> records);

// An array of one object per record; a field that holds a whole number is a JSON number,
// and an empty field is left out.
std::string ItemsAsJson(std::span<const std::string_view> records);
