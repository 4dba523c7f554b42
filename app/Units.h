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

// Runs the units' initialisation first to last, or their finalisation last to first.
void InitializeUnits(std::span<const TUnit> units);
void FinalizeUnits(std::span<const TUnit> units);

// The same for the program's own sequence.
void InitializeUnits();
void FinalizeUnits();
