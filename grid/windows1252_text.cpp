/*
 * Converts text one byte to one UTF-16 unit and back, with the reverse table derived from the
 * forward mapping so the two directions agree.
 */
#include "grid/windows1252_text.h"

#include "store/collation.h"

#include <QHash>

namespace {

const QHash<char16_t, char>& BytesOfHighCharacters() {
    // Built once, on the first non-ASCII character converted, then shared by later calls.
    static const QHash<char16_t, char> bytes = [] {
        QHash<char16_t, char> table;
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            table.insert(Windows1252ToUtf16(static_cast<unsigned char>(byte)),
                         static_cast<char>(byte));
        return table;
    }();
    return bytes;
}

} // namespace

QString FromWindows1252(std::string_view bytes) {
    // Left uninitialized because the loop writes each unit.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = QChar(Windows1252ToUtf16(static_cast<unsigned char>(bytes[i])));
    return text;
}

std::string ToWindows1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80)
            bytes += static_cast<char>(unit);
        else
            bytes += BytesOfHighCharacters().value(unit, '?');
    }
    return bytes;
}
