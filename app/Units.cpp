// The program's unit sequence and the runners of its start-up and closing work.
#include "Units.h"

#include "MathsLib.h"
#include "UBigIntsV4.h"
#include "UDict.h"
#include "U_Cylindra.h"
#include "VornicUtils.h"

namespace {
// One constant table drives both passes: the runners without arguments hand it to those taking a
// span, which walk it in opposite directions, so a unit can rely on the entries above it until its
// own finalisation.
const TUnit kUnits[] = {
    {"VornicUtils", VornicUtils::Initialization, VornicUtils::Finalization},
    {"UDict", UDict::Initialization, UDict::Finalization},
    {"UBigIntsV4", UBigIntsV4::Initialization, UBigIntsV4::Finalization},
    {"MathsLib", MathsLib::Initialization, MathsLib::Finalization},
    {"U_Cylindra", U_Cylindra::Initialization, U_Cylindra::Finalization},
};
}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const TUnit> UnitSequence() { return kUnits; }

void InitializeUnits(std::span<const TUnit> units) {
  // Called without a null check, so even a unit with nothing to do must supply a function.
  for (const TUnit& unit : units) unit.Initialization();
}

void FinalizeUnits(std::span<const TUnit> units) {
  for (auto unit = units.rbegin(); unit != units.rend(); ++unit) unit->Finalization();
}

void InitializeUnits() { InitializeUnits(UnitSequence()); }
void FinalizeUnits() { FinalizeUnits(UnitSequence()); }
