/*
 * Formats a reward amount with std::to_chars as the shortest decimal text that reads back exactly.
 */
#include "FullAdTypes.h"

#include <charconv>

namespace yk {

std::string amountText(double amount) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, amount);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

}  // namespace yk
