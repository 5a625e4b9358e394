#pragma once

#include "core/store/data_file.h"

#include <string>

class ItemList;

constexpr const char* ItemFileName = "Orv_Item.txt";

// Adds every line of the item file to the list, in file order; `problem` as for ReadDataFile,
// `jobs` as for ItemList::AddAll.
DataFileStatus ReadItemFile(const std::string& path, ItemList& list, std::string* problem = nullptr,
                            int jobs = 1);

// Writes every entry in list order, each followed by CR LF, atomically.
// The same bytes on any number of jobs.
void WriteItemFile(const std::string& path, const ItemList& list, int jobs = 1);
