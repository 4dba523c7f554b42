#include "Units.h"

#include "MathsLib.h"
#include "UBigIntsV4.h"
#include "UDict.h"
#include "U_Cylindra.h"
#include "VornicUtils.h"

namespace {
const TUnit kUnits[] = {
    {"VornicUtils", VornicUtils::Initialization, VornicUtils::Finalization},
    {"UDict", UDict::Initialization, UDict::Finalization},
    {"UBigIntsV4", UBigIntsV4::Initialization, UBigIntsV4::Finalization},
    {"MathsLib", MathsLib::Initialization, MathsLib::Finalization},
    {"U_Cylindra", U_Cylindra::Initialization, U_Cylindra::Finalization},
};
}  // namespace

std::span<const TUnit> UnitSequence() { return kUnits; }

void InitializeUnits() {
  for (const TUnit& unit : kUnits) unit.Initialization();
}

void FinalizeUnits() {
  for (auto unit = std::rbegin(kUnits); unit != std::rend(kUnits); ++unit) unit->Finalization();
}
