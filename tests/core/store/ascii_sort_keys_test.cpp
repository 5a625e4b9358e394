#include "core/store/ascii_sort_keys.h"

#include "core/base/windows1252.h"
#include "core/store/collation.h"
#include "core/store/item_record.h"
#include "tests/support/test_case_name.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Capacity = 39;

using Collator = std::unique_ptr<UCollator, decltype(&ucol_close)>;

Collator OpenCollator(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open(locale, &status), ucol_close);
    EXPECT_TRUE(U_SUCCESS(status)) << locale;
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    return collator;
}

// The first bytes of the collator's whole sort key of the Windows-1252 text, without its
// closing zero byte: what a prefix must hold.
std::vector<uint8_t> IcuKeyPrefix(const UCollator* collator, std::string_view text, int capacity) {
    std::u16string wide;
    for (const char c : text)
        wide += Windows1252ToUtf16(static_cast<unsigned char>(c));
    std::vector<uint8_t> key(8 * text.size() + 16);
    const int32_t length = ucol_getSortKey(collator, reinterpret_cast<const UChar*>(wide.data()),
                                           static_cast<int32_t>(wide.size()), key.data(),
                                           static_cast<int32_t>(key.size()));
    key.resize(static_cast<size_t>(std::min(capacity, length - 1)));
    return key;
}

int IcuOrder(const UCollator* collator, std::string_view a, std::string_view b) {
    std::u16string wideA, wideB;
    for (const char c : a)
        wideA += Windows1252ToUtf16(static_cast<unsigned char>(c));
    for (const char c : b)
        wideB += Windows1252ToUtf16(static_cast<unsigned char>(c));
    return ucol_strcoll(
        collator, reinterpret_cast<const UChar*>(wideA.data()), static_cast<int32_t>(wideA.size()),
        reinterpret_cast<const UChar*>(wideB.data()), static_cast<int32_t>(wideB.size()));
}

// Item names as logs give them: the fixtures' and the fuzz seeds' "Object '" lines.
std::vector<std::string> LoggedNames() {
    std::vector<std::string> names;
    for (const char* folder : {ORV_LOG_FIXTURES, ORV_FUZZ_SEEDS})
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(file.path(), std::ios::binary);
            for (std::string line; std::getline(in, line);)
                if (const size_t start = line.find("Object '"); start != std::string::npos) {
                    const size_t end = line.find('\'', start + 8);
                    names.push_back(line.substr(start + 8, end - start - 8));
                }
        }
    return names;
}

// Records whose prefixes the table can give, and texts around every byte from 0x01 to 0xFF:
// alone, before and after a plain start, at the edge of the prefix and beside every other
// byte.
std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const std::string& name : LoggedNames())
        for (const char* type : {"*", "finger", "Hold"})
            texts.push_back(NewItemRecord(type, name) + " 12 | 3 |");
    const std::string plain = "* | a black hilted sword of the ancients and the wolf";
    for (int b = 1; b <= 0xFF; ++b) {
        const std::string byte(1, static_cast<char>(b));
        for (const size_t at :
             {size_t{0}, size_t{5}, size_t{30}, size_t{37}, size_t{38}, size_t{39}, size_t{40}})
            texts.push_back(plain.substr(0, at) + byte + plain.substr(at));
        texts.push_back(byte);
        // A letter whose weight fills the prefix, then the byte (a middle dot joins "l").
        for (const char* last : {"l", "L", "c", "a"})
            texts.push_back(std::string(Capacity - 1, 'a') + last + byte + "x");
        for (int other = 1; other <= 0xFF; other += (b % 16 == 0 ? 1 : 37))
            texts.push_back(plain.substr(0, 20) + byte + static_cast<char>(other) +
                            plain.substr(20));
    }
    return texts;
}

class AsciiSortKeysInLocale : public testing::TestWithParam<const char*> {};

