#include "core/filter/flag_marker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FlagCase {
    const char* flag;
    const char* text;
    bool found;
};

// Flags with a rare byte at their start, inside and at their end, and flags without one.
TEST(FlagMarker, FindsTheFlagAnywhereInTheText) {
    const FlagCase cases[] = {
        {"anti-~", "anti-~", true},
        {"anti-~", "glow anti-~ hum", true},
        {"anti-~", "glow hum anti-~", true},
        {"anti-~", "nti-~ anti-", false},
        {"anti-~", "~anti~ anti-x~", false},
        {"anti-~", "anti-~~", true},
        {"anti-~", "anti-", false},
        {"anti-~", "", false},
        {"not_in_game", "not_in not_in_gam not_in_game", true},
        {"not_in_game", "not_in_gam_ not_in game", false},
        {"_x", "_y _x", true},
        {"_x", "__x", true},
        {"x_", "x x_", true},
        {"x_", "_x_", true},
        {"magic", "magical", true},
        {"magic", "nomagi", false},
        {"anti-good", "anti-goo anti-good", true},
        {"", "any", true},
        {"", "", true},
    };
    for (const FlagCase& c : cases)
        EXPECT_EQ(FlagMarker(c.flag).IsIn(c.text), c.found) << c.flag << " in '" << c.text << "'";
}

// The rare byte of an occurrence cut off by the text's end lies past the place searched.
TEST(FlagMarker, LooksNoFurtherThanTheText) {
    const std::string record = "glow anti-~ hum";
    const std::string_view head(record.data(), record.find('~'));
    EXPECT_FALSE(FlagMarker("anti-~").IsIn(head));
    EXPECT_TRUE(FlagMarker("anti-~").IsIn(std::string_view(record.data(), head.size() + 1)));
}

} // namespace
