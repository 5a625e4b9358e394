#include "gui/widgets/window_font.h"

#include <QGuiApplication>
#include <QStringList>

#ifdef _WIN32

// Windows has a face of its own for its windows, the one its dialogs show; Qt takes it as the
// application's font.
QFont WindowFont() {
    QFont font = QGuiApplication::font();
    font.setPixelSize(11);
    return font;
}

#else

namespace {

const QString WindowFontFamily = QStringLiteral("MS Sans Serif");

void RegisterStandIns() {
    static const bool registered = [] {
        // Liberation Sans first: the set-up script installs it, so the captions have the same
        // room on every machine, whatever other faces it has.
        QFont::insertSubstitutions(WindowFontFamily,
                                   QStringList{"Liberation Sans", "Microsoft Sans Serif", "Arial",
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

#endif
