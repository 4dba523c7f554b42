// A word decoded entry after entry from a front-coded list: each step takes the
// shared letters of the word before (at most its length) and appends the entry's
// tail. It works in a buffer of the caller's with kSlack bytes of room beyond the
// longest word it will hold, so that a short tail is copied as one block of bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "DictEntry.h"
#include "WordList.h"

class TDecodeCursor {
 public:
  static constexpr std::size_t kSlack = 16;

  TDecodeCursor(TWordList::TEntries entries, char* buffer) : entries_(entries), word_(buffer) {}

  // The cursor at position, holding the length bytes written to Buffer().
  char* Buffer() { return word_; }
  void Started(std::int32_t position, std::size_t length) {
    position_ = position;
    length_ = length;
  }

  // To the next entry's word.
  void Step() {
    const std::string_view entry = entries_.At(++position_);
    const std::size_t shared = std::min<std::size_t>(FirstByte(entry) & DictEntry::kSharedMask, length_);
    const std::size_t tail = entry.empty() ? 0 : entry.size() - 1;
    const char* from = entry.data() + 1;
    if (tail <= kSlack && static_cast<std::size_t>(entries_.BytesEnd() - from) >= kSlack) {
      std::memcpy(word_ + shared, from, kSlack);
    } else if (tail > 0) {
      std::memcpy(word_ + shared, from, tail);
    }
    length_ = shared + tail;
  }

  void StepTo(std::int32_t position) {
    while (position_ < position) Step();
  }

  std::int32_t Position() const { return position_; }
  std::string_view Word() const { return {word_, length_}; }

 private:
  TWordList::TEntries entries_;
  char* word_;
  std::int32_t position_ = 0;
  std::size_t length_ = 0;
};
