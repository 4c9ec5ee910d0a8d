/*
 * Accumulates digits from left to right and clamps instead of overflowing.
 */
#include "editors/numeric_value.h"

#include <limits>

namespace tova {

int NumericValue(std::string_view text) {
  constexpr int kMax = std::numeric_limits<int>::max();
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') break;
    const int digit = ch - '0';
    // Tested before multiplying, because signed overflow would be undefined behaviour.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return value;
}

}  // namespace tova
