#include "core/import/log_import.h"

#include "core/base/orv_error.h"

#include "core/base/text.h"
#include "core/base/text_marker.h"
#include "core/import/keep_best.h"
#include "core/import/log_line_reader.h"
#include "core/import/log_markers.h"
#include "core/import/log_number.h"
#include "core/import/prompt_prefix.h"
#include "core/import/statistic_line.h"
#include "core/store/item_grid_rows.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

constexpr std::string_view NameEnd = "' is ";
const TextMarker PropertiesMarker("pecial properties: ");
const TextMarker WearLocationMarker(" wear location: ");
const TextMarker AuctionedPart(", special properties: ");
constexpr int GridRowStep = 50;
// Blocks between two stages of fetching a record ahead of its lookup.
constexpr size_t PrefetchDistance = 4;

using namespace std::string_view_literals;
constexpr std::array TypesWornAsTheirType = {"light"sv, "container"sv, "potion"sv, "scroll"sv,
                                             "pill"sv,  "staff"sv,     "wand"sv,   "salve"sv};
constexpr std::array TypesNeverImported = {"key"sv, "food"sv, "drinkcon"sv};

template <size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// `prefix` is in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char lower, char c) { return LowerCaseAZ(c) == lower; });
}

// Trimmed, with one leading article removed.
std::string_view TidyItemName(std::string_view name) {
    name = TrimView(name);
    for (std::string_view article : {"a "sv, "an "sv, "the "sv}) {
        if (StartsWithIgnoringCase(name, article)) {
            name.remove_prefix(article.size());
            break;
        }
    }
    return TrimView(name);
}

// The text up to the first space, comma or period.
std::string_view FirstWord(std::string_view text) {
    const auto end = std::find_if(text.begin(), text.end(),
                                  [](char c) { return c == ' ' || c == ',' || c == '.'; });
    return text.substr(0, static_cast<size_t>(end - text.begin()));
}

// The first word of a wear-location value; a leading "take" followed by another word is skipped,
// as some servers print that pseudo-location first.
std::string_view WearLocationWord(std::string_view value) {
    auto skipSpaces = [](std::string_view text) {
        return text.substr(std::min(text.find_first_not_of(' '), text.size()));
    };
    value = skipSpaces(value);
    if (value.starts_with("take ")) {
        const std::string_view next = skipSpaces(value.substr(5));
        if (!next.empty())
            value = next;
    }
    return value.substr(0, value.find(' '));
}

// The rest of a header line from its type word on: after the name's "' is " (the first four
// characters when there is none) and one article.
std::string_view FromTypeWord(std::string_view rest, size_t nameEnd) {
    rest.remove_prefix(nameEnd == std::string_view::npos ? std::min<size_t>(4, rest.size())
                                                         : nameEnd + NameEnd.size());
    if (rest.starts_with("a "))
        rest.remove_prefix(2);
    else if (rest.starts_with("an "))
        rest.remove_prefix(3);
    return rest;
}

// False when the line can be neither an auction line nor a header line.
bool MayBeAuctionOrHeaderLine(std::string_view line) {
    line = WithoutPrompt(line);
    return !line.empty() &&
           (line.front() == AuctionMarker.front() || line.front() == HeaderMarker.front());
}

// The size of the log when it is read in stretches on threads: a regular file longer than one
// stretch, with more than one job to read it; 0 otherwise.
uint64_t SizeReadInStretches(const std::string& path, const LogReading& reading) {
    std::error_code error;
    if (reading.jobs <= 1 || !std::filesystem::is_regular_file(path, error))
        return 0;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size > reading.chunkBytes ? size : 0;
}

// Defers the adds to the item list for its life, so that they go into the list sorted, together,
// however the import ends: one sorted merge costs less than as many sorted inserts.
class AddsDeferredUntilEnd {
public:
    AddsDeferredUntilEnd(DeferredItemList& items, unsigned jobs) : items_(items) {
        items.DeferAdds(jobs);
    }
    ~AddsDeferredUntilEnd() { items_.AddPending(); }
    AddsDeferredUntilEnd(const AddsDeferredUntilEnd&) = delete;
    AddsDeferredUntilEnd& operator=(const AddsDeferredUntilEnd&) = delete;

private:
    DeferredItemList& items_;
};

} // namespace

LogImport::LogImport(ItemList& items, ItemGridRows& grid) : items_(items), grid_(grid) {}

