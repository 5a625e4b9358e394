/*
 * Reads one statistic line of an item and puts what it says into the item's LogBlock.
 * ReadStatisticLine first offers the line to ReadRecordMergeLine, which parses weight, damage and
 * armor class without touching the block, and MergeIntoRecord applies the result. Other lines are
 * told apart by their beginning and become either a field of WorkRecord, written only under the
 * conditions on RecordIndex, or a word in OtherWords, added whatever the index is. A line that
 * matches nothing leaves the block as it was.
 */
#include "core/import/statistic_line.h"

#include "core/base/text.h"
#include "core/base/text_marker.h"
#include "core/import/keep_best.h"
#include "core/import/log_number.h"
#include "core/store/item_record.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Without a period, find returns npos and the whole text is kept.
std::string_view Cut(std::string_view text) {
    return text.substr(0, text.find('.'));
}

std::string Cut(std::string text) {
    CutAtPeriod(text);
    return text;
}

// The text before the first `separator`; empty when there is none.
std::string_view TextBefore(std::string_view text, char separator) {
    const size_t at = text.find(separator);
    return at == std::string_view::npos ? std::string_view() : text.substr(0, at);
}

// Drops `count` characters from the front, or all when there are fewer.
void DropFront(std::string_view& text, size_t count) {
    text.remove_prefix(std::min(count, text.size()));
}

