#include "core/base/windows1252.h"

#include <gtest/gtest.h>

namespace {

// What is printed in UTF-8 reads back as the bytes it came from, the five bytes Windows-1252
// leaves unassigned included.
TEST(Windows1252, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

TEST(Windows1252, Utf8TakesEachCharactersByteOrAQuestionMark) {
    EXPECT_EQ(Utf8ToWindows1252("caf\xC3\xA9 \xE2\x82\xAC \xE2\x84\xA2"), "caf\xE9 \x80 \x99");
    // Cyrillic Zhe, U+0080 (0x80 is the euro sign) and an emoji have no byte of their own.
    EXPECT_EQ(Utf8ToWindows1252("a\xD0\x96"
                                "b\xC2\x80"
                                "c\xF0\x9F\x98\x80"),
              "a?b?c?");
    EXPECT_EQ(Utf8ToWindows1252(""), "");
}

TEST(Windows1252, TextThatIsNoUtf8GivesNothing) {
    for (const char* text : {
             "caf\xE9",              // a Windows-1252 byte
             "\xA9",                 // a stray continuation byte
             "\xC3",                 // a sequence cut short
             "\xE2\x82",             // the same, longer
             "\xE2\x28\xA1",         // a lead byte followed by no continuation
             "\xC0\xAF",             // an overlong "/"
             "\xE0\x80\xAF",         // the same in three bytes
             "\xED\xA0\x80",         // a surrogate
             "\xF4\x90\x80\x80",     // past U+10FFFF
             "\xF8\x88\x80\x80\x80", // a five-byte form
         })
        EXPECT_EQ(Utf8ToWindows1252(text), std::nullopt) << text;
}

} // namespace