LogImport::LogImport(ItemList& unused, ItemGridRows& unusedGrid, BlockForecast& forecast)
    : items_(unused), grid_(unusedGrid), forecast_(&forecast) {}

bool LogImport::ImportLog(const std::string& path, const LogLineReader::ReadObserver& observer,
                          const LogReading& reading) {
    const LogFile file(path);
    // The threads start reading while the list is made ready for lookups.
    std::optional<ParallelLogReader> stretches;
    if (const uint64_t size = SizeReadInStretches(path, reading))
        stretches.emplace(path, size, reading);
    const AddsDeferredUntilEnd deferred(items_, reading.jobs);
    try {
        return stretches ? ImportStretches(*stretches, observer)
                         : ImportLog(file.Handle(), observer);
    } catch (const OrvError& error) {
        const uint64_t line = LineNumberAt(path, failedLineOffset_);
        throw OrvError(path + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " +
                       error.what());
    }
}

bool LogImport::ImportLog(std::FILE* file, const LogLineReader::ReadObserver& observer) {
    StartFile();
    LogLineReader reader(file, observer);
    // While no block is open only auction and header lines count: lines without the start of
    // either marker are passed over unread, and the line steps tell the rest by their first
    // character.
    const BytePairs markerStarts{AuctionMarker.substr(0, 2), HeaderMarker.substr(0, 2)};
    std::string_view line;
    try {
        while (block_.BlockOpen ? reader.NextLine(line)
                                : reader.NextLineContaining(markerStarts, line))
            if (block_.BlockOpen || MayBeAuctionOrHeaderLine(line))
                ImportLine(line);
    } catch (const OrvError&) {
        failedLineOffset_ = reader.LineOffset();
        throw;
    }
    StartFile();
    return !reader.Stopped();
}

bool LogImport::ImportStretches(ParallelLogReader& reader,
                                const LogLineReader::ReadObserver& observer) {
    StartFile();
    bool stopped = false;
    while (LogChunk* chunk = reader.Next()) {
        ImportStretch(*chunk);
        if (chunk->failed) {
            failedLineOffset_ = chunk->errorOffset;
            throw OrvError(chunk->error);
        }
        if (chunk->endsFile)
            break;
        if (observer && !observer(chunk->end)) {
            stopped = true;
            break;
        }
    }
    StartFile();
    return !stopped;
}

void LogImport::ImportStretch(LogChunk& chunk) {
    std::vector<ForecastBlock>& forecasts = chunk.forecasts.blocks;
    for (const LogChunk::Part& part : chunk.parts) {
        if (part.forecast != LogChunk::NoForecast) {
            // The records of the blocks a few ahead are fetched stage by stage, so that their
            // lookups do not wait for memory.
            for (int stage = 0; stage < ItemList::PrefetchStages; ++stage) {
                const size_t ahead =
                    part.forecast + PrefetchDistance * (ItemList::PrefetchStages - stage);
                if (ahead < forecasts.size())
                    items_.PrefetchItem(forecasts[ahead].keyHash, forecasts[ahead].waitingHash,
                                        stage);
            }
            ImportForecast(forecasts[part.forecast], chunk.forecasts);
            continue;
        }
        for (size_t i = part.firstLine; i < part.firstLine + part.lineCount; ++i) {
            const LogChunk::Line& line = chunk.lines[i];
            try {
                ImportLine(chunk.LineText(line));
            } catch (const OrvError&) {
                failedLineOffset_ = line.offset;
                throw;
            }
        }
    }
}

// The identity step with the forecast's key, its statistic lines as far as they merge into a
// record already there, and the block end's commit.
void LogImport::ImportForecast(ForecastBlock& forecast, const Forecasts& forecasts) {
    block_.RecordIndex =
        items_.FindItem({forecasts.Text(forecast.key), forecast.keyHash}, forecast.waitingHash);
    if (block_.RecordIndex == NewRecordIndex) {
        StoreNewRecord(std::move(forecast.newRecord), forecast.newRecordChanged,
                       {forecasts.Text(forecast.key), forecast.keyHash}, forecast.waitingHash);
    } else {
        block_.WorkRecord = items_.At(block_.RecordIndex);
        block_.RecordAtStart = block_.WorkRecord;
        block_.BlockWeight = forecast.blockWeight;
        block_.BlockValue = forecast.blockValue;
        block_.BlockLevel = forecast.blockLevel;
        block_.HasWeightLine = forecast.hasWeightLine;
        for (size_t i = 0; i < forecast.existingRecordLineCount; ++i)
            MergeIntoRecord(forecasts.existingRecordLines[forecast.firstExistingRecordLine + i],
                            block_);
        CommitBlock();
    }
    // The block end; of the rest, only the seen-flags can matter to the blocks after.
    block_.RecordIndex = UnidentifiedRecord;
    block_.BlockOpen = false;
    block_.ItemName.clear();
    block_.AuctionName.clear();
    block_.SeenHitRoll = forecast.seenHitRoll;
    block_.SeenDamRoll = forecast.seenDamRoll;
}