TEST_P(AsciiSortKeysInLocale, PrefixesAreTheCollatorsByteForByte) {
    const Collator collator = OpenCollator(GetParam());
    const AsciiSortKeys table(collator.get());
    const Collation collation(GetParam());
    for (const std::string& text : Texts())
        for (const int capacity : {1, 16, Capacity}) {
            const std::vector<uint8_t> expected = IcuKeyPrefix(collator.get(), text, capacity);
            std::vector<uint8_t> prefix(static_cast<size_t>(capacity));
            if (const std::optional<int> length =
                    table.Prefix(text, prefix.data(), capacity, nullptr)) {
                prefix.resize(static_cast<size_t>(*length));
                ASSERT_EQ(prefix, expected) << "table, '" << text << "' at " << capacity;
            }
            prefix.assign(static_cast<size_t>(capacity), 0);
            prefix.resize(static_cast<size_t>(
                std::max(0, collation.SortKeyPrefix(text, prefix.data(), capacity))));
            ASSERT_EQ(prefix, expected) << "collation, '" << text << "' at " << capacity;
        }
}

// What the table says it read is enough: any text that goes on otherwise has the same prefix.
TEST_P(AsciiSortKeysInLocale, PrefixDependsOnlyOnWhatItRead) {
    const Collator collator = OpenCollator(GetParam());
    const AsciiSortKeys table(collator.get());
    for (const std::string& text : Texts()) {
        uint8_t prefix[Capacity];
        size_t read = 0;
        if (!table.Prefix(text, prefix, Capacity, &read))
            continue;
        ASSERT_LE(read, text.size());
        for (const char* tail : {"", "\xB7", "h", "a", "\xE1", "\x01", " | x"})
            ASSERT_EQ(IcuKeyPrefix(collator.get(), text.substr(0, read) + tail, Capacity),
                      std::vector<uint8_t>(prefix, prefix + Capacity))
                << "'" << text << "' read " << read << ", then '" << tail << "'";
    }
}

// Where the table decides an order, it is the collator's: over neighbours in the collator's
// order, which differ least, and over pairs drawn at random.
TEST_P(AsciiSortKeysInLocale, OrdersAsTheCollatorWhereItDecides) {
    const Collator collator = OpenCollator(GetParam());
    const AsciiSortKeys table(collator.get());
    std::vector<std::string> texts = Texts();
    std::sort(texts.begin(), texts.end(), [&](const std::string& a, const std::string& b) {
        return IcuOrder(collator.get(), a, b) < 0;
    });
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t i = 0; i + 1 < texts.size(); ++i)
        pairs.emplace_back(i, i + 1);
    std::mt19937 random(7);
    for (int n = 0; n < 20000; ++n)
        pairs.emplace_back(random() % texts.size(), random() % texts.size());
    const auto sign = [](int order) { return (order > 0) - (order < 0); };
    for (const auto& [i, j] : pairs)
        for (const auto& [a, b] : {std::pair{i, j}, std::pair{j, i}})
            if (const std::optional<int> order = table.ComparePrimary(texts[a], texts[b]))
                ASSERT_EQ(sign(*order), sign(IcuOrder(collator.get(), texts[a], texts[b])))
                    << "'" << texts[a] << "' and '" << texts[b] << "'";
}

INSTANTIATE_TEST_SUITE_P(Locales, AsciiSortKeysInLocale,
                         testing::Values("en_US", "", "en@colAlternate=shifted", "de", "da", "sk",
                                         "lt", "en@colNumeric=yes"),
                         [](const auto& info) {
                             const std::string name = TestCaseName(info.param);
                             return name.empty() ? std::string("root") : name;
                         });

// The table serves where the collator leaves ASCII alone, and steps aside where a tailoring
// or a setting joins ASCII characters ("aa" in Danish, "ch" in Slovak, numbers as numbers).
TEST(AsciiSortKeys, ServesOnlyWhereTheCollatorLeavesAsciiAlone) {
    const std::string record = "* | a black hilted sword of the ancients  | 12 | 3 |";
    uint8_t prefix[Capacity];
    const std::string later = "* | a black hilted sword of the ancients  | 13 | 3 |";
    for (const char* locale : {"en_US", "", "de", "en@colAlternate=shifted"}) {
        const AsciiSortKeys table(OpenCollator(locale).get());
        EXPECT_TRUE(table.Prefix(record, prefix, Capacity, nullptr)) << locale;
        EXPECT_EQ(table.ComparePrimary(record, later), -1) << locale;
    }
    for (const char* locale : {"da", "sk", "lt", "en@colNumeric=yes"}) {
        const AsciiSortKeys table(OpenCollator(locale).get());
        EXPECT_FALSE(table.Prefix(record, prefix, Capacity, nullptr)) << locale;
        EXPECT_FALSE(table.ComparePrimary(record, later)) << locale;
    }
}

} // namespace
