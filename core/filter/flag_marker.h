#pragma once

#include "core/base/text_marker.h"

#include <string>
#include <string_view>

// A property flag that whole records are searched for. A flag that holds a byte rare in game
// text (any but a letter, a digit, a space or "-", such as the "~" of "anti-~" or the "_" of
// "not_in_game") is found by looking for that byte first, which the C library does many bytes
// at a time; any other flag is found as a TextMarker finds it.
class FlagMarker {
public:
    explicit FlagMarker(std::string_view flag);

    // Whether the text holds the flag; an empty flag is in every text.
    bool IsIn(std::string_view text) const;
    size_t size() const { return flag_.size(); }

private:
    std::string flag_;
    TextMarker marker_;
    size_t rareAt_; // the place in the flag of its first rare byte; npos for none
};
