// Building and searching the lookup checkpoints.
#include "LookupCheckpoints.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "ByteBlocks.h"
#include "DictEntry.h"

namespace {
// a > b in unsigned byte order; the first bytes nearly always decide.
bool IsGreater(std::string_view a, std::string_view b) {
  if (!a.empty() && !b.empty() && a.front() != b.front())
    return static_cast<unsigned char>(a.front()) > static_cast<unsigned char>(b.front());
  return a > b;
}
}  // namespace

void TLookupCheckpoints::Clear() {
  reset_ = false;
  blocks_ = {};
  keySamples_.clear();
  byLength_.clear();
  offsetSamples_.clear();
  stored_.clear();
  words_.clear();
}

void TLookupCheckpoints::Reset(const TWordList& list, const std::array<std::int32_t, 27>& letterIndex) {
  Clear();
  const std::int32_t count = list.Count();
  for (int slot = 0; slot < 26; ++slot) {
    TBlock& block = blocks_[static_cast<std::size_t>(slot)];
    // The enumeration of a letter ends at the next letter's start, or for 'z' at the
    // end of the list; it never reads beyond the list.
    block.Start = letterIndex[static_cast<std::size_t>(slot)];
    block.End = slot == 25 ? count : letterIndex[static_cast<std::size_t>(slot) + 1];
  }
  generation_ = list.Generation();
  reset_ = true;
}

void TLookupCheckpoints::BuildBlock(const TWordList& list, unsigned char letter, TBlock& block) {
  FillBlock(list, letter, block);
  SampleToEnd();
  IndexPairs(block);
}

void TLookupCheckpoints::IndexPairs(TBlock& block) {
  if (block.Last - block.First > 0xFFFF) return;
  block.ByPair.resize(kPairs + 1);
  for (std::size_t pair = 0; pair <= kPairs; ++pair) {
    const std::uint64_t top = pair < kPairs ? ('a' + pair / 26) << 8 | ('a' + pair % 26) : ('z' << 8 | 'z') + 1;
    block.ByPair[pair] = static_cast<std::uint16_t>(FirstKeyNotBelow(block.First, block.Last, top << 48) - block.First);
  }
}

void TLookupCheckpoints::FillBlock(const TWordList& list, unsigned char letter, TBlock& block) {
  block.Built = true;
  block.First = block.Last = stored_.size();
  const std::int32_t end = std::min(block.End, list.Count());
  if (block.Start < 0) return;
  if (stored_.capacity() == 0) {
    // Room for every block at once, taken at the first: growing block by block would
    // copy the records each time and leave the old copies behind in the heap. Pages
    // that no block fills are never touched.
    const auto count = static_cast<std::size_t>(list.Count());
    keySamples_.reserve((count / kSpacing + 27) / kKeyStride + 1);
    offsetSamples_.reserve(count / kOffsetStride + 1);
    stored_.reserve(count / kSpacing + 27);
    byLength_.reserve(count);
    words_.reserve((count / kSpacing + 27) * 16);  // most words are shorter
  }
  std::string word;  // decoded in place, as the scan does from an empty word
  std::vector<std::uint8_t> lengths;  // of each word, 0 for one too long to list
  const bool listable = end > block.Start && end - block.Start <= kLargestListedBlock;
  if (listable) lengths.reserve(static_cast<std::size_t>(end - block.Start));
  for (std::int32_t position = block.Start; position < end; ++position) {
    const std::string_view entry = list.At(position);
    const int flagByte = FirstByte(entry);
    const std::size_t shared = std::min<std::size_t>(flagByte & DictEntry::kSharedMask, word.size());
    const std::string_view tail = entry.empty() ? std::string_view() : entry.substr(1);
    // The new word shares its first `shared` bytes with the old one, so it is not
    // smaller exactly when the old word's rest is not greater than the tail.
    if (IsGreater(std::string_view(word).substr(shared), tail)) return;  // out of order: full scans from here
    word.resize(shared);
    word.append(tail);
    // A word beyond the letter ends every scan of the block here; one that does not
    // begin with the letter (only a malformed list has it) ends the checkpoints.
    if (word.empty() || static_cast<unsigned char>(word[0]) != letter) return;
    if ((position - block.Start) % kSpacing == 0) {
      // The records are small; words beyond their reach end the block's checkpoints.
      if (word.size() >= (1u << 24) || words_.size() + word.size() > 0xFFFFFFFFu) return;
      stored_.push_back({KeyOf(word), static_cast<std::uint32_t>(words_.size()),
                         static_cast<std::uint32_t>(word.size()), static_cast<std::uint32_t>(flagByte)});
      words_.append(word);
      block.Last = stored_.size();
    }
    if (listable) lengths.push_back(word.size() <= kLongestListed ? static_cast<std::uint8_t>(word.size()) : 0);
    block.Longest = std::max(block.Longest, word.size());
  }
  if (listable) ListByLength(list, block, lengths);
}