// Changes ASCII letters only and does not depend on the locale; other bytes pass unchanged.
char UpperCaseAZ(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Puts a plus before a value that has no minus: "5" becomes "+5" and "-5" stays.
std::string SignedValue(std::string_view value) {
    std::string text = value.starts_with("-") ? std::string() : std::string("+");
    return text += value;
}

void SpacesToUnderscores(std::string& text) {
    std::replace(text.begin(), text.end(), ' ', '_');
}

// Each word is followed by a space, the last one too, so the next can be added without a test.
void AppendWord(LogBlock& block, std::string_view word) {
    block.OtherWords += word;
    block.OtherWords += ' ';
}

// NewRecordIndex itself counts as identified, so the keep-best rules apply to new records as well
// as to those with a higher index.
bool Identified(const LogBlock& block) {
    return block.RecordIndex >= NewRecordIndex;
}
bool NewRecord(const LogBlock& block) {
    return block.RecordIndex == NewRecordIndex;
}

void WriteNumber(LogBlock& block, int field, int32_t value) {
    SetField(block.WorkRecord, field, std::to_string(value));
}

// The keep-best rules change the block's record only once it is identified.
void LowerWins(LogBlock& block, int field, int32_t number) {
    if (Identified(block))
        KeepLower(block.WorkRecord, field, number);
}

void HigherWins(LogBlock& block, int field, int32_t number) {
    if (Identified(block))
        KeepHigher(block.WorkRecord, field, number);
}

// For "5, value is 200, and level is 10." the numbers are 5, 200 and 10: the skips of 10 and 14
// characters pass over the fixed words after each comma. If a comma is missing, TextBefore gives
// an empty text and ReadLogNumber throws before the skip is worked out.
RecordMergeLine ReadWeightLine(std::string_view rest) {
    RecordMergeLine line{RecordMergeLine::Kind::Weight};
    line.numbers[0] = ReadLogNumber(TextBefore(rest, ','));
    DropFront(rest, rest.find(',') + 1 + 10);
    line.numbers[1] = ReadLogNumber(TextBefore(rest, ','));
    DropFront(rest, rest.find(',') + 1 + 14);
    line.numbers[2] = ReadLogNumber(Cut(rest));
    return line;
}

// In "3 to 18 (average 10)" the numbers are 3 and 18, the skip of 3 passing over "to ". The second
// number needs a space after it, or its text is empty and ReadLogNumber throws.
RecordMergeLine ReadDamageLine(std::string_view rest) {
    RecordMergeLine line{RecordMergeLine::Kind::Damage};
    line.numbers[0] = ReadLogNumber(TextBefore(rest, ' '));
    DropFront(rest, rest.find(' ') + 1 + 3);
    line.numbers[1] = ReadLogNumber(TextBefore(rest, ' '));
    return line;
}

// Hit roll (field HR, SeenHitRoll) and damage roll (field DR, SeenDamRoll): a weapon's second
// and later lines mark it enchanted and add 3; the lines of other items add up.
void ReadRollLine(std::string_view rest, int field, bool& seen, LogBlock& block) {
    const std::string_view cut = Cut(rest);
    int32_t value;
    // A weapon's repeated line is not parsed, only counted: a field of 5 becomes 8 whatever number
    // the line gives. For other items 2 and then 3 make 5.
    if (seen && block.IsWeapon) {
        if (!Contains(block.PropertiesText, "enchanted"))
            block.PropertiesText += " enchanted";
        value = AddHeld(GetIntField(block.WorkRecord, field), 3);
    } else {
        value = ReadLogNumber(cut);
        if (seen)
            value = AddHeld(value, GetIntField(block.WorkRecord, field));
    }
    // Only a new record takes the sum; a known one keeps its stored roll, though the line is still
    // parsed and may mark the item enchanted.
    if (NewRecord(block))
        WriteNumber(block, field, value);
    seen = true;
}

// Makes a word of the first two letters and the signed value: "spell by -5." gives "SvSp-5".
// Without " by " the value is what follows the first three characters.
void ReadSaveLine(std::string_view rest, LogBlock& block) {
    const std::string_view cut = Cut(rest);
    std::string word = "Sv";
    if (!cut.empty())
        word += UpperCaseAZ(cut[0]);
    if (cut.size() > 1)
        word += cut[1];
    const size_t by = cut.find(" by ");
    std::string_view value = cut;
    if (by != std::string_view::npos)
        value.remove_prefix(by + 4);
    else
        DropFront(value, 3);
    word += SignedValue(value);
    AppendWord(block, word);
}

// Adds one word for each word of the line, capitalized and held to six characters: "poison
// lightning" with the prefix "Res" gives "ResPoison ResLightn".
void ReadWordsLine(std::string_view prefix, std::string_view rest, LogBlock& block) {
    std::string words(rest);
    while (!words.empty()) {
        words[0] = UpperCaseAZ(words[0]);
        const size_t space = words.find(' ');
        const std::string_view word = std::string_view(words).substr(0, space);
        AppendWord(block, std::string(prefix) + std::string(word.substr(0, 6)));
        // Erased only after AppendWord, since `word` is a view into `words`.
        words.erase(0, space == std::string::npos ? words.size() : space + 1);
    }
}

// The line must contain " by ", which ReadAffectsLine checks. The name starts after the 8
// characters of "Affects ": "Affects height by 3." gives "Height+3".
void ReadBonusLine(std::string_view line, LogBlock& block) {
    const size_t by = line.find(" by ");
    std::string name(by > 8 ? line.substr(8, by - 8) : std::string_view());
    if (!name.empty())
        name[0] = UpperCaseAZ(name[0]);
    AppendWord(block, name + SignedValue(Cut(line.substr(by + 4))));
}

// The 13 characters erased are "Casts spell " and the opening quote, and pop_back takes the
// closing one: "Casts spell 'magic missile'." gives "casts_magic_missile".
void ReadCastsSpellLine(std::string_view line, LogBlock& block) {
    std::string spell(Cut(line));
    spell.erase(0, std::min<size_t>(13, spell.size()));
    if (!spell.empty())
        spell.pop_back();
    SpacesToUnderscores(spell);
    AppendWord(block, "casts_" + spell);
}

// Names in single quotes from `position` on: the quotes go, spaces inside become "_", and the one
// separator after each name stays.
void ProcessQuotedNames(std::string& text, size_t position) {
    while (position < text.size() && text[position] == '\'') {
        text.erase(position, 1);
        while (position < text.size() && text[position] != '\'') {
            if (text[position] == ' ')
                text[position] = '_';
            ++position;
        }
        if (position < text.size())
            text.erase(position, 1);
        // Steps over the separator. The loop ends when no quote follows it, and a name without a
        // closing quote runs to the end of the text.
        ++position;
    }
}

// Turns "Level 20 spells of: 'armor' 'magic missile'." into "level_20 armor magic_missile". Once
// the marker is erased, the first quote stands at the marker's old position, which is where
// ProcessQuotedNames must start.
void ReadSpellListLine(std::string_view line, LogBlock& block) {
    std::string text = Cut(std::string(line));
    const size_t marker = text.find("spells of: ");
    if (marker == std::string::npos)
        return;
    text[0] = 'l';
    text[5] = '_';
    text.erase(marker, 11);
    ProcessQuotedNames(text, marker);
    AppendWord(block, text);
}

// Turns "Has 5(5) charges of level 20 'fireball'." into "level_20 fireball (5)", the last part
// being the text between "Has " and the parenthesis.
void ReadSpellStoreLine(std::string_view line, LogBlock& block) {
    std::string text = Cut(std::string(line));
    const size_t marker = text.find(" of level ");
    if (marker == std::string::npos)
        return;
    text[marker + 9] = '_';
    // With no quote after the marker the position becomes the text's size, and nothing is changed.
    ProcessQuotedNames(text, std::min(text.find('\'', marker), text.size()));
    const size_t parenthesis = text.find('(');
    const std::string store =
        parenthesis == std::string::npos ? std::string() : text.substr(4, parenthesis - 4);
    text += " (" + store + ")";
    // The marker's offset still holds here, because the changes so far were all behind it. Erasing
    // 4 more characters drops " of " as well, and must wait until `store` has been copied from the
    // front.
    text.erase(0, marker + 4);
    AppendWord(block, text);
}

const TextMarker CapacityMarker(" appears to ");

// The line must contain the marker. "have a fairly large capacity." after it gives "fairly_large";
// without an article only two characters are skipped.
void ReadCapacityLine(std::string_view line, LogBlock& block) {
    std::string_view rest = line.substr(CapacityMarker.FindIn(line) + CapacityMarker.size());
    const size_t article = rest.find(" a ");
    DropFront(rest, article == std::string_view::npos ? 2 : article + 3);
    const size_t capacity = rest.find(" capacity");
    std::string words(capacity == std::string_view::npos ? std::string_view()
                                                         : rest.substr(0, capacity));
    SpacesToUnderscores(words);
    AppendWord(block, words);
}

struct TextBonus {
    std::string_view prefix;
    int field;
};

// These values are stored as text, without being parsed, so a value that is no number does not
// throw here.
constexpr std::array TextBonuses = {
    TextBonus{"Affects hp by ", FieldHP},           TextBonus{"Affects mana by ", FieldMP},
    TextBonus{"Affects strength by ", FieldST},     TextBonus{"Affects dexterity by ", FieldDE},
    TextBonus{"Affects constitution by ", FieldCO}, TextBonus{"Affects intelligence by ", FieldIN},
    TextBonus{"Affects wisdom by ", FieldWI},       TextBonus{"Affects luck by ", FieldLK},
    TextBonus{"Affects charisma by ", FieldCH},     TextBonus{"Affects moves by ", FieldMV},
};

struct WordsLine {
    std::string_view prefix;
    std::string_view wordPrefix;
};

constexpr std::array WordsLines = {
    WordsLine{"Affects resistant by ", "Res"},
    WordsLine{"Affects susceptible by ", "Sus"},
    WordsLine{"Affects immune by ", "Imm"},
};

// Orders 4 to 25: the lines beginning "Affects ".
void ReadAffectsLine(std::string_view line, LogBlock& block) {
    auto restAfter = [&](std::string_view prefix, std::string_view& rest) {
        if (!line.starts_with(prefix))
            return false;
        rest = line.substr(prefix.size());
        return true;
    };
    std::string_view rest;
    if (restAfter("Affects hit roll by ", rest))
        return ReadRollLine(rest, FieldHR, block.SeenHitRoll, block);
    if (restAfter("Affects damage roll by ", rest))
        return ReadRollLine(rest, FieldDR, block.SeenDamRoll, block);
    for (const TextBonus& bonus : TextBonuses) {
        if (restAfter(bonus.prefix, rest)) {
            if (NewRecord(block))
                SetField(block.WorkRecord, bonus.field, Cut(rest));
            // Returns for a known record too; otherwise the line would reach the general " by "
            // case and be added as a word.
            return;
        }
    }
    if (restAfter("Affects save vs ", rest))
        return ReadSaveLine(rest, block);
    if (restAfter("Affects affected_by by ", rest))
        return AppendWord(block, rest);
    for (const WordsLine& words : WordsLines)
        if (restAfter(words.prefix, rest))
            return ReadWordsLine(words.wordPrefix, rest, block);
    if (restAfter("Affects level by ", rest))
        return AppendWord(block, "Lv" + SignedValue(Cut(rest)));
    if (restAfter("Affects experience by ", rest))
        return AppendWord(block, "XP" + SignedValue(Cut(rest)));
    // Has to come after the named prefixes, nearly all of which contain " by " themselves and
    // would be taken here.
    if (Contains(line, " by "))
        return ReadBonusLine(line, block);
    AppendWord(block, "Aff: " + std::string(Cut(line.substr(8))));
}

} // namespace

