// Storage of the entries in one buffer with offsets.
#include "WordList.h"

#include <stdexcept>

#include "WordListLines.h"

std::string_view TWordList::Get(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("TWordList index out of range");
  return At(index);
}

void TWordList::Add(std::string_view entry) {
  // Both limits are checked before anything changes, so a throw leaves the list as it was; a
  // larger offset would spill into the break-length bits.
  if (bytes_.size() + entry.size() > kOffsetMask || starts_.size() > kMaxEntries)
    throw std::length_error("TWordList is full");
  bytes_.append(entry);
  starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  Changed();
}

void TWordList::Clear() {
  bytes_ = Platform::TLargeString();
  // One offset must remain, since Count() is the number of offsets minus one.
  starts_.assign(1, 0);
  starts_.shrink_to_fit();
  Changed();
}

void TWordList::AssignLines(Platform::TLargeString bytes) {
  AssignLines(std::move(bytes), [](std::int32_t, std::string_view) {});
}

std::string TWordList::Text() const {
  std::string text;
  // May reserve too much: bytes_ can include a taken file's own line breaks, which Get leaves out.
  text.reserve(bytes_.size() + 2 * static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) {
    text.append(Get(i));
    text.append("\r\n");
  }
  return text;
}
