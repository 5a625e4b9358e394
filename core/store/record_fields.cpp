#include "core/store/record_fields.h"

void SplitRecordFields(std::string_view record, RecordFieldViews& fields) {
    const char* const data = record.data();
    size_t start = 0;
    int field = 0;
    // Every "|" ends a field; the one after the last field ends the record.
    VisitSeparators(record, [&](size_t at) {
        fields.Set(field++, data + start, at - start);
        start = at + 1;
        return field < ItemFieldCount;
    });
    if (field < ItemFieldCount)
        fields.Set(field++, data + start, record.size() - start);
    for (; field < ItemFieldCount; ++field)
        fields.Set(field, data + record.size(), 0);
}