void LogImport::ImportLine(std::string_view line) {
    // A. Prompt prefix.
    line = WithoutPrompt(line);
    // B. Auction line.
    if (line.starts_with(AuctionMarker))
        return ReadAuctionLine(line.substr(AuctionMarker.size()));
    // C. Header line.
    if (line.starts_with(HeaderMarker))
        ReadHeaderLine(line);
    // D. Open test.
    if (!block_.BlockOpen)
        return;
    // E. Block end.
    if (line.empty()) {
        if (block_.RecordIndex >= NewRecordIndex)
            CommitBlock();
        block_.RecordIndex = UnidentifiedRecord;
        block_.BlockOpen = false;
        block_.ItemName.clear();
        block_.AuctionName.clear();
        return;
    }
    // F. Special properties.
    const size_t properties = PropertiesMarker.FindIn(line);
    if (properties != std::string_view::npos) {
        const std::string_view text = line.substr(properties + PropertiesMarker.size());
        block_.PropertiesText = TrimView(text) == "none" ? std::string() : std::string(text);
        return;
    }
    // G. Identity.
    const size_t marker = WearLocationMarker.FindIn(line);
    if (block_.RecordIndex < 0 &&
        (marker != std::string_view::npos ||
         (block_.RecordIndex == UnidentifiedRecord && !block_.WearLocation.empty())))
        IdentifyRecord(line, marker);
    if (marker != std::string_view::npos)
        return;
    // H. Statistic line.
    if (forecast_)
        forecast_->StatisticLine(line, block_);
    ReadStatisticLine(line, block_);
}

void LogImport::ReadAuctionLine(std::string_view rest) {
    block_.BlockOpen = false;
    block_.RecordIndex = UnidentifiedRecord;
    block_.AuctionName.clear();
    constexpr std::string_view NewItem = "A new item is being auctioned: ";
    constexpr std::string_view GoldReceived = " gold has been received on ";
    constexpr std::string_view Going = ": going ";
    if (rest.starts_with(NewItem)) {
        const std::string_view text = rest.substr(NewItem.size());
        const size_t at = text.find(" at ");
        if (at != std::string_view::npos)
            block_.AuctionName = text.substr(0, at);
    } else if (const size_t gold = rest.find(GoldReceived); gold != std::string_view::npos) {
        const std::string_view text = rest.substr(gold + GoldReceived.size());
        block_.AuctionName = text.substr(0, text.empty() ? 0 : text.size() - 1);
    } else if (const size_t going = rest.find(Going); going != std::string_view::npos) {
        block_.AuctionName = rest.substr(0, going);
    }
}

// Leaves in `line` the rest of the header from the type word on, which the following steps read.
void LogImport::ReadHeaderLine(std::string_view& line) {
    block_.RecordIndex = UnidentifiedRecord;
    std::string_view rest = line.substr(HeaderMarker.size());
    const size_t nameEnd = rest.find(NameEnd);
    const std::string_view name = AuctionedPart.IsIn(rest) ? std::string_view(block_.AuctionName)
                                  : nameEnd == std::string_view::npos ? std::string_view()
                                                                      : rest.substr(0, nameEnd);
    // An auctioned item's name comes from the last auction line. Lines read from the start of a
    // stretch leave one only when that auction line is among them, as the lines before would.
    if (forecast_)
        forecast_->HeaderLine(!name.empty());
    if (name.empty()) {
        block_.ItemName.clear();
        line = rest;
        return;
    }
    block_.ItemName = TidyItemName(name);
    rest = FromTypeWord(rest, nameEnd);
    block_.TypeWord = FirstWord(rest);
    block_.IsWeapon = block_.TypeWord == "weapon" || block_.TypeWord == "missileweapon";
    block_.WearLocation =
        IsOneOf(block_.TypeWord, TypesWornAsTheirType) ? block_.TypeWord : std::string();
    block_.BlockOpen = !IsOneOf(block_.TypeWord, TypesNeverImported);
    // A block stores only what its own lines say.
    block_.PropertiesText.clear();
    block_.BlockWeight = 0;
    block_.BlockValue = 0;
    block_.BlockLevel = 0;
    block_.HasWeightLine = false;
    line = rest;
}

