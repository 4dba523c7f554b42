// The utility unit: the grid sizing routine FitGrid.
#pragma once

namespace VornicUtils {
void Initialization();  // nothing to do
void Finalization();    // nothing to do
}  // namespace VornicUtils
