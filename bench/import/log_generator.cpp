/*
 * Produces item records and game logs that talk about the same numbered items. The item number
 * alone fixes an item's kind, name and wear word, so an identify block for item 57 names the same
 * thing as record 57 without a table shared between them. WriteLog drives the log: each step adds
 * either ordinary play or one identify block to a buffer, which goes to the file in large pieces.
 * The random choices all come from random_, so the seed and the earlier calls on the same
 * generator decide the log, while KnownRecords draws nothing from it.
 */
#include "log_generator.h"

#include "core/store/item_record.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace {

// N has to equal the number of words listed. Too many words fail to compile, but too few compile
// and leave empty words at the end, which would then be picked like the others.
template <size_t N> using Words = std::array<std::string_view, N>;

constexpr Words<40> Adjectives = {
    "gleaming", "rusty",   "ancient", "cursed",   "blessed", "jagged",   "polished",  "dented",
    "ornate",   "plain",   "shadowy", "glowing",  "frozen",  "burning",  "heavy",     "light",
    "crude",    "elegant", "twisted", "sturdy",   "fine",    "battered", "gilded",    "runed",
    "silent",   "howling", "bloody",  "pristine", "charred", "mossy",    "spiked",    "ivory",
    "obsidian", "pale",    "crimson", "azure",    "emerald", "golden",   "tarnished", "humming"};
constexpr Words<25> Materials = {
    "iron",        "steel", "mithril", "adamantite", "bronze", "copper",  "silver", "gold", "bone",
    "oak",         "ash",   "leather", "silk",       "wool",   "crystal", "jade",   "onyx", "ruby",
    "dragonscale", "elven", "dwarven", "orcish",     "glass",  "stone",   "ebony"};
constexpr Words<30> Suffixes = {
    "of the north", "of the south", "of kings",        "of the damned",   "of light",
    "of shadows",   "of the sea",   "of the forest",   "of the mountain", "of fire",
    "of frost",     "of storms",    "of the ancients", "of the dragon",   "of the wolf",
    "of the bear",  "of the eagle", "of the serpent",  "of valor",        "of wisdom",
    "of might",     "of speed",     "of the moon",     "of the sun",      "of the stars",
    "of the void",  "of the abyss", "of the guard",    "of the thief",    "of the mage"};

// The order matters in three places: item % KindCount picks the kind, the value indexes Kinds, and
// KnownRecords tests kind <= Missile to find the two kinds that have damage dice.
enum Kind {
    Weapon,
    Missile,
    Armor,
    Light,
    Container,
    Potion,
    Scroll,
    Pill,
    Staff,
    Wand,
    Salve,
    Treasure,
    KindCount
};

// The words that stand for one kind in names, records and log lines.
struct KindInfo {
    // Printed in the identify block, and also the record's type field for the kinds that
    // RecordType does not treat specially.
    std::string_view typeWord;
    // The third word of the item's name, so the name also tells the kind.
    std::string_view noun;
    std::string_view wear; // as printed on the header line
};

// One row per Kind, in the order of the enum, because the rows are looked up by its value. The
// wear word in the armor row is not used by WearOf, which takes one from ArmorWear instead.
constexpr std::array<KindInfo, KindCount> Kinds = {{
    {"weapon", "longsword", "wield"},
    {"missileweapon", "crossbow", "missile"},
    {"armor", "breastplate", "body"},
    {"light", "lantern", "hold"},
    {"container", "backpack", "take"},
    {"potion", "potion", "take"},
    {"scroll", "scroll", "take"},
    {"pill", "pill", "take"},
    {"staff", "staff", "hold"},
    {"wand", "wand", "hold"},
    {"salve", "salve", "take"},
    {"jewelry", "ring", "finger"},
}};

constexpr Words<8> ArmorWear = {"body", "head", "legs", "feet", "hands", "arms", "about", "waist"};
constexpr Words<10> Spells = {"cure light",   "fireball",    "magic missile", "sanctuary",
                              "bless",        "armor",       "refresh",       "call lightning",
                              "cure serious", "detect invis"};
constexpr Words<12> Talk = {"Gossip: anyone up for a run to the dragon's lair?",
                            "Torvald says 'I need a healer at the temple.'",
                            "Mirela tells you 'meet me at the fountain'",
                            "Auction: Torvald bids 400 gold on a steel shield.",
                            "You say 'hello there'",
                            "Grats: congrats on level 30, Mirela!",
                            "Clan: we raid at nine tonight.",
                            "The shopkeeper says 'Welcome to my humble store.'",
                            "Info: Bryn has left the game.",
                            "Newbie: how do I identify an item?",
                            "Quest: Hunt the orc captain in the eastern marches.",
                            "Torvald nods at you."};
