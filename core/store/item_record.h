#pragma once

#include <string>
#include <string_view>

// Field operations on "|"-separated records (item records and profile records).

constexpr int ItemFieldCount = 23;

enum ItemField {
    FieldType = 0,
    FieldName,
    FieldLv,
    FieldAC,
    FieldACMod,
    FieldD1,
    FieldD2,
    FieldHR,
    FieldDR,
    FieldHP,
    FieldMP,
    FieldST,
    FieldDE,
    FieldCO,
    FieldIN,
    FieldWI,
    FieldLK,
    FieldCH,
    FieldMV,
    FieldWgt,
    FieldValue,
    FieldProperties,
    FieldOther
};

// Field n of the record, trimmed; empty past the end of the record.
std::string GetField(std::string_view record, int n);
std::string_view GetFieldView(std::string_view record, int n);

// Field n read as an integer; 0 when it is empty or not a whole number.
int GetIntField(std::string_view record, int n);

// Rewrites field n with one space on each side of the value (two after field 1) and trims
// the line. A record with fewer than n separators is first padded with empty fields.
void SetField(std::string& record, int n, std::string_view value);

// Cuts the text before its first ".".
void CutAtPeriod(std::string& text);

// Field 0 + " | " + field 1 + "  |": the start of every record.
std::string ItemKey(std::string_view type, std::string_view name);
// The same into `key`, reusing its storage.
void AssignItemKey(std::string& key, std::string_view type, std::string_view name);

// The length of the shortest line prefix that an ItemKey can equal: it ends with "  |" and holds
// a " | " that ends at least three characters before that; 0 when there is none. Every line that
// begins with an ItemKey has the same shortest key prefix as that key, so indexing this one
// prefix per line finds every line for every key.
size_t ShortestItemKeyLength(std::string_view line);

// The text of a record the log import creates: the key followed by 21 empty fields.
std::string NewItemRecord(std::string_view type, std::string_view name);
