// The units' start-up and closing work: the program's five units in their order,
// initialised first to last and finalised last to first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Units.h"

namespace {

// The recording steps capture nothing, so they can reach their journal only at namespace scope.
std::vector<std::string> journal;

template <int Index>
void Record(const char* what) {
  journal.push_back(std::string(what) + " " + UnitSequence()[Index].Name);
}

// Keeps the program's name for the unit and swaps both steps for journal entries, so the real
// start-up work never runs here. Index is a template argument because a lambda without captures
// can still use it.
template <int Index>
TUnit Recording() {
  return {UnitSequence()[Index].Name, [] { Record<Index>("init"); }, [] { Record<Index>("final"); }};
}

}  // namespace

TEST(Units, RunInTheirOrderAndCloseInReverse) {
  std::vector<std::string> names;
  for (const TUnit& unit : UnitSequence()) names.push_back(unit.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"VornicUtils", "UDict", "UBigIntsV4", "MathsLib", "U_Cylindra"}));

  const TUnit units[] = {Recording<0>(), Recording<1>(), Recording<2>(), Recording<3>(), Recording<4>()};
  journal.clear();
  InitializeUnits(units);
  // The same array goes to both calls: the reverse order comes from FinalizeUnits.
  FinalizeUnits(units);
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "init VornicUtils", "init UDict", "init UBigIntsV4", "init MathsLib",
                         "init U_Cylindra", "final U_Cylindra", "final MathsLib", "final UBigIntsV4",
                         "final UDict", "final VornicUtils"}));
}
