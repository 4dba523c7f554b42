// The odd primes below one million and sixty-four, one bit per odd number, made at
// build time (tools/MakeOddPrimeBits) so that the prime table is read rather than
// sieved at start-up.
#pragma once

#include <cstddef>
#include <cstdint>

// The table covers the odd numbers below this limit: 2 x 64 numbers a word.
inline constexpr std::int64_t kOddPrimeBitsLimit = 1000064;
inline constexpr std::size_t kOddPrimeWords = kOddPrimeBitsLimit / 128;
static_assert(kOddPrimeBitsLimit % 128 == 0);

// Bit c % 64 of word c / 64 is set when 2c + 1 is prime.
extern const std::uint64_t kOddPrimeBits[kOddPrimeWords];
