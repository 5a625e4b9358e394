#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right at their size hints, with no gaps, and starts a new row
// where the next item would pass the right edge: a strip of controls that wraps instead of
// widening its window. Its height follows its width.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // As wide as the widest item, so that the layout never needs more than one item a row.
    QSize minimumSize() const override;
    // Every item in one row.
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    enum class Placing { Measure, Place };
    // The height the rows take within `rect`; places the items there when asked.
    int LayOut(const QRect& rect, Placing placing) const;

    QList<QLayoutItem*> items_;
};
