/*
 * Keeps the records in collation order across a sequence of chunks, and beside them a hash index
 * from key prefixes to entries. Adding finds the chunk and then the place in it by binary search;
 * adding and deleting both update the index and then renumber the chunks, because position lookups
 * rely on each chunk's index and start. Loading into an empty list instead sorts once and cuts the
 * result into chunks. Entries are raw pointers owned by the list, freed on deletion, on clearing
 * or as duplicates while loading.
 */
#include "store/item_list.h"

#include "store/item_record.h"
#include "store/text.h"

#include <algorithm>
#include <cassert>

namespace {

// A bulk load fills chunks to 512 entries. A chunk that reaches 1025 is split into 512 and 513, so
// both halves can take hundreds more before the next split.
constexpr size_t ChunkTarget = 512;
constexpr size_t ChunkLimit = 2 * ChunkTarget;

size_t HashKey(std::string_view key) {
    return std::hash<std::string_view>()(key);
}

// Calls found(length) for every length L whose line prefix an ItemKey can equal: the prefix
// ends with "  |" and holds a " | " that ends at least three characters before it.
template <typename Found> void ForEachKeyLength(std::string_view line, Found found) {
    // In "legs | iron greaves  | 15" the type ends at 4, so the scan starts at 9, where the bar
    // would be if the name were empty. It stops at the bar at 21 and reports length 22, which is 4
    // + 12 + 6. A name that itself contains "  |" yields several lengths.
    const size_t typeEnd = line.find(" | ");
    if (typeEnd == std::string_view::npos)
        return;
    for (size_t bar = typeEnd + 5; bar < line.size(); ++bar)
        if (line[bar] == '|' && line[bar - 1] == ' ' && line[bar - 2] == ' ')
            found(bar + 1);
}

} // namespace

ItemList::ItemList(const std::string& locale) : collation_(locale) {}

ItemList::~ItemList() {
    Clear();
}

// The line must not change after this: the sort key is computed from it once, and UnindexKeys
// hashes it again to find what IndexKeys inserted.
ItemList::Entry* ItemList::NewEntry(std::string line) const {
    auto* entry = new Entry{std::move(line), nullptr, 0, {}};
    entry->sortKeyLength =
        static_cast<int8_t>(collation_.SortKeyPrefix(entry->line, entry->sortKey, SortKeyCapacity));
    return entry;
}

// The stored key prefixes decide when they differ; a tie there settles nothing, so the whole lines
// are compared. Zero means the lines count as duplicates.
int ItemList::Order(const Entry& a, const Entry& b) const {
    const int byPrefix =
        SortKeyPrefixOrder(a.sortKey, a.sortKeyLength, b.sortKey, b.sortKeyLength, SortKeyCapacity);
    return byPrefix != 0 ? byPrefix : collation_.Compare(a.line, b.line);
}

void ItemList::IndexKeys(Entry* entry) {
    const std::string_view line = entry->line;
    ForEachKeyLength(line,
                     [&](size_t length) { byKey_.Insert(HashKey(line.substr(0, length)), entry); });
}

void ItemList::UnindexKeys(Entry* entry) {
    const std::string_view line = entry->line;
    ForEachKeyLength(line,
                     [&](size_t length) { byKey_.Erase(HashKey(line.substr(0, length)), entry); });
}

void ItemList::Clear() {
    for (const auto& chunk : chunks_)
        for (Entry* entry : chunk->entries)
            delete entry;
    chunks_.clear();
    byKey_.Clear();
    count_ = 0;
}

// With chunks starting at 0, 512 and 1024, position 600 finds the third as the first one starting
// later, steps back to the second and leaves offset 88. The starts must be current, so every
// change to the chunks ends in Renumber.
ItemList::Chunk& ItemList::ChunkAt(int position, int& offset) const {
    assert(position >= 0 && position < count_);
    const auto after = std::upper_bound(chunks_.begin(), chunks_.end(), position,
                                        [](int p, const auto& chunk) { return p < chunk->start; });
    Chunk& chunk = **(after - 1);
    offset = position - chunk.start;
    return chunk;
}

const std::string& ItemList::At(int position) const {
    int offset = 0;
    return ChunkAt(position, offset).entries[offset]->line;
}

// The scan is limited to one chunk, so its cost is bounded by ChunkLimit and not by the length of
// the list.
int ItemList::PositionOf(const Entry* entry) const {
    const auto& entries = entry->chunk->entries;
    return entry->chunk->start +
           static_cast<int>(std::find(entries.begin(), entries.end(), entry) - entries.begin());
}

// Chunks before fromChunk must already have the right start, since counting continues from the one
// just before it.
void ItemList::Renumber(size_t fromChunk) {
    int start = fromChunk == 0 ? 0
                               : chunks_[fromChunk - 1]->start +
                                     static_cast<int>(chunks_[fromChunk - 1]->entries.size());
    for (size_t i = fromChunk; i < chunks_.size(); ++i) {
        chunks_[i]->index = static_cast<int>(i);
        chunks_[i]->start = start;
        start += static_cast<int>(chunks_[i]->entries.size());
    }
}

// Moves the upper half into a new chunk right after this one. The new chunk's index and start stay
// 0 until the caller renumbers.
void ItemList::SplitChunk(Chunk& chunk) {
    auto second = std::make_unique<Chunk>();
    const auto middle =
        chunk.entries.begin() + static_cast<std::ptrdiff_t>(chunk.entries.size() / 2);
    second->entries.assign(middle, chunk.entries.end());
    chunk.entries.erase(middle, chunk.entries.end());
    // PositionOf goes through this pointer, so moved entries must name their new chunk.
    for (Entry* entry : second->entries)
        entry->chunk = second.get();
    // Chunks are held by pointer, so the caller's reference to this one survives the insertion.
    chunks_.insert(chunks_.begin() + chunk.index + 1, std::move(second));
}

