/*
 * Keeps a sorted list of lines, no two equal, in chunks of at most 256 entries, with the sort keys
 * in an array beside the entry pointers. A place is found by binary search over the chunks' last
 * keys and then inside one chunk; a position is the chunk's start plus the offset in it, so
 * starts_ and lastKeys_ must follow each change to the chunks. Lookups by item key go through a
 * hash index that the first lookup builds and later changes keep up to date. The entry deleted
 * last is held back, so that an Add right after it can reuse its storage, sort key, place and
 * index slot. Bulk adds sort the new lines on several threads, merge them with the present ones
 * and rebuild the chunks.
 */
#include "core/store/item_list.h"

#include "core/base/parallel_ranges.h"
#include "core/base/text.h"
#include "core/store/item_record.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <numeric>
#include <type_traits>
#include <utility>

namespace {

// Bulk builds fill chunks to this size, which leaves room for as many single inserts again before
// a split.
constexpr size_t ChunkTarget = 128;
// The insert that brings a chunk to 257 entries splits it into 128 and 129.
constexpr size_t ChunkLimit = 2 * ChunkTarget;
// Lookups between two stages of fetching a key's entries ahead of its lookup.
constexpr size_t PrefetchDistance = 4;

// Indexing and lookups must hash with the same function, or no lookup would find its line.
size_t HashKey(std::string_view key) {
    return std::hash<std::string_view>()(key);
}

// With the first byte as the most significant, comparing two words as numbers gives the same
// result as comparing their bytes in order. The copy is needed because the bytes may not be
// aligned.
uint64_t BigEndianWord(const uint8_t* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    return word;
}

// SortKeyPrefixOrder of two prefixes, eight bytes at a time as big-endian numbers while both
// have that many: the bulk sort compares keys this way millions of times.
int KeyOrder(const uint8_t* a, int lengthA, const uint8_t* b, int lengthB) {
    // With lengths 20 and 17 the loop compares bytes 0 to 15 as two words and leaves 4 and 1 bytes
    // for the call after it.
    int at = 0;
    for (; at + 8 <= lengthA && at + 8 <= lengthB; at += 8) {
        const uint64_t wordA = BigEndianWord(a + at), wordB = BigEndianWord(b + at);
        if (wordA != wordB)
            return wordA < wordB ? -1 : 1;
    }
    return SortKeyPrefixOrder(a + at, lengthA - at, b + at, lengthB - at);
}

} // namespace

ItemList::ItemList(const std::string& locale) : collation_(locale) {}

// keyRead receives how much of the line the key was made from; KeyForAdd relies on it to tell when
// two lines share a key.
ItemList::SortKey ItemList::SortKeyOf(std::string_view line, uint32_t& keyRead) const {
    SortKey key;
    size_t read = 0;
    // The length is stored in eight signed bits, so a prefix must not be longer than 127 bytes.
    key.length =
        static_cast<int8_t>(collation_.SortKeyPrefix(line, key.bytes, SortKeyCapacity, &read));
    keyRead = static_cast<uint32_t>(std::min<size_t>(read, UINT32_MAX));
    return key;
}

// Takes over the deleted line's key when the new line starts with the same keyRead bytes, which
// saves a collation call. With keyRead 30, a line changed only from byte 50 on keeps its key.
ItemList::SortKey ItemList::KeyForAdd(std::string_view line, uint32_t& keyRead) const {
    if (const Entry* deleted = deleted_.entry) {
        const size_t same = deleted->keyRead;
        if (line.size() >= same && deleted->line.size() >= same &&
            line.substr(0, same) == std::string_view(deleted->line).substr(0, same)) {
            keyRead = deleted->keyRead;
            return deleted_.key;
        }
    }
    return SortKeyOf(line, keyRead);
}

