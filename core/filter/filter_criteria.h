#pragma once

#include <string>

// The values that select items. Empty text, false and 0 ask for no test; a class or
// alignment keyword of "~" (or empty) means no class or no alignment was chosen.
struct FilterCriteria {
    std::string ClassKeyword = "~";
    std::string AlignKeyword = "~";
    bool InGameOnly = false;
    std::string MagicChoice; // "Magic" or "Nonmagic"
    std::string ItemType;    // as stored in the Type field; "*" for weapons
    int MaxLevel = 0;
    int MinDR = 0;
    int MinHP = 0;
    int MinMP = 0;
    int MinST = 0;
    int MinDE = 0;
    int MinCO = 0;
    int MinIN = 0;
    int MinWI = 0;
    int MinLK = 0;
    int MinCH = 0;
    std::string NameText; // lower-cased
    // Lower-cased; a second text the name must hold, the window's search field's.
    std::string NameSearchText;
    std::string OtherText; // lower-cased
};
