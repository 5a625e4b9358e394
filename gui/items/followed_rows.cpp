/*
 * Queues owned copies of the two key fields, since the record view may not last beyond the call.
 */
#include "gui/items/followed_rows.h"

#include "core/store/item_record.h"

#include <limits>

int FollowedRows::RowCount() const {
    return std::numeric_limits<int>::max();
}

void FollowedRows::FillGridRow(int, std::string_view record) {
    items_.push_back({std::string(GetFieldView(record, FieldType)),
                      std::string(GetFieldView(record, FieldName))});
}
