#pragma once

#include "core/store/item_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ItemList;

// What the filter's rules read of each record of a list, read once and kept column by column:
// the type, the numbers, which of the property flags the filter asks about the properties hold,
// and the name and other text lower-cased. A filter over the index reads none of the records'
// text, only the few small columns its criteria test. It answers for the list as it was at the
// last Update; Update reads the list again once it has changed.
class FilterIndex {
public:
    // Makes the index tell of the list as it is now, read on `jobs` threads; does nothing when it
    // does already.
    void Update(const ItemList& items, int jobs);

    size_t Count() const { return records_.size(); }
    std::string_view Record(size_t i) const { return records_[i]; }

    // The record's Type field, trimmed; one of the item types is kept apart from the record, so
    // that comparing it does not read the record.
    std::string_view Type(size_t i) const { return types_[i]; }

    // Whether the field is one the index holds as a number.
    static bool HoldsInteger(int field) { return ColumnOf(field) >= 0; }
    // IntegerOrZero of the trimmed field; the field must be one the index holds.
    int32_t Integer(int field, size_t i) const {
        return integers_[static_cast<size_t>(ColumnOf(field))][i];
    }

    // The bit of the flag in FlagBits, or -1 when the index does not record the flag.
    static int FlagBit(std::string_view flag);
    // Bit b is set where the trimmed Properties field holds flag b.
    uint16_t FlagBits(size_t i) const { return flags_[i]; }

    // The trimmed Name or Other field, lower-cased (A to Z).
    std::string_view LowerCased(int field, size_t i) const {
        const Texts& texts = texts_[i];
        return field == FieldName ? std::string_view(lowered_).substr(texts.begin, texts.nameSize)
                                  : std::string_view(lowered_).substr(texts.begin + texts.nameSize,
                                                                      texts.otherSize);
    }

private:
    // Where a record's lower-cased name begins in lowered_, its other text right after it.
    struct Texts {
        size_t begin;
        uint32_t nameSize;
        uint32_t otherSize;
    };
    // The index's column of the field, or -1.
    static constexpr int ColumnOf(int field) {
        if (field == FieldLv)
            return 0;
        if (field == FieldWgt)
            return 1;
        return field >= FieldDR && field <= FieldCH ? 2 + (field - FieldDR) : -1;
    }
    static constexpr size_t IntegerColumns = 12;
    // Reads records [begin, end), their texts into `lowered` from its start.
    void Read(size_t begin, size_t end, std::string& lowered);

    const ItemList* list_ = nullptr;
    uint64_t changes_ = 0;
    std::vector<std::string_view> records_;
    std::vector<std::string_view> types_;
    std::array<std::vector<int32_t>, IntegerColumns> integers_;
    std::vector<uint16_t> flags_;
    std::vector<Texts> texts_;
    std::string lowered_;
};
