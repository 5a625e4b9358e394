#pragma once

#include "core/store/item_record.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// An item record with the given fields set; every other field is empty.
inline std::string TestItem(std::string_view type, std::string_view name,
                            std::initializer_list<std::pair<int, std::string_view>> fields = {}) {
    std::string record = NewItemRecord(type, name);
    for (const auto& [field, value] : fields)
        SetField(record, field, value);
    return record;
}