// Counts the words of each length, then places each word's offset in its length's
// range: the offsets of every length stay in ascending order, which is the order of
// the words.
void TLookupCheckpoints::ListByLength(const TWordList&, TBlock& block, std::vector<std::uint8_t>& lengths) {
  block.Lengths.assign(kLongestListed + 2, 0);
  for (const std::uint8_t length : lengths) ++block.Lengths[length + 1u];
  const auto base = static_cast<std::uint32_t>(byLength_.size());
  block.Lengths[0] = base;
  for (std::size_t length = 1; length < block.Lengths.size(); ++length) block.Lengths[length] += block.Lengths[length - 1];
  byLength_.resize(byLength_.size() + lengths.size());
  std::vector<std::uint32_t> next(block.Lengths.begin(), block.Lengths.end() - 1);
  for (std::size_t offset = 0; offset < lengths.size(); ++offset)
    byLength_[next[lengths[offset]]++] = static_cast<std::uint16_t>(offset);
  // The ranks: a row of counts at every window's first entry, and one after the last.
  std::array<std::uint16_t, kRankedLengths> counts{};
  block.Ranks.clear();
  block.Ranks.reserve((lengths.size() / kRankWindow + 1) * kRankedLengths);
  for (std::size_t offset = 0; offset <= lengths.size(); ++offset) {
    if (offset % kRankWindow == 0) block.Ranks.insert(block.Ranks.end(), counts.begin(), counts.end());
    if (offset < lengths.size() && lengths[offset] >= 1 && lengths[offset] <= kRankedLengths) ++counts[lengths[offset] - 1u];
  }
  block.Ordered = true;
}

TLookupCheckpoints::TSpelt TLookupCheckpoints::SpellCheckpoint(char letter, std::int32_t position, char* into) const {
  const TBlock& block = blocks_[static_cast<std::size_t>(static_cast<unsigned char>(letter) - 'a')];
  const std::size_t index = static_cast<std::uint32_t>(position - block.Start) / kSpacing;
  const TStored& stored = stored_[block.First + index];
  if (stored.WordLength <= 9) {
    // The block's letter and the key's bytes, the first of them the most significant.
    std::uint64_t bytes = stored.Key;
    if constexpr (std::endian::native == std::endian::little) bytes = __builtin_bswap64(bytes);
    into[0] = letter;
    std::memcpy(into + 1, &bytes, sizeof bytes);
  } else {
    std::memcpy(into, words_.data() + stored.WordStart, stored.WordLength);
  }
  return {block.Start + static_cast<std::int32_t>(index) * kSpacing, stored.WordLength};
}

namespace {
// The first index in [first, first + count) whose value is not below value, or
// first + count: a binary search without branches.
template <class T, class ValueAt>
std::size_t BinaryFirstNotBelow(ValueAt valueAt, std::size_t first, std::size_t count, T value) {
  if (count == 0) return first;
  while (count > 1) {
    const std::size_t half = count / 2;
    first = valueAt(first + half - 1) < value ? first + half : first;
    count -= half;
  }
  return valueAt(first) < value ? first + 1 : first;
}

template <class T>
auto ElementOf(const T* values) {
  return [values](std::size_t i) { return values[i]; };
}
}  // namespace

template <std::size_t kStride, class T, class ValueAt>
std::size_t TLookupCheckpoints::FirstNotBelow(ValueAt valueAt, const T* samples, std::size_t first, std::size_t last,
                                              T value) {
  constexpr std::size_t stride = kStride;
  // The samples whose values lie in the range, and the first of them not below value.
  const std::size_t sampleFirst = (first + stride - 1) / stride;
  const std::size_t sampleLast = (last + stride - 1) / stride;
  const std::size_t sample = BinaryFirstNotBelow(ElementOf(samples), sampleFirst, sampleLast - sampleFirst, value);
  // The answer lies after the sample before, and not after this one.
  const std::size_t low = sample > sampleFirst ? (sample - 1) * stride + 1 : first;
  const std::size_t high = sample < sampleLast ? sample * stride : last;
  return BinaryFirstNotBelow(valueAt, low, high - low, value);
}

auto TLookupCheckpoints::KeyAt() const {
  const TStored* stored = stored_.data();
  return [stored](std::size_t i) { return stored[i].Key; };
}

std::size_t TLookupCheckpoints::FirstKeyNotBelow(std::size_t first, std::size_t last, std::uint64_t key) const {
  return FirstNotBelow<kKeyStride>(KeyAt(), keySamples_.data(), first, last, key);
}

void TLookupCheckpoints::SampleToEnd() {
  for (std::size_t k = keySamples_.size(); k * kKeyStride < stored_.size(); ++k)
    keySamples_.push_back(stored_[k * kKeyStride].Key);
  for (std::size_t k = offsetSamples_.size(); k * kOffsetStride < byLength_.size(); ++k)
    offsetSamples_.push_back(byLength_[k * kOffsetStride]);
}

