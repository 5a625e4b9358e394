#pragma once

#include <cstddef>
#include <string_view>

// Asks the processor to fetch the text's bytes into its caches, so that a pass over many texts
// finds the next ones there. Only a hint: nothing is read, and without the compiler's prefetch
// builtin it does nothing.
inline void PrefetchText(std::string_view text) {
#if defined(__GNUC__)
    constexpr size_t CacheLine = 64;
    if (text.empty())
        return;
    for (size_t at = 0; at < text.size(); at += CacheLine)
        __builtin_prefetch(text.data() + at);
    __builtin_prefetch(text.data() + text.size() - 1);
#else
    static_cast<void>(text);
#endif
}