// Gives a line its entry, the one deleted last if there is one. It moves the line away and uses up
// the deleted entry, so Add calls it only once the line is known to be new.
ItemList::Entry* ItemList::EntryFor(std::string line, uint32_t keyRead) {
    if (!deleted_.entry) {
        Entry* entry = StoredEntry(std::move(line), keyRead);
        if (keysIndexed_)
            IndexKey(entry);
        return entry;
    }
    Entry* entry = deleted_.entry;
    // This view is into the entry's own text and ends with the assignment below, so the keys are
    // compared before it.
    const std::string_view old = entry->line;
    const size_t shortest = ShortestItemKeyLength(old);
    // The same key bytes give the same hash, so the index slot can stay. Two lines without an item
    // key also pass this test; MoveText then finds no slot and changes nothing.
    const bool sameSlot = deleted_.indexed && shortest == ShortestItemKeyLength(line) &&
                          old.substr(0, shortest) == std::string_view(line).substr(0, shortest);
    // The hash to erase is worked out from the entry's text, so this must come before the new line
    // is moved in.
    if (deleted_.indexed && !sameSlot)
        UnindexKey(entry);
    entry->line = std::move(line);
    entry->keyRead = keyRead;
    // The new text may lie in another buffer, and the index keeps a pointer to it.
    if (sameSlot)
        byKey_.MoveText(HashKey(std::string_view(entry->line).substr(0, shortest)), entry,
                        entry->line.data());
    // This also covers an entry deleted before the index was built, which is not in it yet.
    if (keysIndexed_ && !sameSlot)
        IndexKey(entry);
    // The entry is live again; if it stayed noted here, the next Delete would discard it.
    deleted_ = {};
    return entry;
}

// Chunks and the index keep the returned pointer, so entries must not move when the store grows.
ItemList::Entry* ItemList::StoredEntry(std::string line, uint32_t keyRead) {
    if (spareEntries_.empty()) {
        entryStore_.push_back(Entry{std::move(line), nullptr, 0, keyRead});
        return &entryStore_.back();
    }
    Entry* entry = spareEntries_.back();
    spareEntries_.pop_back();
    *entry = Entry{std::move(line), nullptr, 0, keyRead};
    return entry;
}

// The entry must already be out of the chunks and the index. Swapping with a fresh string gives
// the line's memory back, where clear() would keep the buffer.
void ItemList::Discard(Entry* entry) {
    std::string().swap(entry->line);
    spareEntries_.push_back(entry);
}

void ItemList::ForgetDeleted() {
    if (deleted_.entry) {
        // Discard empties the line from which the index hash is worked out, so the index comes
        // first.
        if (deleted_.indexed)
            UnindexKey(deleted_.entry);
        Discard(deleted_.entry);
    }
    deleted_ = {};
}

// Negative when entry A sorts before line B. The full collation runs only when the key prefixes
// tie.
int ItemList::Order(const SortKey& a, const Entry& entryA, const SortKey& b,
                    std::string_view lineB) const {
    const int byKey = SortKeyPrefixOrder(a.bytes, a.length, b.bytes, b.length);
    return byKey != 0 ? byKey : collation_.Compare(entryA.line, lineB);
}

// True when the line sorts right before the entry at the place and after the one before it; it
// is then equal to neither.
bool ItemList::BelongsAt(const Place& place, const SortKey& key, std::string_view line) const {
    const Chunk& chunk = *place.chunk;
    const auto index = static_cast<size_t>(chunk.index);
    // At offset 0 the neighbour before is the last entry of the previous chunk. That chunk has
    // one, since Delete removes a chunk that becomes empty while others remain.
    if (place.offset > 0) {
        if (Order(chunk.keys[place.offset - 1], *chunk.entries[place.offset - 1], key, line) >= 0)
            return false;
    } else if (index > 0) {
        const Chunk& previous = *chunks_[index - 1];
        if (Order(previous.keys.back(), *previous.entries.back(), key, line) >= 0)
            return false;
    }
    // After the last entry of a chunk is deleted, the offset equals the size and the neighbour
    // after is the first entry of the next chunk.
    if (place.offset < chunk.entries.size())
        return Order(chunk.keys[place.offset], *chunk.entries[place.offset], key, line) > 0;
    if (index + 1 < chunks_.size()) {
        const Chunk& next = *chunks_[index + 1];
        return Order(next.keys.front(), *next.entries.front(), key, line) > 0;
    }
    return true;
}

// Lines without an item key yield a null value and stay out of the index.
void ItemList::IndexKey(Entry* entry) const {
    if (const IndexItem item = IndexItemOf(entry); item.value)
        byKey_.Insert(item.hash, item.value, item.text);
}

