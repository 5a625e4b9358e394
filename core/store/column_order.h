#pragma once

#include <string>
#include <string_view>
#include <vector>

// The order in which to show rows by the cells of one column: the indexes of `cells`, sorted.
// Numbers compare by value in a column of numbers, other text by its bytes with letter case
// ignored (A to Z); empty cells, and in a column of numbers cells that are no number, come
// last in either direction; rows with equal cells keep their order.
std::vector<int> OrderByColumn(const std::vector<std::string>& cells, bool numbers,
                               bool descending);

// Whether a row with cell `a` goes before one with cell `b` in that order; equal cells do not.
bool GoesBefore(std::string_view a, std::string_view b, bool numbers, bool descending);
