#pragma once

#include <QTableView>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class StringGridModel;
class QLineEdit;

// A grid of byte-string cells addressed as (col, row), row 0 being the first row. One fixed
// row (shown as the column header) or one fixed column (shown as the row header) may stay in
// place while the rest scrolls. One cell is current at a time; its in-place editor reports
// through the On... events below.
class StringGrid : public QTableView {
    Q_OBJECT
public:
    StringGrid(int colCount, int rowCount, int fixedRows, int fixedCols, QWidget* parent = nullptr);

    int RowCount() const;
    void SetRowCount(int rows);
    // Removes a row below the fixed rows, keeping at least one; the rows after it move up and
    // the current cell keeps its row number where the grid still has it.
    void DeleteRow(int row);
    // Puts an empty row before `row` (after the last at RowCount()); the current cell stays
    // with its row.
    void InsertRow(int row);
    int ColCount() const;
    int FixedRows() const;
    int FixedCols() const;

    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, std::string_view text);
    // The text of a cell as drawn: whole when it fits its column, else cut at the right with an
    // ellipsis. Cells of the fixed rows and columns give their whole text.
    QString ShownText(int col, int row) const;
    // What the cell's tooltip says: its whole text when it is cut, and on a line of its own
    // what CellTip gives; empty for no tooltip.
    QString ToolTipOf(int col, int row) const;
    // Writes all cells of a row in one step; missing cells become empty.
    void SetRowCells(int row, const std::vector<std::string_view>& cells);

    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    // Lets the user drag the column borders of the header; a double click on one fits the
    // column to its contents.
    void SetColumnsResizable();

    // Shows row order[i] as row FixedRows() + i, as StringGridModel::OrderRows does.
    void OrderRows(std::span<const int> order);
    // The sort mark in the header: the column it stands on (-1 for none) and its direction.
    int SortMarkColumn() const { return sortMarkColumn_; }
    bool SortMarkDescending() const { return sortMarkDescending_; }
    void ShowSortMark(int col, bool descending);
    void HideSortMark();
    static constexpr int DefaultRowHeight = 16;

    // The current cell; setting it closes an open editor and scrolls the cell into view.
    int Row() const;
    int Col() const;
    void SetRow(int row);
    void SetCol(int col);
    void SetCurrentCell(int col, int row);

    // Selects whole rows instead of single cells.
    void SetRowSelect(bool rowSelect);

    // True while the in-place editor is open. Setting it opens the editor on the current cell
    // or closes it, with the closing SetEditText call.
    bool EditorMode() const { return editorOpen_; }
    void SetEditorMode(bool open);

    // Runs before the editor shows, with the cell's text; may turn editing off at once.
    std::function<void(int col, int row, std::string& text)> OnGetEditText;
    // Runs with the editor's text, already in the cell: on each change while EditorMode() is
    // true, and once more when the editor has closed (EditorMode() false).
    std::function<void(int col, int row, const std::string& text)> OnSetEditText;
    // Runs on each key press that reaches the grid itself, before the grid acts on it.
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    // Runs on each key release, also while the editor has the focus.
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> OnKeyUp;
    // Runs when a mouse button is pressed over the cells or the fixed column, before the grid
    // acts on it; row is -1 where the pointer is over no row.
    std::function<void(Qt::MouseButton button, int row)> OnMouseDown;
    // Runs on a double click, the fixed column's included, after the first click has made the
    // cell under the pointer current.
    std::function<void()> OnDblClick;
    // A tooltip of the cell's own, empty for none.
    std::function<QString(int col, int row)> CellTip;
    // Whether the row's text is drawn in italics.
    std::function<bool(int row)> RowInItalics;
    // Runs on a click on the header of a column; set, it makes the header clickable.
    void SetOnHeaderClick(std::function<void(int col)> handler);

    using QTableView::edit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class StringGridDelegate;
    QModelIndex IndexOf(int col, int row) const;
    void EditorCreated(QLineEdit* editor);
    void EditorTextEdited(const QString& text);
    void EditorClosed();
    void ReportKeyUp(QKeyEvent* event);
    bool FixedColumnMouseEvent(QEvent* event);
    bool CommitMovedCurrentCell();

    StringGridModel* model_;
    std::function<void(int col)> onHeaderClick_;
    int sortMarkColumn_ = -1;
    bool sortMarkDescending_ = false;
    bool editorOpen_ = false;
    bool opening_ = false;
    bool committing_ = false;
    bool movedByCommit_ = false;
    int editCol_ = 0;
    int editRow_ = 0;
};