// Must run while the entry still holds the text it was indexed with.
void ItemList::UnindexKey(Entry* entry) const {
    if (const IndexItem item = IndexItemOf(entry); item.value)
        byKey_.Erase(item.hash, item.value);
}

// The chunks, the index and the deleted entry all point into entryStore_, so they are emptied
// together with it. The change counter stays put if the list was already empty.
void ItemList::Clear() {
    if (count_ > 0)
        ++changes_;
    chunks_.clear();
    starts_.clear();
    lastKeys_.clear();
    byKey_.Clear();
    keysIndexed_ = false;
    deletedAt_ = {};
    deleted_ = {};
    entryStore_.clear();
    spareEntries_.clear();
    count_ = 0;
}

// Finds the first chunk that starts after the position and steps back one: with starts 0, 128 and
// 256, position 130 gives chunk 1, offset 2.
ItemList::Chunk& ItemList::ChunkAt(int position, int& offset) const {
    assert(position >= 0 && position < count_);
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    const auto index = static_cast<size_t>(after - starts_.begin() - 1);
    offset = position - starts_[index];
    return *chunks_[index];
}

const std::string& ItemList::At(int position) const {
    int offset = 0;
    return ChunkAt(position, offset).entries[offset]->line;
}

// Inserts and deletes shift later entries of a chunk without correcting their hints, so the hint
// is checked and, when stale, found again by a scan of the chunk. The entry must be in a chunk.
// Because the hint may be written here, threads may share this call only while the hints are
// right.
int ItemList::PositionOf(const Entry* entry) const {
    const auto& entries = entry->chunk->entries;
    if (entry->offsetHint >= entries.size() || entries[entry->offsetHint] != entry)
        entry->offsetHint = static_cast<uint32_t>(std::find(entries.begin(), entries.end(), entry) -
                                                  entries.begin());
    return starts_[static_cast<size_t>(entry->chunk->index)] + static_cast<int>(entry->offsetHint);
}

// Works out numbers, starts and last keys from the given chunk on; those before it must be right
// already. Chunks of 128, 129 and 100 entries start at 0, 128 and 257.
void ItemList::Renumber(size_t fromChunk) {
    starts_.resize(chunks_.size());
    int start = fromChunk == 0 ? 0
                               : starts_[fromChunk - 1] +
                                     static_cast<int>(chunks_[fromChunk - 1]->entries.size());
    lastKeys_.resize(chunks_.size());
    for (size_t i = fromChunk; i < chunks_.size(); ++i) {
        chunks_[i]->index = static_cast<int>(i);
        starts_[i] = start;
        start += static_cast<int>(chunks_[i]->entries.size());
        NoteLastKey(i);
    }
}

// Must follow any change that can alter a chunk's last entry, or SortedPlace would search by an
// outdated key.
void ItemList::NoteLastKey(size_t index) {
    const Chunk& chunk = *chunks_[index];
    lastKeys_[index] = chunk.keys.empty() ? SortKey{} : chunk.keys.back();
}

// Enough when one chunk grew or shrank but the chunks kept their numbers; otherwise Renumber is
// needed.
void ItemList::ShiftStarts(size_t afterChunk, int by) {
    for (size_t i = afterChunk + 1; i < starts_.size(); ++i)
        starts_[i] += by;
}

// Leaves chunk numbers, starts and last keys outdated, so the caller must renumber from this chunk
// on.
void ItemList::SplitChunk(Chunk& chunk) {
    auto second = std::make_unique<Chunk>();
    const auto half = static_cast<std::ptrdiff_t>(chunk.entries.size() / 2);
    second->entries.assign(chunk.entries.begin() + half, chunk.entries.end());
    second->keys.assign(chunk.keys.begin() + half, chunk.keys.end());
    chunk.entries.erase(chunk.entries.begin() + half, chunk.entries.end());
    chunk.keys.erase(chunk.keys.begin() + half, chunk.keys.end());
    // The moved entries must name their new chunk, since PositionOf starts from there.
    for (size_t i = 0; i < second->entries.size(); ++i) {
        second->entries[i]->chunk = second.get();
        second->entries[i]->offsetHint = static_cast<uint32_t>(i);
    }
    chunks_.insert(chunks_.begin() + chunk.index + 1, std::move(second));
}

