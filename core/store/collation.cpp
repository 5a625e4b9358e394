#include "core/store/collation.h"

#include "core/base/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

int CompareLowerCaseBytes(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    // Equal bytes are equal lower-cased: those are passed over eight at a time.
    size_t i = 0;
    for (; i + 8 <= common; i += 8) {
        uint64_t wordA, wordB;
        std::memcpy(&wordA, a.data() + i, 8);
        std::memcpy(&wordB, b.data() + i, 8);
        if (wordA != wordB)
            break;
    }
    for (; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(LowerCaseAZ(a[i]));
        const auto cb = static_cast<unsigned char>(LowerCaseAZ(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int Collation::Compare(std::string_view a, std::string_view b) const {
    const int result = CompareIgnoringCase(a, b);
    return result != 0 ? result : CompareLowerCaseBytes(a, b);
}

bool Collation::Equal(std::string_view a, std::string_view b) const {
    return CompareLowerCaseBytes(a, b) == 0 && CompareIgnoringCase(a, b) == 0;
}

int SortKeyPrefixOrder(const uint8_t* a, int lengthA, const uint8_t* b, int lengthB) {
    if (lengthA < 0 || lengthB < 0)
        return 0;
    const int result = std::memcmp(a, b, static_cast<size_t>(std::min(lengthA, lengthB)));
    if (result != 0)
        return result;
    // The shorter one is a whole key and a proper prefix of the other, so it sorts first.
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}
