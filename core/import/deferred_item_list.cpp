/*
 * Holds new records beside a sorted item list and makes both look like one. Between DeferAdds and
 * AddPending, Add puts a record into a slot and indexes it by a hash of its lower-cased key
 * prefix, and FindItem weighs the list's hit against the waiting ones. The index FindItem returns
 * is resolved through found_ or a slot number, so At and Replace have to come before the next
 * FindItem. Counts of the list's line hashes spare most new records a search of the list for an
 * equal line.
 */
#include "core/import/deferred_item_list.h"

#include "core/base/parallel_ranges.h"
#include "core/base/text.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"

#include <cstring>
#include <utility>

namespace {

// A hash of the text with A to Z lower-cased, eight bytes at a time.
uint64_t LowerCaseHash(std::string_view text) {
    constexpr uint64_t Ones = 0x0101010101010101u, HighBits = 0x8080808080808080u;
    constexpr uint64_t Multiplier = 0x9E3779B97F4A7C15u;
    // The length seeds the hash, so a text and the same text with zero bytes after it start
    // differently although the last word is padded with zeros.
    uint64_t hash = text.size() * Multiplier;
    auto mixIn = [&](uint64_t word) {
        // The high bit of each byte from 'A' to 'Z', shifted to 0x20, lower-cases it.
        const uint64_t low = word & ~HighBits;
        // Each sum sets a byte's high bit from 'A' on, or from past 'Z' on: 'A' is 0x41 + 0x3F =
        // 0x80, 'Z' is 0x5A + 0x25 = 0x7F. The bytes of `low` are at most 0x7F, so no sum carries
        // into the next byte, and ~word leaves out bytes from 128 on.
        const uint64_t fromA = low + (0x80 - 'A') * Ones, pastZ = low + (0x80 - 'Z' - 1) * Ones;
        word |= (~word & fromA & ~pastZ & HighBits) >> 2;
        hash = (hash ^ word) * Multiplier;
        hash ^= hash >> 29;
    };
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        mixIn(word);
    }
    if (at < text.size()) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + at, text.size() - at);
        mixIn(word);
    }
    return hash;
}

// Of the shortest key prefix (or, where there is none, of the whole text) with A to Z
// lower-cased: only texts equal after that lower-casing can compare equal.
uint64_t WaitingHashOf(std::string_view keyOrRecord, size_t shortestKeyLength) {
    return LowerCaseHash(shortestKeyLength > 0 ? keyOrRecord.substr(0, shortestKeyLength)
                                               : keyOrRecord);
}

} // namespace

uint64_t DeferredItemList::WaitingHash(std::string_view keyOrRecord) {
    return WaitingHashOf(keyOrRecord, ShortestItemKeyLength(keyOrRecord));
}

uint64_t DeferredItemList::WaitingHash(const ItemList::HashedKey& key) {
    return WaitingHashOf(key.key, key.shortestLength);
}

void DeferredItemList::DeferAdds(unsigned jobs) {
    deferring_ = true;
    jobs_ = jobs;
    items_.IndexForLookups(static_cast<int>(jobs));
}

void DeferredItemList::AddPending() {
    // Cleared even when nothing waits, so that later adds go straight to the list.
    deferring_ = false;
    if (waitingCount_ == 0)
        return;
    std::vector<std::string> records;
    records.reserve(waitingCount_);
    for (Waiting& waiting : waiting_)
        if (!waiting.record.empty())
            records.push_back(std::move(waiting.record));
    waiting_.clear();
    freeSlots_.clear();
    waitingCount_ = 0;
    // The index points into the slots just destroyed, so it is emptied with them. The line counts
    // go too, since AddAll brings in lines they do not include.
    byWaitingHash_.Clear();
    listLineHashes_.Clear();
    listCounted_ = false;
    items_.AddAll(std::move(records), static_cast<int>(jobs_));
}

int DeferredItemList::FindItem(std::string_view type, std::string_view name) const {
    AssignItemKey(findKey_, type, name);
    const ItemList::HashedKey key = ItemList::HashedKey::Of(findKey_);
    return FindItem(key, WaitingHash(key));
}

int DeferredItemList::FindItem(const ItemList::HashedKey& hashedKey, uint64_t waitingHash) const {
    found_ = items_.FindLine(hashedKey);
    int found = found_ ? FoundListRecord : -1;
    if (waitingCount_ == 0)
        return found;
    const std::string_view key = hashedKey.key;
    const std::string* foundRecord = found_ ? &items_.LineOf(found_) : nullptr;
    // Of the records that begin with the key, the one the list would hold first.
    byWaitingHash_.ForEach(waitingHash, [&](const Waiting* waiting, const char* record) {
        // The hash ignores case and can collide, so the key is compared byte for byte here.
        if (waiting->record.size() < key.size() || std::memcmp(record, key.data(), key.size()) != 0)
            return;
        if (!foundRecord || items_.LineOrder().Compare(waiting->record, *foundRecord) < 0) {
            // Index 0 is the list's record, so slot 2 gives index 3; At and Replace subtract the
            // same amount.
            found = FoundListRecord + 1 + waiting->slot;
            foundRecord = &waiting->record;
        }
    });
    return found;
}

