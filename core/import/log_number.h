#pragma once

#include <cstdint>
#include <string_view>

// A number of a statistic line; throws OrvError "'%s' is not a valid integer value" when the
// text is not a whole number in the 32-bit signed range (the empty text included).
int32_t ReadLogNumber(std::string_view text);

// a + b, held to the 32-bit signed range instead of overflowing.
int32_t AddHeld(int32_t a, int32_t b);
