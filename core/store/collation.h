#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The order of the item list: the user's locale collation with letter case ignored, made
// total. Lines the collator finds equal are ordered by their bytes after lower-casing A to Z,
// so only lines that are equal after that lower-casing compare equal.
class Collation {
public:
    // An empty locale name means the user's locale.
    explicit Collation(const std::string& locale = {});
    ~Collation();
    Collation(const Collation&) = delete;
    Collation& operator=(const Collation&) = delete;

    // Negative, zero or positive, as a is before, equal to or after b.
    int Compare(std::string_view a, std::string_view b) const;
    // Compare(a, b) == 0, sooner: the collator is asked only about texts equal after
    // lower-casing A to Z.
    bool Equal(std::string_view a, std::string_view b) const;

    // The first bytes of the collator's sort key of the text, at most `capacity` of them; fewer
    // means the whole key, and -1 that there is none. Comparing two prefixes with
    // SortKeyPrefixOrder agrees with Compare. When `textRead` is given it receives how many of
    // the text's first bytes the prefix depends on: every text that begins with those bytes has
    // the same prefix. It is text.size() + 1 when the prefix depends on where the text ends.
    int SortKeyPrefix(std::string_view text, uint8_t* prefix, int capacity,
                      size_t* textRead = nullptr) const;

private:
    // The platform's collator with letter case ignored (ICU, or on Windows the system's).
    int CompareIgnoringCase(std::string_view a, std::string_view b) const;

    struct Collator;
    std::unique_ptr<Collator> collator_;
};

// Compares two prefixes from SortKeyPrefix taken with the same capacity: negative or positive
// where they decide the order, zero where only Compare of the whole texts can.
int SortKeyPrefixOrder(const uint8_t* a, int lengthA, const uint8_t* b, int lengthB);
