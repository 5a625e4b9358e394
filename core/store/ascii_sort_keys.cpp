#include "core/store/ascii_sort_keys.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <unicode/uset.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint8_t LevelSeparator = 0x01;

// The primary weight bytes of the ASCII text's whole sort key: the bytes before the first
// level separator.
std::vector<uint8_t> PrimaryWeights(const UCollator* collator, std::string_view text) {
    UCharIterator characters;
    uiter_setUTF8(&characters, text.data(), static_cast<int32_t>(text.size()));
    uint32_t state[2] = {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    // Room for three bytes a character on each of the two levels, so that the key is whole.
    std::vector<uint8_t> key(6 * text.size() + 16);
    const int32_t length = ucol_nextSortKeyPart(collator, &characters, state, key.data(),
                                                static_cast<int32_t>(key.size()), &status);
    if (U_FAILURE(status) || length <= 0 || length == static_cast<int32_t>(key.size()))
        return {};
    std::vector<uint8_t> primary;
    for (int32_t i = 0; i < length && key[i] != LevelSeparator; ++i)
        primary.push_back(key[i]);
    return primary;
}

// Whether the locale's tailoring changes anything for an ASCII character: a tailored ASCII
// character, or a contraction or context that holds one.
bool TailorsAscii(const UCollator* collator) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<USet, decltype(&uset_close)> tailored(
        ucol_getTailoredSet(collator, &status), uset_close);
    if (U_FAILURE(status))
        return true;
    const int32_t items = uset_getItemCount(tailored.get());
    for (int32_t item = 0; item < items; ++item) {
        UChar32 first = 0, last = 0;
        UChar text[64];
        const int32_t length = uset_getItem(tailored.get(), item, &first, &last, text, 64, &status);
        if (U_FAILURE(status))
            return true;
        if (length == 0 && first < 0x80)
            return true;
        for (int32_t i = 0; i < length; ++i)
            if (text[i] < 0x80)
                return true;
    }
    return false;
}

// Settings under which a character's weights depend on its neighbours.
bool WeighsAsciiInContext(const UCollator* collator) {
    UErrorCode status = U_ZERO_ERROR;
    return ucol_getAttribute(collator, UCOL_NUMERIC_COLLATION, &status) != UCOL_OFF ||
           U_FAILURE(status);
}

// Text in which every two of the characters follow each other somewhere (a de Bruijn
// sequence of order 2): for each character, itself, then it before each later one.
std::string EveryPairOf(const std::string& characters) {
    std::string text;
    for (size_t i = 0; i < characters.size(); ++i) {
        text += characters[i];
        for (size_t j = i + 1; j < characters.size(); ++j)
            (text += characters[i]) += characters[j];
    }
    if (!characters.empty())
        text += characters[0];
    return text;
}

} // namespace

AsciiSortKeys::AsciiSortKeys(const UCollator* collator) {
    if (TailorsAscii(collator) || WeighsAsciiInContext(collator))
        return;
    for (int c = 0; c < 128; ++c) {
        const std::string single(1, static_cast<char>(c));
        const std::vector<uint8_t> primary = PrimaryWeights(collator, single);
        // A compressible weight leaves its lead byte out after a character that shares it, so
        // a character written twice shows whether its weights simply follow each other.
        std::vector<uint8_t> twice = primary;
        twice.insert(twice.end(), primary.begin(), primary.end());
        if (primary.size() > 3 || PrimaryWeights(collator, single + single) != twice)
            continue;
        Weight& weight = weights_[static_cast<size_t>(c)];
        weight.known = true;
        weight.length = static_cast<uint8_t>(primary.size());
        std::copy(primary.begin(), primary.end(), weight.bytes);
    }
    // No two neighbours may weigh other than their weights one after the other; this also
    // rules out contractions of two ASCII characters, which no tailoring has to add.
    std::string known;
    for (int c = 0; c < 128; ++c)
        if (weights_[static_cast<size_t>(c)].known)
            known += static_cast<char>(c);
    const std::string pairs = EveryPairOf(known);
    std::vector<uint8_t> expected;
    for (const char c : pairs) {
        const Weight& weight = weights_[static_cast<unsigned char>(c)];
        expected.insert(expected.end(), weight.bytes, weight.bytes + weight.length);
    }
    if (PrimaryWeights(collator, pairs) != expected)
        weights_ = {};
    allAsciiKnown_ = std::all_of(weights_.begin(), weights_.begin() + 128,
                                 [](const Weight& weight) { return weight.known; });
}

