// The odd primes below one million and sixty-four as the halves of the gaps between
// them, one byte each (no gap there exceeds 114), made at build time
// (tools/MakePrimeGaps) so that the prime table is read rather than sieved at
// start-up: the k-th odd prime is 3 + 2 * (kHalfPrimeGaps[0] + ... + kHalfPrimeGaps[k - 1]).
#pragma once

#include <cstddef>
#include <cstdint>

// The table covers the odd primes below this limit.
inline constexpr std::int64_t kPrimeGapsLimit = 1000064;

extern const std::uint8_t kHalfPrimeGaps[];
extern const std::size_t kHalfPrimeGapCount;
