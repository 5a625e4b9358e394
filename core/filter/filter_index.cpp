/*
 * Builds the filter's columns from an item list and assigns the bit numbers of the property flags.
 * Update copies the record views, sizes the columns, then has Read fill them stretch by stretch on
 * several threads, and last joins the stretches' lower-cased texts into one string. FlagBitsOf,
 * which writes the bits, and FlagBit, which tells a caller which bit to test, both number them
 * from the same keyword list. The index keeps views into the records, so their text must outlive
 * its use.
 */
#include "core/filter/filter_index.h"

#include "core/base/parallel_ranges.h"
#include "core/base/text.h"
#include "core/base/text_marker.h"
#include "core/filter/filter_choices.h"
#include "core/filter/flag_marker.h"
#include "core/store/item_list.h"
#include "core/store/record_fields.h"

#include <algorithm>
#include <span>

namespace {

constexpr std::string_view AntiPrefix = "anti-";

// The keywords whose "anti-" flags the index records, each once: those of the class and
// alignment choices, "~" (no choice) among them.
std::vector<std::string_view> AntiKeywords() {
    // The position in this list is the bit number. Skipping repeats leaves ten keywords: "~" is 0,
    // "mage" 1, "evil" 8 and "neutral" 9. With the two other flags at 10 and 11, all fit the
    // 16-bit mask.
    std::vector<std::string_view> keywords;
    for (const auto& choices : {std::span<const std::string_view>(FilterClassKeywords),
                                std::span<const std::string_view>(FilterAlignKeywords)})
        for (std::string_view keyword : choices)
            if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end())
                keywords.push_back(keyword);
    return keywords;
}

// Built on first use; the language makes that initialization safe when several reading threads
// arrive at once.
const std::vector<std::string_view>& IndexedAntiKeywords() {
    static const std::vector<std::string_view> keywords = AntiKeywords();
    return keywords;
}

// The flags after the "anti-" ones.
constexpr std::array<std::string_view, 2> OtherIndexedFlags = {"not_in_game", "magic"};

// Which of the recorded flags the properties hold: the "anti-" ones are told at each "anti-".
uint16_t FlagBitsOf(std::string_view properties) {
    static const TextMarker anti(AntiPrefix);
    static const std::array<FlagMarker, OtherIndexedFlags.size()> others = {
        FlagMarker(OtherIndexedFlags[0]), FlagMarker(OtherIndexedFlags[1])};
    const std::vector<std::string_view>& keywords = IndexedAntiKeywords();
    uint16_t bits = 0;
    for (std::string_view rest = properties;;) {
        const size_t at = anti.FindIn(rest);
        if (at == std::string_view::npos)
            break;
        // The search goes on right after the prefix, so every "anti-" is looked at: "anti-mage
        // anti-evil" sets bits 1 and 8.
        rest.remove_prefix(at + AntiPrefix.size());
        // Comparing the first letter is a cheap way to pass over most keywords; the empty test
        // must come before front(), as the properties may end in "anti-". A keyword counts as a
        // prefix, whatever text follows it.
        for (size_t k = 0; k < keywords.size(); ++k)
            if (!rest.empty() && rest.front() == keywords[k].front() &&
                rest.starts_with(keywords[k]))
                bits |= static_cast<uint16_t>(1u << k);
    }
    for (size_t f = 0; f < others.size(); ++f)
        if (others[f].IsIn(properties))
            bits |= static_cast<uint16_t>(1u << (keywords.size() + f));
    return bits;
}

// The item types: "*" for weapons, then the type list's entries.
std::array<std::string_view, ItemTypeEntries.size()> ItemTypes() {
    std::array<std::string_view, ItemTypeEntries.size()> types{};
    types[0] = "*";
    std::copy(ItemTypeEntries.begin() + 1, ItemTypeEntries.end(), types.begin() + 1);
    return types;
}

// Index 0 is the stored form "*", not the list's "* (weapon)", because record types are compared
// with it.
const std::array<std::string_view, ItemTypeEntries.size()> IndexedTypes = ItemTypes();

// The item type in IndexedTypes that the type equals, else the type itself.
std::string_view KeptApart(std::string_view type) {
    // A known type yields a view of this table's text and any other a view of the record's own
    // text; the characters are equal either way.
    const auto found = std::find(IndexedTypes.begin(), IndexedTypes.end(), type);
    return found == IndexedTypes.end() ? type : *found;
}

} // namespace

