// The board's rules, free of any toolkit: the built-in puzzle, loading a puzzle
// into a grid, revolving a column and reading the rows back as strings.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "VornicUtils.h"

// The built-in puzzle, one capitalised string per grid row.
extern const std::array<std::string, 4> DefaultPuzzle;
inline constexpr int kDefaultPuzzleRows = 4;
inline constexpr int kDefaultPuzzleCols = 5;

// Sets the grid to rows x cols, fits it, sets its letters to (default column
// width - 4) pixels and puts character c of rows[r] into cell (c, r). The caller
// guarantees rows.size() >= rowCount and every row at least colCount characters.
void LoadPuzzleIntoGrid(IStringGrid& grid, std::span<const std::string> rows, int rowCount,
                        int colCount);

// Revolves column col up by steps cells: each step wraps the top letter to the bottom.
void RevolveColumnUp(IStringGrid& grid, int col, int steps);

// The revolve of a click on the grid's current cell: a top cell revolves its column
// up, a bottom cell down, anything in the first column or a middle row nothing.
// Returns whether a column was revolved.
bool RevolveAtCurrentCell(IStringGrid& grid);

// The texts of each row's cells joined in column order, row 0 first.
std::vector<std::string> GridRowStrings(const IStringGrid& grid);
