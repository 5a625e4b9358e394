#pragma once

#include "core/filter/filter_criteria.h"

class FilterIndex;
class ItemGridRows;
class ItemList;

// Rows the grid grows by whenever the matches reach its end.
constexpr int FilterRowStep = 50;

// Writes the records that match into grid rows 1 onwards, in list order, and trims the grid
// to them (one empty row 1 when nothing matches). Returns the number of matches. The records
// are tested on what the index holds of them, which is brought up to date with the list first,
// on `jobs` threads, with the same result at every count.
int FillGridWithMatches(const FilterCriteria& criteria, const ItemList& items, FilterIndex& index,
                        ItemGridRows& grid, int jobs = 1);