std::uint64_t TLookupCheckpoints::KeyOf(std::string_view word) {
  const char* bytes = word.data() + 1;
  if (word.size() > 8) return ByteBlocks::BigEndian8(bytes);
  const std::size_t count = word.size() > 1 ? word.size() - 1 : 0;  // bytes after the first
  std::uint64_t key = 0;
  if (count >= 4) {
    // Two blocks of four that overlap: the bytes they share take the same places.
    key = std::uint64_t{ByteBlocks::BigEndian4(bytes)} << (8 * (count - 4)) | ByteBlocks::BigEndian4(bytes + count - 4);
  } else {
    for (std::size_t i = 0; i < count; ++i) key = key << 8 | static_cast<unsigned char>(bytes[i]);
  }
  return count > 0 ? key << (8 * (8 - count)) : 0;
}

TLookupCheckpoints::TBlock* TLookupCheckpoints::Prepared(const TWordList& list, char letter, std::int32_t blockStart,
                                                          std::int32_t blockEnd) {
  const int slot = static_cast<unsigned char>(letter) - 'a';
  if (!reset_ || slot < 0 || slot >= 26 || list.Generation() != generation_) return nullptr;
  TBlock& block = blocks_[static_cast<std::size_t>(slot)];
  if (block.Start != blockStart || block.End != blockEnd) return nullptr;
  if (!block.Built) BuildBlock(list, static_cast<unsigned char>(letter), block);
  return &block;
}

std::size_t TLookupCheckpoints::CountBefore(const TBlock& block, std::string_view target) const {
  const std::uint64_t targetKey = KeyOf(target);
  // The checkpoints whose keys are smaller than the target's come before it: a
  // binary search without branches finds the first other one. Of those whose keys
  // equal the target's, the words decide.
  const auto x = static_cast<unsigned>(targetKey >> 56) - 'a', y = static_cast<unsigned>(targetKey >> 48 & 0xFF) - 'a';
  std::size_t low = 0;
  if (x < 26 && y < 26 && !block.ByPair.empty()) {
    const std::size_t pair = x * 26 + y;
    // A pair of many checkpoints is searched through the samples too.
    const std::size_t first = block.First + block.ByPair[pair], last = block.First + block.ByPair[pair + 1];
    low = last - first > 2 * kKeyStride ? FirstKeyNotBelow(first, last, targetKey)
                                        : BinaryFirstNotBelow(KeyAt(), first, last - first, targetKey);
  } else {
    low = FirstKeyNotBelow(block.First, block.Last, targetKey);
  }
  while (low < block.Last && IsBefore(low, targetKey, target)) ++low;
  return low - block.First;
}

std::optional<TLookupCheckpoints::TCheckpoint> TLookupCheckpoints::Find(const TWordList& list, char letter,
                                                                         std::int32_t blockStart, std::int32_t blockEnd,
                                                                         std::string_view target) {
  const TBlock* block = Prepared(list, letter, blockStart, blockEnd);
  if (!block) return std::nullopt;
  const std::size_t before = CountBefore(*block, target);
  if (before == 0) return std::nullopt;
  const TStored& stored = stored_[block->First + before - 1];
  return TCheckpoint{block->Start + static_cast<std::int32_t>(before - 1) * kSpacing,
                     static_cast<unsigned char>(stored.FlagByte), WordOf(stored)};
}

bool TLookupCheckpoints::LocateOrdered(const TWordList& list, char letter, std::int32_t blockStart,
                                       std::int32_t blockEnd, std::string_view target, TOrderedSpan& span) {
  const std::size_t length = target.size();
  if (length == 0 || length > kLongestListed) return false;
  const TBlock* block = Prepared(list, letter, blockStart, blockEnd);
  if (!block || !block->Ordered) return false;
  const std::size_t before = CountBefore(*block, target);
  // Every word up to the checkpoint is smaller than the target, and every word from
  // the next checkpoint on is not: only the words between may be either.
  if (before == 0) {
    span.Anchor = blockStart - 1;
    span.OpenEnd = blockStart;
  } else {
    span.Anchor = blockStart + static_cast<std::int32_t>(before - 1) * kSpacing;
    span.OpenEnd = std::min(span.Anchor + kSpacing, blockEnd);
  }
  const std::uint32_t first = block->Lengths[length], last = block->Lengths[length + 1];
  const auto offset = static_cast<std::uint16_t>(span.Anchor + 1 - blockStart);
  span.Last = byLength_.data() + last;
  if (length <= kRankedLengths) {
    const std::uint16_t* next = byLength_.data() + first + block->Ranks[offset / kRankWindow * kRankedLengths + length - 1];
    while (next != span.Last && *next < offset) ++next;
    span.Next = next;
  } else {
    span.Next = byLength_.data() + FirstNotBelow<kOffsetStride>(ElementOf(byLength_.data()), offsetSamples_.data(),
                                                                 first, last, offset);
  }
  span.Longest = block->Longest;
  return true;
}