// Does not check the order: the offset must come from SortedPlace or have passed BelongsAt.
void ItemList::Insert(Chunk& chunk, size_t offset, Entry* entry, const SortKey& key) {
    entry->chunk = &chunk;
    entry->offsetHint = static_cast<uint32_t>(offset);
    chunk.entries.insert(chunk.entries.begin() + static_cast<std::ptrdiff_t>(offset), entry);
    chunk.keys.insert(chunk.keys.begin() + static_cast<std::ptrdiff_t>(offset), key);
    ++count_;
    ++changes_;
    const auto index = static_cast<size_t>(chunk.index);
    if (chunk.entries.size() > ChunkLimit) {
        SplitChunk(chunk);
        // Starts at the first half, whose last key changed as well.
        Renumber(index);
    } else {
        ShiftStarts(index, 1);
        NoteLastKey(index);
    }
}

// Finds the first entry that is not before the line. At least one chunk must exist, or the
// subtraction below would wrap around.
ItemList::Place ItemList::SortedPlace(const SortKey& key, std::string_view line,
                                      bool& equal) const {
    auto before = [&](const Chunk& chunk, size_t offset) {
        return Order(chunk.keys[offset], *chunk.entries[offset], key, line);
    };
    // The first chunk whose last entry is not before the line, or the last chunk. Only the
    // last chunk can be empty, when the list is.
    size_t chunkLow = 0, chunkHigh = chunks_.size() - 1;
    while (chunkLow < chunkHigh) {
        const size_t middle = chunkLow + (chunkHigh - chunkLow) / 2;
        // The middle is always below chunkHigh, so this never reads the last chunk, the one that
        // may be empty.
        if (Order(lastKeys_[middle], *chunks_[middle]->entries.back(), key, line) < 0)
            chunkLow = middle + 1;
        else
            chunkHigh = middle;
    }
    Chunk& chunk = *chunks_[chunkLow];
    size_t low = 0, high = chunk.entries.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (before(chunk, middle) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    // When the line sorts after everything, low is the chunk's size and there is no entry to
    // compare.
    equal = low < chunk.entries.size() && before(chunk, low) == 0;
    return {&chunk, low};
}

bool ItemList::Contains(std::string_view line) const {
    // An empty list may have no chunk at all, which SortedPlace does not allow.
    if (Empty())
        return false;
    uint32_t keyRead = 0;
    bool equal = false;
    SortedPlace(SortKeyOf(line, keyRead), line, equal);
    return equal;
}

// Returns false and leaves the list unchanged when an equal line is present.
bool ItemList::Add(std::string line) {
    if (chunks_.empty()) {
        chunks_.push_back(std::make_unique<Chunk>());
        Renumber(0);
    }
    uint32_t keyRead = 0;
    const SortKey key = KeyForAdd(line, keyRead);
    // Put off until the line is known to be new, so that a refused line leaves the deleted entry
    // for the next Add.
    auto newEntry = [&] { return EntryFor(std::move(line), keyRead); };
    // The remembered place serves a single Add, because an insert can shift the offsets behind it.
    const Place deletedAt = std::exchange(deletedAt_, {});
    // A line deleted and added again with a small change mostly belongs where it was, and checking
    // its two neighbours is cheaper than a search. If the check fails, the search decides.
    if (deletedAt.chunk && BelongsAt(deletedAt, key, line)) {
        Insert(*deletedAt.chunk, deletedAt.offset, newEntry(), key);
        return true;
    }
    bool equal = false;
    const Place place = SortedPlace(key, line, equal);
    if (equal)
        return false;
    Insert(*place.chunk, place.offset, newEntry(), key);
    return true;
}

void ItemList::Delete(int position) {
    int offset = 0;
    Chunk& chunk = ChunkAt(position, offset);
    Entry* entry = chunk.entries[static_cast<size_t>(offset)];
    // At most one deleted entry is held back, so the previous one is let go first.
    ForgetDeleted();
    // The index may still hold this entry; the null chunk makes FindLine pass over it.
    entry->chunk = nullptr;
    // The key is copied before it is erased from the chunk. The flag records whether the index
    // holds the entry and must be told when it goes.
    deleted_ = {entry, chunk.keys[static_cast<size_t>(offset)], keysIndexed_};
    chunk.entries.erase(chunk.entries.begin() + offset);
    chunk.keys.erase(chunk.keys.begin() + offset);
    --count_;
    ++changes_;
    // Read now, because erasing the chunk below destroys it.
    const auto index = static_cast<size_t>(chunk.index);
    // The only chunk stays even when empty, so that the next Add finds a place in it.
    if (chunk.entries.empty() && chunks_.size() > 1) {
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(index));
        Renumber(index == 0 ? 0 : index - 1);
        deletedAt_ = {};
    } else {
        ShiftStarts(index, -1);
        NoteLastKey(index);
        deletedAt_ = {&chunk, static_cast<size_t>(offset)};
    }
}

