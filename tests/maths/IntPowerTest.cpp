// Integer power: the documented results, wrap-around and exponent truncation included,
// and agreement of the squaring method with plain repeated multiplication.
#include <gtest/gtest.h>

#include <cstdint>

#include "MathsLib.h"

TEST(IntPower, GivesTheDocumentedResults) {
  struct Case { int64_t base, exponent, result; };
  const Case cases[] = {
      {4, 4, 256},
      {7, 1, 7},
      {-2, 3, -8},
      {0, 5, 0},
      {5, 0, 1},
      {5, -1, 1},
      {0, 0, 1},
      {2, 62, 4611686018427387904},
      {2, 63, INT64_MIN},                        // wrapped
      {2, 64, 0},                                // wrapped
      {10, 19, -8446744073709551616},            // wrapped
      {2, 4294967299, 8},                        // only the low 32 bits count
      {2, 2147483648, 1},                        // negative as a 32-bit count
      {-1, 2147483647, -1},                      // the largest count
      {3, -4294967296, 1},                       // low 32 bits zero
      {INT64_MIN, 2, 0},                         // wrapped
      {INT64_MAX, 2, 1},                         // (2^63 - 1)^2 = 1 mod 2^64
  };
  for (const Case& c : cases)
    EXPECT_EQ(IntPower(c.base, c.exponent), c.result) << c.base << " ^ " << c.exponent;
}

TEST(IntPower, SquaringAgreesWithRepeatedWrappingMultiplication) {
  const int64_t bases[] = {0, 1, -1, 2, -3, 10, 12345, -987654321, INT64_MAX, INT64_MIN, 0x5DEECE66D};
  for (const int64_t base : bases) {
    uint64_t expected = 1;
    for (int32_t count = 0; count <= 200; ++count) {
      EXPECT_EQ(IntPower(base, count), static_cast<int64_t>(expected)) << base << " ^ " << count;
      expected *= static_cast<uint64_t>(base);
    }
  }
}
