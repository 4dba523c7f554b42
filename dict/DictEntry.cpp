// Encoding, decoding and token cutting for dictionary entries and plain-text lines.
#include "DictEntry.h"

#include <algorithm>

using namespace DictEntry;

// Turns words into front-coded entries and cuts words out of text lines. An entry depends on the
// word before it, so entries must be decoded in the order they were encoded: "care" after "cart"
// with only FlagA set becomes the byte 0xC3 and "e". NextToken keeps its place in the caller's
// position, so a line is read by repeated calls until that turns 0.
void EncodeEntry(std::string_view previousWord, std::string_view word, bool FlagA, bool FlagB,
                 bool FlagC, std::string& entry) {
  // A count of 16 would spill out of the low four bits into FlagC.
  const std::size_t reach = std::min({previousWord.size(), word.size(), kMaxShared});
  std::size_t shared = 0;
  while (shared < reach && previousWord[shared] == word[shared]) ++shared;
  unsigned char flagByte = kMark | static_cast<unsigned char>(shared);
  if (FlagA) flagByte |= kFlagA;
  if (FlagB) flagByte |= kFlagB;
  if (FlagC) flagByte |= kFlagC;
  entry.assign(1, static_cast<char>(flagByte));
  entry.append(word.substr(shared));
}

char LowerLetter(char byte) { return static_cast<char>(static_cast<unsigned char>(byte) | 0x20); }

std::string AsciiLower(std::string_view text) {
  std::string lowered(text);
  for (char& byte : lowered) byte = AsciiLower(byte);
  return lowered;
}

void NextToken(const std::string& line, int& position, std::string& token) {
  token.clear();
  if (line.empty() || position <= 0) return;
  // The working copy always ends with a byte that is not a letter.
  std::string copy = line;
  // The second loop below tests no bound; this comma stops it when a word ends the line.
  if (copy.back() != ',') copy.push_back(',');
  const auto copyLength = static_cast<long long>(copy.size());
  long long index = position;  // 1-based
  while (index <= copyLength && !IsWordLetter(static_cast<unsigned char>(copy[index - 1]))) ++index;
  if (index > copyLength) {
    position = 0;
    return;
  }
  const long long start = index;
  while (IsWordLetter(static_cast<unsigned char>(copy[index - 1]))) ++index;
  token = copy.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(index - start));
  // In "ab,cd" position goes from 1 to 4, then to 7, beyond the copy's six bytes, so the third
  // call sets 0.
  position = static_cast<int>(index + 1);
}
