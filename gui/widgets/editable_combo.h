#pragma once

#include <QComboBox>

#include <functional>

// An editable drop-down combo in which typing never selects an entry: from the first typed
// change until an entry is chosen from the list (or set by code) no entry is selected. There is
// no completion, and neither Enter nor the loss of the focus selects the entry that the typed
// text names or adds the text as an entry.
class EditableCombo : public QComboBox {
    Q_OBJECT

public:
    explicit EditableCombo(QWidget* parent = nullptr);

    // The selected entry, or -1 while the text is typed.
    int ItemIndex() const;
    // Selects the entry and shows its text; -1 selects none.
    void SetItemIndex(int index);

    // Runs when the user changes the text by typing or chooses an entry.
    std::function<void()> OnChange;
    // Runs on each key release in the combo.
    std::function<void(int key)> OnKeyUp;
    // Runs when the focus leaves for another control of the window (not for the combo's own
    // list, nor for another window), before the combo reacts to the loss itself.
    std::function<void()> OnExit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool typed_ = false;
};
