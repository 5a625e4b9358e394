/*
 * Makes up item records for the benchmarks, as a list, as the text of an item file or as a file on
 * disk, each form built on the one before. A Generator picks a type by weight, composes a name for
 * it and fills the fields that suit its kind; GenerateItemRecords keeps only records whose type
 * and name are new. All choices come from one seeded random stream, so the same seed gives the
 * same records as long as neither the word lists nor the order of the draws change.
 */
#include "bench_data.h"

#include "core/base/text.h"
#include "core/store/item_record.h"
#include "core/store/property_flags.h"

#include <array>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace {

using Words = std::vector<std::string_view>;

// Groups the item types by the fields they get: Fill and Other choose by kind, not by the type's
// text, so a new type only needs a fitting kind.
enum class Kind { Weapon, Armor, Light, Jewel, Container, Potion, Scroll, Staff, Other };

// One item type and how often it occurs. The weight is relative to the sum of all weights, now
// 115, so weapons with 22 make up about 19% of the records.
struct TypeShare {
    std::string_view type;
    Kind kind;
    int weight;
    // Must not be empty. For armor the first noun also speaks for the whole list: if it ends in
    // "s", as "boots" does, names of this type may start with "a pair of".
    Words nouns;
};

// Field 0 as the log import fills it: "*" for weapons, else the wear location or item type.
const std::vector<TypeShare> Types = {
    {"*", Kind::Weapon, 22, {"sword",        "dagger", "mace",     "axe",          "spear",
                             "flail",        "whip",   "scimitar", "claymore",     "halberd",
                             "rapier",       "hammer", "club",     "longsword",    "trident",
                             "sickle",       "katana", "stiletto", "morning star", "blade",
                             "sword-breaker"}},
    {"light", Kind::Light, 3, {"torch", "lantern", "candle", "globe of light", "glowing stone"}},
    {"finger", Kind::Jewel, 5, {"ring", "band", "signet", "loop"}},
    {"neck", Kind::Jewel, 5, {"amulet", "pendant", "necklace", "torc", "choker", "collar"}},
    {"body", Kind::Armor, 6, {"plate", "breastplate", "robe", "vest", "tunic", "chainmail"}},
    {"head", Kind::Armor, 5, {"helm", "cap", "crown", "hood", "circlet", "skullcap"}},
    {"legs", Kind::Armor, 5, {"leggings", "greaves", "trousers", "leg plates"}},
    {"feet", Kind::Armor, 5, {"boots", "sandals", "shoes", "slippers"}},
    {"hands", Kind::Armor, 5, {"gauntlets", "gloves", "mittens"}},
    {"arms", Kind::Armor, 5, {"sleeves", "vambraces", "arm plates"}},
    {"shield", Kind::Armor, 4, {"shield", "buckler", "tower shield", "targe"}},
    {"about", Kind::Armor, 4, {"cloak", "cape", "mantle", "shroud"}},
    {"waist", Kind::Armor, 4, {"belt", "girdle", "sash"}},
    {"wrist", Kind::Jewel, 4, {"bracelet", "bracer", "wristband"}},
    {"hold", Kind::Jewel, 3, {"orb", "skull", "sceptre", "crystal ball", "tome"}},
    {"ears", Kind::Jewel, 2, {"earring", "ear stud"}},
    {"eyes", Kind::Jewel, 2, {"monocle", "goggles", "eyepatch"}},
    {"back", Kind::Armor, 2, {"quiver", "backplate", "wings"}},
    {"face", Kind::Armor, 2, {"mask", "veil", "visor"}},
    {"ankle", Kind::Jewel, 2, {"anklet", "ankle chain"}},
    {"container", Kind::Container, 3, {"bag", "sack", "backpack", "chest", "pouch", "box"}},
    {"potion", Kind::Potion, 4, {"potion", "flask", "vial", "elixir", "draught"}},
    {"scroll", Kind::Scroll, 3, {"scroll", "parchment", "page", "rune"}},
    {"staff", Kind::Staff, 2, {"staff", "quarterstaff", "rod"}},
    {"wand", Kind::Staff, 2, {"wand", "stick", "twig"}},
    {"pill", Kind::Potion, 2, {"pill", "tablet", "berry"}},
    {"salve", Kind::Potion, 1, {"salve", "ointment", "balm"}},
    {"food", Kind::Other, 1, {"loaf of bread", "ration", "apple", "mushroom"}},
    {"treasure", Kind::Other, 1, {"coin", "gem", "ruby", "statuette"}},
    {"key", Kind::Other, 1, {"key", "skeleton key", "crystal key"}},
};

