#pragma once

#include <string>

// Writes an item file of `count` distinct records with a mix of item types, names, numbers,
// properties and other effects like those a player's database collects.
void WriteSyntheticItemFile(const std::string& path, int count, unsigned seed = 7);
