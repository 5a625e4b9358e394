#pragma once

#include <string_view>

// The beginnings of the two kinds of line that open or close an item block.
constexpr std::string_view AuctionMarker = "Auction: ";
constexpr std::string_view HeaderMarker = "Object '";
