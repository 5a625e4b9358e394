#pragma once

#include <QGroupBox>
#include <QList>

#include <span>
#include <string_view>

class QAbstractButton;
class QButtonGroup;

// A captioned group of radio buttons, one item chosen at most, addressed by the item's index.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, std::span<const std::string_view> items,
               QWidget* parent = nullptr);

    // The chosen item, or -1 while none is chosen.
    int ItemIndex() const;
    // Chooses an item (0 to the last); choosing the chosen item changes nothing.
    void SetItemIndex(int index);
    // No item chosen, as at the start.
    void ClearChoice();

    QList<QAbstractButton*> Buttons() const;

protected:
    // Tab and Backtab into the group land on the chosen item, as arrow keys go on from there.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The chosen item changed, by a click or by SetItemIndex.
    void itemIndexChanged(int index);

private:
    QButtonGroup* buttons_;
};
