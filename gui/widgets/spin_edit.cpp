/*
 * Typing is checked loosely and reading strictly: validate looks at single characters only, and
 * valueFromText turns whatever they add up to into a value within the range.
 */
#include "gui/widgets/spin_edit.h"

#include <QLocale>

#include <algorithm>

namespace {

bool IsWholeNumber(QStringView text) {
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        text = text.mid(1);
    // An empty text or a lone sign is no number.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

SpinEdit::SpinEdit(int minimum, int maximum, int step, int start, QWidget* parent)
    : QSpinBox(parent) {
    // The range goes first, since setValue clamps to the range in force.
    setRange(minimum, maximum);
    setSingleStep(step);
    setValue(start);
}

void SpinEdit::SetStepOnly() {
    stepOnly_ = true;
}

void SpinEdit::stepBy(int steps) {
    // Steps of 10, 0 and -10 become 1, 0 and -1.
    if (stepOnly_)
        steps = (steps > 0) - (steps < 0);
    QSpinBox::stepBy(steps);
}

QValidator::State SpinEdit::validate(QString& text, int& /*position*/) const {
    const QString decimalPoint = locale().decimalPoint();
    for (QChar c : text) {
        const bool typable =
            (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || decimalPoint.contains(c);
        if (!typable)
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

int SpinEdit::valueFromText(const QString& text) const {
    if (!IsWholeNumber(text))
        return minimum();
    bool inRange = false;
    const qlonglong number = text.toLongLong(&inRange);
    // Too many digits for a qlonglong: the sign alone picks the bound.
    if (!inRange)
        return text.startsWith(u'-') ? minimum() : maximum();
    // With a range of 0 to 100, "250" gives 100.
    return static_cast<int>(std::clamp<qlonglong>(number, minimum(), maximum()));
}
