#include "gui/widgets/string_grid.h"

#include "gui/widgets/game_text.h"
#include "gui/widgets/string_grid_model.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <set>

// Creates line-edit editors and hands them to the grid, which watches their text and keys.
class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        grid_->EditorCreated(editor);
        return editor;
    }

    // Each change of the editor's text goes into its cell, which reports the change back:
    // the editor already holds that text, and setting it again would move its caret.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* lineEdit = static_cast<QLineEdit*>(editor);
        if (lineEdit->text() != index.data(Qt::EditRole).toString())
            QStyledItemDelegate::setEditorData(editor, index);
    }

    // Text 2 pixels from the cell's left edge, running at most to its right edge, so a column
    // as wide as its sample text plus 4 (the grid line takes one) shows that text whole. A
    // longer text ends in an ellipsis, so that a cut value never reads as another one; its
    // tooltip holds it whole.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (grid_->RowInItalics && grid_->RowInItalics(index.row() + grid_->FixedRows())) {
            cell.font.setItalic(true);
            cell.fontMetrics = QFontMetrics(cell.font);
        }
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setClipRect(option.rect);
        painter->fillRect(option.rect,
                          selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(selected ? option.palette.highlightedText().color()
                                 : option.palette.text().color());
        painter->setFont(cell.font);
        painter->drawText(TextRect(cell), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          FittedText(cell));
        painter->restore();
    }

    // The grid's tooltip of the cell, if it has one.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString tip =
            grid_->ToolTipOf(index.column() + grid_->FixedCols(), index.row() + grid_->FixedRows());
        QToolTip::showText(event->globalPos(), tip, view, option.rect);
        event->setAccepted(!tip.isEmpty());
        return event->isAccepted();
    }

    QString ShownText(QStyleOptionViewItem cell, const QModelIndex& index) const {
        initStyleOption(&cell, index);
        return FittedText(cell);
    }

private:
    static constexpr int CellTextMargin = 2;

    static QRect TextRect(const QStyleOptionViewItem& cell) {
        return cell.rect.adjusted(CellTextMargin, 0, 0, 0);
    }
    // Fitting is judged by the same measure as the column widths.
    static QString FittedText(const QStyleOptionViewItem& cell) {
        const int width = TextRect(cell).width();
        if (cell.fontMetrics.horizontalAdvance(cell.text) <= width)
            return cell.text;
        return cell.fontMetrics.elidedText(cell.text, cell.textElideMode, width);
    }

    StringGrid* grid_;
};

