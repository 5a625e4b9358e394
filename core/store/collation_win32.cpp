#include "core/store/collation.h"

#include "core/base/orv_error.h"
#include "core/base/windows1252.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <windows.h>

namespace {

// Case ignored, accents not; punctuation and spaces weigh as symbols before digits and
// letters (the string sort), as in the ICU collation, rather than being passed over.
constexpr DWORD SortFlags = LCMAP_SORTKEY | LINGUISTIC_IGNORECASE | SORT_STRINGSORT;

std::wstring WindowsLocaleName(const std::string& locale) {
    std::wstring name(locale.begin(), locale.end());
    std::replace(name.begin(), name.end(), L'_', L'-');
    return name;
}

void ToUtf16(std::string_view text, std::wstring& out) {
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<wchar_t>(Windows1252ToUtf16(static_cast<unsigned char>(text[i])));
}

// The whole sort key of a Windows-1252 text, without its closing zero byte; comparing two
// keys with memcmp, a key that is a prefix of the other first, orders their texts.
const std::vector<uint8_t>& SortKey(const wchar_t* locale, std::string_view text,
                                    std::vector<uint8_t>& key) {
    thread_local std::wstring wide;
    ToUtf16(text, wide);
    const int length = static_cast<int>(wide.size());
    const int size =
        LCMapStringEx(locale, SortFlags, wide.data(), length, nullptr, 0, nullptr, nullptr, 0);
    key.resize(static_cast<size_t>(std::max(size, 1)));
    LCMapStringEx(locale, SortFlags, wide.data(), length, reinterpret_cast<wchar_t*>(key.data()),
                  static_cast<int>(key.size()), nullptr, nullptr, 0);
    key.pop_back();
    return key;
}

} // namespace

struct Collation::Collator {
    std::wstring locale; // empty for the user's locale
    const wchar_t* Locale() const {
        return locale.empty() ? LOCALE_NAME_USER_DEFAULT : locale.c_str();
    }
};

Collation::Collation(const std::string& locale) : collator_(std::make_unique<Collator>()) {
    collator_->locale = WindowsLocaleName(locale);
    if (!locale.empty() && !IsValidLocaleName(collator_->locale.c_str()))
        throw OrvError("Cannot open the collation: the system has no locale " + locale);
}

Collation::~Collation() = default;

// Through the sort keys, so that it agrees with SortKeyPrefix by construction.
int Collation::CompareIgnoringCase(std::string_view a, std::string_view b) const {
    thread_local std::vector<uint8_t> keyA, keyB;
    SortKey(collator_->Locale(), a, keyA);
    SortKey(collator_->Locale(), b, keyB);
    const int result = std::memcmp(keyA.data(), keyB.data(), std::min(keyA.size(), keyB.size()));
    if (result != 0)
        return result;
    return keyA.size() == keyB.size() ? 0 : (keyA.size() < keyB.size() ? -1 : 1);
}

// The system makes the key of the whole text, so the prefix depends on all of it.
int Collation::SortKeyPrefix(std::string_view text, uint8_t* prefix, int capacity,
                             size_t* textRead) const {
    thread_local std::vector<uint8_t> key;
    SortKey(collator_->Locale(), text, key);
    if (textRead)
        *textRead = text.size() + 1;
    const int length =
        static_cast<int>(std::min<size_t>(key.size(), static_cast<size_t>(capacity)));
    std::memcpy(prefix, key.data(), static_cast<size_t>(length));
    return length;
}
