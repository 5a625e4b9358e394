#pragma once

#include <string_view>

// The line without its prompt prefix: up to and including the first ">" of a line that begins
// with "<".
inline std::string_view WithoutPrompt(std::string_view line) {
    if (!line.empty() && line.front() == '<') {
        const size_t close = line.find('>');
        if (close != std::string_view::npos)
            line.remove_prefix(close + 1);
    }
    return line;
}
