/*
 * Builds one line of text from a record: name, type in parentheses and properties, then the
 * non-zero numbers in table order, then the last field.
 */
#include "core/store/item_summary.h"

#include "core/store/item_record.h"

#include <array>

namespace {

struct SummaryStat {
    int field;
    std::string_view label;
    std::string_view plusPrefix;
};

// The order here is the order of the output. D2 has only a dash as its label so that it joins the
// entry before it: D1 of 2 and D2 of 5 give " DAM=2-5".
constexpr std::array<SummaryStat, 19> SummaryStats = {{
    {FieldLv, " Lv=", ""},   {FieldAC, " AC=", ""},  {FieldACMod, " AC", "+"},
    {FieldD1, " DAM=", ""},  {FieldD2, "-", ""},     {FieldHR, " HR", "+"},
    {FieldDR, " DR", "+"},   {FieldHP, " HP", "+"},  {FieldMP, " MP", "+"},
    {FieldST, " STR", "+"},  {FieldDE, " DEX", "+"}, {FieldCO, " CON", "+"},
    {FieldIN, " INT", "+"},  {FieldWI, " WIS", "+"}, {FieldLK, " LCK", "+"},
    {FieldCH, " CHA", "+"},  {FieldMV, " mv", "+"},  {FieldWgt, " wgt=", ""},
    {FieldValue, " $=", ""},
}};

} // namespace

int AppendStat(std::string_view record, std::string& text, int fieldIndex, std::string_view label,
               std::string_view plusPrefix) {
    const int value = GetIntField(record, fieldIndex);
    if (value == 0)
        return 0;
    text += label;
    // A negative number brings its own minus sign from std::to_string, so HR gives " HR+3" for 3
    // and " HR-3" for -3.
    if (value > 0)
        text += plusPrefix;
    text += std::to_string(value);
    return value;
}

std::string ItemSummary(std::string_view record) {
    std::string_view type = GetFieldView(record, FieldType);
    if (type == "*")
        type = "weapon";

    std::string text;
    text.append(GetFieldView(record, FieldName))
        .append(" (")
        .append(type)
        .append(") : ")
        .append(GetFieldView(record, FieldProperties));
    for (const SummaryStat& stat : SummaryStats)
        AppendStat(record, text, stat.field, stat.label, stat.plusPrefix);
    text.append(" ").append(GetFieldView(record, FieldOther));
    return text;
}