// Callers empty chunks_ first, since count_ is set from the sorted lines alone.
void ItemList::BuildFromSorted(const KeyedLines& sorted, int jobs) {
    const size_t firstChunk = chunks_.size();
    // Rounds up: 300 lines make three chunks, of 128, 128 and 44.
    const size_t chunkCount = (sorted.size() + ChunkTarget - 1) / ChunkTarget;
    // Sized beforehand, so that the threads fill separate elements and none makes the vector grow.
    chunks_.resize(firstChunk + chunkCount);
    const auto buildChunks = [&](size_t begin, size_t end) {
        for (size_t c = begin; c < end; ++c) {
            auto chunk = std::make_unique<Chunk>();
            const size_t first = c * ChunkTarget,
                         last = std::min(sorted.size(), first + ChunkTarget);
            chunk->entries.reserve(last - first);
            chunk->keys.reserve(last - first);
            for (size_t i = first; i < last; ++i) {
                sorted[i].entry->chunk = chunk.get();
                sorted[i].entry->offsetHint = static_cast<uint32_t>(i - first);
                chunk->entries.push_back(sorted[i].entry);
                chunk->keys.push_back(sorted[i].key);
            }
            chunks_[firstChunk + c] = std::move(chunk);
        }
    };
    // As many stretches of chunks as the entries are worth.
    ForEachOfStretches(chunkCount, StretchCount(sorted.size(), jobs), buildChunks);
    // A bulk add removes nothing, so an unchanged count means that no line was new.
    if (static_cast<int>(sorted.size()) != count_)
        ++changes_;
    count_ = static_cast<int>(sorted.size());
    Renumber(0);
}

// Stores the lines in entries and returns them sorted, without repeats. The index items, if asked
// for, stay in file order, one per line, including lines that are dropped later.
ItemList::KeyedLines ItemList::SortedFirstOfEqual(std::vector<std::string> lines, int jobs,
                                                  std::vector<IndexItem>* indexItems) {
    KeyedLines keyed(lines.size());
    std::vector<uint32_t> keyRead(lines.size());
    ForEachStretch(lines.size(), jobs, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            keyed[i].key = SortKeyOf(lines[i], keyRead[i]);
    });
    // Spare entries first, then new ones filled on the threads.
    const size_t spares = std::min(spareEntries_.size(), lines.size());
    for (size_t i = 0; i < spares; ++i)
        keyed[i].entry = StoredEntry(std::move(lines[i]), keyRead[i]);
    const size_t storedBefore = entryStore_.size();
    // Grown once before the threads start, so that they only assign to existing entries.
    entryStore_.resize(storedBefore + lines.size() - spares);
    if (indexItems)
        indexItems->resize(lines.size());
    ForEachStretch(lines.size(), jobs, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            if (i >= spares) {
                Entry& entry = entryStore_[storedBefore + i - spares];
                entry = Entry{std::move(lines[i]), nullptr, 0, keyRead[i]};
                keyed[i].entry = &entry;
            }
            keyed[i].filePosition = static_cast<uint32_t>(i);
            keyed[i].present = false;
            // Made only after the line is in its entry, since the item points to the text there.
            if (indexItems)
                (*indexItems)[i] = IndexItemOf(keyed[i].entry);
        }
    });
    // Most comparisons read only the keys beside the entries. Ties go by file position, so
    // that the first of equal lines comes first and stays.
    SortOnJobs(keyed, jobs, [&](const Keyed& a, const Keyed& b) {
        const int result = KeyedOrder(a, b);
        return result != 0 ? result < 0 : a.filePosition < b.filePosition;
    });
    // Of equal lines the first stays; the others go. Equal lines sort side by side.
    DropRepeated(keyed, jobs,
                 [&](const Keyed& before, const Keyed& line) { return Equal(before, line); });
    return keyed;
}

