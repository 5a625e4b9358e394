/*
 * Turns the text of a number into a 32-bit value, or throws, and adds such values without
 * overflow.
 */
#include "core/import/log_number.h"

#include "core/base/orv_error.h"
#include "core/base/text.h"

#include <algorithm>
#include <limits>
#include <string>

int32_t ReadLogNumber(std::string_view text) {
    const std::optional<int32_t> number = ParseInteger(text);
    if (!number)
        throw OrvError("'" + std::string(text) + "' is not a valid integer value");
    return *number;
}

int32_t AddHeld(int32_t a, int32_t b) {
    // The sum is formed in 64 bits and only then clamped: 2147483647 + 3 stays 2147483647.
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