const Words Adjectives = {
    "black",    "hilted",  "silvery",    "golden",       "rusty",    "ancient",  "glowing",
    "crimson",  "jagged",  "ornate",     "tarnished",    "runed",    "heavy",    "light",
    "elven",    "dwarven", "shadowy",    "bloodstained", "gleaming", "dark",     "white",
    "obsidian", "mithril", "adamantite", "bone",         "crystal",  "ebony",    "emerald",
    "frosted",  "burning", "spiked",     "studded",      "woven",    "tattered", "enchanted",
    "blue",     "grey",    "polished",   "cursed",       "holy",     "small",    "large",
};

// Some begin with a capital, so names hold upper-case letters in the middle too.
const Words Nicknames = {"shieldbreaker",  "nightfall",   "soulreaver", "dawnbringer", "frostbite",
                         "the widowmaker", "stormcaller", "Vengeance",  "Oathkeeper",  "Ruin",
                         "grimtooth",      "ashes",       "whisper",    "kingslayer",  "Thorn"};
const Words OfWhat = {"of the bear", "of protection",    "of the magi", "of fire",
                      "of frost",    "of the ancients",  "of shadows",  "of speed",
                      "of the wolf", "of light",         "of the deep", "of wisdom",
                      "of power",    "of the north wind"};

const Words Spells = {
    "fireball", "cure light",     "cure serious",  "heal",           "sanctuary",    "bless",
    "armor",    "lightning bolt", "magic missile", "invis",          "detect invis", "refresh",
    "harm",     "blindness",      "poison",        "word of recall", "fly"};
const Words Elements = {"fire",  "cold",   "electricity", "energy", "acid",  "poison", "drain",
                        "blunt", "pierce", "slash",       "magic",  "sleep", "charm",  "nonmagic"};
const Words Affects = {"sanctuary", "detect_invis", "infrared",      "protect",
                       "sneak",     "hide",         "detect_hidden", "flying",
                       "pass_door", "true_sight",   "floating"};
const Words WeaponWords = {"slash", "pierce", "pound", "crush", "stab", "whip", "claw", "bite"};

// Composes one record after another from a single random stream. Each helper below takes its
// numbers from that stream, so one more draw anywhere changes the rest of that record and all
// later ones.
class Generator {
public:
    explicit Generator(uint32_t seed) : random_(seed) {}

    std::string Record() {
        const TypeShare& type = PickType();
        std::string record = NewItemRecord(type.type, Name(type));
        Fill(record, type.kind);
        return record;
    }

private:
    // Portable across standard libraries, unlike the distributions.
    size_t Below(size_t n) { return static_cast<size_t>(random_() % n); }
    // Below(100) gives 0 to 99, so 30 is true for 0 to 29, 0 is never true and 100 always is.
    bool Chance(int percent) { return Below(100) < static_cast<size_t>(percent); }
    // Both ends can occur: Between(-10, 40) adds 0 to 50 to -10. `low` must not be above `high`,
    // as the width is turned into an unsigned number.
    int Between(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }
    std::string_view Pick(const Words& words) { return words[Below(words.size())]; }

