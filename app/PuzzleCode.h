// Puzzle codes: a puzzle's start letters written as its rows joined by hyphens
// ("AREWD-CIGNE-DLRAM-FAOON"), and the reading of a code, or of rows one per line,
// that a user pastes or types in.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The sizes a typed puzzle may have: what the grid's place in the window holds. The
// grid stands at (48, 288) in Panel1 and grows to the right and down as FitGrid sizes
// it: each cell is 36 pixels with its 1-pixel grid line, and the grid's border adds a
// pixel on each side, so C columns take 36 C + 2 pixels and R rows 36 R + 2 (37 per
// cell, counting the line apart, gives the same limits). The buttons begin at
// x = 280: 48 + 36 C + 2 <= 280 allows C <= 6 (7 would reach 302). Panel1 is 485
// pixels high with a 1-pixel bevel: 288 + 36 R + 2 <= 484 allows R <= 5 (6 would
// reach 506). One row or one column would leave nothing to revolve.
inline constexpr int kMinPuzzleRows = 2;
inline constexpr int kMaxPuzzleRows = 5;
inline constexpr int kMinPuzzleCols = 2;
inline constexpr int kMaxPuzzleCols = 6;

// The rows joined by hyphens, as they stand.
std::string PuzzleCode(std::span<const std::string> rows);

// The names a puzzle other than the built-in one goes by: "Cylindra puzzle
// SAUER-CITNS-WOPSD-WAUEE", and for the puzzle of a day "Cylindra puzzle of the day
// for 23 December 2026" (month 1 to 12).
std::string CodedPuzzleTitle(std::span<const std::string> rows);
std::string DailyPuzzleTitle(int year, int month, int day);

// What a typed or pasted text holds: the rows in capitals, or the reason it holds no
// puzzle, said for the user ("Row 2 has 4 letters; the others have 5").
struct TPuzzleReading {
  std::vector<std::string> Rows;
  std::string Error;
  bool Ok() const { return Error.empty(); }
};

// Reads a code, or rows one per line (UTF-8), upper or lower case; blanks around the
// text and around each row are ignored, and so are empty lines. The rows must be of
// one length, letters A to Z only, kMinPuzzleRows to kMaxPuzzleRows of them and
// kMinPuzzleCols to kMaxPuzzleCols letters each.
TPuzzleReading ReadPuzzleCode(std::string_view text);
