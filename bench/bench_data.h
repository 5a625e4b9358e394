#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Synthetic item records for benchmarks: a realistic mix of types, names, numbers, property
// names and Other words, as the log import would have written them. The same seed always gives
// the same records, in an order that is not sorted. No two records have ItemKeys equal ignoring
// case, as the log import keeps one record per item.
std::vector<std::string> GenerateItemRecords(size_t count, uint32_t seed = 1);

// The records joined with CR LF line ends, as the item file holds them.
std::string ItemFileText(const std::vector<std::string>& records);

// Writes an item file of `count` generated records.
void WriteGeneratedItemFile(const std::string& path, size_t count, uint32_t seed = 1);
