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
  return At(index);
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

namespace {

// The high bit of every byte of word that is zero.
std::uint64_t ZeroBytes(std::uint64_t word) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// The number of bytes flagged in a ZeroBytes mask.
int CountFlagged(std::uint64_t mask) {
  return static_cast<int>(((mask >> 7) * 0x0101010101010101ULL) >> 56);
}

// The number of line breaks of text: every LF, and every CR that no LF follows.
// Eight bytes at a time: breaks = LFs + CRs - pairs of CR LF.
std::size_t CountLineBreaks(const char* data, std::size_t size) {
  constexpr std::uint64_t kLf = 0x0A0A0A0A0A0A0A0AULL;
  constexpr std::uint64_t kCr = 0x0D0D0D0D0D0D0D0DULL;
  std::size_t breaks = 0;
  std::uint64_t previousCr = 0;  // 0x80 when the byte before the word is a CR
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    const std::uint64_t lf = ZeroBytes(word ^ kLf);
    const std::uint64_t cr = ZeroBytes(word ^ kCr);
    const std::uint64_t crThenLf = ((cr << 8) | previousCr) & lf;
    breaks += static_cast<std::size_t>(CountFlagged(lf) + CountFlagged(cr) - CountFlagged(crThenLf));
    previousCr = (cr >> 63) ? 0x80 : 0;
  }
  bool afterCr = previousCr != 0;
  for (; i < size; ++i) {
    const char byte = data[i];
    breaks += static_cast<std::size_t>((byte == '\n') + (byte == '\r') - (byte == '\n' && afterCr));
    afterCr = byte == '\r';
  }
  return breaks;
}

}  // namespace

void TWordList::AssignLines(std::string bytes) {
  Clear();
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string::npos) bytes.resize(nul);
  if (bytes.size() > kMaxBytes) throw std::length_error("TWordList: text larger than 4 GiB");
  const std::size_t size = bytes.size();
  const std::size_t breaks = CountLineBreaks(bytes.data(), size);
  if (breaks + 1 > kMaxEntries) throw std::length_error("TWordList is full");
  // Room for a start after every break and for the end of a last line without one.
  std::vector<std::uint32_t> starts(breaks + 2);
  // Compact in place, without a branch per byte: every byte is copied down, and
  // the write position advances past it unless it is a line break, which the next
  // byte then overwrites. A line ends at every CR, and at every LF that does not
  // complete a CR LF.
  char* const data = bytes.data();
  std::uint32_t* const start = starts.data();
  std::size_t write = 0;
  std::size_t lines = 1;  // start[0] is 0
  bool afterCr = false;
  for (std::size_t read = 0; read < size; ++read) {
    const char byte = data[read];
    const bool lf = byte == '\n';
    const bool cr = byte == '\r';
    data[write] = byte;
    write += !(lf | cr);
    start[lines] = static_cast<std::uint32_t>(write);
    lines += cr | (lf & !afterCr);
    afterCr = cr;
  }
  if (write > start[lines - 1]) start[lines++] = static_cast<std::uint32_t>(write);
  starts.resize(lines);
  bytes.resize(write);
  bytes_ = std::move(bytes);
  starts_ = std::move(starts);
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
