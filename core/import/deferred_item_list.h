#pragma once

#include "core/store/hash_counts.h"
#include "core/store/hash_index.h"
#include "core/store/item_list.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The item list as an import sees it. While adds are deferred, the records the import adds wait
// beside the list, unsorted, and go into it together, sorted, at AddPending; until then every
// lookup, replacement and refusal of an equal record gives what it would give had each record
// gone into the list at once. A record index names a record FindItem found, until the next
// FindItem or change: the list's record, or a waiting one.
class DeferredItemList {
public:
    explicit DeferredItemList(ItemList& items) : items_(items) {}

    // AddPending sorts on `jobs` threads, and the list is made ready for lookups on as many.
    void DeferAdds(unsigned jobs);
    // Adds the waiting records to the list and stops deferring.
    void AddPending();

    // ItemList::FindItem over the list and the waiting records.
    int FindItem(std::string_view type, std::string_view name) const;
    // The same with the key's hashes made already; `waitingHash` is WaitingHash(key.key).
    int FindItem(const ItemList::HashedKey& key, uint64_t waitingHash) const;
    // The hash the waiting records are found by, of an item key or of a record that begins
    // with one: records that begin with a key share the key's, and so do records equal to one.
    static uint64_t WaitingHash(std::string_view keyOrRecord);
    static uint64_t WaitingHash(const ItemList::HashedKey& key);
    const std::string& At(int recordIndex) const;
    // Deletes the record and adds the new text, which is dropped when a record equal to it is
    // present.
    void Replace(int recordIndex, std::string record);
    // Adds the record unless one equal to it is present.
    void Add(std::string record);
    void Add(std::string record, uint64_t waitingHash);
    // ItemList::PrefetchItem, and at stage 0 the slots of the waiting records and of the list's
    // line counts that a lookup and an add of the key read.
    void PrefetchItem(size_t keyHash, uint64_t waitingHash, int stage) const;

private:
    struct Waiting {
        std::string record; // empty in a free slot
        int slot = 0;
    };

    bool WaitingEqualTo(std::string_view record, uint64_t waitingHash) const;
    bool ListHoldsEqualTo(std::string_view record, uint64_t waitingHash);
    void AddWaiting(std::string record, uint64_t waitingHash);
    void RemoveWaiting(Waiting& waiting);
    void UncountListLine(std::string_view line);

    // The record index of the list record the last FindItem found; a waiting record's is one
    // more than this and its slot.
    static constexpr int FoundListRecord = 0;

    ItemList& items_;
    mutable ItemList::LineRef found_;
    bool deferring_ = false;
    unsigned jobs_ = 1;
    std::deque<Waiting> waiting_;
    std::vector<Waiting*> freeSlots_;
    size_t waitingCount_ = 0;
    // The waiting records by the hash of their shortest key prefix with A to Z lower-cased: both
    // the records that begin with a key and those equal to a record (only texts equal after
    // that lower-casing can compare equal) share one.
    HashIndex<Waiting> byWaitingHash_;
    // How many lines of the list have each waiting hash: a line equal to a record has the
    // record's, and few others do. Counted when first asked.
    HashCounts listLineHashes_;
    bool listCounted_ = false;
    mutable std::string findKey_;
};
