/*
 * Makes a radio button for each item, with the item's index as its id in the button group. The
 * exclusive group alone holds the choice, so reading, setting and clearing it all go through
 * buttons_.
 */
#include "gui/widgets/radio_group.h"

#include "gui/widgets/game_text.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString& caption, std::span<const std::string_view> items,
                       QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 0, 2);
    layout->setSpacing(0);
    for (size_t index = 0; index < items.size(); ++index) {
        auto* button = new QRadioButton(FromGameText(items[index]), this);
        buttons_->addButton(button, static_cast<int>(index));
        button->installEventFilter(this);
        layout->addWidget(button);
    }
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Going from item 0 to item 2 toggles both buttons; only the one switched on is reported,
        // so the signal comes once, with 2.
        if (checked)
            emit itemIndexChanged(id);
    });
}

int RadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::SetItemIndex(int index) {
    // An index without a button changes nothing.
    if (QAbstractButton* button = buttons_->button(index))
        button->setChecked(true);
}

void RadioGroup::ClearChoice() {
    QAbstractButton* chosen = buttons_->checkedButton();
    if (!chosen)
        return;
    // An exclusive group won't let its checked button be unchecked, so exclusiveness is lifted
    // meanwhile. No itemIndexChanged follows.
    buttons_->setExclusive(false);
    chosen->setChecked(false);
    buttons_->setExclusive(true);
}

QList<QAbstractButton*> RadioGroup::Buttons() const {
    return buttons_->buttons();
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QAbstractButton* chosen = buttons_->checkedButton();
        const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        // The focus passed on arrives here again with the same reason; chosen != watched ends it
        // there. A mouse click keeps its own target.
        if (byTab && chosen && chosen != watched)
            chosen->setFocus(reason);
    }
    return QGroupBox::eventFilter(watched, event);
}