void LogImport::IdentifyRecord(std::string_view line, size_t marker) {
    if (block_.WearLocation.empty())
        block_.WearLocation = WearLocationWord(line.substr(marker + WearLocationMarker.size()));
    if (block_.WearLocation == "wield" || block_.WearLocation == "missile")
        block_.WearLocation = "*";
    block_.RecordIndex =
        forecast_ ? NewRecordIndex : items_.FindItem(block_.WearLocation, block_.ItemName);
    if (block_.RecordIndex >= 0)
        block_.WorkRecord = items_.At(block_.RecordIndex);
    else
        block_.WorkRecord = NewItemRecord(block_.WearLocation, block_.ItemName);
    block_.RecordAtStart = block_.WorkRecord;
    const bool typeWordIsOther =
        block_.TypeWord != block_.WearLocation && block_.TypeWord != "armor" && !block_.IsWeapon;
    block_.OtherWords.clear();
    if (typeWordIsOther)
        (block_.OtherWords += block_.TypeWord) += ' ';
    block_.SeenHitRoll = false;
    block_.SeenDamRoll = false;
    if (forecast_)
        forecast_->Identified(block_);
}

void LogImport::CommitBlock() {
    FinishRecord();
    if (forecast_)
        return forecast_->Committed(block_);
    StoreRecord(block_.RecordIndex, block_.WorkRecord, block_.WorkRecord != block_.RecordAtStart);
}

void LogImport::FinishRecord() {
    LogBlock& block = block_;
    std::string& record = block.WorkRecord;
    const bool newRecord = block.RecordIndex == NewRecordIndex;

    // 1. Level: the lowest read; a stored 0 counts as none.
    if (newRecord || block.HasWeightLine)
        KeepLower(record, FieldLv, block.BlockLevel);
    // 2. Only a new record takes weight, value, properties and the other words.
    if (newRecord) {
        SetField(record, FieldWgt, std::to_string(block.BlockWeight));
        SetField(record, FieldValue, std::to_string(block.BlockValue));
        if (block.IsWeapon && !Contains(block.PropertiesText, "enchanted") &&
            !Contains(block.PropertiesText, "magic")) {
            block.PropertiesText += " enchanted";
            SetField(record, FieldHR, std::to_string(AddHeld(GetIntField(record, FieldHR), 3)));
            SetField(record, FieldDR, std::to_string(AddHeld(GetIntField(record, FieldDR), 3)));
        }
        SetField(record, FieldProperties, TrimView(block.PropertiesText));
        if (!block.OtherWords.empty())
            block.OtherWords.pop_back();
        SetField(record, FieldOther, block.OtherWords);
    }
}

int LogImport::NextUpdateRow() {
    ++importUpdateCount_;
    if (grid_.RowCount() <= importUpdateCount_)
        grid_.SetRowCount(grid_.RowCount() + GridRowStep);
    return importUpdateCount_;
}

void LogImport::StoreRecord(int recordIndex, std::string_view record, bool changed) {
    // 3. A changed record goes into the next grid row.
    if (changed)
        grid_.FillGridRow(NextUpdateRow(), record);
    // 4. Replace the record in the list, which puts it in its sorted place. Deleting and adding
    // back an unchanged text leaves the list as it was, so that is skipped.
    if (recordIndex >= 0 && !changed)
        return;
    // A copy, not a move: the copy is sized to the record, where the work record's spare capacity
    // would stay with the list entry.
    if (recordIndex >= 0)
        items_.Replace(recordIndex, std::string(record));
    else
        items_.Add(std::string(record));
}

void LogImport::StoreNewRecord(std::string record, bool changed, const ItemList::HashedKey& key,
                               uint64_t waitingHash) {
    // The record was made on a reader thread: its key, read there too, is taken for its row
    // instead of its text, which this thread has not had to read.
    if (changed)
        grid_.FillGridRowOfKey(NextUpdateRow(), record, key.key, key.hash);
    items_.Add(std::move(record), waitingHash);
}
