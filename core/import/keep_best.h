#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The keep-best rules by which a record's level, damage range and armour numbers are improved.
// A field that reads 0 holds no value and takes any number; equal numbers leave it alone.

// Writes the number into the field when the field holds no value or a higher one.
void KeepLower(std::string& record, int field, int32_t number);
// Writes the number into the field when the field holds no value or a lower one.
void KeepHigher(std::string& record, int field, int32_t number);

// Improves `record` by the keep-best fields of another record of the same item: the lowest
// level, low damage and armour-class modifier, the highest high damage and armour class. A
// field that holds no value in `other` changes nothing; every other field of `record` stays.
void KeepBestOf(std::string& record, std::string_view other);
