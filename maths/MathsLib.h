// The maths unit: integer power and the prime table built at start-up.
#pragma once

#include <cstdint>

// base raised to the low 32 bits of exponent (a signed count), with 64-bit wrap-around.
int64_t IntPower(int64_t base, int64_t exponent);

namespace MathsLib {
void Initialization();  // builds PrimeTable
void Finalization();    // destroys PrimeTable
}  // namespace MathsLib