StringGrid::StringGrid(int colCount, int rowCount, int fixedRows, int fixedCols, QWidget* parent)
    : QTableView(parent),
      model_(new StringGridModel(colCount, rowCount, fixedRows, fixedCols, this)) {
    setModel(model_);
    setItemDelegate(new StringGridDelegate(this));
    setEditTriggers(EditKeyPressed | AnyKeyPressed);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setCornerButtonEnabled(false);
    setShowGrid(true);

    QHeaderView* rows = verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(DefaultRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setSectionsClickable(false);
    rows->setVisible(fixedCols > 0);
    rows->viewport()->installEventFilter(this);

    QHeaderView* columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setSectionsMovable(false);
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setMinimumSectionSize(1);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setFixedHeight(DefaultRowHeight);
    columns->setVisible(fixedRows > 0);
    connect(columns, &QHeaderView::sectionClicked, this, [this](int section) {
        if (onHeaderClick_)
            onHeaderClick_(section + FixedCols());
    });

    setCurrentIndex(model_->index(0, 0));
}

int StringGrid::RowCount() const {
    return model_->GridRowCount();
}

void StringGrid::SetRowCount(int rows) {
    const int row = Row();
    const int col = Col();
    model_->SetGridRowCount(rows);
    if (!currentIndex().isValid())
        SetCurrentCell(col, std::min(row, RowCount() - 1));
}

void StringGrid::DeleteRow(int row) {
    const int current = Row();
    const int col = Col();
    model_->RemoveGridRow(row);
    SetCurrentCell(col, std::min(current, RowCount() - 1));
}

void StringGrid::InsertRow(int row) {
    model_->InsertGridRow(row);
}

int StringGrid::ColCount() const {
    return model_->GridColCount();
}
int StringGrid::FixedRows() const {
    return model_->FixedRows();
}
int StringGrid::FixedCols() const {
    return model_->FixedCols();
}

std::string StringGrid::Cells(int col, int row) const {
    return std::string(model_->Cell(col, row));
}

void StringGrid::SetCells(int col, int row, std::string_view text) {
    model_->SetCell(col, row, text);
}

QString StringGrid::ShownText(int col, int row) const {
    const QModelIndex index = IndexOf(col, row);
    if (!index.isValid())
        return FromGameText(Cells(col, row));
    QStyleOptionViewItem cell;
    initViewItemOption(&cell);
    cell.rect = visualRect(index);
    return static_cast<const StringGridDelegate*>(itemDelegate())->ShownText(cell, index);
}

QString StringGrid::ToolTipOf(int col, int row) const {
    QStringList lines;
    if (const QString whole = FromGameText(Cells(col, row)); ShownText(col, row) != whole)
        lines << whole;
    if (CellTip)
        if (const QString own = CellTip(col, row); !own.isEmpty())
            lines << own;
    return lines.join('\n');
}

void StringGrid::SetRowCells(int row, const std::vector<std::string_view>& cells) {
    model_->SetRowCells(row, cells);
}

int StringGrid::ColWidths(int col) const {
    if (col < FixedCols())
        return verticalHeader()->width();
    return columnWidth(col - FixedCols());
}

void StringGrid::SetColWidths(int col, int width) {
    if (col < FixedCols())
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(col - FixedCols(), width);
}

void StringGrid::SetColumnsResizable() {
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void StringGrid::OrderRows(std::span<const int> order) {
    model_->OrderRows(order);
}

// The header flips its mark on a click by itself: the mark is set again from the grid's own.
void StringGrid::ShowSortMark(int col, bool descending) {
    sortMarkColumn_ = col;
    sortMarkDescending_ = descending;
    QHeaderView* columns = horizontalHeader();
    columns->setSortIndicator(col - FixedCols(),
                              descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    columns->setSortIndicatorShown(true);
}

void StringGrid::HideSortMark() {
    sortMarkColumn_ = -1;
    horizontalHeader()->setSortIndicatorShown(false);
}

void StringGrid::SetOnHeaderClick(std::function<void(int col)> handler) {
    onHeaderClick_ = std::move(handler);
    horizontalHeader()->setSectionsClickable(onHeaderClick_ != nullptr);
}

int StringGrid::Row() const {
    const QModelIndex current = currentIndex();
    return (current.isValid() ? current.row() : 0) + FixedRows();
}

int StringGrid::Col() const {
    const QModelIndex current = currentIndex();
    return (current.isValid() ? current.column() : 0) + FixedCols();
}

void StringGrid::SetRow(int row) {
    SetCurrentCell(Col(), row);
}
void StringGrid::SetCol(int col) {
    SetCurrentCell(col, Row());
}

void StringGrid::SetCurrentCell(int col, int row) {
    if (committing_)
        movedByCommit_ = true;
    const QModelIndex index = IndexOf(col, row);
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    scrollTo(index);
}

void StringGrid::SetRowSelect(bool rowSelect) {
    setSelectionBehavior(rowSelect ? SelectRows : SelectItems);
    setCurrentIndex(currentIndex()); // selected anew, as a row or as a cell
}

QModelIndex StringGrid::IndexOf(int col, int row) const {
    return model_->index(row - FixedRows(), col - FixedCols());
}

void StringGrid::SetEditorMode(bool open) {
    if (open) {
        if (!editorOpen_)
            edit(currentIndex());
        return;
    }
    if (!editorOpen_)
        return;
    if (opening_) {
        EditorClosed();
        return;
    }
    if (QWidget* editor = indexWidget(IndexOf(editCol_, editRow_))) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    } else {
        EditorClosed();
    }
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool opens = index.isValid() && !editorOpen_ && state() != EditingState &&
                       (trigger == AllEditTriggers || (editTriggers() & trigger));
    if (!opens)
        return QTableView::edit(index, trigger, event);
    editorOpen_ = true;
    editCol_ = index.column() + FixedCols();
    editRow_ = index.row() + FixedRows();
    std::string text = Cells(editCol_, editRow_);
    opening_ = true;
    if (OnGetEditText)
        OnGetEditText(editCol_, editRow_, text);
    opening_ = false;
    if (!editorOpen_)
        return false;
    if (!QTableView::edit(index, trigger, event)) {
        editorOpen_ = false;
        return false;
    }
    // The grid's filter goes before the delegate's, which the view installed after it.
    if (QWidget* editor = indexWidget(index)) {
        editor->removeEventFilter(this);
        editor->installEventFilter(this);
    }
    return true;
}

void StringGrid::EditorCreated(QLineEdit* editor) {
    editor->installEventFilter(this);
    connect(editor, &QLineEdit::textEdited, this, &StringGrid::EditorTextEdited);
}

void StringGrid::EditorTextEdited(const QString& text) {
    if (!editorOpen_)
        return;
    const std::string bytes = ToGameText(text);
    SetCells(editCol_, editRow_, bytes);
    if (OnSetEditText)
        OnSetEditText(editCol_, editRow_, bytes);
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Esc is a key-release command of the grid's owner: the editor stays open for it.
    if (hint == QAbstractItemDelegate::RevertModelCache)
        return;
    const bool leaveByTab = hint == QAbstractItemDelegate::EditNextItem ||
                            hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, leaveByTab ? QAbstractItemDelegate::NoHint : hint);
    EditorClosed();
    if (leaveByTab)
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void StringGrid::EditorClosed() {
    if (!editorOpen_)
        return;
    editorOpen_ = false;
    committing_ = true;
    movedByCommit_ = false;
    if (OnSetEditText)
        OnSetEditText(editCol_, editRow_, Cells(editCol_, editRow_));
    committing_ = false;
}

// A key or click that moves the current cell away from an open editor commits the edit
// first; when the commit has made another cell current itself, that cell stays current.
bool StringGrid::CommitMovedCurrentCell() {
    SetEditorMode(false);
    return movedByCommit_;
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown)
        OnKeyDown(event->key(), event->modifiers());
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() != EditingState) {
        edit(currentIndex(), EditKeyPressed, event);
        event->accept();
        return;
    }
    static const std::set<int> movingKeys{Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left,
                                          Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown,
                                          Qt::Key_Home,  Qt::Key_End};
    if (editorOpen_ && movingKeys.count(event->key()) && CommitMovedCurrentCell()) {
        event->accept();
        return;
    }
    // The grid has no copy command of its own; its owner's key-release command copies.
    if (event->matches(QKeySequence::Copy)) {
        event->ignore();
        return;
    }
    const bool opensWithCaretAtEnd = event->key() == Qt::Key_F2 && !editorOpen_;
    QTableView::keyPressEvent(event);
    if (opensWithCaretAtEnd && editorOpen_)
        if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
            editor->end(false);
}

