/*
 * Builds a whole CSV or JSON text in memory from record views, taking the fields in column order
 * and converting their text from Windows-1252 to UTF-8. Both forms take their names from
 * ColumnHeaders, so a changed header changes the exported keys too.
 */
#include "core/store/item_export.h"

#include "core/base/csv_field.h"
#include "core/base/text.h"
#include "core/base/windows1252.h"
#include "core/store/grid_columns.h"
#include "core/store/item_record.h"

#include <nlohmann/json.hpp>

namespace {

bool IsNumberField(int field) {
    return field >= FieldLv && field <= FieldValue;
}

} // namespace

std::string ItemsAsCsv(std::span<const std::string_view> records) {
    std::string csv;
    auto appendLine = [&csv](auto&& fieldText) {
        for (int field = 0; field < ItemFieldCount; ++field) {
            if (field > 0)
                csv += ',';
            csv += CsvField(fieldText(field));
        }
        csv += "\r\n";
    };
    appendLine([](int field) { return std::string(ColumnHeaders[field]); });
    for (const std::string_view record : records)
        appendLine([record](int field) { return Windows1252ToUtf8(GetFieldView(record, field)); });
    return csv;
}

std::string ItemsAsJson(std::span<const std::string_view> records) {
    auto items = nlohmann::ordered_json::array();
    for (const std::string_view record : records) {
        nlohmann::ordered_json item = nlohmann::ordered_json::object();
        for (int field = 0; field < ItemFieldCount; ++field) {
            const std::string_view value = GetFieldView(record, field);
            if (value.empty())
                continue;
            const std::string key(ColumnHeaders[field]);
            // ParseInteger decides value by value: "12" becomes the number 12, while text it
            // cannot parse is kept as a string in the same field.
            if (const auto number = IsNumberField(field) ? ParseInteger(value) : std::nullopt)
                item[key] = *number;
            else
                item[key] = Windows1252ToUtf8(value);
        }
        items.push_back(std::move(item));
    }
    // dump throws on text that is not UTF-8, so the values must be converted before this.
    return items.dump(2) + "\n";
}
