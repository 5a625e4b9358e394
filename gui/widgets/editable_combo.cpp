#include "gui/widgets/editable_combo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

EditableCombo::EditableCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(NoInsert);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        typed_ = true;
        if (OnChange)
            OnChange();
    });
    connect(this, &QComboBox::activated, this, [this] {
        typed_ = false;
        if (OnChange)
            OnChange();
    });
}

int EditableCombo::ItemIndex() const {
    return typed_ ? -1 : currentIndex();
}

void EditableCombo::SetItemIndex(int index) {
    typed_ = false;
    setCurrentIndex(index);
    setEditText(itemText(index));
}

// The combo would select the entry that the typed text names when its edit reports the end of
// editing, on Enter and on the loss of the focus; that report is held back.
void EditableCombo::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QSignalBlocker noSelectionByText(enter ? lineEdit() : nullptr);
    QComboBox::keyPressEvent(event);
}

void EditableCombo::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat() && OnKeyUp)
        OnKeyUp(event->key());
    QComboBox::keyReleaseEvent(event);
}

void EditableCombo::focusOutEvent(QFocusEvent* event) {
    const bool toAnotherControl =
        event->reason() != Qt::ActiveWindowFocusReason && !QApplication::activePopupWidget();
    if (toAnotherControl && OnExit)
        OnExit();
    const QSignalBlocker noSelectionByText(lineEdit());
    QComboBox::focusOutEvent(event);
}