// Each line is compared with its neighbour in the original order, so in a run of equal lines the
// first stays. Marking ends before any line moves, so the threads read an unchanged array. The
// entries of dropped lines become spares.
template <typename IsRepeat>
void ItemList::DropRepeated(KeyedLines& lines, int jobs, const IsRepeat& isRepeat) {
    // Bytes rather than vector<bool>, whose packed bits would make threads write to the same byte.
    std::vector<uint8_t> repeated(lines.size());
    ForEachStretch(lines.size(), jobs, [&](size_t begin, size_t end) {
        for (size_t i = std::max<size_t>(begin, 1); i < end; ++i)
            repeated[i] = isRepeat(lines[i - 1], lines[i]);
    });
    // Lines move up only behind the first that goes; mostly none goes.
    size_t kept = 0;
    // For A, A, B the second A is discarded, and B, the second line kept, moves from index 2 to 1.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (repeated[i])
            Discard(lines[i].entry);
        else if (kept++ != i)
            lines[kept - 1] = lines[i];
    }
    lines.resize(kept);
}

bool ItemList::Equal(const Keyed& a, const Keyed& b) const {
    return SortKeyPrefixOrder(a.key.bytes, a.key.length, b.key.bytes, b.key.length) == 0 &&
           collation_.Equal(a.Line(), b.Line());
}

// Must give the same order as Order, since single adds search the lists that bulk adds sort with
// this.
int ItemList::KeyedOrder(const Keyed& a, const Keyed& b) const {
    const int byKey = KeyOrder(a.key.bytes, a.key.length, b.key.bytes, b.key.length);
    return byKey != 0 ? byKey : collation_.Compare(a.Line(), b.Line());
}

void ItemList::AddAll(std::vector<std::string> lines, int jobs) {
    // Clear also drops a leftover empty chunk and the index, which the next lookup builds anew.
    if (Empty()) {
        Clear();
        BuildFromSorted(SortedFirstOfEqual(std::move(lines), jobs), jobs);
        return;
    }
    std::vector<IndexItem> indexItems;
    KeyedLines added =
        SortedFirstOfEqual(std::move(lines), jobs, keysIndexed_ ? &indexItems : nullptr);
    // The chunks are about to be replaced, so the remembered place would point to one that is
    // gone.
    ForgetDeleted();
    deletedAt_ = {};
    KeyedLines present(static_cast<size_t>(count_));
    ForEachOfStretches(chunks_.size(), StretchCount(present.size(), jobs),
                       [&](size_t begin, size_t end) {
                           for (size_t c = begin; c < end; ++c) {
                               const Chunk& chunk = *chunks_[c];
                               for (size_t i = 0; i < chunk.entries.size(); ++i)
                                   present[static_cast<size_t>(starts_[c]) + i] = {
                                       chunk.keys[i], 0, true, chunk.entries[i]};
                           }
                       });
    // A line equal to one present comes right after it, and goes.
    KeyedLines merged(present.size() + added.size());
    const auto less = [&](const Keyed& a, const Keyed& b) { return KeyedOrder(a, b) < 0; };
    MergeOnJobs(present.begin(), present.size(), added.begin(), added.size(), merged.begin(),
                StretchCount(merged.size(), jobs), less);
    // Only an added line can go here, so entries already in the list, and their index slots, stay
    // as they are.
    DropRepeated(merged, jobs, [&](const Keyed& before, const Keyed& line) {
        return !line.present && before.present && KeyedOrder(before, line) == 0;
    });
    // Present lines are in the index already; inserting them again would make duplicates.
    if (keysIndexed_)
        InsertIndexItems(NewIndexItems(merged, indexItems, jobs), jobs);
    // The entries live in entryStore_, so this loses only their arrangement, which merged now
    // holds.
    chunks_.clear();
    BuildFromSorted(merged, jobs);
}

