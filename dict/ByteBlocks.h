// Short byte strings handled in blocks of a fixed size, without calls and byte
// loops: big-endian loads, comparing, copying and the a..z test. A string shorter
// than a block is covered by two blocks that overlap, so nothing is read or written
// outside its bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ByteBlocks {

// The 8 or 4 bytes at p as a big-endian number: compared as numbers, such blocks are
// in the order of their bytes.
inline std::uint64_t BigEndian8(const char* p) {
  std::uint64_t value;
  std::memcpy(&value, p, 8);
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
  return value;
}
inline std::uint32_t BigEndian4(const char* p) {
  std::uint32_t value;
  std::memcpy(&value, p, 4);
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap32(value);
  return value;
}
template <class T>
int Order(T x, T y) {
  return x == y ? 0 : x < y ? -1 : 1;
}

// Compares n bytes as unsigned bytes (memcmp's order) in blocks of a fixed size, the
// last block overlapping the one before: where the first blocks are equal, the first
// difference lies in the last.
inline int CompareBytes(const char* a, const char* b, std::size_t n) {
  if (n >= 8) {
    std::size_t at = 0;
    for (; at + 8 <= n; at += 8)
      if (const int order = Order(BigEndian8(a + at), BigEndian8(b + at))) return order;
    return at == n ? 0 : Order(BigEndian8(a + n - 8), BigEndian8(b + n - 8));
  }
  if (n >= 4) {
    if (const int order = Order(BigEndian4(a), BigEndian4(b))) return order;
    return Order(BigEndian4(a + n - 4), BigEndian4(b + n - 4));
  }
  for (; n > 0; ++a, ++b, --n)
    if (*a != *b) return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
  return 0;
}

// True when every byte is one of a..z, eight bytes at a time: a byte below 0x80 has
// its top bit set by adding 0x1F when it is at least 'a', and by adding 0x05 when it
// is beyond 'z'.
inline bool AllSmallLetters(std::string_view word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kTops = 0x80 * kOnes;
  const auto test = [](std::uint64_t bytes) { return (bytes | ~(bytes + 0x1F * kOnes) | (bytes + 0x05 * kOnes)) & kTops; };
  const std::size_t size = word.size();
  const char* data = word.data();
  std::uint64_t bad = 0;
  if (size >= 8) {
    // Eight bytes at a time, the last eight overlapping those before.
    std::uint64_t bytes;
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
      std::memcpy(&bytes, data + at, 8);
      bad |= test(bytes);
    }
    std::memcpy(&bytes, data + size - 8, 8);
    bad |= test(bytes);
  } else if (size >= 4) {
    std::uint32_t head, last;
    std::memcpy(&head, data, 4);
    std::memcpy(&last, data + size - 4, 4);
    bad = test(std::uint64_t{head} << 32 | last);
  } else {
    for (std::size_t at = 0; at < size; ++at) bad |= static_cast<unsigned char>(data[at] - 'a') >= 26;
  }
  return bad == 0;
}

// Copies n bytes, at most 16, by two blocks of a fixed size that overlap: no call,
// and nothing read or written outside the n bytes.
inline void CopySmall(char* to, const char* from, std::size_t n) {
  if (n >= 8) {
    std::uint64_t head, last;
    std::memcpy(&head, from, 8);
    std::memcpy(&last, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &last, 8);
  } else if (n >= 4) {
    std::uint32_t head, last;
    std::memcpy(&head, from, 4);
    std::memcpy(&last, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &last, 4);
  } else if (n > 0) {
    const char first = from[0], middle = from[n / 2], end = from[n - 1];
    to[0] = first;
    to[n / 2] = middle;
    to[n - 1] = end;
  }
}

}  // namespace ByteBlocks
