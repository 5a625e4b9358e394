#pragma once

#include "core/base/default_init_allocator.h"
#include "core/store/collation.h"
#include "core/store/hash_index.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// All item records, sorted at all times by the Collation; a line equal to one present
// (ignoring letter case) is not added. Entries are addressed by their 0-based position.
// Positions, adds, deletes and FindItem cost microseconds at 100,000 entries: the entries sit in
// chunks of bounded size beside the starts of their collation sort keys, so that most
// comparisons are a memcmp, and a hash index of the lines' key prefixes answers FindItem.
// The list is meant for one thread: the first FindItem builds that index.
class ItemList {
    struct Entry;

public:
    explicit ItemList(const std::string& locale = {});
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    int Count() const { return count_; }
    // Grows with every line added or deleted, so that a caller can tell whether the list
    // changed since it last looked.
    uint64_t Changes() const { return changes_; }
    bool Empty() const { return count_ == 0; }
    const std::string& At(int position) const;
    const std::string& operator[](int position) const { return At(position); }

    // Adds the line at its sorted place; false when an equal line is present already.
    bool Add(std::string line);
    // True when a line equal to this one is present.
    bool Contains(std::string_view line) const;
    // Adds the lines in this order, with the same result as adding them one by one: the lines
    // are sorted at once, on `jobs` threads, with the same result at every job count, and
    // merged with those present.
    void AddAll(std::vector<std::string> lines, int jobs = 1);
    void Delete(int position);
    void Clear();

    // The lowest position whose first len(type)+len(name)+6 characters equal
    // type + " | " + name + "  |" exactly, or -1.
    int FindItem(std::string_view type, std::string_view name) const;

    // An item key as ItemKey gives it, with the hash it is looked up by: any thread may make
    // one, so that the lookup need not.
    struct HashedKey {
        static HashedKey Of(std::string_view key);
        std::string_view key;
        size_t hash = 0;
        size_t shortestLength = 0; // ShortestItemKeyLength(key), which the hash is of
    };
    // FindItem of the key's type and name.
    int FindItem(const HashedKey& key) const;

    // A line of the list, found without telling its position, which costs more; valid until
    // the list changes.
    class LineRef {
    public:
        LineRef() = default;
        explicit operator bool() const { return entry_ != nullptr; }

    private:
        friend class ItemList;
        explicit LineRef(const Entry* entry) : entry_(entry) {}
        const Entry* entry_ = nullptr;
    };
    // The line FindItem(key) finds, or none.
    LineRef FindLine(const HashedKey& key) const;
    const std::string& LineOf(LineRef line) const;
    int PositionOf(LineRef line) const;

    // A line FindItem found, with its position; position -1 and no line where it found none.
    struct FoundLine {
        int position = -1;
        std::string_view line;
    };
    // FindItem of each key, with the line found, looked up on `jobs` threads.
    std::vector<FoundLine> FindLines(std::span<const HashedKey> keys, int jobs) const;

    const Collation& LineOrder() const { return collation_; }

    // Builds what FindItem looks keys up in on `jobs` threads, where the first FindItem would
    // build it on one.
    void IndexForLookups(int jobs) const;

    // For reading ahead: PrefetchItem asks the processor to fetch what FindLine of the key with
    // this hash will read, stage by stage, each reading what the one before fetched: 0 the index
    // slot, 1 the entries and lines it points to. Nothing changes.
    static constexpr int PrefetchStages = 2;
    void PrefetchItem(size_t keyHash, int stage) const;

    class const_iterator;
    const_iterator begin() const;
    const_iterator end() const;
    // The iterator at the entry at the position (0 to Count()), so that threads can each read
    // a stretch of the list.
    const_iterator IteratorAt(int position) const;

private:
    // Long enough that lines which share long beginnings, as item names of a kind do, mostly
    // differ within it, short enough to cost little more to compute than a shorter one.
    static constexpr int SortKeyCapacity = 63;
    // The start of a line's sort key (Collation::SortKeyPrefix).
    struct SortKey {
        int8_t length;
        uint8_t bytes[SortKeyCapacity];
    };
    struct Chunk;
    struct Entry {
        std::string line;
        Chunk* chunk = nullptr;
        // Where the entry last stood in its chunk. Inserts and deletes in front of it move it
        // without updating this; a Delete and an Add at the same place move it back.
        mutable uint32_t offsetHint = 0;
        // How many of the line's first bytes its sort key depends on (Collation::SortKeyPrefix).
        uint32_t keyRead = 0;
    };
    // The entries of a stretch of the list, with their sort keys side by side, so that a
    // binary search reads one array and an entry only on a tie.
    struct Chunk {
        std::vector<Entry*> entries;
        std::vector<SortKey> keys;
        int index = 0;
    };
    // Trivially constructible, so that a KeyedLines can be sized without writing its memory.
    struct Keyed {
        SortKey key;
        uint32_t filePosition;
        bool present; // in the list before AddAll
        Entry* entry;
        // Compared only where the sort keys tie, which their length makes rare: the entry is
        // not read for most comparisons.
        std::string_view Line() const { return entry->line; }
    };
    static_assert(std::is_trivially_default_constructible_v<Keyed>);
    using KeyedLines = std::vector<Keyed, DefaultInitAllocator<Keyed>>;