void StringGrid::keyReleaseEvent(QKeyEvent* event) {
    ReportKeyUp(event);
    QTableView::keyReleaseEvent(event);
}

void StringGrid::ReportKeyUp(QKeyEvent* event) {
    if (!event->isAutoRepeat() && OnKeyUp)
        OnKeyUp(event->key(), event->modifiers());
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == verticalHeader()->viewport())
        return FixedColumnMouseEvent(event) || QTableView::eventFilter(watched, event);
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (editor && event->type() == QEvent::KeyRelease) {
        ReportKeyUp(static_cast<QKeyEvent*>(event));
        return true;
    }
    // A click on another cell moves the focus to the grid before the grid sees the click:
    // the click, not the focus change, closes the editor.
    if (editor && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
        QApplication::focusWidget() == this)
        return true;
    if (editor && event->type() == QEvent::KeyPress) {
        // The line edit passes Ctrl+Home and Ctrl+End on, which would move the current cell:
        // they move its caret instead.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool mark = key->modifiers() & Qt::ShiftModifier;
        if (key->modifiers() & Qt::ControlModifier) {
            if (key->key() == Qt::Key_Home) {
                editor->home(mark);
                return true;
            }
            if (key->key() == Qt::Key_End) {
                editor->end(mark);
                return true;
            }
        }
    }
    return QTableView::eventFilter(watched, event);
}

// Presses and double clicks on the fixed column reach the grid's owner as on the cells; the
// column itself does nothing with them.
bool StringGrid::FixedColumnMouseEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int section = verticalHeader()->logicalIndexAt(press->position().toPoint());
        if (OnMouseDown)
            OnMouseDown(press->button(), section == -1 ? -1 : section + FixedRows());
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (OnDblClick)
            OnDblClick();
        return true;
    }
    return false;
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex clicked = indexAt(event->position().toPoint());
    if (OnMouseDown)
        OnMouseDown(event->button(), clicked.isValid() ? clicked.row() + FixedRows() : -1);
    if (editorOpen_ && clicked != IndexOf(editCol_, editRow_) && CommitMovedCurrentCell()) {
        event->accept();
        return;
    }
    // Where there is no cell, the current cell and its selection stay.
    if (!clicked.isValid()) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick();
}
