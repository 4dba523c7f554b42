// Writes the table of odd primes that the prime table is read from at start-up: a
// C++ source defining kHalfPrimeGaps, the halves of the gaps between the odd primes
// from 3 up to the last below kPrimeGapsLimit, and their count. A plain sieve of
// Eratosthenes over the odd numbers finds them.
//
// usage: MakePrimeGaps <output.cpp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "PrimeGaps.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
    return 2;
  }
  constexpr std::int64_t kCells = kPrimeGapsLimit / 2;  // cell c stands for 2c + 1
  std::vector<bool> composite(kCells, false);
  composite[0] = true;  // the number 1
  for (std::int64_t cell = 1; cell < kCells; ++cell) {
    const std::int64_t p = 2 * cell + 1;
    if (p * p >= kPrimeGapsLimit) break;
    if (composite[cell]) continue;
    for (std::int64_t multiple = (p * p - 1) / 2; multiple < kCells; multiple += p) composite[multiple] = true;
  }

  std::ofstream out(argv[1], std::ios::binary);
  out << "// Made at build time by MakePrimeGaps: the halves of the gaps between the odd primes.\n"
         "#include \"PrimeGaps.h\"\n\n"
         "const std::uint8_t kHalfPrimeGaps[] = {\n";
  std::size_t count = 0;
  std::int64_t previous = 3;
  for (std::int64_t cell = 2; cell < kCells; ++cell) {
    if (composite[static_cast<std::size_t>(cell)]) continue;
    const std::int64_t prime = 2 * cell + 1;
    const std::int64_t half = (prime - previous) / 2;
    if (half > 255) {
      std::fprintf(stderr, "%s: the gap after %lld does not fit a byte\n", argv[0], static_cast<long long>(previous));
      return 1;
    }
    out << half << (++count % 32 == 0 ? ",\n" : ",");
    previous = prime;
  }
  out << "\n};\nconst std::size_t kHalfPrimeGapCount = " << count << ";\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