int FilterIndex::FlagBit(std::string_view flag) {
    const std::vector<std::string_view>& keywords = IndexedAntiKeywords();
    // Here the keyword must match whole: "anti-evil" gives 8, while an unlisted one falls through
    // to the search below and ends at -1.
    if (flag.starts_with(AntiPrefix)) {
        const auto found =
            std::find(keywords.begin(), keywords.end(), flag.substr(AntiPrefix.size()));
        if (found != keywords.end())
            return static_cast<int>(found - keywords.begin());
    }
    const auto found = std::find(OtherIndexedFlags.begin(), OtherIndexedFlags.end(), flag);
    if (found != OtherIndexedFlags.end())
        return static_cast<int>(keywords.size()) +
               static_cast<int>(found - OtherIndexedFlags.begin());
    return -1;
}

void FilterIndex::Update(const ItemList& items, int jobs) {
    // Both are compared, since two different lists can have the same change count.
    if (list_ == &items && changes_ == items.Changes())
        return;
    const auto count = static_cast<size_t>(items.Count());
    // The columns get their full size before the threads start, so each thread writes only its own
    // elements and nothing is reallocated under another.
    records_.assign(items.begin(), items.end());
    types_.resize(count);
    for (std::vector<int32_t>& column : integers_)
        column.resize(count);
    flags_.resize(count);
    texts_.resize(count);
    // Each stretch lowers its texts into a string of its own, as appending to a shared one would
    // need a lock and mix up the order.
    const size_t stretches = StretchCount(count, jobs);
    std::vector<std::string> lowered(stretches);
    RunJobs(stretches, [&](size_t s) {
        Read(StretchStart(count, stretches, s), StretchStart(count, stretches, s + 1), lowered[s]);
    });
    // The stretches' texts one after the other, each record's place moved with its stretch's.
    std::vector<size_t> starts(stretches + 1, 0);
    // Stretches with 100 and 40 characters give starts of 0, 100 and 140; a text at 5 in the
    // second stretch then moves to 105, and the last start is the total size.
    for (size_t s = 0; s < stretches; ++s)
        starts[s + 1] = starts[s] + lowered[s].size();
    lowered_.resize(starts.back());
    RunJobs(stretches, [&](size_t s) {
        std::copy(lowered[s].begin(), lowered[s].end(), lowered_.begin() + starts[s]);
        for (size_t i = StretchStart(count, stretches, s);
             i < StretchStart(count, stretches, s + 1); ++i)
            texts_[i].begin += starts[s];
    });
    // Noted only once all is read, so if reading throws, the next Update with this list reads it
    // again.
    list_ = &items;
    changes_ = items.Changes();
}

void FilterIndex::Read(size_t begin, size_t end, std::string& lowered) {
    // Their order is free, since ColumnOf picks the column, but each field must have one: the -1
    // for an unknown field would index far outside the array.
    static constexpr std::array<int, IntegerColumns> Fields = {FieldLv, FieldWgt, FieldDR, FieldHP,
                                                               FieldMP, FieldST,  FieldDE, FieldCO,
                                                               FieldIN, FieldWI,  FieldLK, FieldCH};
    // The old length is taken before the string grows, as that is where the new text starts.
    // Returns the size that Texts stores.
    const auto appendLowered = [&](std::string_view text) {
        const size_t at = lowered.size();
        lowered.resize(at + text.size());
        std::transform(text.begin(), text.end(), lowered.begin() + at,
                       [](char c) { return LowerCaseAZ(c); });
        return static_cast<uint32_t>(text.size());
    };
    // The records lie scattered over the memory: those a few ahead are fetched while one is read.
    constexpr size_t FetchAhead = 8;
    RecordFieldViews fields;
    for (size_t i = begin; i < end; ++i) {
        // Stays within this stretch, so the last eight records are read without a fetch ahead.
        if (i + FetchAhead < end) {
            const std::string_view ahead = records_[i + FetchAhead];
            // Asks for the first and last bytes' cache lines; this is only a hint and changes no
            // result.
            __builtin_prefetch(ahead.data());
            __builtin_prefetch(ahead.data() + ahead.size() - 1);
        }
        SplitRecordFields(records_[i], fields);
        types_[i] = KeptApart(TrimView(fields[FieldType]));
        for (const int field : Fields)
            integers_[static_cast<size_t>(ColumnOf(field))][i] =
                IntegerOrZero(TrimView(fields[field]));
        flags_[i] = FlagBitsOf(TrimView(fields[FieldProperties]));
        Texts& texts = texts_[i];
        // The name must be appended before the other text, because LowerCased finds the latter at
        // begin plus nameSize: begin 120 and a name of 12 put it at 132. Until Update joins the
        // strings, begin counts from the start of this stretch's string.
        texts.begin = lowered.size();
        texts.nameSize = appendLowered(TrimView(fields[FieldName]));
        texts.otherSize = appendLowered(TrimView(fields[FieldOther]));
    }
}
