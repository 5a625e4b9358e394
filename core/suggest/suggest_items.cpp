#include "core/suggest/suggest_items.h"

#include "core/base/orv_error.h"
#include "core/base/text.h"
#include "core/filter/class_alignment.h"
#include "core/filter/filter_match.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "core/store/record_fields.h"
#include "core/suggest/suggest_dominance.h"

#include <algorithm>
#include <optional>

namespace {

// The slots that share an item type ("finger", or "*" for the two weapon slots), in slot order.
struct SlotKind {
    std::string_view type;
    std::vector<int> openRows;
    std::vector<std::string> keptNames;
    std::vector<std::string> currentNames; // of the open slots
    // Of the open slots, what they hold now that counts: the current item when the item list
    // holds it under the kind's type, else nothing.
    std::vector<std::string> countedNames;
    std::vector<SuggestCandidate> candidates;
};

std::vector<SlotKind> SlotKindsOf(const SuggestRequest& request, const ItemList& items) {
    std::vector<SlotKind> kinds;
    for (int row = 0; row < EquipmentSlotCount; ++row) {
        const std::string_view type = SlotItemType(row);
        auto kind = std::find_if(kinds.begin(), kinds.end(),
                                 [&](const SlotKind& k) { return k.type == type; });
        if (kind == kinds.end()) {
            kind = kinds.insert(kinds.end(), SlotKind());
            kind->type = type;
        }
        const std::string& current = request.Current[row];
        if (!request.Kept[row]) {
            kind->openRows.push_back(row);
            kind->currentNames.push_back(current);
            const bool counts = !current.empty() && items.FindItem(type, current) >= 0;
            kind->countedNames.push_back(counts ? current : std::string());
        } else if (!request.Current[row].empty())
            kind->keptNames.push_back(request.Current[row]);
    }
    return kinds;
}

// What the kept slots' items add, each found as RecalculateStats finds it.
ItemSums KeptSums(const SuggestRequest& request, const ItemList& items) {
    ItemSums sums{};
    for (int row = 0; row < EquipmentSlotCount; ++row) {
        if (!request.Kept[row] || request.Current[row].empty())
            continue;
        const int position = items.FindItem(SlotItemType(row), request.Current[row]);
        if (position >= 0)
            for (int total = 0; const long long value : ItemBonusSums(items.At(position)))
                sums[total++] += value;
    }
    return sums;
}

// One pass over the list: the items of each kind with open slots that the class rules and the
// level allow and that no kept slot of the kind holds.
void CollectCandidates(const SuggestRequest& request, const ItemList& items,
                       std::vector<SlotKind>& kinds) {
    FilterCriteria criteria = ProfileClassCriteria(request.ClassIndex, request.AlignmentIndex);
    criteria.MaxLevel = request.MaxLevel;
    criteria.InGameOnly = request.InGameOnly;
    const FilterMatcher matcher(criteria);
    int position = 0;
    RecordFieldViews fields;
    for (const std::string& record : items) {
        const int here = position++;
        const std::string_view type = GetFieldView(record, FieldType);
        const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                       [&](const SlotKind& k) { return k.type == type; });
        if (kind == kinds.end() || kind->openRows.empty())
            continue;
        SplitRecordFields(record, fields);
        if (!matcher.Matches(fields))
            continue;
        const std::string_view name = TrimView(fields[FieldName]);
        const auto among = [&](const std::vector<std::string>& names) {
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        if (name.empty() || among(kind->keptNames))
            continue;
        kind->candidates.push_back({ItemBonusSums(fields), name, here, among(kind->countedNames)});
    }
}

// Whether FindItem finds the candidate, as RecalculateStats will look it up: a later record
// with the same key, or one whose line does not begin with its key, is out of reach.
bool Reachable(const SuggestCandidate& candidate, const SlotKind& kind, const ItemList& items) {
    return items.FindItem(kind.type, candidate.Name) == candidate.Position;
}

// The kind's candidates without those dominated, in list order. Only these need be reachable:
// should one not be, the unreachable ones go and the rest are judged again.
std::vector<SuggestCandidate> BestCandidates(SlotKind& kind, const ItemList& items,
                                             const SuggestObjective& objective) {
    const int openSlots = std::max(static_cast<int>(kind.openRows.size()), 1);
    for (;;) {
        std::vector<SuggestCandidate> best =
            WithoutDominated(kind.candidates, openSlots, objective);
        const auto unreachable = [&](const SuggestCandidate& c) {
            return !Reachable(c, kind, items);
        };
        if (std::none_of(best.begin(), best.end(), unreachable)) {
            std::sort(best.begin(), best.end(),
                      [](const auto& a, const auto& b) { return a.Position < b.Position; });
            return best;
        }
        std::erase_if(kind.candidates, unreachable);
    }
}

// The chosen items into the kind's open slots, earlier in the list first; then, in a pair, the
// two swap when that leaves more slots as they are. A slot left empty gets back what it holds
// now where that counts nothing.
void PlaceChosen(const SlotKind& kind, const std::vector<SuggestCandidate>& candidates,
                 const std::vector<int>& chosen, SlotItemNames& slots) {
    std::vector<const SuggestCandidate*> items;
    for (int index : chosen)
        items.push_back(&candidates[index]);
    std::sort(items.begin(), items.end(),
              [](const auto* a, const auto* b) { return a->Position < b->Position; });
    const size_t open = kind.openRows.size();
    std::vector<std::string> placed(open);
    for (size_t i = 0; i < open && i < items.size(); ++i)
        placed[i] = items[i]->Name;
    if (open == 2) {
        const auto staying = [&](size_t slot, size_t from) {
            return placed[from] == kind.countedNames[slot] ? 1 : 0;
        };
        if (staying(0, 1) + staying(1, 0) > staying(0, 0) + staying(1, 1))
            std::swap(placed[0], placed[1]);
    }
    for (size_t i = 0; i < open; ++i)
        slots[kind.openRows[i]] =
            placed[i].empty() && kind.countedNames[i].empty() ? kind.currentNames[i] : placed[i];
}

std::optional<int> SlotNumber(std::string_view text) {
    const std::optional<int32_t> number = ParseInteger(text);
    if (!number || *number < 1 || *number > EquipmentSlotCount ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return *number;
}

} // namespace

SuggestRequest SuggestRequestFor(const Profile& profile) {
    SuggestRequest request;
    request.ClassIndex = profile.ClassIndex;
    request.AlignmentIndex = profile.AlignmentIndex;
    request.Stats = profile.Stats;
    request.Current = profile.Slots;
    return request;
}

Suggestion SuggestItems(const SuggestRequest& request, const ItemList& items) {
    const SuggestObjective objective(request.ClassIndex, request.Stats, request.Weights);
    std::vector<SlotKind> kinds = SlotKindsOf(request, items);
    const ItemSums kept = KeptSums(request, items);
    CollectCandidates(request, items, kinds);

    std::vector<SearchGroup> groups;
    for (SlotKind& kind : kinds)
        groups.push_back({BestCandidates(kind, items, objective),
                          static_cast<int>(kind.openRows.size()),
                          static_cast<int>(std::count(kind.countedNames.begin(),
                                                      kind.countedNames.end(), std::string()))});
    const SearchResult found = SearchBestSet(groups, kept, objective, request.NodeBudget);

    Suggestion suggestion;
    suggestion.Slots = request.Current;
    for (size_t kind = 0; kind < kinds.size(); ++kind)
        PlaceChosen(kinds[kind], groups[kind].Candidates, found.Chosen[kind], suggestion.Slots);
    suggestion.Totals =
        RecalculateStats(request.ClassIndex, request.Stats, suggestion.Slots, items);
    suggestion.Score = WeightedScore(suggestion.Totals.Values, request.Weights);
    suggestion.Exact = found.Exact;
    return suggestion;
}

SlotFlags ParseKeptSlots(std::string_view text) {
    SlotFlags kept{};
    for (const std::string_view part : CommaSeparatedParts(text)) {
        if (const std::optional<int> number = SlotNumber(part)) {
            kept[*number - 1] = true;
            continue;
        }
        bool named = false;
        for (int row = 0; row < EquipmentSlotCount; ++row)
            if (EquipmentSlots[row] == part)
                named = kept[row] = true;
        if (!named)
            throw OrvError("slot '" + std::string(part) +
                           "': neither a slot number from 1 to 27 nor a slot name");
    }
    return kept;
}
