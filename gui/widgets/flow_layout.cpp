/*
 * Measuring and placing run the same walk over the items, LayOut, so the height reported for a
 * width matches the rows placed at it. The list owns its items: one returned by takeAt passes to
 * the caller, and the destructor deletes the rest.
 */
#include "gui/widgets/flow_layout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int FlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
    return LayOut(QRect(0, 0, width, 0), Placing::Measure);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty())
            size = size.expandedTo(item->sizeHint());
    return size;
}

QSize FlowLayout::sizeHint() const {
    QSize size;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty())
            size = QSize(size.width() + item->sizeHint().width(),
                         std::max(size.height(), item->sizeHint().height()));
    return size;
}

void FlowLayout::setGeometry(const QRect& rect) {
    // The base class only stores the rect; LayOut moves the items.
    QLayout::setGeometry(rect);
    LayOut(rect, Placing::Place);
}

int FlowLayout::LayOut(const QRect& rect, Placing placing) const {
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    for (QLayoutItem* item : items_) {
        // An empty item, such as a hidden widget's, takes no room.
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // In a width of 100, items 60, 30 and 20 wide break before the third, as 90 + 20 passes
        // 100. An item at the row's start stays there however wide it is.
        if (x > rect.x() && x + size.width() > rect.x() + rect.width()) {
            x = rect.x();
            y += rowHeight;
            rowHeight = 0;
        }
        if (placing == Placing::Place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    // y moves only at a break, so the last row's height is added here; no items give 0.
    return y + rowHeight - rect.y();
}
