#pragma once

#include "store/collation.h"
#include "store/hash_index.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// All item records, sorted at all times by the Collation; a line equal to one present
// (ignoring letter case) is not added. Entries are addressed by their 0-based position.
// Positions, adds, deletes and FindItem cost about a microsecond at 100,000 entries: the entries
// sit in chunks of bounded size, each keeps the start of its collation sort key so that most
// comparisons are a memcmp, and a hash index of every ItemKey a line can match answers FindItem.
class ItemList {
public:
    explicit ItemList(const std::string& locale = {});
    ~ItemList();
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    int Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    const std::string& At(int position) const;
    const std::string& operator[](int position) const { return At(position); }

    // Adds the line at its sorted place; false when an equal line is present already.
    bool Add(std::string line);
    // Adds the lines in this order, with the same result as adding them one by one.
    void AddAll(std::vector<std::string> lines);
    void Delete(int position);
    void Clear();

    // The lowest position whose first len(type)+len(name)+6 characters equal
    // type + " | " + name + "  |" exactly, or -1.
    int FindItem(std::string_view type, std::string_view name) const;

    const Collation& Order() const { return collation_; }

    class const_iterator;
    const_iterator begin() const;
    const_iterator end() const;

private:
    static constexpr int SortKeyCapacity = 31;
    struct Chunk;
    struct Entry {
        std::string line;
        Chunk* chunk = nullptr;
        int8_t sortKeyLength = 0;
        uint8_t sortKey[SortKeyCapacity];
    };
    struct Chunk {
        std::vector<Entry*> entries;
        int index = 0;
        int start = 0;
    };

    Entry* NewEntry(std::string line) const;
    int Order(const Entry& a, const Entry& b) const;
    void IndexKeys(Entry* entry);
    void UnindexKeys(Entry* entry);
    Chunk& ChunkAt(int position, int& offset) const;
    int PositionOf(const Entry* entry) const;
    void Insert(Chunk& chunk, size_t offset, Entry* entry);
    void SplitChunk(Chunk& chunk);
    void Renumber(size_t fromChunk);
    void BuildFromSorted(std::vector<Entry*> sorted);

    Collation collation_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    // Hash of every ItemKey a line can match to the entries that begin with it.
    HashIndex<Entry> byKey_;
    int count_ = 0;
};

class ItemList::const_iterator {
public:
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using reference = const std::string&;
    using pointer = const std::string*;
    using iterator_category = std::forward_iterator_tag;

    const_iterator() = default;
    reference operator*() const { return (*chunks_)[chunk_]->entries[offset_]->line; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++();
    const_iterator operator++(int) {
        const_iterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const const_iterator& other) const {
        return chunk_ == other.chunk_ && offset_ == other.offset_;
    }

private:
    friend class ItemList;
    const_iterator(const std::vector<std::unique_ptr<Chunk>>* chunks, size_t chunk);
    const std::vector<std::unique_ptr<Chunk>>* chunks_ = nullptr;
    size_t chunk_ = 0;
    size_t offset_ = 0;
};
