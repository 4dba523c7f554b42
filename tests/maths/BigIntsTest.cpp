// The big-integer base: the unit's start-up state, base changes with their warning,
// assignment from 64-bit values (the most negative one included) and normal form.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "FakePlatform.h"
#include "UBigIntsV4.h"

namespace {

// Every test starts from the unit as start-up leaves it, with scripted platform services.
class BigIntsTest : public ::testing::Test {
 protected:
  void SetUp() override { UBigIntsV4::Initialization(); }
  void TearDown() override {
    UBigIntsV4::Finalization();
    // Tests leave other bases behind, such as 10. The variable is set directly because
    // SetNumberBase would fill the pool again that Finalization has just released.
    NumberBase = 100000;
  }
  // Built anew for each test, before SetUp, and destroyed after TearDown, so the messages of one
  // test do not reach the next.
  Testing::TFakePlatform platform_;
};

void ExpectPoolOfZeros(int32_t base) {
  ASSERT_EQ(ScratchPool.size(), 20u);
  // Collects addresses, so that a pool holding one number twenty times would be caught.
  std::set<const TInteger*> distinct;
  for (const auto& number : ScratchPool) {
    ASSERT_NE(number, nullptr);
    distinct.insert(number.get());
    EXPECT_EQ(number->Digits, TDigits{0});
    EXPECT_EQ(number->Sign, 0);
    EXPECT_EQ(number->DigitBase, base);
  }
  EXPECT_EQ(distinct.size(), 20u);
  EXPECT_EQ(ScratchInUse, 0);
}

}  // namespace

TEST_F(BigIntsTest, StartUpLeavesBase100000AndTwentyZerosWithoutAMessage) {
  EXPECT_EQ(NumberBase, 100000);
  EXPECT_EQ(BaseDigitCount, 5);
  ExpectPoolOfZeros(100000);
  EXPECT_TRUE(platform_.Messages.empty());
}

TEST_F(BigIntsTest, SetNumberBaseRoundsTheRequestToAPowerOfTen) {
  struct Case { int32_t request, base, digits; };
  // A power of ten p serves requests below 1.1 p, and from there on the next power is taken: 109
  // gives 100, 110 gives 1000. Requests under 10 give 10, and nothing goes beyond 1000000.
  const Case cases[] = {
      {INT32_MIN, 10, 1}, {-3, 10, 1}, {0, 10, 1}, {10, 10, 1},
      {11, 100, 2}, {109, 100, 2},
      {110, 1000, 3}, {1099, 1000, 3},
      {1100, 10000, 4}, {10999, 10000, 4},
      {11000, 100000, 5}, {99999, 100000, 5}, {100000, 100000, 5}, {109999, 100000, 5},
      {110000, 1000000, 6}, {5000000, 1000000, 6}, {INT32_MAX, 1000000, 6},
  };
  for (const Case& c : cases) {
    SetNumberBase(c.request);
    EXPECT_EQ(NumberBase, c.base) << c.request;
    EXPECT_EQ(BaseDigitCount, c.digits) << c.request;
    ExpectPoolOfZeros(c.base);
  }
  EXPECT_TRUE(platform_.Messages.empty());
}

TEST_F(BigIntsTest, BaseChangeWithNumbersLentWarnsOnceAndStillRenewsThePool) {
  // Set by hand to stand for three scratch numbers on loan.
  ScratchInUse = 3;
  SetNumberBase(1000);
  ASSERT_EQ(platform_.Messages.size(), 1u);
  EXPECT_EQ(platform_.Messages[0], "Warning - Base value changed,\rall scratchpad variables have been released");
  ExpectPoolOfZeros(1000);
  // The first change has put the count of lent numbers back to 0, so this one adds no second
  // message.
  SetNumberBase(100000);
  EXPECT_EQ(platform_.Messages.size(), 1u);
}