const std::string& DeferredItemList::At(int recordIndex) const {
    return recordIndex == FoundListRecord
               ? items_.LineOf(found_)
               : waiting_[static_cast<size_t>(recordIndex - FoundListRecord - 1)].record;
}

void DeferredItemList::Replace(int recordIndex, std::string record) {
    if (recordIndex != FoundListRecord) {
        // The old record goes first: were it still waiting, Add could find the new text equal to
        // it and drop the new text.
        RemoveWaiting(waiting_[static_cast<size_t>(recordIndex - FoundListRecord - 1)]);
        return Add(std::move(record));
    }
    // While adds are deferred, the new text waits as a new record does.
    UncountListLine(items_.LineOf(found_));
    // The line's hash is uncounted before this, while its text can still be read; found_ is
    // cleared after, as it names a deleted line.
    items_.Delete(items_.PositionOf(found_));
    found_ = {};
    Add(std::move(record));
}

void DeferredItemList::Add(std::string record) {
    const uint64_t waitingHash = deferring_ ? WaitingHash(record) : 0;
    Add(std::move(record), waitingHash);
}

void DeferredItemList::Add(std::string record, uint64_t waitingHash) {
    if (!deferring_) {
        items_.Add(std::move(record));
        return;
    }
    // The waiting records are asked first, which may spare the count of the whole list that the
    // second test makes on its first call.
    if (WaitingEqualTo(record, waitingHash) || ListHoldsEqualTo(record, waitingHash))
        return;
    AddWaiting(std::move(record), waitingHash);
}

void DeferredItemList::PrefetchItem(size_t keyHash, uint64_t waitingHash, int stage) const {
    items_.PrefetchItem(keyHash, stage);
    if (stage == 0) {
        byWaitingHash_.PrefetchSlot(waitingHash);
        listLineHashes_.PrefetchSlot(waitingHash);
    }
}

bool DeferredItemList::WaitingEqualTo(std::string_view record, uint64_t waitingHash) const {
    bool equal = false;
    byWaitingHash_.ForEach(waitingHash, [&](const Waiting* waiting, const char*) {
        equal = equal || items_.LineOrder().Equal(waiting->record, record);
    });
    return equal;
}

bool DeferredItemList::ListHoldsEqualTo(std::string_view record, uint64_t waitingHash) {
    if (!listCounted_) {
        std::vector<uint64_t> hashes(static_cast<size_t>(items_.Count()));
        // Each stretch writes only its own elements of `hashes`, so the threads need no lock; the
        // counting itself runs on one thread afterwards.
        ForEachStretch(hashes.size(), static_cast<int>(jobs_), [&](size_t begin, size_t end) {
            auto line = items_.IteratorAt(static_cast<int>(begin));
            for (size_t i = begin; i < end; ++i, ++line)
                hashes[i] = WaitingHash(*line);
        });
        listLineHashes_.Reserve(hashes.size());
        for (const uint64_t hash : hashes)
            listLineHashes_.Add(hash, 1);
        listCounted_ = true;
    }
    // Equal lines share a hash, so a count of 0 settles it. A higher count may come from another
    // line with the same key prefix, so the list decides.
    return listLineHashes_.Count(waitingHash) > 0 && items_.Contains(record);
}

void DeferredItemList::AddWaiting(std::string record, uint64_t waitingHash) {
    Waiting* waiting = nullptr;
    if (freeSlots_.empty()) {
        // A deque keeps its elements in place when it grows at the end, so pointers held by the
        // index and freeSlots_ stay good. The slot number is the element's position, which At
        // relies on.
        waiting_.push_back({{}, static_cast<int>(waiting_.size())});
        waiting = &waiting_.back();
    } else {
        waiting = freeSlots_.back();
        freeSlots_.pop_back();
    }
    waiting->record = std::move(record);
    ++waitingCount_;
    // The index is given the address of the text, so the record has to be in its slot by now.
    byWaitingHash_.Insert(waitingHash, waiting, waiting->record.data());
}

void DeferredItemList::RemoveWaiting(Waiting& waiting) {
    // The hash is made from the text, so the erase comes before the text is released. The empty
    // string left behind marks the slot as free for AddPending.
    byWaitingHash_.Erase(WaitingHash(waiting.record), &waiting);
    std::string().swap(waiting.record);
    freeSlots_.push_back(&waiting);
    --waitingCount_;
}

void DeferredItemList::UncountListLine(std::string_view line) {
    // Before the first count there is nothing to correct: a later count reads the list without
    // this line.
    if (listCounted_)
        listLineHashes_.Add(WaitingHash(line), -1);
}
