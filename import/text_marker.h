#pragma once

#include <algorithm>
#include <functional>
#include <string_view>

// A marker that many lines are searched for. The search skips ahead by up to the marker's length
// instead of stopping at every occurrence of its first character, and finds the first
// occurrence, as std::string_view::find does.
class TextMarker {
public:
    explicit TextMarker(std::string_view marker)
        : marker_(marker), searcher_(marker_.begin(), marker_.end()) {}

    // The position of the marker's first occurrence in the text, or npos.
    size_t FindIn(std::string_view text) const {
        const auto found = std::search(text.begin(), text.end(), searcher_);
        return found == text.end() ? std::string_view::npos
                                   : static_cast<size_t>(found - text.begin());
    }
    bool IsIn(std::string_view text) const { return FindIn(text) != std::string_view::npos; }
    size_t size() const { return marker_.size(); }

private:
    std::string_view marker_;
    std::boyer_moore_horspool_searcher<std::string_view::const_iterator> searcher_;
};
