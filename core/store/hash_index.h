#pragma once

#include "core/base/parallel_ranges.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// A multimap from hash values to pointers, in one flat table (open addressing, linear probing,
// deletion by backward shift): a lookup touches one or two cache lines and adding allocates
// nothing until the table grows. Callers check their own matches; equal hashes may collide.
// Each value sits beside the text it was hashed from, so that a caller can check a match
// without waiting for the value to be read first.
template <typename T> class HashIndex {
public:
    void Clear() {
        slots_.clear();
        size_ = 0;
    }

    void Reserve(size_t count) {
        if (count * 2 > slots_.size())
            Rehash(count * 2);
    }

    void Insert(size_t hash, T* value, const char* text) {
        Reserve(size_ + 1);
        Place({hash, value, text});
        ++size_;
    }

    struct Item {
        size_t hash = 0;
        T* value = nullptr;
        const char* text = nullptr;
    };

    // Inserts the items on `jobs` threads: each fills the slots of its own stretches of the
    // table, and the items that would run past a stretch go in last, one by one. The items are
    // first sorted by stretch, each job a part of them, their order kept.
    void InsertAll(const std::vector<Item>& items, int jobs) {
        if (items.empty())
            return;
        Reserve(size_ + items.size());
        size_ += items.size();
        const size_t stretches =
            std::min(slots_.size(), std::bit_ceil(static_cast<size_t>(std::max(jobs, 1)) * 8));
        const size_t stretchSlots = slots_.size() / stretches;
        const size_t jobCount = StretchCount(items.size(), jobs);
        // byPart[part][stretch]: the items of a part that begin in that stretch.
        std::vector<std::vector<std::vector<Item>>> byPart(jobCount);
        RunJobs(jobCount, [&](size_t part) {
            byPart[part].resize(stretches);
            for (size_t i = StretchStart(items.size(), jobCount, part);
                 i < StretchStart(items.size(), jobCount, part + 1); ++i)
                byPart[part][(items[i].hash & Mask()) / stretchSlots].push_back(items[i]);
        });
        std::vector<std::vector<Item>> overflow(stretches);
        RunJobs(jobCount, [&](size_t job) {
            for (size_t stretch = job; stretch < stretches; stretch += jobCount) {
                const size_t last = (stretch + 1) * stretchSlots;
                for (const std::vector<std::vector<Item>>& part : byPart)
                    for (const Item& item : part[stretch]) {
                        size_t i = item.hash & Mask();
                        while (i < last && slots_[i].value)
                            ++i;
                        if (i < last)
                            slots_[i] = item;
                        else
                            overflow[stretch].push_back(item);
                    }
            }
        });
        for (const std::vector<Item>& spilled : overflow)
            for (const Item& item : spilled)
                Place(item);
    }

    // Calls found(value, text) for every value inserted with this hash.
    template <typename Found> void ForEach(size_t hash, Found found) const {
        if (slots_.empty())
            return;
        for (size_t i = hash & Mask(); slots_[i].value; i = (i + 1) & Mask())
            if (slots_[i].hash == hash)
                found(slots_[i].value, slots_[i].text);
    }

    // Asks the processor to fetch the slot where the values of this hash begin.
    void PrefetchSlot(size_t hash) const {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[hash & Mask()]);
    }

    // The value's text moved (it was hashed to the same value again).
    void MoveText(size_t hash, const T* value, const char* text) {
        if (const size_t slot = SlotOf(hash, value); slot != NotFound)
            slots_[slot].text = text;
    }

    void Erase(size_t hash, const T* value) {
        size_t hole = SlotOf(hash, value);
        if (hole == NotFound)
            return;
        // Move later slots of the same probe run back, so that no lookup stops short.
        for (size_t next = (hole + 1) & Mask(); slots_[next].value; next = (next + 1) & Mask()) {
            const size_t home = slots_[next].hash & Mask();
            const bool staysBehindHole =
                hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (!staysBehindHole) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole] = {};
        --size_;
    }

private:
    static constexpr size_t NotFound = SIZE_MAX;

    size_t Mask() const { return slots_.size() - 1; }

    size_t SlotOf(size_t hash, const T* value) const {
        if (slots_.empty())
            return NotFound;
        size_t i = hash & Mask();
        while (slots_[i].value && !(slots_[i].hash == hash && slots_[i].value == value))
            i = (i + 1) & Mask();
        return slots_[i].value ? i : NotFound;
    }

    void Place(const Item& slot) {
        size_t i = slot.hash & Mask();
        while (slots_[i].value)
            i = (i + 1) & Mask();
        slots_[i] = slot;
    }

    void Rehash(size_t minimum) {
        size_t capacity = 16;
        while (capacity < minimum)
            capacity *= 2;
        std::vector<Item> old(capacity);
        old.swap(slots_);
        for (const Item& slot : old)
            if (slot.value)
                Place(slot);
    }

    std::vector<Item> slots_;
    size_t size_ = 0;
};
