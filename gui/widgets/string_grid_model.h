#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The cells of a StringGrid, as bytes. Each row is one string: the end offsets of its cells
// followed by their text, so 100,000 rows of 23 cells stay small. An empty string is a row of
// empty cells. A row may instead keep the source text it was filled from and turn it into
// cells only when they are read, so that filling many rows costs one copy each.
// Grid rows and columns below the fixed ones map to model rows and columns.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    StringGridModel(int colCount, int rowCount, int fixedRows, int fixedCols,
                    QObject* parent = nullptr);

    int GridRowCount() const { return rowCount_; }
    void SetGridRowCount(int rows);
    // Removes one row below the fixed ones; the rows after it move up.
    void RemoveGridRow(int row);
    // Puts an empty row before `row` (or after the last one at GridRowCount()), below the fixed
    // ones; the rows from `row` on move down.
    void InsertGridRow(int row);
    int GridColCount() const { return colCount_; }
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }

    // Turns a row's source text into its cells.
    using RowDecoder =
        std::function<void(std::string_view source, std::vector<std::string>& cells)>;
    void SetRowDecoder(RowDecoder decoder) { decoder_ = std::move(decoder); }
    // Keeps the source text as the row; its cells are what the decoder makes of it.
    void SetRowSource(int row, std::string_view source);
    // Keeps source i as row firstRow + i, as SetRowSource does, on `jobs` threads; sources past
    // the last row are left out.
    void SetRowSources(int firstRow, std::span<const std::string_view> sources, int jobs);

    // Shows row order[i] as row FixedRows() + i: `order` holds each row below the fixed ones
    // once. Current and selected cells move with their rows.
    void OrderRows(std::span<const int> order);

    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);
    // Writes all cells of a row at once; missing cells become empty.
    void SetRowCells(int row, const std::vector<std::string_view>& cells);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    using Offset = uint32_t;
    std::string_view PackedCell(int col, int row) const;
    const std::vector<std::string>& DecodedRow(int row) const;
    void ForgetDecodedRow() const { decodedRow_ = -1; }
    static void PackRow(std::span<const std::string_view> cells, int colCount, std::string& packed);
    void CellChanged(int col, int row);
    // Rows written in a run (a fill of many rows) are announced to the views once, when the
    // run's row count is set or when control returns to the event loop, not row by row.
    void RowChanged(int row);
    // Row `row` now holds a source text.
    void SourceRowChanged(int row);
    void AnnounceChangedRows();

    int colCount_;
    int fixedRows_;
    int fixedCols_;
    int rowCount_;
    // The rows, and past rowCount_ those a smaller row count let go: their storage waits for
    // the next fill, which would otherwise allocate it again row by row.
    std::vector<std::string> rows_;
    std::vector<uint8_t> rowIsSource_; // beside rows_: 1 where the row holds a source text
    RowDecoder decoder_;
    mutable int decodedRow_ = -1; // the row last decoded, whose cells decodedCells_ holds
    mutable std::vector<std::string> decodedCells_;
    int firstChangedRow_ = -1;
    int lastChangedRow_ = -1;
};