constexpr Words<12> Combat = {"Your slash hits the orc captain.",
                              "The orc captain's pierce misses you.",
                              "Your pound MAULS the cave troll!",
                              "The cave troll's crush hits you hard.",
                              "You dodge the goblin's attack.",
                              "The goblin is DEAD!!",
                              "You receive 214 experience points.",
                              "You get 35 gold coins from the corpse of the goblin.",
                              "Your spell of fireball DEVASTATES the ogre!",
                              "The ogre flees east.",
                              "You parry the skeleton's attack.",
                              "The skeleton's slash scratches you."};
constexpr Words<6> Rooms = {"The Temple Square",  "A Narrow Forest Path",
                            "The Dragon's Lair",  "Main Street of Midgaard",
                            "A Dark Cave Tunnel", "The Eastern Marches"};
constexpr std::string_view RoomText =
    "You stand on worn cobblestones beneath the shadow of an old stone tower. Merchants cry";
constexpr std::string_view RoomText2 =
    "their wares from wooden stalls, and a cold wind carries the smell of the sea from the";

// 40 * 25 * 30 = 30,000 combinations of adjective, material and suffix. The noun adds none, since
// it follows from the item number as the adjective does.
constexpr int NamesOfFourWords =
    static_cast<int>(Adjectives.size() * Materials.size() * Suffixes.size());

// Reads the item number like a number with mixed digits, so that different items get different
// names: the adjective changes with each item, the material every 40 items, the suffix every
// 1,000. Item 1234 gives adjective 34, material 30 % 25 = 5, noun 10 and suffix 1: "crimson copper
// salve of the south". Item 30,000 has the words of item 0 plus "mark 1". The item must not be
// negative, because the division by size() is unsigned.
std::string ItemName(int item) {
    std::string name(Adjectives[item % Adjectives.size()]);
    name += ' ';
    name += Materials[(item / Adjectives.size()) % Materials.size()];
    name += ' ';
    name += Kinds[item % KindCount].noun;
    name += ' ';
    name += Suffixes[(item / (Adjectives.size() * Materials.size())) % Suffixes.size()];
    // The four words repeat after NamesOfFourWords items; later items carry a mark number.
    if (item >= NamesOfFourWords)
        name += " mark " + std::to_string(item / NamesOfFourWords);
    return name;
}

Kind KindOf(int item) {
    return static_cast<Kind>(item % KindCount);
}

// Armor items are 2, 14, 26 and so on, and their remainder by 8 is only ever 2 or 6, so item % 8
// would reach just two of the eight wear words. Dividing by 7 first reaches all of them: item 2
// gives "body", item 14 "legs" and item 122 "head".
std::string_view WearOf(int item) {
    const Kind kind = KindOf(item);
    return kind == Armor ? ArmorWear[(item / 7) % ArmorWear.size()] : Kinds[kind].wear;
}

// Field 0 of the item's record.
std::string RecordType(int item) {
    // Weapons and missiles share "*", armor and treasure are typed by where they are worn, and the
    // rest by their type word. A ring is therefore "finger", not "jewelry".
    switch (KindOf(item)) {
    case Weapon:
    case Missile:
        return "*";
    case Armor:
    case Treasure:
        return std::string(WearOf(item));
    default:
        return std::string(Kinds[KindOf(item)].typeWord);
    }
}

std::string Quoted(std::string_view spell) {
    return "'" + std::string(spell) + "'";
}

} // namespace

// Each value comes from the item number by remainder, so the records are the same for every seed
// and a longer list begins with the shorter one. The count must not be negative, since reserve
// would take it as a huge size and throw.
std::vector<std::string> LogGenerator::KnownRecords(int count) {
    std::vector<std::string> records;
    records.reserve(count);
    for (int item = 0; item < count; ++item) {
        std::string record = NewItemRecord(RecordType(item), ItemName(item));
        // Levels run from 5 to 44; item 83 gets 5 + 3 = 8.
        SetField(record, FieldLv, std::to_string(5 + item % 40));
        if (KindOf(item) == Armor)
            SetField(record, FieldAC, std::to_string(3 + item % 5));
        // Relies on Weapon and Missile being the first two kinds of the enum.
        if (KindOf(item) <= Missile) {
            SetField(record, FieldD1, std::to_string(2 + item % 3));
            SetField(record, FieldD2, std::to_string(8 + item % 9));
        }
        SetField(record, FieldWgt, std::to_string(1 + item % 20));
        SetField(record, FieldValue, std::to_string(100 * (1 + item % 50)));
        SetField(record, FieldProperties, item % 3 ? "glow magic" : "metal");
        records.push_back(std::move(record));
    }
    return records;
}

