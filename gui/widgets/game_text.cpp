/*
 * Converts between Windows-1252 bytes and UTF-16 one character at a time.
 */
#include "gui/widgets/game_text.h"

#include "core/base/windows1252.h"

QString FromGameText(std::string_view text) {
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    // The unsigned char cast keeps bytes from 0x80 up from turning negative where char is signed.
    for (size_t i = 0; i < text.size(); ++i)
        result[static_cast<qsizetype>(i)] =
            QChar(Windows1252ToUtf16(static_cast<unsigned char>(text[i])));
    return result;
}

std::string ToGameText(const QString& text) {
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text[i].unicode();
        // A surrogate pair is one character, so an emoji becomes one "?", not two.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        result += Windows1252ByteOf(character);
    }
    return result;
}
