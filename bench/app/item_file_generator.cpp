/*
 * Makes up item records and writes them to a file. One random generator, started from the caller's
 * seed, drives each choice, so within one build the same seed and count give the same file. A type
 * and a name are drawn first; a pair used before is thrown away, and a new one gets its remaining
 * fields from Record. Adding, dropping or moving a draw changes everything drawn after it.
 */
#include "item_file_generator.h"

#include "store/data_file.h"

#include <array>
#include <random>
#include <set>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 12> Types = {"weapon",   "armor", "light", "potion",
                                                    "scroll",   "wand",  "staff", "container",
                                                    "treasure", "food",  "pill",  "key"};
constexpr std::array<std::string_view, 24> Adjectives = {
    "black",   "silvery", "rusty", "glowing",  "ancient", "crimson",  "jagged",  "shimmering",
    "heavy",   "light",   "bone",  "obsidian", "golden",  "tattered", "runed",   "dark",
    "blessed", "cursed",  "small", "great",    "ornate",  "plain",    "twisted", "frozen"};
constexpr std::array<std::string_view, 16> Materials = {
    "iron",   "steel",      "mithril", "leather", "silk",  "oak",    "crystal", "dragonscale",
    "bronze", "adamantite", "ebony",   "jade",    "ivory", "copper", "glass",   "wool"};
constexpr std::array<std::string_view, 32> Nouns = {
    "sword",   "dagger", "mace",  "boots",  "gloves",  "helm",     "ring",    "amulet",
    "cloak",   "shield", "belt",  "bracer", "torch",   "orb",      "flask",   "tome",
    "staff",   "wand",   "axe",   "spear",  "vest",    "leggings", "sleeves", "mask",
    "earring", "anklet", "pouch", "bag",    "lantern", "whip",     "bow",     "crown"};
constexpr std::array<std::string_view, 12> Properties = {
    "glow",      "hum",   "magic", "nodrop", "bless", "anti-good",
    "anti-evil", "invis", "evil",  "loyal",  "dark",  "noremove"};
constexpr std::array<std::string_view, 8> OtherWords = {
    "resistant: fire",        "immune: poison",           "casts spell: 'cure light'",
    "affected_by: sanctuary", "susceptible: cold",        "holds spell: 'fly'",
    "capacity: small",        "affected_by: detect_invis"};

// A third of the names get an "of the" part and a fifth a quoted nickname, drawn independently, so
// one can have both: a rusty iron sword of the dark ring "maskbreaker".
std::string Name(std::mt19937& random) {
    auto pick = [&](const auto& words) { return std::string(words[random() % words.size()]); };
    std::string name = "a " + pick(Adjectives) + " " + pick(Materials) + " " + pick(Nouns);
    if (random() % 3 == 0)
        name += " of the " + pick(Adjectives) + " " + pick(Nouns);
    if (random() % 5 == 0)
        name += " \"" + pick(Nouns) + "breaker\"";
    return name;
}

// Returns an empty field in about `emptyInTen` of 10 cases: 8 leaves most empty, 0 gives a number
// each time. Both bounds can occur: for -5 to 5 the remainder is 0 to 10, and is added to -5.
// `high` must not be below `low`.
std::string Number(std::mt19937& random, int low, int high, int emptyInTen) {
    if (static_cast<int>(random() % 10) < emptyInTen)
        return "";
    return std::to_string(low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1)));
}

// A field is known only by its position, so one that does not apply to the type is still pushed,
// as an empty text. After type and name come 22 fields: 5, the 13 stats, weight, value, properties
// and other effects.
std::string Record(std::mt19937& random, std::string_view type, const std::string& name) {
    std::string record = std::string(type) + " | " + name + "  |";
    std::vector<std::string> fields;
    fields.push_back(Number(random, 1, 50, 1));                         // Lv
    fields.push_back(type == "armor" ? Number(random, 1, 12, 2) : "");  // AC
    fields.push_back(Number(random, -5, 5, 8));                         // -AC
    fields.push_back(type == "weapon" ? Number(random, 1, 10, 0) : ""); // d1
    fields.push_back(type == "weapon" ? Number(random, 4, 44, 0) : ""); // d2
    for (int stat = 0; stat < 13; ++stat)                               // HR .. MV
        fields.push_back(Number(random, -3, 6, 8));
    fields.push_back(Number(random, 1, 40, 0));      // Wgt
    fields.push_back(Number(random, 0, 2000000, 1)); // Value
    std::string properties;
    for (std::string_view property : Properties)
        if (random() % 6 == 0)
            properties += (properties.empty() ? "" : " ") + std::string(property);
    fields.push_back(properties);
    fields.push_back(random() % 3 == 0 ? std::string(OtherWords[random() % OtherWords.size()])
                                       : "");
    for (const std::string& field : fields)
        record += " " + field + " |";
    // The loop leaves a bar after the last field too. It is removed with the spaces before it, but
    // earlier bars stay: a value of 500 with no properties or effects ends the record in "500 |
    // |".
    record.pop_back();
    while (!record.empty() && record.back() == ' ')
        record.pop_back();
    return record;
}

} // namespace

void WriteSyntheticItemFile(const std::string& path, int count, unsigned seed) {
    std::mt19937 random(seed);
    std::set<std::string> keys;
    std::vector<std::string> records;
    // The loop ends only if there are enough different pairs of type and name. The plain names
    // alone give 12 * 24 * 16 * 32 = 147,456 pairs, and the longer forms add more.
    while (static_cast<int>(records.size()) < count) {
        const std::string_view type = Types[random() % Types.size()];
        const std::string name = Name(random);
        // The same name may occur under two types. A rejected pair has still used up its draws,
        // but no record is made for it.
        if (!keys.insert(std::string(type) + "|" + name).second)
            continue;
        records.push_back(Record(random, type, name));
    }
    WriteDataFile(path, records);
}
