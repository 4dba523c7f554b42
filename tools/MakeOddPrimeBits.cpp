// Writes the table of odd primes that the prime table is read from at start-up: a
// C++ source defining kOddPrimeBits, in which bit c (bit c % 64 of word c / 64) is
// set when the odd number 2c + 1 is prime, for every odd number below
// kOddPrimeBitsLimit. A plain sieve of Eratosthenes over the odd numbers finds them.
//
// usage: MakeOddPrimeBits <output.cpp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "OddPrimeBits.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
    return 2;
  }
  constexpr std::int64_t kCells = kOddPrimeBitsLimit / 2;  // cell c stands for 2c + 1
  std::vector<bool> composite(kCells, false);
  composite[0] = true;  // the number 1
  for (std::int64_t cell = 1; cell < kCells; ++cell) {
    const std::int64_t p = 2 * cell + 1;
    if (p * p >= kOddPrimeBitsLimit) break;
    if (composite[cell]) continue;
    for (std::int64_t multiple = (p * p - 1) / 2; multiple < kCells; multiple += p) composite[multiple] = true;
  }

  std::ofstream out(argv[1], std::ios::binary);
  out << "// Made at build time by MakeOddPrimeBits: bit c is set when 2c + 1 is prime.\n"
         "#include \"OddPrimeBits.h\"\n\n"
         "const std::uint64_t kOddPrimeBits[kOddPrimeWords] = {\n";
  for (std::size_t word = 0; word < kOddPrimeWords; ++word) {
    std::uint64_t bits = 0;
    for (int bit = 0; bit < 64; ++bit) {
      const std::int64_t cell = static_cast<std::int64_t>(64 * word) + bit;
      if (cell < kCells && !composite[static_cast<std::size_t>(cell)]) bits |= std::uint64_t{1} << bit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "0x%llxu,\n", static_cast<unsigned long long>(bits));
    out << text;
  }
  out << "};\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
