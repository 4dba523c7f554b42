// The taking of a compressed file's lines as the entries of a TWordList, with a look
// at each entry as it is taken (AssignLines with an observer): for a caller that
// gathers something from every entry while its bytes are fresh in the cache, rather
// than reading the whole list again afterwards. Include it where AssignLines with an
// observer is called.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "Memory.h"
#include "WordList.h"

namespace WordListLines {

// The LF and CR bytes among 64, as bits in the order of the bytes.
struct TBreakBytes {
  std::uint64_t LineFeeds = 0;
  std::uint64_t CarriageReturns = 0;
};

inline TBreakBytes BreakBytesOf64(const char* data) {
  TBreakBytes bytes;
#ifdef __SSE2__
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  for (int quarter = 3; quarter >= 0; --quarter) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * quarter));
    bytes.LineFeeds = bytes.LineFeeds << 16 | static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lineFeed)));
    bytes.CarriageReturns = bytes.CarriageReturns << 16 |
                            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, carriageReturn)));
  }
#else
  for (int k = 63; k >= 0; --k) {
    bytes.LineFeeds = bytes.LineFeeds << 1 | (data[k] == '\n' ? 1u : 0u);
    bytes.CarriageReturns = bytes.CarriageReturns << 1 | (data[k] == '\r' ? 1u : 0u);
  }
#endif
  return bytes;
}

// A line ends at every LF, and at every CR that no LF follows. Visits each line
// break in order with the offset just after it and its length (2 for CR LF), 64
// bytes at a time. data[size] must be readable (a string's terminating NUL): it is
// looked at to learn whether a CR at the very end is followed by an LF.
template <class OnBreak>
void ForEachLineBreak(const char* data, std::size_t size, OnBreak&& onBreak) {
  std::size_t i = 0;
  std::uint64_t previousCr = 0;  // 1 when the byte before the 64 is a CR
  for (; i + 64 <= size; i += 64) {
    const TBreakBytes bytes = BreakBytesOf64(data + i);
    const std::uint64_t lf = bytes.LineFeeds, cr = bytes.CarriageReturns;
    const std::uint64_t nextIsLf = data[i + 64] == '\n' ? 1u : 0u;
    const std::uint64_t crBeforeLf = cr & ((lf >> 1) | (nextIsLf << 63));
    const std::uint64_t lfAfterCr = lf & ((cr << 1) | previousCr);
    const std::uint64_t loneCr = cr & ~crBeforeLf;
    const auto visit = [&](std::uint64_t breaks, auto lengthAt) {
      for (; breaks != 0; breaks &= breaks - 1) {
        const unsigned bit = static_cast<unsigned>(__builtin_ctzll(breaks));
        onBreak(i + bit + 1, lengthAt(bit));
      }
    };
    // Where the 64 bytes hold breaks of one kind only, as in nearly every file, the
    // length is the same for all of them.
    if (loneCr == 0 && lfAfterCr == lf) {
      visit(lf, [](unsigned) { return 2u; });
    } else if (cr == 0 && previousCr == 0) {
      visit(lf, [](unsigned) { return 1u; });
    } else {
      visit(lf | loneCr, [lfAfterCr](unsigned bit) { return 1u + static_cast<unsigned>((lfAfterCr >> bit) & 1u); });
    }
    previousCr = cr >> 63;
  }
  for (; i < size; ++i) {
    const char byte = data[i];
    if (byte == '\n') onBreak(i + 1, i > 0 && data[i - 1] == '\r' ? 2u : 1u);
    if (byte == '\r' && data[i + 1] != '\n') onBreak(i + 1, 1u);
  }
}

// The number of LF bytes. Where the processor can, sixteen at a time into byte
// counters that are summed before they can overflow.
inline std::size_t CountLineFeeds(const char* data, std::size_t size) {
  std::size_t count = 0, i = 0;
#ifdef __SSE2__
  constexpr std::size_t kMaxRounds = 255;  // a byte counter's limit
  const __m128i lineFeed = _mm_set1_epi8('\n');
  while (i + 16 <= size) {
    __m128i counters = _mm_setzero_si128();
    const std::size_t rounds = std::min(kMaxRounds, (size - i) / 16);
    for (std::size_t round = 0; round < rounds; ++round, i += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(chunk, lineFeed));  // a match is -1
    }
    const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());  // two 64-bit halves
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) + static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; i < size; ++i) count += data[i] == '\n';
  return count;
}

}  // namespace WordListLines

template <class OnEntry>
void TWordList::AssignLines(Platform::TLargeString bytes, OnEntry&& onEntry) {
  Clear();
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string::npos) bytes.resize(nul);
  if (bytes.size() > kOffsetMask) throw std::length_error("TWordList: text larger than 1 GiB");
  const std::size_t size = bytes.size();
  const char* const data = bytes.data();
  // One pass over the breaks, writing the offsets straight into room for one after
  // every LF (which a quick count finds) and the first. Only lines ended by a lone CR
  // make the room grow.
  TStarts starts(WordListLines::CountLineFeeds(data, size) + 2);  // not written yet
  Platform::MakeResident(starts.data(), starts.size() * sizeof(std::uint32_t));
  std::uint32_t* offsets = starts.data();
  std::size_t room = starts.size();
  std::size_t written = 1;
  offsets[0] = 0;
  std::size_t lineStart = 0;
  // Inlined at every place that finds a break, so that the loop's state stays in
  // registers.
  const auto take = [&](std::size_t after, std::uint32_t length) __attribute__((always_inline)) {
    if (written == room) [[unlikely]] {
      room = written + written / 2;
      starts.resize(room);
      offsets = starts.data();
    }
    offsets[written] = static_cast<std::uint32_t>(after) | (length << kBreakShift);
    onEntry(static_cast<std::int32_t>(written - 1), std::string_view(data + lineStart, after - length - lineStart));
    ++written;
    lineStart = after;
  };
  WordListLines::ForEachLineBreak(data, size, take);
  if (lineStart < size) take(size, 0);  // a last line without a line break
  if (written - 1 > kMaxEntries) throw std::length_error("TWordList is full");
  starts.resize(written);
  bytes_ = std::move(bytes);
  starts_ = std::move(starts);
  Changed();
}
