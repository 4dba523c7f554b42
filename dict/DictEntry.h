// Front-coded dictionary entries and the cutting of words out of plain-text lines.
//
// An entry is a flag byte followed by the letters of its word after those it shares
// with the word stored before it. The flag byte holds the format mark 0x80, the
// three attribute bits FlagA (0x40), FlagB (0x20), FlagC (0x10) and, in its low four
// bits, the shared count (0 to 15). Strings are byte strings; bytes compare unsigned.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace DictEntry {
constexpr unsigned char kMark = 0x80;
constexpr unsigned char kFlagA = 0x40;
constexpr unsigned char kFlagB = 0x20;
constexpr unsigned char kFlagC = 0x10;
constexpr unsigned char kSharedMask = 0x0F;
constexpr std::size_t kMaxShared = 15;
}  // namespace DictEntry

// Encodes word against previousWord: the shared count (at most 15) and the tail.
void EncodeEntry(std::string_view previousWord, std::string_view word, bool FlagA, bool FlagB,
                 bool FlagC, std::string& entry);

// The value of the first byte, 0 to 255; 0 for an empty string, whose shared count
// and flags then read as zero.
inline int FirstByte(std::string_view bytes) {
  return bytes.empty() ? 0 : static_cast<unsigned char>(bytes.front());
}

// Decodes entry against previousWord. A shared count beyond the previous word's
// length takes the whole previous word; bit 7 is not examined. An empty entry (only
// an empty line of a compressed file gives one) decodes to the empty word with no
// flags. previousWord may view the buffer of word itself (decoding in place).
inline void DecodeEntry(std::string_view previousWord, std::string_view entry, bool& FlagA,
                        bool& FlagB, bool& FlagC, std::string& word) {
  const int flagByte = FirstByte(entry);
  FlagA = (flagByte & DictEntry::kFlagA) != 0;
  FlagB = (flagByte & DictEntry::kFlagB) != 0;
  FlagC = (flagByte & DictEntry::kFlagC) != 0;
  const std::size_t shared = std::min<std::size_t>(flagByte & DictEntry::kSharedMask, previousWord.size());
  const std::string_view tail = entry.empty() ? std::string_view() : entry.substr(1);
  if (previousWord.data() == word.data()) {
    word.resize(shared);
  } else {
    word.assign(previousWord.data(), shared);
  }
  word.append(tail);
}

// The byte with bit 0x20 set: 'A'..'Z' become 'a'..'z', 'a'..'z' stay.
char LowerLetter(char byte);

// Cuts the next run of the letters a..z out of line, starting at the 1-based
// position. Position 0 means the line holds no further word; on return it is the
// index after the separator that ended the token, or 0 when no letter followed.
// A negative position is treated like 0: nothing is read and it is left as it is.
void NextToken(const std::string& line, int& position, std::string& token);

// True for the bytes that make up words: a..z only.
inline bool IsWordLetter(unsigned char byte) { return byte >= 'a' && byte <= 'z'; }

// Lower-cases the ASCII capitals A..Z; every other byte stays.
inline char AsciiLower(char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte + 32) : byte;
}
std::string AsciiLower(std::string_view text);