    // Where the last Delete took out its entry. A record that is replaced, deleted and added
    // back changed, mostly sorts into the same place, so Add tries that place first.
    struct Place {
        Chunk* chunk = nullptr;
        size_t offset = 0;
    };

    // The entry the last Delete took out, with its sort key. A replaced record mostly keeps the
    // beginning that its key and its key index slot depend on, so Add takes the entry, its key
    // and its slot from here when it can. FindItem passes it by: it has no chunk.
    struct Deleted {
        Entry* entry = nullptr;
        SortKey key;
        bool indexed = false; // still in the key index
    };

    SortKey SortKeyOf(std::string_view line, uint32_t& keyRead) const;
    // The sort key, reused from the deleted line when the line begins as that one did.
    SortKey KeyForAdd(std::string_view line, uint32_t& keyRead) const;
    // An entry holding the line, in the key index once that is built.
    Entry* EntryFor(std::string line, uint32_t keyRead);
    // A stored entry holding the line, in no chunk and not in the key index.
    Entry* StoredEntry(std::string line, uint32_t keyRead);
    // Gives the entry's slot back for the next StoredEntry; its line's memory goes at once.
    void Discard(Entry* entry);
    void ForgetDeleted();
    // Where the line belongs; `equal` tells whether the entry there equals it.
    Place SortedPlace(const SortKey& key, std::string_view line, bool& equal) const;
    bool BelongsAt(const Place& place, const SortKey& key, std::string_view line) const;
    // Reads the entry's line only when the sort keys tie.
    int Order(const SortKey& a, const Entry& entryA, const SortKey& b,
              std::string_view lineB) const;
    void IndexKey(Entry* entry) const;
    void UnindexKey(Entry* entry) const;
    using IndexItem = HashIndex<Entry>::Item;
    // The entry's item in the key index; one without a value for a line without an item key.
    static IndexItem IndexItemOf(Entry* entry);
    void IndexEntries(const std::vector<Entry*>& entries, int jobs) const;
    // The key index items of the lines new to the list, in list order, from those of
    // SortedFirstOfEqual; gathered on the threads, each stretch counting its own first.
    static std::vector<IndexItem> NewIndexItems(const KeyedLines& merged,
                                                const std::vector<IndexItem>& indexItems, int jobs);
    // Puts the items that have a value into the key index.
    void InsertIndexItems(std::vector<IndexItem> items, int jobs) const;
    Chunk& ChunkAt(int position, int& offset) const;
    int PositionOf(const Entry* entry) const;
    void Insert(Chunk& chunk, size_t offset, Entry* entry, const SortKey& key);
    void SplitChunk(Chunk& chunk);
    void Renumber(size_t fromChunk);
    void ShiftStarts(size_t afterChunk, int by);
    void NoteLastKey(size_t index);
    // The lines as stored entries beside their keys, sorted, the first of equal lines kept.
    // With `indexItems`, it also receives the key index item of each line, in the lines' order,
    // made while the line is at hand.
    KeyedLines SortedFirstOfEqual(std::vector<std::string> lines, int jobs,
                                  std::vector<IndexItem>* indexItems = nullptr);
    // Drops each line that isRepeat(line before, line) marks, on `jobs` threads; its entry is
    // discarded, and the lines after it move up.
    template <typename IsRepeat>
    void DropRepeated(KeyedLines& lines, int jobs, const IsRepeat& isRepeat);
    int KeyedOrder(const Keyed& a, const Keyed& b) const;
    bool Equal(const Keyed& a, const Keyed& b) const;
    void BuildFromSorted(const KeyedLines& sorted, int jobs);

    Collation collation_;
    // Owns every entry, each at an address of its own for its life, which the chunks, the key
    // index and deleted_ point to; a deque keeps them in blocks. Entries that hold no line wait
    // in spareEntries_.
    std::deque<Entry> entryStore_;
    std::vector<Entry*> spareEntries_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<int> starts_;       // the position of each chunk's first entry
    std::vector<SortKey> lastKeys_; // the sort key of each chunk's last entry
    // Hash of each line's shortest key prefix to the entries that begin with it; built by the
    // first FindItem, so that loading the list does not wait for it, and kept up from then on.
    mutable HashIndex<Entry> byKey_;
    mutable bool keysIndexed_ = false;
    mutable std::string findKey_; // FindItem's key, kept to spare an allocation per call
    Place deletedAt_;
    Deleted deleted_;
    int count_ = 0;
    uint64_t changes_ = 0;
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
