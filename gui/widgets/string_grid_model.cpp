/*
 * Serves a table of byte strings to Qt views, keeping one string per grid row and turning cells
 * into Unicode only when a view asks for them. A row holds either packed cells, written by PackRow
 * and read by PackedCell, or source text that DecodedRow splits on demand, caching one row at a
 * time; rowIsSource_ tells which. Whole-row writes widen a pending range that AnnounceChangedRows
 * later emits as one signal. Methods that add, remove or reorder rows emit that range first, while
 * its row numbers still hold.
 */
#include "gui/widgets/string_grid_model.h"

#include "core/base/parallel_ranges.h"
#include "gui/widgets/game_text.h"

#include <algorithm>
#include <cstring>

// The row count is raised so that at least one row lies below the fixed ones. Members are
// initialised in the order the class declares them, so rowCount_ is ready when rows_ is sized from
// it.
StringGridModel::StringGridModel(int colCount, int rowCount, int fixedRows, int fixedCols,
                                 QObject* parent)
    : QAbstractTableModel(parent), colCount_(colCount), fixedRows_(fixedRows),
      fixedCols_(fixedCols), rowCount_(std::max(rowCount, fixedRows + 1)),
      rows_(static_cast<size_t>(rowCount_)), rowIsSource_(rows_.size()) {}

void StringGridModel::SetGridRowCount(int rows) {
    AnnounceChangedRows();
    rows = std::max(rows, fixedRows_ + 1);
    const int old = GridRowCount();
    if (rows > old) {
        // Qt wants the first and last new model row. With one fixed row, going from 5 to 8 grid
        // rows announces model rows 4 to 6.
        beginInsertRows({}, old - fixedRows_, rows - fixedRows_ - 1);
        if (rows_.size() < static_cast<size_t>(rows)) {
            rows_.resize(static_cast<size_t>(rows));
            rowIsSource_.resize(rows_.size());
        }
        // Rows kept from before come back empty, their storage kept.
        for (size_t row = static_cast<size_t>(old); row < static_cast<size_t>(rows); ++row) {
            rows_[row].clear();
            // A cleared row must count as packed, or its empty text would go to the decoder.
            rowIsSource_[row] = 0;
        }
        rowCount_ = rows;
        endInsertRows();
    } else if (rows < old) {
        beginRemoveRows({}, rows - fixedRows_, old - fixedRows_ - 1);
        rowCount_ = rows;
        ForgetDecodedRow();
        endRemoveRows();
    }
}

void StringGridModel::RemoveGridRow(int row) {
    // The last row below the fixed ones cannot be removed, which keeps the minimum set by the
    // constructor.
    if (row < fixedRows_ || row >= GridRowCount() || GridRowCount() <= fixedRows_ + 1)
        return;
    AnnounceChangedRows();
    beginRemoveRows({}, row - fixedRows_, row - fixedRows_);
    rows_.erase(rows_.begin() + row);
    rowIsSource_.erase(rowIsSource_.begin() + row);
    --rowCount_;
    // Later rows have moved up, so the cached row number could now name a different row.
    ForgetDecodedRow();
    endRemoveRows();
}

void StringGridModel::InsertGridRow(int row) {
    if (row < fixedRows_ || row > GridRowCount())
        return;
    AnnounceChangedRows();
    beginInsertRows({}, row - fixedRows_, row - fixedRows_);
    // Rows let go earlier may still sit past rowCount_, so a row added at the end goes in before
    // them rather than at the back of rows_.
    rows_.insert(rows_.begin() + row, std::string());
    rowIsSource_.insert(rowIsSource_.begin() + row, 0);
    ++rowCount_;
    ForgetDecodedRow();
    endInsertRows();
}

void StringGridModel::SetRowSource(int row, std::string_view source) {
    if (row < 0 || row >= GridRowCount())
        return;
    rows_[static_cast<size_t>(row)].assign(source);
    SourceRowChanged(row);
}

// The row is not range-checked here; callers do that first.
void StringGridModel::SourceRowChanged(int row) {
    rowIsSource_[static_cast<size_t>(row)] = 1;
    if (row == decodedRow_)
        ForgetDecodedRow();
    RowChanged(row);
}

