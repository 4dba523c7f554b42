// The line rules of a plain-text word list: a line ends at LF (a CR before it is
// dropped with it); a CR that is not followed by LF is dropped from the line, so it
// joins the bytes around it; a byte 26 (Ctrl+Z) as the first byte of a line ends the
// text, and inside a line it ends that line, whose rest up to its LF is skipped. A
// last line without a line break is read like the others.
#pragma once

#include <string>
#include <string_view>

#include "DictEntry.h"

// Calls onLine with every line of text, lower-cased (A..Z only) and with its CRs
// dropped. The line's view is valid only during the call; one buffer serves all lines.
template <class OnLine>
void ForEachPlainTextLine(std::string_view text, OnLine&& onLine) {
  constexpr char kEndOfFile = 26;
  std::string line;
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size) {
    if (text[i] == kEndOfFile) return;
    line.clear();
    while (i < size && text[i] != '\n') {
      const char byte = text[i++];
      if (byte == kEndOfFile) {
        while (i < size && text[i] != '\n') ++i;
      } else if (byte != '\r') {
        line.push_back(AsciiLower(byte));
      }
    }
    if (i < size) ++i;  // the LF
    onLine(std::string_view(line));
  }
}