    // Walks the shares, taking each weight off the pick until it falls below zero. A pick of 23
    // leaves 1 after the weapons' 22, then -2 after the 3 of "light", which is chosen. At least
    // one weight must be positive, or Below would divide by zero.
    const TypeShare& PickType() {
        int total = 0;
        for (const TypeShare& share : Types)
            total += share.weight;
        int pick = static_cast<int>(Below(static_cast<size_t>(total)));
        for (const TypeShare& share : Types)
            if ((pick -= share.weight) < 0)
                return share;
        // Not reached, as the pick starts below the sum of the weights; it only gives each path a
        // return value.
        return Types.back();
    }

    // Builds the words first and the article last, because "a" or "an" depends on the first letter
    // of whichever adjective or noun comes first.
    std::string Name(const TypeShare& type) {
        std::string words;
        const int adjectives = Between(0, 3);
        for (int i = 0; i < adjectives; ++i)
            words.append(Pick(Adjectives)).append(" ");
        words.append(Pick(type.nouns));
        if (Chance(30))
            words.append(" ").append(Pick(OfWhat));
        if (Chance(type.kind == Kind::Weapon ? 25 : 8))
            words.append(" \"").append(Pick(Nicknames)).append("\"");
        // The literal is split after the first \xE9 because a hex escape takes in all hex digits
        // that follow, and the "f" of the next part is one.
        if (Chance(1))
            words.append(" (r\xE9"
                         "forg\xE9"
                         ")"); // the odd accented byte of Windows-1252

        // Each chance applies only to what the ones before it left over. Without the pair case,
        // 15% get "the", 8% of the other 85% get "some", about 66% of all get "a" or "an", and
        // about 12% have no article.
        std::string name;
        // Holds for legs, feet, hands and arms. The second test reads only the first noun, so "leg
        // plates" can become a pair as well.
        if (type.kind == Kind::Armor && type.nouns[0].back() == 's' && Chance(40))
            name = "a pair of ";
        else if (Chance(15))
            name = "the ";
        else if (Chance(8))
            name = "some ";
        else if (Chance(85))
            name =
                std::string_view("aeiou").find(words[0]) == std::string_view::npos ? "a " : "an ";
        // Gives a few names a capital, "The " for "the ". The subtraction needs a lower-case
        // letter, which each article has; a name without one is left alone.
        if (Chance(3) && !name.empty())
            name[0] = static_cast<char>(name[0] - 'a' + 'A');
        return name + words;
    }

    void SetNumber(std::string& record, int field, int low, int high) {
        SetField(record, field, std::to_string(Between(low, high)));
    }

    // Level, weight and value are set for every kind, damage only for weapons, armor class only
    // for armor. Potions, scrolls, staves, containers and the other kinds get no stats.
    void Fill(std::string& record, Kind kind) {
        SetNumber(record, FieldLv, 0, 50);
        if (kind == Kind::Weapon) {
            const int low = Between(1, 12);
            SetField(record, FieldD1, std::to_string(low));
            // Built on the first number, so the second is at least 2 higher: a low of 12 gives 14
            // to 52.
            SetField(record, FieldD2, std::to_string(low + Between(2, 40)));
        }
        if (kind == Kind::Armor) {
            SetNumber(record, FieldAC, 1, 15);
            if (Chance(20))
                SetNumber(record, FieldACMod, -12, -1);
        }
        if (kind == Kind::Weapon || kind == Kind::Armor || kind == Kind::Jewel ||
            kind == Kind::Light) {
            // Relies on the stat fields having consecutive numbers from FieldHR to FieldMV. Fields
            // up to FieldDR get -2 to 6 and later ones -10 to 40; apart from that, fields up to
            // FieldMP are filled in 25% of cases and the rest in 10%.
            for (int field = FieldHR; field <= FieldMV; ++field)
                if (Chance(field <= FieldMP ? 25 : 10))
                    SetNumber(record, field, field <= FieldDR ? -2 : -10,
                              field <= FieldDR ? 6 : 40);
        }
        SetNumber(record, FieldWgt, 0, 40);
        // One item in ten draws from the wide range up to 250,000; the others stay at 5,000 or
        // less.
        SetNumber(record, FieldValue, 0, Chance(10) ? 250000 : 5000);
        SetField(record, FieldProperties, Properties());
        SetField(record, FieldOther, Other(kind));
    }

