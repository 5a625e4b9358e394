/*
 * Applies the keep-best rules to record texts, one number field at a time: KeepBestOf chooses the
 * rule for each field, and the rule decides whether to write.
 */
#include "core/import/keep_best.h"

#include "core/store/item_record.h"

void KeepLower(std::string& record, int field, int32_t number) {
    const int stored = GetIntField(record, field);
    if (stored == 0 || stored > number)
        SetField(record, field, std::to_string(number));
}

void KeepHigher(std::string& record, int field, int32_t number) {
    const int stored = GetIntField(record, field);
    if (stored == 0 || stored < number)
        SetField(record, field, std::to_string(number));
}

void KeepBestOf(std::string& record, std::string_view other) {
    auto keep = [&](int field, void (*rule)(std::string&, int, int32_t)) {
        // A field without a value reads 0, which KeepLower would take as the lowest number: a
        // stored level of 12 would become 0.
        if (const int number = GetIntField(other, field); number != 0)
            rule(record, field, number);
    };
    keep(FieldLv, KeepLower);
    keep(FieldD1, KeepLower);
    keep(FieldD2, KeepHigher);
    keep(FieldAC, KeepHigher);
    keep(FieldACMod, KeepLower);
}
