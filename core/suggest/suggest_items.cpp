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
#include <map>
#include <optional>

namespace {

// The slots that share an item type ("finger", or "*" for the two weapon slots), in slot order.
struct SlotKind {
    std::string_view type;
    std::vector<int> openRows;
    std::vector<std::string> keptNames;
    std::vector<std::string> currentNames; // of the open slots
    // The open slots' current items that the class may wear here, and the chosen ones, by name.
    std::map<std::string, ItemSums, std::less<>> usable;
    std::vector<SuggestCandidate> candidates;
};

std::vector<SlotKind> SlotKindsOf(const SuggestRequest& request) {
    std::vector<SlotKind> kinds;
    for (int row = 0; row < EquipmentSlotCount; ++row) {
        const std::string_view type = SlotItemType(row);
        auto kind = std::find_if(kinds.begin(), kinds.end(),
                                 [&](const SlotKind& k) { return k.type == type; });
        if (kind == kinds.end()) {
            kind = kinds.insert(kinds.end(), SlotKind());
            kind->type = type;
        }
        if (!request.Kept[row]) {
            kind->openRows.push_back(row);
            kind->currentNames.push_back(request.Current[row]);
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
        kind->candidates.push_back({ItemBonusSums(fields), name, here});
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

// The open slots' current items that the class may wear in them, with what they add.
void NoteUsableCurrentItems(SlotKind& kind, const ItemList& items) {
    for (const SuggestCandidate& candidate : kind.candidates)
        if (std::find(kind.currentNames.begin(), kind.currentNames.end(), candidate.Name) !=
                kind.currentNames.end() &&
            Reachable(candidate, kind, items))
            kind.usable.emplace(candidate.Name, candidate.Sums);
}

// The chosen items into the kind's open slots, earlier in the list first; then, in a pair, the
// two swap when that leaves more of them where they are now. They join the usable items.
void PlaceChosen(SlotKind& kind, const std::vector<SuggestCandidate>& candidates,
                 const std::vector<int>& chosen, const SuggestRequest& request,
                 SlotItemNames& slots) {
    std::vector<const SuggestCandidate*> items;
    for (int index : chosen) {
        items.push_back(&candidates[index]);
        kind.usable.emplace(candidates[index].Name, candidates[index].Sums);
    }
    std::sort(items.begin(), items.end(),
              [](const auto* a, const auto* b) { return a->Position < b->Position; });
    for (size_t i = 0; i < kind.openRows.size(); ++i)
        slots[kind.openRows[i]] = i < items.size() ? std::string(items[i]->Name) : std::string();
    if (kind.openRows.size() == 2) {
        const int a = kind.openRows[0], b = kind.openRows[1];
        const auto staying = [&](int row, int from) {
            return slots[from] == request.Current[row] ? 1 : 0;
        };
        if (staying(a, b) + staying(b, a) > staying(a, a) + staying(b, b))
            std::swap(slots[a], slots[b]);
    }
}

// The sums of the items in the slots, as the kinds' usable items give them.
ItemSums SumsOfSlots(const std::vector<SlotKind>& kinds, const SlotItemNames& slots,
                     const ItemSums& kept) {
    ItemSums sums = kept;
    for (const SlotKind& kind : kinds)
        for (int row : kind.openRows)
            if (const auto item = kind.usable.find(slots[row]); item != kind.usable.end())
                for (int total = 0; total < TotalStatCount; ++total)
                    sums[total] += item->second[total];
    return sums;
}

// A slot goes back to its current item (or to none) when the score does not fall by it. An item
// the item list does not hold under the slot's type counts for nothing, and stays where the
// suggestion adds nothing either; one the class may not use goes.
void KeepCurrentWhereAsGood(const std::vector<SlotKind>& kinds, const SuggestRequest& request,
                            const ItemList& items, const ItemSums& kept,
                            const SuggestObjective& objective, SlotItemNames& slots) {
    constexpr double ScoreTolerance = 1e-9;
    for (const SlotKind& kind : kinds)
        for (int row : kind.openRows) {
            const std::string& current = request.Current[row];
            const bool forbidden = !current.empty() && !kind.usable.contains(current) &&
                                   items.FindItem(kind.type, current) >= 0;
            if (slots[row] == current || forbidden)
                continue;
            const bool elsewhere =
                std::any_of(kind.openRows.begin(), kind.openRows.end(),
                            [&](int other) { return other != row && slots[other] == current; });
            if (!current.empty() && elsewhere)
                continue;
            SlotItemNames trial = slots;
            trial[row] = current;
            if (objective.Score(SumsOfSlots(kinds, trial, kept)) >=
                objective.Score(SumsOfSlots(kinds, slots, kept)) - ScoreTolerance)
                slots = std::move(trial);
        }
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
    std::vector<SlotKind> kinds = SlotKindsOf(request);
    const ItemSums kept = KeptSums(request, items);
    CollectCandidates(request, items, kinds);

    std::vector<SearchGroup> groups;
    for (SlotKind& kind : kinds) {
        NoteUsableCurrentItems(kind, items);
        groups.push_back(
            {BestCandidates(kind, items, objective), static_cast<int>(kind.openRows.size())});
    }
    const SearchResult found = SearchBestSet(groups, kept, objective, request.NodeBudget);

    Suggestion suggestion;
    suggestion.Slots = request.Current;
    for (size_t kind = 0; kind < kinds.size(); ++kind)
        PlaceChosen(kinds[kind], groups[kind].Candidates, found.Chosen[kind], request,
                    suggestion.Slots);
    KeepCurrentWhereAsGood(kinds, request, items, kept, objective, suggestion.Slots);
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