// Picks the index items of the added lines that are still in merged. filePosition leads from a
// sorted line back to its item.
std::vector<ItemList::IndexItem> ItemList::NewIndexItems(const KeyedLines& merged,
                                                         const std::vector<IndexItem>& indexItems,
                                                         int jobs) {
    const size_t stretches = StretchCount(merged.size(), jobs);
    const auto stretchStart = [&](size_t s) { return StretchStart(merged.size(), stretches, s); };
    std::vector<size_t> newBefore(stretches + 1, 0);
    RunJobs(stretches, [&](size_t s) {
        size_t count = 0;
        for (size_t i = stretchStart(s); i < stretchStart(s + 1); ++i)
            count += !merged[i].present;
        newBefore[s + 1] = count;
    });
    // Turns the counts into the place where each stretch starts to write: counts 3, 0 and 2 become
    // 0, 3, 3, 5, and the last is the total.
    std::partial_sum(newBefore.begin(), newBefore.end(), newBefore.begin());
    std::vector<IndexItem> items(newBefore.back());
    RunJobs(stretches, [&](size_t s) {
        size_t at = newBefore[s];
        for (size_t i = stretchStart(s); i < stretchStart(s + 1); ++i)
            if (!merged[i].present)
                items[at++] = indexItems[merged[i].filePosition];
    });
    return items;
}

// Files a line under its shortest item key, the same part that HashedKey::Of hashes. The text
// pointer is good only while the entry keeps this line.
ItemList::IndexItem ItemList::IndexItemOf(Entry* entry) {
    const std::string_view line = entry->line;
    if (const size_t length = ShortestItemKeyLength(line))
        return {HashKey(line.substr(0, length)), entry, line.data()};
    return {};
}

void ItemList::IndexEntries(const std::vector<Entry*>& entries, int jobs) const {
    std::vector<IndexItem> items(entries.size());
    ForEachStretch(entries.size(), jobs, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            items[i] = IndexItemOf(entries[i]);
    });
    InsertIndexItems(std::move(items), jobs);
}

void ItemList::InsertIndexItems(std::vector<IndexItem> items, int jobs) const {
    // HashIndex takes a null value for a free slot, so items without a key must not reach it.
    std::erase_if(items, [](const IndexItem& item) { return !item.value; });
    byKey_.InsertAll(items, jobs);
}

// Does its work once, until Clear resets the flag. A deleted entry is in no chunk and so stays out
// of an index built after its deletion.
void ItemList::IndexForLookups(int jobs) const {
    if (keysIndexed_)
        return;
    std::vector<Entry*> entries;
    entries.reserve(static_cast<size_t>(count_));
    for (const auto& chunk : chunks_)
        entries.insert(entries.end(), chunk->entries.begin(), chunk->entries.end());
    byKey_.Clear();
    IndexEntries(entries, jobs);
    keysIndexed_ = true;
}

int ItemList::FindItem(std::string_view type, std::string_view name) const {
    // The key is put together in a member that calls share, so this overload must not run on
    // several threads at once.
    AssignItemKey(findKey_, type, name);
    return FindItem(HashedKey::Of(findKey_));
}

// Hashes only the shortest key, as the index does for lines; FindLine compares the rest.
ItemList::HashedKey ItemList::HashedKey::Of(std::string_view key) {
    const size_t shortest = ShortestItemKeyLength(key);
    return {key, HashKey(key.substr(0, shortest)), shortest};
}

int ItemList::FindItem(const HashedKey& key) const {
    const LineRef found = FindLine(key);
    return found ? PositionOf(found) : -1;
}

// Returns the first line in list order that begins with the key, or an empty reference. The index
// yields matches in slot order, so several matches are compared by position.
ItemList::LineRef ItemList::FindLine(const HashedKey& key) const {
    IndexForLookups(1);
    const Entry* lowest = nullptr;
    int lowestPosition = -1;
    // The line's bytes are read from beside the entry in the index, so that reading them does
    // not wait for the entry. Positions are told only where several lines begin with the key.
    byKey_.ForEach(key.hash, [&](const Entry* entry, const char* line) {
        // Passes over the deleted entry, and checks the length first so that memcmp does not read
        // past the line.
        if (!entry->chunk || entry->line.size() < key.key.size() ||
            std::memcmp(line, key.key.data(), key.key.size()) != 0)
            return;
        if (!lowest) {
            lowest = entry;
            return;
        }
        // Still -1 at the second match: the first one's position is worked out only now, as a
        // single match does not need it.
        if (lowestPosition < 0)
            lowestPosition = PositionOf(lowest);
        if (const int position = PositionOf(entry); position < lowestPosition) {
            lowest = entry;
            lowestPosition = position;
        }
    });
    return LineRef(lowest);
}