TEST_F(BigIntsTest, AssignInt64SplitsTheMagnitudeIntoDigits) {
  struct Case { int32_t base; int64_t value; TDigits digits; int32_t sign; };
  // Digits stand lowest first: 123456789012 in base 100000 splits into 12, 34567 and 89012 and is
  // stored the other way round. The magnitude of INT64_MIN is one more than INT64_MAX and does not
  // fit an int64_t, hence the last digits 75808 against 75807.
  const Case cases[] = {
      {100000, 0, {0}, 0},
      {100000, -5, {5}, -1},
      {100000, 99999, {99999}, 1},
      {100000, 100000, {0, 1}, 1},
      {100000, 123456789012, {89012, 34567, 12}, 1},
      {100000, -123456789012, {89012, 34567, 12}, -1},
      {100000, INT64_MAX, {75807, 68547, 37203, 9223}, 1},
      {100000, INT64_MIN, {75808, 68547, 37203, 9223}, -1},
      {10, -1000, {0, 0, 0, 1}, -1},
      {10, INT64_MIN, {8, 0, 8, 5, 7, 7, 4, 5, 8, 6, 3, 0, 2, 7, 3, 3, 2, 2, 9}, -1},
      {1000000, -1000000, {0, 1}, -1},
  };
  for (const Case& c : cases) {
    // The base is set before the number is assigned, since an assignment takes the base in force
    // at that moment.
    SetNumberBase(c.base);
    TInteger number(7);  // overwritten below
    number.AssignInt64(c.value);
    EXPECT_EQ(number.Digits, c.digits) << c.value << " in base " << c.base;
    EXPECT_EQ(number.Sign, c.sign) << c.value;
    EXPECT_EQ(number.DigitBase, c.base) << c.value;
  }
}

// A number carries the base it was assigned in. 123456 stays {23456, 1} in base 100000 after the
// switch to 10, and only the new assignment of 42 uses base 10 and gives {2, 4}.
TEST_F(BigIntsTest, NumbersKeepTheirBaseUntilAssignedAgain) {
  const auto number = TInteger::Create(123456);
  SetNumberBase(10);
  EXPECT_EQ(number->DigitBase, 100000);
  EXPECT_EQ(number->Digits, (TDigits{23456, 1}));
  number->AssignInt64(42);
  EXPECT_EQ(number->DigitBase, 10);
  EXPECT_EQ(number->Digits, (TDigits{2, 4}));
}

TEST_F(BigIntsTest, AssignSmallTakesOneDigitAndPassesLargerMagnitudesOn) {
  TInteger number;
  // 99999 is the largest single digit in base 100000; INT64_MIN below needs four digits and must
  // come out as it does from AssignInt64.
  number.AssignSmall(-99999);
  EXPECT_EQ(number.Digits, TDigits{99999});
  EXPECT_EQ(number.Sign, -1);
  number.AssignSmall(0);
  EXPECT_EQ(number.Digits, TDigits{0});
  EXPECT_EQ(number.Sign, 0);
  number.AssignSmall(INT64_MIN);
  EXPECT_EQ(number.Digits, (TDigits{75808, 68547, 37203, 9223}));
  EXPECT_EQ(number.Sign, -1);
}

TEST_F(BigIntsTest, NormaliseDropsHighZeros) {
  struct Case { TDigits before; int32_t signBefore; TDigits after; int32_t signAfter; };
  // High zeros are those at the end of the vector. The zero in {0, 7} is a low digit and stays, as
  // dropping it would change the value. A number with no digits or only zeros becomes {0} with
  // sign 0, whatever its sign was.
  const Case cases[] = {
      {{5, 0, 0}, 1, {5}, 1},
      {{0, 0, 0}, 1, {0}, 0},
      {{}, -1, {0}, 0},
      {{0, 7}, 1, {0, 7}, 1},
      {{0, 7, 0}, -1, {0, 7}, -1},
  };
  for (const Case& c : cases) {
    TInteger number;
    number.Digits = c.before;
    number.Sign = c.signBefore;
    number.Normalise();
    EXPECT_EQ(number.Digits, c.after);
    EXPECT_EQ(number.Sign, c.signAfter);
  }
}

TEST_F(BigIntsTest, ReleaseEmptiesAndDestroysTheNumber) {
  auto number = TInteger::Create(-77);
  TInteger::Release(number);
  EXPECT_EQ(number, nullptr);
  TInteger::Release(number);  // an empty pointer is left alone
}

TEST_F(BigIntsTest, FinalizationReleasesThePool) {
  UBigIntsV4::Finalization();
  EXPECT_TRUE(ScratchPool.empty());
  // Starting up again after the release must rebuild the whole pool, and it leaves TearDown a unit
  // that is running.
  UBigIntsV4::Initialization();
  ExpectPoolOfZeros(100000);
}
