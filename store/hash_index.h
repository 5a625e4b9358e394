#pragma once

#include <cstddef>
#include <vector>

// A multimap from hash values to pointers, in one flat table (open addressing, linear probing,
// deletion by backward shift): a lookup touches one or two cache lines and adding allocates
// nothing until the table grows. Callers check their own matches; equal hashes may collide.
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

    void Insert(size_t hash, T* value) {
        Reserve(size_ + 1);
        Place(hash, value);
        ++size_;
    }

    // Calls found(value) for every value inserted with this hash.
    template <typename Found> void ForEach(size_t hash, Found found) const {
        if (slots_.empty())
            return;
        for (size_t i = hash & Mask(); slots_[i].value; i = (i + 1) & Mask())
            if (slots_[i].hash == hash)
                found(slots_[i].value);
    }

    void Erase(size_t hash, const T* value) {
        if (slots_.empty())
            return;
        size_t hole = hash & Mask();
        while (slots_[hole].value && !(slots_[hole].hash == hash && slots_[hole].value == value))
            hole = (hole + 1) & Mask();
        if (!slots_[hole].value)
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
    struct Slot {
        size_t hash = 0;
        T* value = nullptr;
    };

    size_t Mask() const { return slots_.size() - 1; }

    void Place(size_t hash, T* value) {
        size_t i = hash & Mask();
        while (slots_[i].value)
            i = (i + 1) & Mask();
        slots_[i] = {hash, value};
    }

    void Rehash(size_t minimum) {
        size_t capacity = 16;
        while (capacity < minimum)
            capacity *= 2;
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.value)
                Place(slot.hash, slot.value);
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
};