void StringGridModel::SetRowSources(int firstRow, std::span<const std::string_view> sources,
                                    int jobs) {
    if (firstRow < 0 || firstRow >= GridRowCount())
        return;
    // Sources that would run past the end are cut off: with 10 rows and firstRow 8, only two of
    // five sources are kept.
    sources =
        sources.first(std::min(sources.size(), static_cast<size_t>(GridRowCount() - firstRow)));
    if (sources.empty())
        return;
    const auto first = static_cast<size_t>(firstRow);
    // Each index writes its own string and its own flag byte, so separate stretches share no
    // memory. A vector<bool> would pack neighbouring flags into one word and break that.
    ForEachStretch(sources.size(), jobs, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            rows_[first + i].assign(sources[i]);
            rowIsSource_[first + i] = 1;
        }
    });
    const int lastRow = firstRow + static_cast<int>(sources.size()) - 1;
    if (decodedRow_ >= firstRow && decodedRow_ <= lastRow)
        ForgetDecodedRow();
    // The first and last row are enough, because RowChanged keeps only the lowest and highest.
    RowChanged(firstRow);
    RowChanged(lastRow);
}

void StringGridModel::OrderRows(std::span<const int> order) {
    AnnounceChangedRows();
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    // The inverse of `order`, needed to move persistent indexes. With one fixed row and order {3,
    // 1, 2}, grid row 3 moves to row 1, so an index at model row 2 becomes model row 0.
    std::vector<int> newRowOf(static_cast<size_t>(rowCount_));
    std::vector<std::string> rows(rows_.size());
    std::vector<uint8_t> rowIsSource(rows_.size());
    for (size_t row = 0; row < rows_.size(); ++row) {
        // Fixed rows and the spare rows past rowCount_ stay where they are. A row listed twice in
        // `order` would be read again after its text was moved away.
        const size_t from = row >= static_cast<size_t>(fixedRows_) && row < newRowOf.size()
                                ? static_cast<size_t>(order[row - fixedRows_])
                                : row;
        rows[row] = std::move(rows_[from]);
        rowIsSource[row] = rowIsSource_[from];
        if (from < newRowOf.size())
            newRowOf[from] = static_cast<int>(row);
    }
    rows_ = std::move(rows);
    rowIsSource_ = std::move(rowIsSource);
    ForgetDecodedRow();
    for (const QModelIndex& old : persistentIndexList())
        changePersistentIndex(
            old, index(newRowOf[static_cast<size_t>(old.row() + fixedRows_)] - fixedRows_,
                       old.column()));
    emit layoutChanged({}, VerticalSortHint);
}

const std::vector<std::string>& StringGridModel::DecodedRow(int row) const {
    if (row != decodedRow_) {
        decodedCells_.clear();
        if (decoder_)
            decoder_(rows_[static_cast<size_t>(row)], decodedCells_);
        // Pads or cuts whatever the decoder produced to the column count, so callers can index by
        // column; without a decoder the cells are empty.
        decodedCells_.resize(static_cast<size_t>(colCount_));
        decodedRow_ = row;
    }
    return decodedCells_;
}

std::string StringGridModel::Cell(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= GridRowCount())
        return {};
    if (rowIsSource_[static_cast<size_t>(row)])
        return DecodedRow(row)[static_cast<size_t>(col)];
    return std::string(PackedCell(col, row));
}

// With three columns, "ab", "" and "c" are stored as end offsets 2, 2, 3 followed by "abc". A cell
// starts where the previous one ends, so column 1 spans 2 to 2 and column 2 spans 2 to 3. The view
// lasts only until the row is rewritten.
std::string_view StringGridModel::PackedCell(int col, int row) const {
    const std::string& packed = rows_[static_cast<size_t>(row)];
    if (packed.empty())
        return {};
    const size_t textStart = sizeof(Offset) * static_cast<size_t>(colCount_);
    Offset begin = 0;
    Offset end = 0;
    // Copied bytewise, since a string's characters need not be aligned for an Offset.
    if (col > 0)
        std::memcpy(&begin, packed.data() + sizeof(Offset) * static_cast<size_t>(col - 1),
                    sizeof begin);
    std::memcpy(&end, packed.data() + sizeof(Offset) * static_cast<size_t>(col), sizeof end);
    return std::string_view(packed).substr(textStart + begin, end - begin);
}

void StringGridModel::PackRow(std::span<const std::string_view> cells, int colCount,
                              std::string& packed) {
    packed.clear();
    size_t textSize = 0;
    for (const std::string_view cell : cells)
        textSize += cell.size();
    if (textSize == 0)
        return;
    const size_t offsetsSize = sizeof(Offset) * static_cast<size_t>(colCount);
    packed.resize(offsetsSize + textSize);
    char* text = packed.data() + offsetsSize;
    Offset end = 0;
    for (int col = 0; col < colCount; ++col) {
        if (col < static_cast<int>(cells.size())) {
            const std::string_view cell = cells[static_cast<size_t>(col)];
            std::memcpy(text + end, cell.data(), cell.size());
            end += static_cast<Offset>(cell.size());
        }
        // A missing cell repeats the previous end offset and so reads as empty: "ab" alone in
        // three columns gives 2, 2, 2.
        std::memcpy(packed.data() + sizeof(Offset) * static_cast<size_t>(col), &end, sizeof end);
    }
}

