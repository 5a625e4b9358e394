/*
 * Holds the slot names by grid row and derives from them the type used to look up a slot's item.
 */
#include "core/character/equipment_slots.h"

const std::array<std::string_view, EquipmentSlotCount> EquipmentSlots = {
    "light", "finger",     "finger", "neck",   "neck",  "body",  "body",  "head",  "legs",
    "feet",  "hands",      "arms",   "shield", "about", "about", "waist", "wrist", "wrist",
    "wield", "dual wield", "hold",   "ears",   "eyes",  "back",  "face",  "ankle", "ankle",
};

// The row is not checked; it must be 0 to 26.
std::string_view SlotItemType(int row) {
    const std::string_view slot = EquipmentSlots[row];
    return slot == "wield" || slot == "dual wield" ? "*" : slot;
}
