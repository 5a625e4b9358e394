#pragma once

#include <QSpinBox>

// An integer field with a range and a step. Only digits, signs and the decimal separator can
// be typed; text that is not an integer reads as the lower bound, an integer outside the
// range as the nearest bound, and the field shows that value once it loses focus.
class SpinEdit : public QSpinBox {
    Q_OBJECT

public:
    SpinEdit(int minimum, int maximum, int step, int start, QWidget* parent = nullptr);

    // From now on the value moves one step at a time only: Page Up, Page Down and Ctrl with the
    // wheel step once, as the arrows do. A value can still be typed.
    void SetStepOnly();

    void stepBy(int steps) override;

protected:
    QValidator::State validate(QString& text, int& position) const override;
    int valueFromText(const QString& text) const override;

private:
    bool stepOnly_ = false;
};
