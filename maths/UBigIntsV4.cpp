// The big-integer unit's foundation: the number base, the scratch pool and TInteger.
#include "UBigIntsV4.h"

#include <chrono>
#include <cstdlib>

#include "Platform.h"

// Turns 64-bit integers into sign-and-digit form and keeps a pool of such numbers for temporaries.
// A number copies NumberBase into its own DigitBase when it is created or goes through
// AssignInt64, so one made before a base change keeps its old base until then. Initialization has
// to run before the pool is used, because SetNumberBase is what fills it; Finalization empties it.
int32_t NumberBase = 1000;
int32_t BaseDigitCount = 0;
std::vector<std::unique_ptr<TInteger>> ScratchPool;
int32_t ScratchInUse = 0;

namespace {

// The magnitude of v as an unsigned value, so that the most negative value has one.
uint64_t Magnitude(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

int32_t SignOf(int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

void ReleasePool() {
  for (std::unique_ptr<TInteger>& number : ScratchPool) TInteger::Release(number);
  ScratchPool.clear();
}

}  // namespace

TInteger::TInteger(int64_t initial) : DigitBase(NumberBase) { AssignInt64(initial); }

std::unique_ptr<TInteger> TInteger::Create(int64_t initial) { return std::make_unique<TInteger>(initial); }

void TInteger::Release(std::unique_ptr<TInteger>& number) {
  if (!number) return;
  number->Digits.clear();
  number->Sign = 0;
  number.reset();
}

void TInteger::Normalise() {
  if (Digits.empty()) {
    SetZero();
    return;
  }
  // The scan stops at index 0, so zero keeps its one digit.
  size_t highest = Digits.size() - 1;
  while (highest > 0 && Digits[highest] == 0) --highest;
  Digits.resize(highest + 1);
  if (highest == 0 && Digits[0] == 0) Sign = 0;
}

void TInteger::AssignInt64(int64_t v) {
  // Taking the base before the size test means AssignSmall compares against the same base and
  // cannot send the value back here.
  DigitBase = NumberBase;
  uint64_t magnitude = Magnitude(v);
  const uint64_t base = static_cast<uint64_t>(DigitBase);
  if (magnitude < base) {
    AssignSmall(v);
    return;
  }
  Digits.assign(20, 0);  // every base is at least 10, and 10^20 > 2^64
  size_t count = 0;
  // Remainders come out lowest digit first: -250000 in base 100000 gives 50000, then 2, and the
  // sign is set apart.
  while (magnitude != 0) {
    Digits[count++] = static_cast<int64_t>(magnitude % base);
    magnitude /= base;
  }
  Sign = SignOf(v);
  Digits.resize(count);
  Normalise();
}

void TInteger::AssignSmall(int64_t v) {
  const uint64_t magnitude = Magnitude(v);
  // A value that fits keeps the present DigitBase, even if NumberBase has since changed.
  if (magnitude >= static_cast<uint64_t>(DigitBase)) {
    AssignInt64(v);
    return;
  }
  if (v == 0) {
    SetZero();
    return;
  }
  Sign = SignOf(v);
  Digits.assign(1, static_cast<int64_t>(magnitude));
}

void TInteger::SetZero() {
  Digits.assign(1, 0);
  Sign = 0;
}

// The base counts the divisions by 10 that keep the request above 10, so 99999 gives
// 100000 and 110000 gives 1000000.
void SetNumberBase(int32_t n) {
  NumberBase = 10;
  BaseDigitCount = 1;
  if (n > 1000000)
    n = 1000000;
  else if (n < 10)
    n = 10;
  while (n > 10) {
    ++BaseDigitCount;
    n /= 10;
    NumberBase *= 10;
  }
  if (ScratchInUse > 0) Platform::ShowMessage(BaseChangedWarning);
  ReleasePool();
  ScratchPool.resize(ScratchPoolSize);
  // The resize left empty pointers; they are filled only now because the constructor copies the
  // finished NumberBase.
  for (std::unique_ptr<TInteger>& number : ScratchPool) number = TInteger::Create(0);
  ScratchInUse = 0;
}

namespace UBigIntsV4 {

void Initialization() {
  SetNumberBase(100000);
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  std::srand(static_cast<unsigned>(ticks));
}

void Finalization() { ReleasePool(); }

}  // namespace UBigIntsV4
