// The program's units in their start-up order. Initialisation runs them first to
// last, finalisation last to first, as an explicit sequence (never through the
// order of C++ static initialisers).
#pragma once

#include <span>

struct TUnit {
  const char* Name;
  void (*Initialization)();
  void (*Finalization)();
};

// VornicUtils, UDict, UBigIntsV4, MathsLib, U_Cylindra.
std::span<const TUnit> UnitSequence();
void InitializeUnits();
void FinalizeUnits();
