#include "store/item_list.h"

#include "store/item_record.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr size_t ChunkTarget = 512;
constexpr size_t ChunkLimit = 2 * ChunkTarget;

} // namespace

ItemList::ItemList(const std::string& locale) : collation_(locale) {}

ItemList::~ItemList() { Clear(); }

bool ItemList::Less(const std::string& a, const std::string& b) const {
    return collation_.Compare(a, b) < 0;
}

void ItemList::Clear() {
    for (const auto& chunk : chunks_)
        for (Entry* entry : chunk->entries)
            delete entry;
    chunks_.clear();
    byBytes_.clear();
    count_ = 0;
}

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

int ItemList::PositionOf(const Entry* entry) const {
    const auto& entries = entry->chunk->entries;
    return entry->chunk->start +
           static_cast<int>(std::find(entries.begin(), entries.end(), entry) - entries.begin());
}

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

void ItemList::SplitChunk(Chunk& chunk) {
    auto second = std::make_unique<Chunk>();
    const auto middle = chunk.entries.begin() + static_cast<std::ptrdiff_t>(chunk.entries.size() / 2);
    second->entries.assign(middle, chunk.entries.end());
    chunk.entries.erase(middle, chunk.entries.end());
    for (Entry* entry : second->entries)
        entry->chunk = second.get();
    chunks_.insert(chunks_.begin() + chunk.index + 1, std::move(second));
}

void ItemList::Insert(Chunk& chunk, size_t offset, Entry* entry) {
    entry->chunk = &chunk;
    chunk.entries.insert(chunk.entries.begin() + static_cast<std::ptrdiff_t>(offset), entry);
    byBytes_.insert(entry);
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
    // The first chunk whose last entry is not before the line, or the last chunk.
    auto chunkIt = std::partition_point(chunks_.begin(), chunks_.end() - 1, [&](const auto& chunk) {
        return chunk->entries.empty() || Less(chunk->entries.back()->line, line);
    });
    Chunk& chunk = **chunkIt;
    const auto place =
        std::partition_point(chunk.entries.begin(), chunk.entries.end(),
                             [&](const Entry* entry) { return Less(entry->line, line); });
    if (place != chunk.entries.end() && collation_.Compare((*place)->line, line) == 0)
        return false;
    Insert(chunk, static_cast<size_t>(place - chunk.entries.begin()), new Entry{std::move(line)});
    return true;
}

void ItemList::Delete(int position) {
    int offset = 0;
    Chunk& chunk = ChunkAt(position, offset);
    Entry* entry = chunk.entries[static_cast<size_t>(offset)];
    byBytes_.erase(entry);
    chunk.entries.erase(chunk.entries.begin() + offset);
    delete entry;
    --count_;
    const auto index = static_cast<size_t>(chunk.index);
    if (chunk.entries.empty() && chunks_.size() > 1)
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(index));
    Renumber(index == 0 ? 0 : index - 1);
}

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

    std::sort(sorted.begin(), sorted.end(), ByBytes());
    for (Entry* entry : sorted)
        byBytes_.insert(byBytes_.end(), entry);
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
        entries.push_back(new Entry{std::move(line)});
    // Stable, so that of equal lines the first one read comes first and stays.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry* a, const Entry* b) { return Less(a->line, b->line); });
    std::vector<Entry*> unique;
    unique.reserve(entries.size());
    for (Entry* entry : entries) {
        if (!unique.empty() && collation_.Compare(unique.back()->line, entry->line) == 0)
            delete entry;
        else
            unique.push_back(entry);
    }
    Clear();
    BuildFromSorted(std::move(unique));
}

int ItemList::FindItem(std::string_view type, std::string_view name) const {
    const std::string key = ItemKey(type, name);
    int lowest = -1;
    for (auto it = byBytes_.lower_bound(std::string_view(key));
         it != byBytes_.end() && std::string_view((*it)->line).substr(0, key.size()) == key; ++it) {
        const int position = PositionOf(*it);
        if (lowest < 0 || position < lowest)
            lowest = position;
    }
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
        offset_ = 0;
        do
            ++chunk_;
        while (chunk_ < chunks_->size() && (*chunks_)[chunk_]->entries.empty());
    }
    return *this;
}

ItemList::const_iterator ItemList::begin() const { return const_iterator(&chunks_, 0); }
ItemList::const_iterator ItemList::end() const { return const_iterator(&chunks_, chunks_.size()); }
