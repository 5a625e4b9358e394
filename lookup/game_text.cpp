/*
 * Translates between the game's single-byte text and QString one character at a time, with
 * Windows1252ToUtf16 as the only mapping for both directions.
 */
#include "lookup/game_text.h"

#include "store/collation.h"

#include <QHash>

QString FromGameText(std::string_view text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text)
        result.append(QChar(Windows1252ToUtf16(static_cast<unsigned char>(c))));
    return result;
}

std::string ToGameText(const QString& text) {
    // Inverted from the decoder once, on the first call, so both directions agree.
    static const QHash<char16_t, char> bytes = [] {
        QHash<char16_t, char> table;
        for (int byte = 0; byte < 256; ++byte)
            table.insert(Windows1252ToUtf16(static_cast<unsigned char>(byte)),
                         static_cast<char>(byte));
        return table;
    }();
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text)
        result += bytes.value(c.unicode(), '?');
    return result;
}
