/*
 * Translates item properties between stored words and single letters, with one table serving both
 * directions. Each word or letter is looked up by a linear, case-sensitive search that stops at
 * the first match, so 'g' is glow and 'G' is anti-good. Repeated words or letters are kept as
 * repeats.
 */
#include "core/store/property_flags.h"

// Names must hold no space, because the parser splits at spaces; hence "not_in_game" beside the
// caption "not in game". Letters must stay unique, or the later entry could not be reached from
// its letter.
const std::array<PropertyFlag, PropertyFlagCount> PropertyFlags = {{
    {"glow", 'g', "glow"},
    {"hum", 'h', "hum"},
    {"dark", 'd', "dark"},
    {"loyal", 'l', "loyal"},
    {"evil", 'e', "evil"},
    {"invis", 'i', "invis"},
    {"magic", 'm', "magic"},
    {"nodrop", 'n', "nodrop"},
    {"bless", 'b', "bless"},
    {"anti-good", 'G', "anti-good"},
    {"anti-evil", 'E', "anti-evil"},
    {"anti-neutral", 'N', "anti-neutral"},
    {"noremove", 'r', "noremove"},
    {"inventory", 'v', "inventory"},
    {"deathrot", 'x', "deathrot"},
    {"groundrot", 'u', "groundrot"},
    {"anti-mage", 'M', "anti-mage"},
    {"anti-thief", 'T', "anti-thief"},
    {"anti-warrior", 'W', "anti-warrior"},
    {"anti-cleric", 'C', "anti-cleric"},
    {"anti-druid", 'D', "anti-druid"},
    {"anti-vampire", 'V', "anti-vampire"},
    {"organic", 'o', "organic"},
    {"metal", 't', "metal"},
    {"clan", 'c', "clan"},
    {"prototype", 'p', "prototype"},
    {"enchanted", '+', "enchanted"},
    {"permanent", 'P', "permanent"},
    {"not_in_game", '*', "not in game"},
}};

std::string FlagNamesToLetters(std::string_view names) {
    std::string letters;
    while (!names.empty()) {
        while (!names.empty() && names.front() == ' ')
            names.remove_prefix(1);
        const size_t space = names.find(' ');
        const std::string_view word = names.substr(0, space);
        // Without the npos case the last word would never be removed: npos + 1 wraps to 0 and the
        // loop would not end.
        names.remove_prefix(space == std::string_view::npos ? names.size() : space + 1);
        for (const PropertyFlag& flag : PropertyFlags) {
            if (flag.name == word) {
                letters += flag.letter;
                break;
            }
        }
    }
    return letters;
}

std::string FlagLettersToNames(std::string_view letters) {
    std::string names;
    for (char letter : letters) {
        for (const PropertyFlag& flag : PropertyFlags) {
            if (flag.letter == letter) {
                names += ' ';
                names += flag.name;
                break;
            }
        }
    }
    // Each name was added with a space before it, so the first one goes.
    if (!names.empty())
        names.erase(0, 1);
    return names;
}
