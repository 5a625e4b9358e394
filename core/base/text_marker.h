#pragma once

#include <string>
#include <string_view>

// A marker that many texts are searched for. The search tests sixteen places at a time for two
// of the marker's bytes, its first and last that are not spaces (spaces are everywhere in game
// text), and compares the whole marker only where both are found; it finds the first
// occurrence, as std::string_view::find does. A text with fewer than sixteen places, such as a
// record's field, is tested in one block for the first such byte and the one after it.
class TextMarker {
public:
    explicit TextMarker(std::string_view marker);

    // The position of the marker's first occurrence in the text, or npos.
    size_t FindIn(std::string_view text) const;
    bool IsIn(std::string_view text) const { return FindIn(text) != std::string_view::npos; }
    size_t size() const { return marker_.size(); }

private:
    std::string marker_;
    size_t firstTested_ = 0;
    size_t lastTested_ = 0;
    size_t nextTested_ = 0; // the byte after the first tested one, or that one when it is the last
};
