// The prime table: its landmarks, its agreement with the NextPrime chain, the three
// queries with their edge cases, the exact square root and the top of the 64-bit range.
#include <gtest/gtest.h>

#include <cstdint>

#include "MathsLib.h"

namespace {

// One table for the whole suite; it does not change once built.
class PrimesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table_ = new TPrimes(); }
  static void TearDownTestSuite() {
    delete table_;
    table_ = nullptr;
  }
  static const TPrimes& Table() { return *table_; }

 private:
  static TPrimes* table_;
};
TPrimes* PrimesTest::table_ = nullptr;

}  // namespace

TEST_F(PrimesTest, HoldsThePrimesUpToTheFirstAboveOneMillion) {
  const TPrimes& table = Table();
  ASSERT_EQ(table.PrimeCount, 78499);
  ASSERT_EQ(table.PrimeList.size(), 78500u);
  struct Landmark { int index; int64_t value; };
  const Landmark landmarks[] = {
      {0, -1}, {1, 2}, {2, 3}, {5133, 49999}, {5134, 50021}, {78498, 999983}, {78499, 1000003},
  };
  for (const Landmark& l : landmarks) EXPECT_EQ(table.PrimeList[l.index], l.value) << "element " << l.index;
}

TEST_F(PrimesTest, BuildFromThePrimeGapsEqualsTheNextPrimeChainEntryForEntry) {
  const TPrimes chain(TPrimes::TBuild::NextPrimeChain);
  EXPECT_EQ(chain.PrimeCount, Table().PrimeCount);
  EXPECT_EQ(chain.PrimeList, Table().PrimeList);
}

TEST_F(PrimesTest, NextPrime) {
  struct Case { int64_t n, next; };
  const Case cases[] = {
      {INT64_MIN, 2}, {-5, 2}, {1, 2}, {2, 3}, {13, 17}, {14, 17},
      {49999, 50021},                 // across the first sieve's end
      {1000000, 1000003},
      {1000003, 1000033},             // beyond the table
      {1000032, 1000033},
      {1000000000000, 1000000000039},
      {LargestPrime64, NoNextPrime},  // no greater prime fits
      {LargestPrime64 + 1, NoNextPrime},
      {INT64_MAX, NoNextPrime},
  };
  for (const Case& c : cases) EXPECT_EQ(Table().NextPrime(c.n), c.next) << c.n;
}

TEST_F(PrimesTest, IsPrime) {
  struct Case { int64_t n; bool prime; };
  const Case cases[] = {
      {INT64_MIN, false}, {-7, false}, {0, false}, {1, false}, {2, true}, {4, false},
      {1000001, false},
      {1000003, true},
      {1000033, true},                // beyond the table, decided by the table pass
      {1000006000009, false},         // 1000003^2: the last table prime divides it
      {1000070001221, false},         // 1000033 * 1000037, found by the wheel
      {1000066001089, false},         // 1000033^2, found by the wheel at its root
      {1000006000093, true},          // root 1000003: the table runs out, the wheel passes the root
      {1000000000039, true},
      {1000000000037, false},
      {INT64_MAX, false},             // 7^2 * 73 * 127 * 337 * 92737 * 649657
      {INT64_MAX - 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Table().IsPrime(c.n), c.prime) << c.n;
}

// Squares and neighbours of primes just past the table, where the wheel decides.
TEST_F(PrimesTest, IsPrimeRejectsSquaresOfPrimesBeyondTheTable) {
  for (int64_t p = 1000004; p < 1001000; ++p) {
    if (!Table().IsPrime(p)) continue;
    EXPECT_FALSE(Table().IsPrime(p * p)) << p << "^2";
    EXPECT_FALSE(Table().IsPrime(p * (p + 2))) << p << " * " << p + 2;
  }
}

TEST_F(PrimesTest, FindPrimeGivesPositionOrInsertionPoint) {
  struct Case { int64_t n; bool found; int index; };
  const Case cases[] = {
      {2, true, 1}, {3, true, 2}, {1000003, true, 78499}, {999983, true, 78498},
      {4, false, 3}, {0, false, 1}, {-1, false, 1}, {INT64_MIN, false, 1},
      {1000004, false, 78500}, {INT64_MAX, false, 78500},
  };
  for (const Case& c : cases) {
    int32_t index = -42;
    EXPECT_EQ(Table().FindPrime(c.n, index), c.found) << c.n;
    EXPECT_EQ(index, c.index) << c.n;
  }
}

TEST_F(PrimesTest, QueriesAgreeWithTheTableBelowItsLastPrime) {
  const TPrimes& table = Table();
  for (int32_t k = 1; k < table.PrimeCount; ++k) {
    const int64_t p = table.PrimeList[k];
    const int64_t next = table.PrimeList[k + 1];
    ASSERT_EQ(table.NextPrime(p), next);
    ASSERT_EQ(table.NextPrime(next - 1), next);
    ASSERT_TRUE(table.IsPrime(p));
    if (next - p > 1) {
      ASSERT_FALSE(table.IsPrime(p + 1));
    }
  }
}

TEST(IntSqrt, IsExactOverTheWholeRange) {
  struct Case { int64_t n, root; };
  const Case cases[] = {
      {INT64_MIN, 0}, {-1, 0}, {0, 0}, {1, 1}, {3, 1}, {4, 2},
      {MaxTestValue, 1000000}, {MaxTestValue - 1, 999999},
      {3037000493LL * 3037000493LL, 3037000493},
      {3037000493LL * 3037000493LL - 1, 3037000492},
      {3037000499LL * 3037000499LL, 3037000499},
      {3037000499LL * 3037000499LL - 1, 3037000498},
      {INT64_MAX, 3037000499},
      {(int64_t{1} << 62), int64_t{1} << 31},
      {(int64_t{1} << 62) - 1, (int64_t{1} << 31) - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(IntSqrt(c.n), c.root) << c.n;
}

// Near 2^63 the floating-point estimate is off; the root must still be exact.
TEST(IntSqrt, IsExactAroundSquaresNearTheTop) {
  for (int64_t r = 3037000499 - 2000; r <= 3037000499; ++r) {
    const int64_t square = r * r;
    ASSERT_EQ(IntSqrt(square), r);
    ASSERT_EQ(IntSqrt(square - 1), r - 1);
    if (r < 3037000499) {
      ASSERT_EQ(IntSqrt(square + 2 * r), r);  // (r + 1)^2 - 1
    }
  }
}

TEST(MathsLibUnit, InitializationBuildsTheTableAndFinalizationDestroysIt) {
  MathsLib::Initialization();
  ASSERT_NE(PrimeTable, nullptr);
  EXPECT_EQ(PrimeTable->PrimeCount, 78499);
  EXPECT_EQ(PrimeTable->PrimeList.back(), 1000003);
  MathsLib::Finalization();
  EXPECT_EQ(PrimeTable, nullptr);
}
