#include "core/store/collation.h"

#include "core/base/orv_error.h"
#include "core/base/windows1252.h"
#include "core/store/ascii_sort_keys.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Eight bytes at a time: this runs before every comparison that the sort keys leave tied.
bool IsAscii(std::string_view text) {
    constexpr uint64_t HighBits = 0x8080808080808080u;
    const char* bytes = text.data();
    size_t left = text.size();
    for (; left >= 8; bytes += 8, left -= 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        if (word & HighBits)
            return false;
    }
    for (; left > 0; ++bytes, --left)
        if (static_cast<unsigned char>(*bytes) >= 0x80)
            return false;
    return true;
}

void ToUtf16(std::string_view text, std::vector<UChar>& out) {
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = Windows1252ToUtf16(static_cast<unsigned char>(text[i]));
}

// The characters of a Windows-1252 text for the collator, one UTF-16 unit per byte, noting how
// far the collator looked: `read` ends up as the number of leading bytes whatever it computed
// depends on, and text.size() + 1 once it has learnt where the text ends.
struct Windows1252Iterator {
    explicit Windows1252Iterator(std::string_view text) : text(text) {
        iterator.context = this;
        iterator.length = iterator.limit = static_cast<int32_t>(text.size());
        iterator.getIndex = GetIndex;
        iterator.move = Move;
        iterator.hasNext = HasNext;
        iterator.hasPrevious = HasPrevious;
        iterator.current = Current;
        iterator.next = Next;
        iterator.previous = Previous;
        iterator.getState = GetState;
        iterator.setState = SetState;
    }

    UCharIterator iterator{};
    std::string_view text;
    size_t read = 0;

private:
    static Windows1252Iterator& Of(UCharIterator* iterator) {
        return *static_cast<Windows1252Iterator*>(const_cast<void*>(iterator->context));
    }
    // The collator has seen the character at `index`, or that there is none.
    void Saw(int32_t index) { read = std::max(read, static_cast<size_t>(index) + 1); }
    UChar32 CharacterAt(int32_t index) {
        Saw(index);
        return index < iterator.limit ? Windows1252ToUtf16(static_cast<unsigned char>(
                                            text[static_cast<size_t>(index)]))
                                      : U_SENTINEL;
    }

    static int32_t GetIndex(UCharIterator* iterator, UCharIteratorOrigin origin) {
        switch (origin) {
        case UITER_START:
        case UITER_ZERO:
            return 0;
        case UITER_CURRENT:
            return iterator->index;
        default: // the limit or the length
            Of(iterator).Saw(iterator->limit);
            return iterator->limit;
        }
    }
    static int32_t Move(UCharIterator* iterator, int32_t delta, UCharIteratorOrigin origin) {
        int32_t base = 0;
        if (origin == UITER_CURRENT) {
            base = iterator->index;
        } else if (origin == UITER_LIMIT || origin == UITER_LENGTH) {
            base = iterator->limit;
            Of(iterator).Saw(base);
        }
        const int64_t target = static_cast<int64_t>(base) + delta;
        iterator->index = static_cast<int32_t>(std::clamp<int64_t>(target, 0, iterator->limit));
        // Whether the move reached its target tells whether the text goes on that far.
        if (target > 0)
            Of(iterator).Saw(iterator->index);
        return iterator->index;
    }
    static UBool HasNext(UCharIterator* iterator) {
        Of(iterator).Saw(iterator->index);
        return iterator->index < iterator->limit;
    }
    static UBool HasPrevious(UCharIterator* iterator) { return iterator->index > 0; }
    static UChar32 Current(UCharIterator* iterator) {
        return Of(iterator).CharacterAt(iterator->index);
    }
    static UChar32 Next(UCharIterator* iterator) {
        const UChar32 character = Of(iterator).CharacterAt(iterator->index);
        if (character != U_SENTINEL)
            ++iterator->index;
        return character;
    }
    static UChar32 Previous(UCharIterator* iterator) {
        if (iterator->index == 0)
            return U_SENTINEL;
        return Of(iterator).CharacterAt(--iterator->index);
    }
    static uint32_t GetState(const UCharIterator* iterator) {
        return static_cast<uint32_t>(iterator->index);
    }
    static void SetState(UCharIterator* iterator, uint32_t state, UErrorCode* status) {
        if (U_FAILURE(*status))
            return;
        if (state > static_cast<uint32_t>(iterator->limit)) {
            *status = U_INDEX_OUTOFBOUNDS_ERROR;
            return;
        }
        iterator->index = static_cast<int32_t>(state);
        Of(iterator).Saw(iterator->index);
    }
};

// The user's locale for collation. The C and POSIX locales give ICU's "en_US_POSIX", whose
// collation orders by code point and so tells letter case apart at every strength; they get
// the language-neutral root collation instead.
std::string UserCollationLocale() {
    const std::string locale = uloc_getDefault();
    return locale == "en_US_POSIX" ? "" : locale;
}

} // namespace

struct Collation::Collator {
    UCollator* icu = nullptr;
    std::unique_ptr<const AsciiSortKeys> asciiKeys; // the collator's own prefixes, sooner
    ~Collator() { ucol_close(icu); }
};

Collation::Collation(const std::string& locale) : collator_(std::make_unique<Collator>()) {
    UErrorCode status = U_ZERO_ERROR;
    collator_->icu =
        ucol_open(locale.empty() ? UserCollationLocale().c_str() : locale.c_str(), &status);
    if (U_FAILURE(status))
        throw OrvError(std::string("Cannot open the collation: ") + u_errorName(status));
    ucol_setStrength(collator_->icu, UCOL_SECONDARY);
    collator_->asciiKeys = std::make_unique<const AsciiSortKeys>(collator_->icu);
}

Collation::~Collation() = default;

int Collation::CompareIgnoringCase(std::string_view a, std::string_view b) const {
    if (const std::optional<int> order = collator_->asciiKeys->ComparePrimary(a, b))
        return *order;
    if (IsAscii(a) && IsAscii(b)) {
        UErrorCode status = U_ZERO_ERROR;
        return ucol_strcollUTF8(collator_->icu, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                static_cast<int32_t>(b.size()), &status);
    }
    thread_local std::vector<UChar> wideA, wideB;
    ToUtf16(a, wideA);
    ToUtf16(b, wideB);
    return ucol_strcoll(collator_->icu, wideA.data(), static_cast<int32_t>(wideA.size()),
                        wideB.data(), static_cast<int32_t>(wideB.size()));
}

int Collation::SortKeyPrefix(std::string_view text, uint8_t* prefix, int capacity,
                             size_t* textRead) const {
    if (const std::optional<int> length =
            collator_->asciiKeys->Prefix(text, prefix, capacity, textRead))
        return *length;
    Windows1252Iterator characters(text);
    uint32_t state[2] = {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucol_nextSortKeyPart(collator_->icu, &characters.iterator, state, prefix,
                                                capacity, &status);
    if (textRead)
        *textRead = characters.read;
    return U_SUCCESS(status) ? length : -1;
}
