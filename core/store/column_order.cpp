/*
 * Orders rows by one column's cells, for a whole list or a single pair. Both functions turn cells
 * into optional keys, a parsed number or lower-cased text, and a cell without a key goes last.
 * They must derive and compare keys alike, or their orders would disagree.
 */
#include "core/store/column_order.h"

#include "core/base/text.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>

namespace {

// Sorts the indexes that have a key by it, in the direction asked, and puts those without one
// after them in their order.
template <typename Key>
std::vector<int> OrderByKeys(const std::vector<std::optional<Key>>& keys, bool descending) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable because the sort below stops at `keyed`: this step alone settles the order of the
    // keyless rows, and keeps the sort from dereferencing an empty key.
    const auto keyed = std::stable_partition(order.begin(), order.end(),
                                             [&](int i) { return keys[i].has_value(); });
    std::stable_sort(order.begin(), keyed, [&](int a, int b) {
        // Descending swaps the operands; negating the result would make equal keys each precede
        // the other, which the sort does not allow.
        return descending ? *keys[b] < *keys[a] : *keys[a] < *keys[b];
    });
    return order;
}

} // namespace

std::vector<int> OrderByColumn(const std::vector<std::string>& cells, bool numbers,
                               bool descending) {
    if (numbers) {
        std::vector<std::optional<int32_t>> keys;
        keys.reserve(cells.size());
        for (const std::string& cell : cells)
            keys.push_back(ParseInteger(cell));
        return OrderByKeys(keys, descending);
    }
    std::vector<std::optional<std::string>> keys;
    keys.reserve(cells.size());
    for (const std::string& cell : cells)
        keys.push_back(cell.empty() ? std::nullopt : std::optional(LowerCaseAZ(cell)));
    return OrderByKeys(keys, descending);
}

bool GoesBefore(std::string_view a, std::string_view b, bool numbers, bool descending) {
    const auto before = [descending](const auto& keyA, const auto& keyB) {
        // Decided before the direction is looked at, so a missing key loses either way and two
        // missing keys tie.
        if (!keyA || !keyB)
            return keyA.has_value() && !keyB.has_value();
        return descending ? *keyB < *keyA : *keyA < *keyB;
    };
    if (numbers)
        return before(ParseInteger(a), ParseInteger(b));
    const auto textKey = [](std::string_view cell) {
        return cell.empty() ? std::nullopt : std::optional(LowerCaseAZ(cell));
    };
    return before(textKey(a), textKey(b));
}
