/*
 * Checks that game text, one Windows-1252 byte per character, converts to QString and back without
 * loss.
 */
#include "gui/widgets/game_text.h"

#include <QTest>

class GameTextTest : public QObject {
    Q_OBJECT

private slots:
    void everyByteRoundTrips() {
        std::string all;
        for (int byte = 1; byte < 256; ++byte)
            all += static_cast<char>(byte);
        QCOMPARE(ToGameText(FromGameText(all)), all);
    }

    void highRangeShowsItsCharacters() {
        QCOMPARE(FromGameText("\x80 caf\xE9 \x99"), QString::fromUtf8("€ café ™"));
        QCOMPARE(ToGameText(QString::fromUtf8("€ café ™")), std::string("\x80 caf\xE9 \x99"));
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks() {
        // U+1F600 takes two UTF-16 units in a QString but must still give one question mark, not
        // two.
        QCOMPARE(ToGameText(QString::fromUtf8("a\u0416b\U0001F600c")), std::string("a?b?c"));
    }
};

QTEST_GUILESS_MAIN(GameTextTest)
#include "game_text_test.moc"
