// The words of a plain-text word list, cut out in one pass over its bytes.
//
// Lines: a line ends at LF (a CR before it is dropped with it); a CR that is not
// followed by LF is dropped from the line, so it joins the bytes around it; a byte
// 26 (Ctrl+Z) as the first byte of a line ends the text, and inside a line it ends
// that line, whose rest up to its LF is skipped. A last line without a line break
// is read like the others.
// Words: each line is lower-cased (A..Z only) and every run of a..z is a word.
#pragma once

#include <string>
#include <string_view>

#include "DictEntry.h"

// Appends the letters of every word of text, in order, to letters, and calls
// onWord(start, length) with each word's place in letters.
template <class OnWord>
void ForEachPlainTextWord(std::string_view text, std::string& letters, OnWord&& onWord) {
  constexpr char kEndOfFile = 26;
  // No word is longer than the text: the letters are written into room made
  // beforehand, and the unused rest is cut off at the end.
  const std::size_t base = letters.size();
  letters.resize(base + text.size());
  char* const out = letters.data();
  std::size_t length = base;
  std::size_t wordStart = base;
  const auto endWord = [&] {
    if (length > wordStart) onWord(wordStart, length - wordStart);
    wordStart = length;
  };
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    if (text[i] == kEndOfFile) break;  // at the start of a line
    while (i < size && text[i] != '\n') {
      const char byte = AsciiLower(text[i++]);
      if (IsWordLetter(static_cast<unsigned char>(byte))) {
        out[length++] = byte;
      } else if (byte == kEndOfFile) {
        while (i < size && text[i] != '\n') ++i;
      } else if (byte != '\r') {  // a dropped CR does not end the word
        endWord();
      }
    }
    endWord();
    if (i < size) ++i;  // the LF
  }
  endWord();
  letters.resize(length);
}