// Gives nullopt for a line of another kind, but throws when a line of these kinds has a bad
// number. Each substr offset is the length of the prefix just tested.
std::optional<RecordMergeLine> ReadRecordMergeLine(std::string_view line) {
    switch (line.empty() ? '\0' : line.front()) {
    case 'I':
        if (line.starts_with("Its weight is "))
            return ReadWeightLine(line.substr(14));
        break;
    case 'D':
        if (line.starts_with("Damage is "))
            return ReadDamageLine(line.substr(10));
        break;
    case 'A':
        if (line.starts_with("Armor class is "))
            return RecordMergeLine{RecordMergeLine::Kind::ArmorClass,
                                   {ReadLogNumber(Cut(line.substr(15)))}};
        // Must be caught before ReadAffectsLine, which would make a word such as "Armor class-10"
        // of it.
        if (line.starts_with("Affects armor class by "))
            return RecordMergeLine{RecordMergeLine::Kind::ArmorClassBy,
                                   {ReadLogNumber(Cut(line.substr(23)))}};
        break;
    }
    return std::nullopt;
}

void MergeIntoRecord(const RecordMergeLine& line, LogBlock& block) {
    switch (line.kind) {
    // The weight line's numbers are kept in the block itself, so they are taken even while the
    // record is not identified.
    case RecordMergeLine::Kind::Weight:
        block.BlockWeight = line.numbers[0];
        block.BlockValue = line.numbers[1];
        block.BlockLevel = line.numbers[2];
        block.HasWeightLine = true;
        return;
    case RecordMergeLine::Kind::Damage:
        // The two ends of the damage go opposite ways, the first number by the lower-wins rule and
        // the second by the higher-wins rule.
        LowerWins(block, FieldD1, line.numbers[0]);
        HigherWins(block, FieldD2, line.numbers[1]);
        return;
    case RecordMergeLine::Kind::ArmorClass:
        return HigherWins(block, FieldAC, line.numbers[0]);
    case RecordMergeLine::Kind::ArmorClassBy:
        return LowerWins(block, FieldACMod, line.numbers[0]);
    }
}

void ReadStatisticLine(std::string_view line, LogBlock& block) {
    if (const std::optional<RecordMergeLine> merge = ReadRecordMergeLine(line))
        return MergeIntoRecord(*merge, block);
    // The prefixes differ in their first character but for "Armor class is " and "Affects ".
    switch (line.empty() ? '\0' : line.front()) {
    case 'A':
        if (line.starts_with("Affects "))
            return ReadAffectsLine(line, block);
        break;
    case 'C':
        if (line.starts_with("Casts spell "))
            return ReadCastsSpellLine(line, block);
        break;
    case 'L':
        if (line.starts_with("Level "))
            return ReadSpellListLine(line, block);
        break;
    case 'H':
        if (line.starts_with("Has "))
            return ReadSpellStoreLine(line, block);
        break;
    }
    // This marker is looked for anywhere in the line, so it is tried for every first letter once
    // no prefix has matched.
    if (CapacityMarker.IsIn(line))
        return ReadCapacityLine(line, block);
}