    std::string Properties() {
        std::string names;
        // About 30% of the items have no properties, the others 1 to 5. Each name is drawn from
        // the program's own PropertyFlags without regard to the earlier ones, so one can occur
        // twice.
        const int count = Chance(30) ? 0 : Between(1, 5);
        for (int i = 0; i < count; ++i) {
            if (!names.empty())
                names += ' ';
            names.append(PropertyFlags[Below(PropertyFlags.size())].name);
        }
        return names;
    }

    // Collects the effects that belong to the kind, then the rarer ones that any item can have,
    // each with its own chance. Armor, for instance, often ends up with none and gets an empty
    // text.
    std::string Other(Kind kind) {
        std::vector<std::string> words;
        if (kind == Kind::Weapon)
            words.push_back(std::string(Pick(WeaponWords)));
        if (kind == Kind::Container)
            words.push_back(Chance(50) ? "small capacity" : "large capacity");
        if (kind == Kind::Potion || kind == Kind::Scroll || kind == Kind::Staff) {
            // A staff or wand casts one spell and has charges; potions and scrolls cast 1 to 3
            // spells, which may repeat.
            const int spells = kind == Kind::Staff ? 1 : Between(1, 3);
            for (int i = 0; i < spells; ++i)
                words.push_back("casts " + std::string(Pick(Spells)));
            if (kind == Kind::Staff)
                words.push_back("charges " + std::to_string(Between(1, 12)));
        }
        if (Chance(15))
            words.push_back("resistant " + std::string(Pick(Elements)));
        if (Chance(5))
            words.push_back("immune " + std::string(Pick(Elements)));
        if (Chance(5))
            words.push_back("susceptible " + std::string(Pick(Elements)));
        if (Chance(8))
            words.push_back("affected_by " + std::string(Pick(Affects)));
        std::string other;
        // The separator goes before each word but the first: "slash" and "resistant fire" become
        // "slash, resistant fire".
        for (const std::string& word : words)
            other.append(other.empty() ? "" : ", ").append(word);
        return other;
    }

    std::mt19937 random_;
};

} // namespace

std::vector<std::string> GenerateItemRecords(size_t count, uint32_t seed) {
    Generator generator(seed);
    std::vector<std::string> records;
    records.reserve(count);
    std::unordered_set<std::string> seen;
    // Runs until `count` different names are found, however many records are thrown away, so
    // `count` must stay well below the number of names the word lists can form.
    while (records.size() < count) {
        std::string record = generator.Record();
        // The key is the start of the record up to and including the first "  |", which closes the
        // name. Numbers and effects play no part: two records that differ only in those count as
        // duplicates.
        const std::string key = record.substr(0, record.find("  |") + 3);
        // Compared in lower case, so "The ring" and "the ring" of one type count as the same item.
        // The key is a copy, so the record can be moved away afterwards.
        if (seen.insert(LowerCaseAZ(key)).second)
            records.push_back(std::move(record));
    }
    return records;
}

// Each record ends in "\r\n", the last one too; an empty list gives an empty text.
std::string ItemFileText(const std::vector<std::string>& records) {
    std::string text;
    for (const std::string& record : records)
        text.append(record).append("\r\n");
    return text;
}

void WriteGeneratedItemFile(const std::string& path, size_t count, uint32_t seed) {
    // Binary, so that the "\r\n" is written as it is on every platform.
    std::ofstream file(path, std::ios::binary);
    file << ItemFileText(GenerateItemRecords(count, seed));
    // Catches a file that could not be opened as well as a failed write: the stream stays in its
    // failed state from the opening on, and flush() passes that on.
    if (!file.flush())
        throw std::runtime_error("Cannot write " + path);
}