// The reference must be to a found line, as must the one given to PositionOf below.
const std::string& ItemList::LineOf(LineRef line) const {
    return line.entry_->line;
}

int ItemList::PositionOf(LineRef line) const {
    return PositionOf(line.entry_);
}

// Results stand in the order of the keys; a key without a line leaves its element as constructed.
std::vector<ItemList::FoundLine> ItemList::FindLines(std::span<const HashedKey> keys,
                                                     int jobs) const {
    // Built before the threads start, so that the call in FindLine returns at once and does not
    // write.
    IndexForLookups(jobs);
    // Once every entry's offset hint is right, PositionOf only reads, and so do the lookups.
    ForEachOfStretches(chunks_.size(), StretchCount(static_cast<size_t>(count_), jobs),
                       [&](size_t begin, size_t end) {
                           for (size_t c = begin; c < end; ++c) {
                               const std::vector<Entry*>& entries = chunks_[c]->entries;
                               for (size_t i = 0; i < entries.size(); ++i)
                                   entries[i]->offsetHint = static_cast<uint32_t>(i);
                           }
                       });
    std::vector<FoundLine> found(keys.size());
    ForEachStretch(keys.size(), jobs, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            // The entries of the keys a few ahead are fetched stage by stage, so that their
            // lookups do not wait for memory.
            for (int stage = 0; stage < PrefetchStages; ++stage) {
                // Earlier stages look further ahead: with two stages, 8 keys ahead for the first
                // and 4 for the second.
                const size_t ahead = i + PrefetchDistance * (PrefetchStages - stage);
                // Stops at the end of the thread's own stretch, since the keys after it are
                // another thread's work.
                if (ahead < end)
                    PrefetchItem(keys[ahead].hash, stage);
            }
            if (const LineRef line = FindLine(keys[i]))
                found[i] = {PositionOf(line.entry_), line.entry_->line};
        }
    });
    return found;
}

// The first stage fetches the index slot; a later one reads that slot to learn which entry and
// text to fetch. This affects speed only, not results.
void ItemList::PrefetchItem(size_t keyHash, int stage) const {
    if (!keysIndexed_)
        return;
    if (stage == 0)
        return byKey_.PrefetchSlot(keyHash);
    byKey_.ForEach(keyHash, [&](const Entry* entry, const char* line) {
        __builtin_prefetch(entry);
        __builtin_prefetch(line);
    });
}

ItemList::const_iterator::const_iterator(const std::vector<std::unique_ptr<Chunk>>* chunks,
                                         size_t chunk)
    : chunks_(chunks), chunk_(chunk) {
    // Skips a leading empty chunk, so that begin() equals end() for a list whose only chunk is
    // empty.
    while (chunk_ < chunks_->size() && (*chunks_)[chunk_]->entries.empty())
        ++chunk_;
}

ItemList::const_iterator& ItemList::const_iterator::operator++() {
    // Past the last entry this leaves offset 0 and the chunk count as chunk number, the same state
    // as end().
    if (++offset_ >= (*chunks_)[chunk_]->entries.size()) {
        offset_ = 0;
        do
            ++chunk_;
        while (chunk_ < chunks_->size() && (*chunks_)[chunk_]->entries.empty());
    }
    return *this;
}

ItemList::const_iterator ItemList::begin() const {
    return const_iterator(&chunks_, 0);
}
ItemList::const_iterator ItemList::end() const {
    return const_iterator(&chunks_, chunks_.size());
}
// A position at or past the count gives end(); a negative one is not allowed.
ItemList::const_iterator ItemList::IteratorAt(int position) const {
    if (position >= count_)
        return end();
    int offset = 0;
    const Chunk& chunk = ChunkAt(position, offset);
    const_iterator at(&chunks_, static_cast<size_t>(chunk.index));
    at.offset_ = static_cast<size_t>(offset);
    return at;
}
