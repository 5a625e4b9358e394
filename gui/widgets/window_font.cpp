#include "gui/widgets/window_font.h"

#include <QStringList>

namespace {

const QString WindowFontFamily = QStringLiteral("MS Sans Serif");

void RegisterStandIns() {
    static const bool registered = [] {
        QFont::insertSubstitutions(WindowFontFamily,
                                   QStringList{"Microsoft Sans Serif", "Arial", "Liberation Sans",
                                               "DejaVu Sans Condensed", "Helvetica"});
        return true;
    }();
    (void)registered;
}

} // namespace

QFont WindowFont() {
    RegisterStandIns();
    QFont font(WindowFontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}
