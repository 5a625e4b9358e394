#pragma once

#include <array>
#include <string>
#include <string_view>

constexpr int EquipmentSlotCount = 27;

// The wear slots in grid order: slot number = row + 1. Six names stand for two slots each.
extern const std::array<std::string_view, EquipmentSlotCount> EquipmentSlots;

// The item name chosen for each wear slot, slot 1 first; empty for an empty slot.
using SlotItemNames = std::array<std::string, EquipmentSlotCount>;

// The type under which the item of a slot is stored: "*" (weapons) for "wield" and
// "dual wield", else the slot's name.
std::string_view SlotItemType(int row);
