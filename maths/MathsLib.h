// The maths unit: integer power and the prime table built at start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "LargeBlocks.h"

// base raised to the low 32 bits of exponent (a signed count), with 64-bit wrap-around.
// A count of 0 or less gives 1.
int64_t IntPower(int64_t base, int64_t exponent);

// The largest r with r * r <= n, exact over the whole signed 64-bit range; 0 for n <= 0.
int64_t IntSqrt(int64_t n);

// Cells of the first sieve (numbers 2 to 50001).
inline constexpr int32_t SieveSize = 50000;
// The table holds every prime up to the integer square root of this value, and one more.
inline constexpr int64_t MaxTestValue = 1000000000000;
// The largest prime that fits in a signed 64-bit integer.
inline constexpr int64_t LargestPrime64 = 9223372036854775783;
// What NextPrime answers from LargestPrime64 upward, where no greater prime fits: a value
// below every argument, so a caller can tell it from a prime by `NextPrime(n) <= n`.
inline constexpr int64_t NoNextPrime = -1;

// The primes from 2 up to the first prime above one million (78499 of them), and the
// next-prime, primality and position questions answered with their help.
class TPrimes {
 public:
  // How the table is built: read from the table of odd primes made at build time,
  // or by the first sieve of SieveSize cells extended by the chain of NextPrime
  // calls. Both give the same table; the chain is the slower reference.
  enum class TBuild { PrimeGaps, NextPrimeChain };

  // Element 0 is -1 and is never searched; elements 1 to PrimeCount are the primes in
  // ascending order. After construction the list holds exactly PrimeCount + 1 entries.
  // It lies in the room for large buffers, ahead of a dictionary's, where the large
  // page takes it in at one fault and giving it back at the end costs nothing.
  std::vector<int64_t, Platform::TLargeAllocator<int64_t>> PrimeList;
  // Number of primes held, which is also the index of the largest.
  int32_t PrimeCount = 0;

  // Create: builds the whole table.
  explicit TPrimes(TBuild build = TBuild::PrimeGaps);
  // Destroy: empties the list.
  virtual ~TPrimes();
  TPrimes(const TPrimes&) = delete;
  TPrimes& operator=(const TPrimes&) = delete;

  // The smallest prime greater than n: 2 for every n below 2, and NoNextPrime from
  // LargestPrime64 upward.
  int64_t NextPrime(int64_t n) const;
  // True when n is prime; numbers below 2 are not.
  bool IsPrime(int64_t n) const;
  // True with index at n's position when n is a table prime; otherwise false with index
  // at the position of the first table prime greater than n (1 to PrimeCount + 1).
  bool FindPrime(int64_t n, int32_t& index) const;

 private:
  int64_t LastPrime() const { return PrimeList[PrimeCount]; }
  void SieveFirstBlock();
  void ExtendByNextPrime(int64_t bound);
  void ReadPrimeGaps(int64_t bound);
  void Append(int64_t prime);
  bool PassesWheel(int64_t n, int64_t root) const;
};

// The unit's table, built by Initialization and destroyed by Finalization.
extern std::unique_ptr<TPrimes> PrimeTable;

namespace MathsLib {
void Initialization();  // builds PrimeTable
void Finalization();    // destroys PrimeTable
}  // namespace MathsLib
