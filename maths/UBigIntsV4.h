// The big-integer unit's foundation: the number base, the scratch pool and TInteger.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Digits of a magnitude, least significant first.
using TDigits = std::vector<int64_t>;

// A signed integer of any size: Sign * (Digits[0] + Digits[1] * DigitBase + ...).
// In normal form every digit lies in 0 to DigitBase - 1, there is at least one digit
// and no zero digit above the highest non-zero one; zero is [0] with Sign 0.
class TInteger {
 public:
  int32_t Sign = 0;       // -1, 0 or +1
  TDigits Digits;
  int32_t DigitBase = 0;  // the base the digits are written in

  // Takes the current NumberBase and the value initial.
  explicit TInteger(int64_t initial = 0);
  static std::unique_ptr<TInteger> Create(int64_t initial = 0);
  // Empties the digits, sets Sign to 0 and destroys the number; the pointer is left empty.
  static void Release(std::unique_ptr<TInteger>& number);

  // Drops high-order zero digits; an empty or all-zero list becomes zero.
  void Normalise();
  // Sets the value from v in the current NumberBase; the most negative value included.
  void AssignInt64(int64_t v);
  // The one-digit case of AssignInt64; a magnitude of DigitBase or more goes to AssignInt64.
  void AssignSmall(int64_t v);
  // One digit 0 and Sign 0.
  void SetZero();
};

// Numbers made in advance for use as temporaries.
inline constexpr int32_t ScratchPoolSize = 20;
// Shown when the base changes while pool numbers are lent out.
inline constexpr char BaseChangedWarning[] =
    "Warning - Base value changed,\rall scratchpad variables have been released";

extern int32_t NumberBase;      // a power of ten, given to every number created or assigned
extern int32_t BaseDigitCount;  // decimal digits per digit of NumberBase
extern std::vector<std::unique_ptr<TInteger>> ScratchPool;
extern int32_t ScratchInUse;    // pool numbers lent out

// Sets NumberBase to a power of ten near n (clamped to 10 .. 1000000), warns through the
// message service if pool numbers are lent out, and replaces the pool by twenty zeros.
void SetNumberBase(int32_t n);

namespace UBigIntsV4 {
void Initialization();  // sets the number base to 100000, fills the pool, seeds the generator
void Finalization();    // releases the scratch pool
}  // namespace UBigIntsV4