void StringGridModel::SetCell(int col, int row, std::string_view text) {
    if (col < 0 || col >= colCount_ || row < 0 || row >= GridRowCount())
        return;
    // The whole row is copied out before packing, because PackRow clears the very string the old
    // cells are read from. A source row is decoded here and becomes a packed one.
    std::vector<std::string> copies(static_cast<size_t>(colCount_));
    for (int c = 0; c < colCount_; ++c)
        copies[static_cast<size_t>(c)] = c == col ? std::string(text) : Cell(c, row);
    PackRow(std::vector<std::string_view>(copies.begin(), copies.end()), colCount_,
            rows_[static_cast<size_t>(row)]);
    rowIsSource_[static_cast<size_t>(row)] = 0;
    if (row == decodedRow_)
        ForgetDecodedRow();
    CellChanged(col, row);
}

void StringGridModel::SetRowCells(int row, const std::vector<std::string_view>& cells) {
    if (row < 0 || row >= GridRowCount())
        return;
    // The cells must not view this row's own string, which is cleared before they are copied.
    PackRow(cells, colCount_, rows_[static_cast<size_t>(row)]);
    rowIsSource_[static_cast<size_t>(row)] = 0;
    if (row == decodedRow_)
        ForgetDecodedRow();
    if (row < fixedRows_) {
        emit headerDataChanged(Qt::Horizontal, 0, colCount_ - fixedCols_ - 1);
        return;
    }
    RowChanged(row);
}

void StringGridModel::RowChanged(int row) {
    if (firstChangedRow_ < 0) {
        firstChangedRow_ = lastChangedRow_ = row;
        // Only the first change of a run queues a call; later ones widen the range. Rows 3, 9 and
        // 5 end up as one announcement of 3 to 9, including rows between that did not change.
        QMetaObject::invokeMethod(this, &StringGridModel::AnnounceChangedRows,
                                  Qt::QueuedConnection);
        return;
    }
    firstChangedRow_ = std::min(firstChangedRow_, row);
    lastChangedRow_ = std::max(lastChangedRow_, row);
}

void StringGridModel::AnnounceChangedRows() {
    // The queued call finds nothing left when a change of row structure has already announced the
    // run.
    if (firstChangedRow_ < 0)
        return;
    const int first = firstChangedRow_ - fixedRows_;
    const int last = std::min(lastChangedRow_, GridRowCount() - 1) - fixedRows_;
    // Reset before emitting, so that a write made in response to the signals starts a new run.
    firstChangedRow_ = lastChangedRow_ = -1;
    if (first > last)
        return;
    if (fixedCols_ > 0)
        emit headerDataChanged(Qt::Vertical, first, last);
    emit dataChanged(index(first, 0), index(last, colCount_ - fixedCols_ - 1));
}

void StringGridModel::CellChanged(int col, int row) {
    // Fixed rows and columns are headers to Qt, so they need a different signal. With one of each,
    // grid column 3 of row 0 is horizontal section 2, and column 0 of row 4 is vertical section 3.
    if (row < fixedRows_)
        emit headerDataChanged(Qt::Horizontal, col - fixedCols_, col - fixedCols_);
    else if (col < fixedCols_)
        emit headerDataChanged(Qt::Vertical, row - fixedRows_, row - fixedRows_);
    else
        emit dataChanged(index(row - fixedRows_, col - fixedCols_),
                         index(row - fixedRows_, col - fixedCols_));
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : GridRowCount() - fixedRows_;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount_ - fixedCols_;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return FromGameText(Cell(index.column() + fixedCols_, index.row() + fixedRows_));
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    SetCell(index.column() + fixedCols_, index.row() + fixedRows_, ToGameText(value.toString()));
    return true;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Only the first fixed row and the first fixed column supply header text, however many are
    // fixed.
    if (orientation == Qt::Horizontal)
        return fixedRows_ > 0 ? FromGameText(Cell(section + fixedCols_, 0)) : QVariant();
    return fixedCols_ > 0 ? FromGameText(Cell(0, section + fixedRows_)) : QVariant();
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
