// Storage of the entries in one buffer with offsets.
#include "WordList.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {
constexpr std::size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max();
// Positions in the list are signed 32-bit and may run one past the count.
constexpr std::size_t kMaxEntries = std::numeric_limits<std::int32_t>::max() - 1;
}  // namespace

std::string_view TWordList::Get(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("TWordList index out of range");
  const std::uint32_t start = starts_[static_cast<std::size_t>(index)];
  return std::string_view(bytes_.data() + start, starts_[static_cast<std::size_t>(index) + 1] - start);
}

void TWordList::Add(std::string_view entry) {
  if (bytes_.size() + entry.size() > kMaxBytes || starts_.size() > kMaxEntries)
    throw std::length_error("TWordList is full");
  bytes_.append(entry);
  starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  Changed();
}

void TWordList::Clear() {
  bytes_ = std::string();
  starts_.assign(1, 0);
  starts_.shrink_to_fit();
  Changed();
}

void TWordList::AssignLines(std::string bytes) {
  Clear();
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string::npos) bytes.resize(nul);
  if (bytes.size() > kMaxBytes) throw std::length_error("TWordList: text larger than 4 GiB");
  // Most files end their lines with LF; reserving for that count avoids regrowth.
  starts_.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 2);
  // Compact in place: the line breaks are squeezed out as the entries move down.
  char* const data = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t write = 0;
  std::size_t read = 0;
  try {
    while (read < size) {
      const char byte = data[read++];
      if (byte == '\r' || byte == '\n') {
        if (byte == '\r' && read < size && data[read] == '\n') ++read;
        if (starts_.size() > kMaxEntries) throw std::length_error("TWordList is full");
        starts_.push_back(static_cast<std::uint32_t>(write));
      } else {
        data[write++] = byte;
      }
    }
    if (write > starts_.back()) starts_.push_back(static_cast<std::uint32_t>(write));
  } catch (...) {
    Clear();  // never leave offsets without their bytes
    throw;
  }
  bytes.resize(write);
  bytes_ = std::move(bytes);
  Changed();
}

std::string TWordList::Text() const {
  std::string text;
  text.reserve(bytes_.size() + 2 * static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) {
    text.append(Get(i));
    text.append("\r\n");
  }
  return text;
}