// Adds one step of play: a room in a quarter of the cases, one line of talk in another quarter,
// and one to four combat lines in the remaining half. Each step ends with a prompt on its own
// line. The steps differ much in length, which is why WriteLog measures the spacing of blocks in
// bytes and not in steps.
void LogGenerator::PlayLines(std::string& out) {
    switch (Pick(4)) {
    case 0: // a room
        out.append(Rooms[Pick(Rooms.size())]).append("\r\n");
        out.append(RoomText).append("\r\n").append(RoomText2).append("\r\n");
        out.append("[Exits: north east south]\r\n");
        out.append("A town guard stands here, watching the crowd.\r\n\r\n");
        break;
    case 1:
        out.append(Talk[Pick(Talk.size())]).append("\r\n");
        break;
    default:
        for (int i = 0, n = 1 + Pick(4); i < n; ++i)
            out.append(Combat[Pick(Combat.size())]).append("\r\n");
        break;
    }
    out.append("<").append(std::to_string(100 + Pick(400))).append("hp 212m 130mv> \r\n");
}

// Writes the block for one item. Name, kind, wear word and special properties follow from the item
// number, but weight, value, level and the effects are drawn anew, so two blocks of the same item
// usually differ in their numbers, and a known item's block usually differs from its record.
void LogGenerator::IdentifyBlock(std::string& out, int item) {
    const Kind kind = KindOf(item);
    const KindInfo& info = Kinds[kind];
    const std::string name = ItemName(item);
    // One block in ten takes the auction form, which has its own header lines; the weight line and
    // the effects below are common to both forms.
    const bool auctioned = Pick(10) == 0;
    // The name starts with its adjective, so the article follows that word: "an ancient ..." but
    // "a rusty ...".
    const std::string_view article =
        std::string_view("aeiou").find(name[0]) != std::string_view::npos ? "an " : "a ";
    // Of the type words only "armor" starts with a vowel.
    const std::string_view typeArticle =
        std::string_view("aeiou").find(info.typeWord[0]) != std::string_view::npos ? "an " : "a ";
    // The prompt has no line end, so "You feel informed:" follows it on the same line, as when a
    // game answers at the prompt. The auction form starts with a line end and so leaves the prompt
    // alone on its line.
    out.append("<412hp 212m 130mv> ");
    if (auctioned) {
        out.append("\r\nAuction: A new item is being auctioned: ").append(article).append(name);
        out.append(" at 1500 gold.\r\n");
        // The quoted word here is a bare material chosen by item % 25, while the name takes its
        // material from item / 40. For item 1234 it is "oak" although the name says "copper", so
        // the full name stands only in the announcement line above.
        out.append("Object '").append(Materials[item % Materials.size()]).append("' is ");
        out.append(typeArticle).append(info.typeWord).append(", special properties:  magic\r\n");
        // In the auction form the wear line appears for these four kinds only; the other form
        // prints a wear word for every kind.
        if (kind == Weapon || kind == Missile || kind == Armor || kind == Treasure)
            out.append("It is worn with wear location:  ").append(WearOf(item)).append("\r\n");
    } else {
        out.append("You feel informed:\r\n");
        out.append("Object '").append(article).append(name).append("' is ").append(typeArticle);
        out.append(info.typeWord)
            .append(", with wear location:  ")
            .append(WearOf(item))
            .append("\r\n");
        // Uses the same test as KnownRecords, but items divisible by 3 print "none" here where
        // their record says "metal".
        out.append("Special properties:  ").append(item % 3 ? "glow magic" : "none").append("\r\n");
    }
    out.append("Its weight is ").append(std::to_string(1 + Pick(30))).append(", value is ");
    out.append(std::to_string(50 * (1 + Pick(80)))).append(", and level is ");
    out.append(std::to_string(1 + Pick(50))).append(".\r\n");
    switch (kind) {
    case Weapon:
    case Missile:
        // The low end is 1 to 4 and the high end 6 to 19, so the range is never reversed. The
        // average is fixed text.
        out.append("Damage is ").append(std::to_string(1 + Pick(4))).append(" to ");
        out.append(std::to_string(6 + Pick(14))).append(" (average 9).\r\n");
        out.append("Affects hit roll by ").append(std::to_string(1 + Pick(4))).append(".\r\n");
        out.append("Affects damage roll by ").append(std::to_string(1 + Pick(4))).append(".\r\n");
        break;
    case Armor:
        out.append("Armor class is ").append(std::to_string(2 + Pick(9))).append(".\r\n");
        out.append("Affects armor class by -").append(std::to_string(1 + Pick(5))).append(".\r\n");
        out.append("Affects save vs spell by -")
            .append(std::to_string(1 + Pick(3)))
            .append(".\r\n");
        out.append("Affects resistant by fire cold\r\n");
        break;
    case Light:
        out.append("Affects hp by ").append(std::to_string(5 + Pick(20))).append(".\r\n");
        break;
    case Container:
        out.append("It appears to be of a ")
            .append(Pick(2) ? "small" : "very large")
            .append(" capacity.\r\n");
        break;
    case Potion:
    case Scroll:
    case Pill:
    case Salve:
        out.append("Level ").append(std::to_string(10 + Pick(30))).append(" spells of: ");
        // The two spells are drawn independently and can be the same.
        out.append(Quoted(Spells[Pick(Spells.size())])).append(" ");
        out.append(Quoted(Spells[Pick(Spells.size())])).append(".\r\n");
        break;
    case Staff:
    case Wand:
        out.append("Has ").append(std::to_string(1 + Pick(9))).append("(10) charges of level ");
        out.append(std::to_string(10 + Pick(30)))
            .append(" ")
            .append(Quoted(Spells[Pick(Spells.size())]));
        out.append(".\r\n");
        break;
    case Treasure:
        out.append("Affects mana by ").append(std::to_string(5 + Pick(30))).append(".\r\n");
        out.append("Affects affected_by by detect_invis\r\n");
        out.append("Casts spell 'sanctuary'.\r\n");
        break;
    // item % KindCount never yields this value; the case only completes the switch over the enum.
    case KindCount:
        break;
    }
    out.append("\r\n");
}