void ItemList::Insert(Chunk& chunk, size_t offset, Entry* entry) {
    entry->chunk = &chunk;
    chunk.entries.insert(chunk.entries.begin() + static_cast<std::ptrdiff_t>(offset), entry);
    IndexKeys(entry);
    ++count_;
    const int index = chunk.index;
    if (chunk.entries.size() > ChunkLimit)
        SplitChunk(chunk);
    Renumber(static_cast<size_t>(index));
}

bool ItemList::Add(std::string line) {
    if (chunks_.empty()) {
        chunks_.push_back(std::make_unique<Chunk>());
        Renumber(0);
    }
    std::unique_ptr<Entry> entry(NewEntry(std::move(line)));
    // The first chunk whose last entry is not before the line, or the last chunk.
    auto chunkIt = std::partition_point(chunks_.begin(), chunks_.end() - 1, [&](const auto& chunk) {
        return chunk->entries.empty() || Order(*chunk->entries.back(), *entry) < 0;
    });
    // The search range leaves out the last chunk, so a line after every entry still gets a valid
    // chunk and is appended there.
    Chunk& chunk = **chunkIt;
    const auto place =
        std::partition_point(chunk.entries.begin(), chunk.entries.end(),
                             [&](const Entry* other) { return Order(*other, *entry) < 0; });
    // An equal entry can only be the first one not before the line. On a duplicate the unique_ptr
    // frees the new entry.
    if (place != chunk.entries.end() && Order(**place, *entry) == 0)
        return false;
    Insert(chunk, static_cast<size_t>(place - chunk.entries.begin()), entry.release());
    return true;
}

void ItemList::Delete(int position) {
    int offset = 0;
    Chunk& chunk = ChunkAt(position, offset);
    Entry* entry = chunk.entries[static_cast<size_t>(offset)];
    // Needs the entry's line, so it comes before the delete.
    UnindexKeys(entry);
    chunk.entries.erase(chunk.entries.begin() + offset);
    delete entry;
    --count_;
    // Copied because erasing the chunk below destroys it.
    const auto index = static_cast<size_t>(chunk.index);
    // The last remaining chunk is kept even when empty, which is why the iterator has to skip
    // empty chunks.
    if (chunk.entries.empty() && chunks_.size() > 1)
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(index));
    Renumber(index == 0 ? 0 : index - 1);
}

// Takes ownership of entries that are already sorted and free of duplicates, and expects no chunks
// or index left over. 1200 entries become chunks of 512, 512 and 176.
void ItemList::BuildFromSorted(std::vector<Entry*> sorted) {
    for (size_t first = 0; first < sorted.size(); first += ChunkTarget) {
        auto chunk = std::make_unique<Chunk>();
        const size_t last = std::min(sorted.size(), first + ChunkTarget);
        chunk->entries.assign(sorted.begin() + static_cast<std::ptrdiff_t>(first),
                              sorted.begin() + static_cast<std::ptrdiff_t>(last));
        for (Entry* entry : chunk->entries)
            entry->chunk = chunk.get();
        chunks_.push_back(std::move(chunk));
    }
    count_ = static_cast<int>(sorted.size());
    Renumber(0);

    // Room for three keys a line spares repeated rehashing while the index fills; with more keys
    // the table still grows.
    byKey_.Reserve(sorted.size() * 3);
    for (Entry* entry : sorted)
        IndexKeys(entry);
}

void ItemList::AddAll(std::vector<std::string> lines) {
    if (!Empty()) {
        for (std::string& line : lines)
            Add(std::move(line));
        return;
    }
    std::vector<Entry*> entries;
    entries.reserve(lines.size());
    for (std::string& line : lines)
        entries.push_back(NewEntry(std::move(line)));
    // Stable, so that of equal lines the first one read comes first and stays.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry* a, const Entry* b) { return Order(*a, *b) < 0; });
    std::vector<Entry*> unique;
    unique.reserve(entries.size());
    // Sorting has put equal lines next to each other, so comparing with the last one kept is
    // enough.
    for (Entry* entry : entries) {
        if (!unique.empty() && Order(*unique.back(), *entry) == 0)
            delete entry;
        else
            unique.push_back(entry);
    }
    // Drops the empty chunk that deleting the last entry leaves behind, as BuildFromSorted only
    // appends.
    Clear();
    BuildFromSorted(std::move(unique));
}

int ItemList::FindItem(std::string_view type, std::string_view name) const {
    const std::string key = ItemKey(type, name);
    int lowest = -1;
    // Several lines can begin with the same key and the index returns them in no list order, so
    // the lowest position is tracked. The prefix test rejects entries that only share the hash.
    byKey_.ForEach(HashKey(key), [&](const Entry* entry) {
        if (!StartsWith(entry->line, key))
            return;
        const int position = PositionOf(entry);
        if (lowest < 0 || position < lowest)
            lowest = position;
    });
    return lowest;
}

ItemList::const_iterator::const_iterator(const std::vector<std::unique_ptr<Chunk>>* chunks,
                                         size_t chunk)
    : chunks_(chunks), chunk_(chunk) {
    while (chunk_ < chunks_->size() && (*chunks_)[chunk_]->entries.empty())
        ++chunk_;
}

ItemList::const_iterator& ItemList::const_iterator::operator++() {
    if (++offset_ >= (*chunks_)[chunk_]->entries.size()) {
        // Past the last entry the offset is back at 0, which makes the iterator equal to end().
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
