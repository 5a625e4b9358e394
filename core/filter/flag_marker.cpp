#include "core/filter/flag_marker.h"

#include <cstring>

namespace {

bool IsRareInGameText(char c) {
    const bool common = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == ' ' || c == '-';
    return !common;
}

} // namespace

FlagMarker::FlagMarker(std::string_view flag)
    : flag_(flag), marker_(flag), rareAt_(std::string::npos) {
    for (size_t i = 0; i < flag_.size() && rareAt_ == std::string::npos; ++i)
        if (IsRareInGameText(flag_[i]))
            rareAt_ = i;
}

bool FlagMarker::IsIn(std::string_view text) const {
    if (rareAt_ == std::string::npos)
        return marker_.IsIn(text);
    if (text.size() < flag_.size())
        return false;
    // Where the rare byte of a flag that starts in the text lies: from its own place to its
    // place in a flag that ends with the text.
    const char* from = text.data() + rareAt_;
    const char* const last = text.data() + (text.size() - flag_.size()) + rareAt_;
    while (from <= last) {
        const auto* const rare = static_cast<const char*>(
            std::memchr(from, flag_[rareAt_], static_cast<size_t>(last - from) + 1));
        if (rare == nullptr)
            return false;
        if (std::memcmp(rare - rareAt_, flag_.data(), flag_.size()) == 0)
            return true;
        from = rare + 1;
    }
    return false;
}
