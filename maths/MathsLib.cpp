// Placeholder until the number library lands.
#include "MathsLib.h"

int64_t IntPower(int64_t base, int64_t exponent) {
  uint64_t result = 1;
  for (int32_t count = static_cast<int32_t>(exponent); count > 0; --count)
    result *= static_cast<uint64_t>(base);
  return static_cast<int64_t>(result);
}

namespace MathsLib {
void Initialization() {}
void Finalization() {}
}  // namespace MathsLib