LogGenerator::Shape LogGenerator::FirstImportShape(size_t bytes) {
    Shape shape;
    shape.bytes = bytes;
    // An input to the rule in WriteLog, not the distance seen in the file. At least 186 bytes of
    // play follow each block, then each step has a chance of 200 / 372, about 54 percent, and the
    // block's own length is not counted, so the blocks end up further apart than 372 bytes.
    shape.blockEvery = 372;
    shape.knownItems = 20000;
    // Large enough that a new item seldom comes twice. Added to knownItems, the highest number is
    // 100,019,999, which still fits an int.
    shape.newItems = 100'000'000;
    return shape;
}

// Writes whole steps until the size is reached, so the log can exceed shape.bytes by part of the
// last step; with 0 bytes the file is empty. Pick needs a count of at least 1, so knownItems must
// be positive unless knownShare is 0, and newItems must be positive unless knownShare is 1. Throws
// if the file cannot be opened.
LogGenerator::Written LogGenerator::WriteLog(const std::string& path, const Shape& shape) {
    // Binary mode keeps the "\r\n" written by the steps as it is on platforms that translate line
    // ends.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    Written written;
    std::string out;
    size_t sinceBlock = 0;
    while (written.bytes + out.size() < shape.bytes) {
        const size_t before = out.size();
        // No block comes before half of blockEvery has passed in play, which keeps blocks from
        // clustering. After that each step has a chance of 200 / blockEvery: with 2000 that is one
        // in ten from 1,000 bytes on. The random number is drawn only once the first condition
        // holds.
        if (sinceBlock >= shape.blockEvery / 2 &&
            std::uniform_real_distribution<double>()(random_) * shape.blockEvery < 200) {
            const bool known = std::uniform_real_distribution<double>()(random_) < shape.knownShare;
            // New items are numbered from knownItems upward, so they never coincide with an item
            // of the known range.
            IdentifyBlock(out,
                          known ? Pick(shape.knownItems) : shape.knownItems + Pick(shape.newItems));
            written.blocks += 1;
            written.knownBlocks += known;
            sinceBlock = 0;
        } else {
            PlayLines(out);
            sinceBlock += out.size() - before;
        }
        // Writing about a mebibyte at a time keeps memory small for large logs. It comes after
        // sinceBlock is updated, because clearing the buffer would spoil the difference to the
        // size before the step.
        if (out.size() > (1 << 20)) {
            std::fwrite(out.data(), 1, out.size(), file);
            written.bytes += out.size();
            out.clear();
        }
    }
    // The rest that never reached the limit, which for a small log is all of it.
    std::fwrite(out.data(), 1, out.size(), file);
    written.bytes += out.size();
    std::fclose(file);
    return written;
}
