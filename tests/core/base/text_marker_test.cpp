#include "core/base/text_marker.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The marker is searched for many places at a time: at every length and offset, with near
// misses that share its first and last byte, it must find what std::string_view::find finds.
TEST(TextMarker, FindsWhatFindFinds) {
    std::mt19937 random(11);
    for (const std::string marker :
         {" wear location: ", "ab", "a", "aXa", "pecial properties: ", "  ", " x "}) {
        const TextMarker search(marker);
        const std::string alphabet = marker + marker.front() + marker.back() + "xy  ";
        for (int round = 0; round < 3000; ++round) {
            std::string text(random() % 70, 'x');
            for (char& c : text)
                c = alphabet[random() % alphabet.size()];
            if (round % 3 == 0 && text.size() >= marker.size())
                text.replace(random() % (text.size() - marker.size() + 1), marker.size(), marker);
            ASSERT_EQ(search.FindIn(text), std::string_view(text).find(marker))
                << "marker '" << marker << "' in '" << text << "'";
        }
    }
}

} // namespace
