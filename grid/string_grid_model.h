#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The cells of a StringGrid, as bytes. Each row is one string: the end offsets of its cells
// followed by their text, so 100,000 rows of 23 cells stay small. An empty string is a row of
// empty cells. Grid rows and columns below the fixed ones map to model rows and columns.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    StringGridModel(int colCount, int rowCount, int fixedRows, int fixedCols,
                    QObject* parent = nullptr);

    int GridRowCount() const { return static_cast<int>(rows_.size()); }
    void SetGridRowCount(int rows);
    // Removes one row below the fixed ones; the rows after it move up.
    void RemoveGridRow(int row);
    int GridColCount() const { return colCount_; }
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }

    std::string_view Cell(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);
    // Writes all cells of a row at once; missing cells become empty.
    void SetRowCells(int row, const std::vector<std::string_view>& cells);
    // The same from any run of cells; the row's storage is reused.
    void SetRowCellSpan(int row, std::span<const std::string_view> cells);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    using Offset = uint32_t;
    static void PackRow(std::span<const std::string_view> cells, int colCount, std::string& packed);
    void CellChanged(int col, int row);

    int colCount_;
    int fixedRows_;
    int fixedCols_;
    std::vector<std::string> rows_;
};
