#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// How many times each 64-bit hash was counted, in one flat table (open addressing, linear
// probing), so that a look touches one or two cache lines. A hash keeps its slot when its
// count drops to 0.
class HashCounts {
public:
    void Clear() {
        slots_.clear();
        used_ = 0;
    }

    void Reserve(size_t count) {
        if (count * 2 > slots_.size())
            Rehash(count * 2);
    }

    void Add(uint64_t hash, int by) {
        Reserve(used_ + 1);
        Slot& slot = slots_[IndexOf(hash)];
        if (!slot.used) {
            slot = {hash, 0, true};
            ++used_;
        }
        slot.count += by;
    }

    // Asks the processor to fetch the slot where the hash's probe begins.
    void PrefetchSlot(uint64_t hash) const {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[static_cast<size_t>(hash) & (slots_.size() - 1)]);
    }

    int Count(uint64_t hash) const {
        if (slots_.empty())
            return 0;
        const Slot& slot = slots_[IndexOf(hash)];
        return slot.used ? slot.count : 0;
    }

private:
    struct Slot {
        uint64_t hash = 0;
        int count = 0;
        bool used = false;
    };

    // The slot that holds the hash, or the free slot where it would go.
    size_t IndexOf(uint64_t hash) const {
        const size_t mask = slots_.size() - 1;
        size_t i = static_cast<size_t>(hash) & mask;
        while (slots_[i].used && slots_[i].hash != hash)
            i = (i + 1) & mask;
        return i;
    }

    void Rehash(size_t minimum) {
        size_t capacity = 16;
        while (capacity < minimum)
            capacity *= 2;
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.used)
                slots_[IndexOf(slot.hash)] = slot;
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
};
