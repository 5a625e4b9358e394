/*
 * Converts text between Windows-1252 bytes and UTF-16. Reading maps each byte to one QChar;
 * writing sends each unit through ByteOf, which searches a table made with the same decoder, so
 * both directions agree.
 */
#include "gui/widgets/game_text.h"

#include "core/base/windows1252.h"

#include <array>

namespace {

constexpr char Unrepresentable = '?';

// The byte of each character of Windows-1252 0x80..0x9F, by its code point.
struct HighRangeEntry {
    char16_t character;
    char byte;
};

std::array<HighRangeEntry, 32> HighRange() {
    std::array<HighRangeEntry, 32> entries;
    for (int byte = 0x80; byte <= 0x9F; ++byte)
        entries[byte - 0x80] = {Windows1252ToUtf16(static_cast<unsigned char>(byte)),
                                static_cast<char>(byte)};
    return entries;
}

// Outside 0x80..0x9F the byte equals the code point: U+00E9 gives 0xE9. The rest is searched for:
// the euro sign, U+20AC, gives 0x80.
char ByteOf(char16_t character) {
    // Built on the first call and kept for later ones.
    static const std::array<HighRangeEntry, 32> highRange = HighRange();
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (const HighRangeEntry& entry : highRange)
        if (entry.character == character)
            return entry.byte;
    return Unrepresentable;
}

} // namespace

QString FromGameText(std::string_view text) {
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    for (size_t i = 0; i < text.size(); ++i)
        result[static_cast<qsizetype>(i)] =
            QChar(Windows1252ToUtf16(static_cast<unsigned char>(text[i])));
    return result;
}

std::string ToGameText(const QString& text) {
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A character beyond U+FFFF takes two units but becomes one "?", not two. A lone surrogate
        // falls through to ByteOf and gives "?" as well.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            result += Unrepresentable;
            ++i;
            continue;
        }
        result += ByteOf(unit);
    }
    return result;
}
