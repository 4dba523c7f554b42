// The maths unit: integer power, the exact integer square root and the prime table.
#include "MathsLib.h"

#include <algorithm>
#include <cmath>

#include "Memory.h"
#include "PrimeGaps.h"

std::unique_ptr<TPrimes> PrimeTable;

// Exponentiation by squaring on unsigned values: multiplication modulo 2^64 is the
// two's-complement wrap-around of repeated multiplication, without undefined behaviour.
int64_t IntPower(int64_t base, int64_t exponent) {
  const int32_t count = static_cast<int32_t>(exponent);
  if (count <= 0) return 1;
  uint64_t result = 1;
  uint64_t factor = static_cast<uint64_t>(base);
  for (uint32_t rest = static_cast<uint32_t>(count); rest != 0; rest >>= 1) {
    if (rest & 1u) result *= factor;
    factor *= factor;
  }
  return static_cast<int64_t>(result);
}

// The floating-point estimate can be one off either way near 2^63; it is corrected in
// unsigned integers, where (r + 1)^2 cannot overflow for any root of a 64-bit value.
int64_t IntSqrt(int64_t n) {
  if (n <= 0) return 0;
  const uint64_t value = static_cast<uint64_t>(n);
  uint64_t root = static_cast<uint64_t>(std::sqrt(static_cast<double>(n)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return static_cast<int64_t>(root);
}

namespace {

// An upper bound on the number of primes up to x (Dusart: x / ln x * (1 + 1.2762 / ln x)
// for every x above 1), rounded up.
size_t PrimeCountBound(int64_t x) {
  if (x < 2) return 0;
  const double logX = std::log(static_cast<double>(x));
  return static_cast<size_t>(static_cast<double>(x) / logX * (1.0 + 1.2762 / logX)) + 1;
}

}  // namespace

TPrimes::TPrimes(TBuild build) {
  const int64_t bound = IntSqrt(MaxTestValue);
  // Element 0, every prime up to bound and the first one above it: the list is made
  // once at a size it never outgrows, so it is neither moved nor cut to size.
  PrimeList.reserve(PrimeCountBound(bound) + 2);
  Platform::MakeResident(PrimeList.data(), PrimeList.capacity() * sizeof(int64_t));
  if (build == TBuild::NextPrimeChain) {
    SieveFirstBlock();
    ExtendByNextPrime(bound);
  } else {
    ReadPrimeGaps(bound);
  }
}

TPrimes::~TPrimes() { PrimeList.clear(); }

// Sieve of the numbers 2 to SieveSize + 1: cell i stands for i + 1. The list starts with
// -1, then the primes found.
void TPrimes::SieveFirstBlock() {
  std::vector<uint8_t> composite(static_cast<size_t>(SieveSize) + 1, 0);
  for (int32_t i = 1; i <= SieveSize / 2; ++i) {
    if (composite[i]) continue;
    const int32_t step = i + 1;
    for (int32_t j = i + step; j <= SieveSize; j += step) composite[j] = 1;
  }
  PrimeList.assign(1, -1);
  PrimeCount = 0;
  for (int32_t i = 1; i <= SieveSize; ++i)
    if (!composite[i]) Append(i + 1);
}

// Stores the next prime at the end of the list.
inline void TPrimes::Append(int64_t prime) {
  ++PrimeCount;
  PrimeList.push_back(prime);
}

// The reference extension: one NextPrime search per prime, until one exceeds bound.
void TPrimes::ExtendByNextPrime(int64_t bound) {
  int64_t prime = LastPrime();
  while (prime <= bound) {
    prime = NextPrime(prime);
    Append(prime);
  }
}

// The list is -1 and 2, then the odd primes of the table made at build time, up to
// and including the first above bound. Should the table end below it, the NextPrime
// chain goes on from its last prime.
void TPrimes::ReadPrimeGaps(int64_t bound) {
  // Straight into the room reserved, which the list's allocator leaves unwritten.
  const size_t room = PrimeList.capacity();
  PrimeList.resize(room);
  int64_t* const list = PrimeList.data();
  list[0] = -1;
  list[1] = 2;
  size_t count = 2;
  int64_t prime = 2;
  if (prime <= bound) {
    prime = 3;
    list[count++] = prime;
  }
  for (size_t next = 0; prime <= bound && next < kHalfPrimeGapCount && count < room; ++next) {
    prime += 2 * static_cast<int64_t>(kHalfPrimeGaps[next]);
    list[count++] = prime;
  }
  PrimeList.resize(count);
  PrimeCount = static_cast<int32_t>(count - 1);
  ExtendByNextPrime(bound);  // nothing to do once a prime above bound is in
}

// Above the table every odd number that is not a multiple of 3 is tried in ascending
// order. Every value computed is at most the answer, which is at most LargestPrime64,
// so nothing overflows.
int64_t TPrimes::NextPrime(int64_t n) const {
  if (LastPrime() > n) {
    int32_t index = 0;
    return FindPrime(n, index) ? PrimeList[index + 1] : PrimeList[index];
  }
  if (n >= LargestPrime64) return NoNextPrime;
  int64_t candidate = (n % 2 != 0) ? n + 2 : n + 1;
  if (IsPrime(candidate)) return candidate;
  while (candidate % 3 != 0) {
    candidate += 2;
    if (IsPrime(candidate)) return candidate;
  }
  candidate -= 2;
  for (;;) {  // the forms 6k - 1 and 6k + 1
    candidate += 4;
    if (IsPrime(candidate)) return candidate;
    candidate += 2;
    if (IsPrime(candidate)) return candidate;
  }
}

// Lookup up to the last table prime; above it, trial division by the table's primes and
// then by a wheel of modulus 30, up to the exact integer square root.
bool TPrimes::IsPrime(int64_t n) const {
  if (n <= LastPrime()) {
    int32_t index = 0;
    return FindPrime(n, index);
  }
  const int64_t root = IntSqrt(n);
  for (int32_t k = 1; k <= PrimeCount; ++k) {
    const int64_t p = PrimeList[k];
    if (n % p == 0) return false;
    if (p > root) return true;
  }
  return PassesWheel(n, root);
}

// Trial division by the numbers prime to 30 from just around the last table prime on.
// Divisors stay near root (below about 3.04e9), far from overflow.
bool TPrimes::PassesWheel(int64_t n, int64_t root) const {
  static constexpr int64_t kOffsets[] = {2, 4, 8, 14, 16, 22, 26, 28};
  int64_t base = LastPrime() + 2;
  while (base % 15 != 0) base -= 2;
  for (;; base += 30) {
    for (const int64_t offset : kOffsets) {
      const int64_t divisor = base + offset;
      if ((offset == 14 || offset == 28) && divisor > root) return true;
      if (n % divisor == 0) return false;
    }
  }
}

// Binary search over elements 1 to PrimeCount; element 0 is never probed.
bool TPrimes::FindPrime(int64_t n, int32_t& index) const {
  int32_t low = 1;
  int32_t high = PrimeCount;
  do {
    const int32_t mid = (low + high) / 2;
    const int64_t probe = PrimeList[mid];
    if (probe == n) {
      index = mid;
      return true;
    }
    if (probe < n)
      low = mid + 1;
    else
      high = mid - 1;
  } while (low <= high);
  index = low;
  return false;
}

namespace MathsLib {
void Initialization() { PrimeTable = std::make_unique<TPrimes>(); }
void Finalization() { PrimeTable.reset(); }
}  // namespace MathsLib
