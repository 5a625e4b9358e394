#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

struct UCollator;

// The collator's sort key prefixes for text that begins with plain ASCII, byte for byte as the
// collator writes them, from a table of each ASCII character's primary weight bytes that is
// taken from the collator itself. A prefix that fills up within the primary weights is the
// weights of its characters one after the other, as long as no ASCII character joins another
// in a contraction, none is tailored and none has a compressible weight; the table is used
// only where the collator shows all three, and a character it cannot vouch for sends the text
// back to the collator.
class AsciiSortKeys {
public:
    explicit AsciiSortKeys(const UCollator* collator);

    // The prefix as ucol_nextSortKeyPart writes it, with Collation::SortKeyPrefix's `textRead`,
    // when the text's first characters give it; nothing when only the collator can tell.
    std::optional<int> Prefix(std::string_view text, uint8_t* prefix, int capacity,
                              size_t* textRead) const;

    // Negative or positive, as the collator orders the two texts, where the primary weights of
    // their plain-ASCII beginnings differ; nothing where only the collator can tell.
    std::optional<int> ComparePrimary(std::string_view a, std::string_view b) const;

private:
    struct Weight {
        bool known = false; // false: the collator's own work is needed for this character
        uint8_t length = 0; // 0 for a character the primary level ignores
        uint8_t bytes[3] = {};
    };

    std::array<Weight, 256> weights_{}; // every byte, so that one look tells a plain character
    bool allAsciiKnown_ = false;
};
