// Writing and reading puzzle codes.
#include "PuzzleCode.h"

#include <algorithm>
#include <map>

// Joins rows into a hyphenated code and reads such text back in stages. Reading cuts the text into
// trimmed pieces, which are views into the caller's text, then turns each into capitals, compares
// the lengths and checks the size. The first stage to fail leaves its message in Error, and the
// later stages run only while Error is empty.
std::string PuzzleCode(std::span<const std::string> rows) {
  std::string code;
  for (const std::string& row : rows) {
    if (!code.empty()) code += '-';
    code += row;
  }
  return code;
}

std::string CodedPuzzleTitle(std::span<const std::string> rows) { return "Cylindra puzzle " + PuzzleCode(rows); }

std::string DailyPuzzleTitle(int year, int month, int day) {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  // A month outside 1 to 12 shows as "?" instead of indexing past the table.
  const char* name = month >= 1 && month <= 12 ? kMonths[month - 1] : "?";
  return "Cylindra puzzle of the day for " + std::to_string(day) + " " + name + " " + std::to_string(year);
}

namespace {

// The carriage return counts as blank, so lines ending in CR LF lose it when trimmed; the line
// feed is left out because it separates rows.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The pieces of text between separators, each trimmed.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    // Adjacent separators give an empty piece, and a text without any gives one piece: "AB--CD"
    // cut at hyphens yields "AB", "" and "CD".
    pieces.push_back(Trimmed(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// The rows of the text as written: its non-empty lines, each cut at its hyphens.
std::vector<std::string_view> WrittenRows(std::string_view text) {
  std::vector<std::string_view> rows;
  // An empty line is dropped, but an empty piece between hyphens is kept, so that "AB--CD" is
  // reported as having an empty row 2.
  for (std::string_view line : Split(text, '\n'))
    if (!line.empty())
      for (std::string_view row : Split(line, '-')) rows.push_back(row);
  return rows;
}

// The whole UTF-8 character that begins at text[at], for naming it to the user.
std::string CharacterAt(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte tells the length: 0xC3 begins a two-byte character. A stray continuation byte
  // counts as one, and substr stops at the end of a text cut short.
  const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::string(text.substr(at, length));
}

// The row in capitals, or the reason it is no row of letters.
std::string Capitals(std::string_view row, int number, std::string& error) {
  if (row.empty()) {
    error = "Row " + std::to_string(number) + " is empty";
    return {};
  }
  std::string capitals;
  for (size_t at = 0; at < row.size(); ++at) {
    const char c = row[at];
    if (c >= 'A' && c <= 'Z') {
      capitals += c;
    } else if (c >= 'a' && c <= 'z') {
      capitals += static_cast<char>(c - 'a' + 'A');
    } else if (IsBlank(c)) {
      // The row comes trimmed, so a blank met here has letters or other characters on both sides.
      error = "Row " + std::to_string(number) + " has a blank inside it";
      return {};
    } else {
      error = CharacterAt(row, at) + " is not a letter from A to Z";
      return {};
    }
  }
  return capitals;
}

// The length most rows have; of lengths as common, the first row's.
size_t CommonLength(const std::vector<std::string>& rows) {
  std::map<size_t, int> counts;
  for (const std::string& row : rows) ++counts[row.size()];
  size_t common = rows.front().size();
  // Only a greater count replaces common: lengths 5, 4, 4 give 4, while 5, 4 stay at 5 and row 2
  // is the one reported. common is a key of the map from the start, so the lookup adds no entry
  // during the loop.
  for (const auto& [length, count] : counts)
    if (count > counts[common]) common = length;
  return common;
}

std::string LetterCount(size_t n) { return std::to_string(n) + (n == 1 ? " letter" : " letters"); }

// The reason the rows are not all of one length, or nothing.
std::string UnevenRows(const std::vector<std::string>& rows) {
  const size_t common = CommonLength(rows);
  for (size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].size() == common) continue;
    // Of two rows the first sets the common length, so the uneven one has index 1 and 2 - row
    // names row 1.
    const std::string others =
        rows.size() == 2 ? "row " + std::to_string(2 - row) + " has " : std::string("the others have ");
    return "Row " + std::to_string(row + 1) + " has " + LetterCount(rows[row].size()) + "; " + others +
           std::to_string(common);
  }
  return {};
}

std::string SizeError(size_t rows, size_t cols) {
  if (rows < kMinPuzzleRows)
    return "A puzzle has at least " + std::to_string(kMinPuzzleRows) + " rows; this one has " + std::to_string(rows);
  if (rows > kMaxPuzzleRows)
    return "A puzzle has at most " + std::to_string(kMaxPuzzleRows) + " rows; this one has " + std::to_string(rows);
  if (cols < kMinPuzzleCols)
    return "A row has at least " + std::to_string(kMinPuzzleCols) + " letters; these have " + std::to_string(cols);
  if (cols > kMaxPuzzleCols)
    return "A row has at most " + std::to_string(kMaxPuzzleCols) + " letters; these have " + std::to_string(cols);
  return {};
}

}  // namespace

TPuzzleReading ReadPuzzleCode(std::string_view text) {
  TPuzzleReading reading;
  const std::vector<std::string_view> written = WrittenRows(text);
  if (written.empty()) {
    reading.Error = "The puzzle code is empty";
    return reading;
  }
  for (size_t row = 0; row < written.size(); ++row) {
    reading.Rows.push_back(Capitals(written[row], static_cast<int>(row + 1), reading.Error));
    // Stopping here keeps the first bad row's message from being replaced by a later row's.
    if (!reading.Ok()) break;
  }
  // Lengths are compared before the size is checked, because SizeError is given the first row's
  // length to stand for all rows.
  if (reading.Ok()) reading.Error = UnevenRows(reading.Rows);
  if (reading.Ok()) reading.Error = SizeError(reading.Rows.size(), reading.Rows.front().size());
  // Rows read before the failure are dropped, so a reading with an Error holds no partial puzzle.
  if (!reading.Ok()) reading.Rows.clear();
  return reading;
}