std::optional<int> AsciiSortKeys::Prefix(std::string_view text, uint8_t* prefix, int capacity,
                                         size_t* textRead) const {
    if (capacity <= 0)
        return std::nullopt;
    int written = 0;
    size_t next = 0;
    while (written < capacity) {
        // A text that ends before its weights fill the prefix has the levels after the
        // primary one in it: the collator writes those.
        if (next == text.size())
            return std::nullopt;
        const Weight& weight = weights_[static_cast<unsigned char>(text[next++])];
        if (!weight.known)
            return std::nullopt;
        // All three bytes where they fit: those past the weight's length are written over next.
        if (written + 3 <= capacity) {
            std::memcpy(prefix + written, weight.bytes, 3);
            written += weight.length;
        } else {
            for (int i = 0; i < weight.length && written < capacity; ++i)
                prefix[written++] = weight.bytes[i];
        }
    }
    // The last character read may begin a contraction with a character that is not ASCII
    // ("l" and a middle dot): the next one must be plain as well.
    if (next == text.size() || static_cast<unsigned char>(text[next]) >= 0x80)
        return std::nullopt;
    if (textRead)
        *textRead = next + 1;
    return capacity;
}

std::optional<int> AsciiSortKeys::ComparePrimary(std::string_view a, std::string_view b) const {
    const auto weightOf = [&](char c) -> const Weight& {
        return weights_[static_cast<unsigned char>(c)];
    };
    // Equal bytes weigh the same: the weights are compared from the first byte that differs,
    // found eight bytes at a time where every ASCII character is known.
    const size_t common = std::min(a.size(), b.size());
    size_t start = 0;
    if (allAsciiKnown_) {
        constexpr uint64_t HighBits = 0x8080808080808080u;
        for (; start + 8 <= common; start += 8) {
            uint64_t wordA, wordB;
            std::memcpy(&wordA, a.data() + start, 8);
            std::memcpy(&wordB, b.data() + start, 8);
            if (wordA != wordB || (wordA & HighBits))
                break;
        }
    }
    for (; start < common && a[start] == b[start]; ++start)
        if (!weightOf(a[start]).known)
            return std::nullopt;

    constexpr int End = -1, Unknown = -2;
    struct Weights {
        std::string_view text;
        size_t next;
        const uint8_t* bytes = nullptr;
        int left = 0;
    };
    const auto nextByte = [&](Weights& weights) {
        while (weights.left == 0) {
            if (weights.next == weights.text.size())
                return End;
            const Weight& weight = weightOf(weights.text[weights.next++]);
            if (!weight.known)
                return Unknown;
            weights.bytes = weight.bytes;
            weights.left = weight.length;
        }
        --weights.left;
        return static_cast<int>(*weights.bytes++);
    };
    // As in Prefix, the last character read may begin a contraction with one that is not ASCII.
    const auto plainAfter = [](const Weights& weights) {
        return weights.next == weights.text.size() ||
               static_cast<unsigned char>(weights.text[weights.next]) < 0x80;
    };
    Weights weightsA{a, start}, weightsB{b, start};
    for (;;) {
        const int byteA = nextByte(weightsA), byteB = nextByte(weightsB);
        if (byteA == Unknown || byteB == Unknown || (byteA == End && byteB == End))
            return std::nullopt;
        if (byteA == byteB)
            continue;
        if (!plainAfter(weightsA) || !plainAfter(weightsB))
            return std::nullopt;
        // A text whose primary weights end first sorts first: the level separator that follows
        // them is below every weight byte.
        return byteA < byteB ? -1 : 1;
    }
}
