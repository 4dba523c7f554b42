// Sparse checkpoints for fast lookups. A lookup scans the block of its word's first
// letter, decoding entry after entry from the block's start. In a block whose words
// stand in ascending byte order, every entry up to one whose word is smaller than
// the target is passed over by that scan, so the scan may as well start right after
// it. The checkpoints remember the decoded word (and flag byte) of every
// kSpacing-th entry of the ordered part of each block; a lookup resumes after the
// last checkpoint whose word is smaller than its target, with exactly the state the
// full scan has at that point. A block's checkpoints are made at the first lookup
// in that block, so loading a dictionary pays only for the index.
//
// A scan stops only at a word of its target's length, which may lie many entries
// past the checkpoint. So a block that is wholly in order (every word beginning with
// the letter, none smaller than the one before) also lists, for each word length,
// the positions of its words of that length: a lookup there finds where the scan
// would stop without reading the entries between, and decodes only the few entries
// after a checkpoint that the words' order leaves open.
//
// Both searches are made to touch few cache lines, since a lookup's time is mostly
// memory: the checkpoints of each block are indexed by the pair of letters after the
// first, and for the common lengths an ordered block counts its words of each length
// at every kRankWindow-th entry, so that a lookup starts a few words before the one
// it wants. Other searches go through short arrays of samples that stay in the cache.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "WordList.h"

class TLookupCheckpoints {
 public:
  static constexpr int kSpacing = 8;

  struct TCheckpoint {
    std::int32_t Position;
    unsigned char FlagByte;
    std::string_view Word;
  };

  // Starts afresh for the list and the letter index that BuildIndex has just made.
  void Reset(const TWordList& list, const std::array<std::int32_t, 27>& letterIndex);
  void Clear();

  // The last checkpoint of letter's block whose word is smaller than target; none
  // when there is no such checkpoint, or when the list or the block's bounds (blockStart,
  // blockEnd: where the enumeration of that letter starts and ends) have changed
  // since Reset. The word's view is valid until the next call.
  std::optional<TCheckpoint> Find(const TWordList& list, char letter, std::int32_t blockStart,
                                  std::int32_t blockEnd, std::string_view target);

  // Where a lookup of target stands in a block wholly in order, for a target short
  // enough to be listed by length: every word up to Anchor is smaller than target and
  // none from OpenEnd on is; Next..Last are the target's length's words from Anchor + 1
  // on, as offsets from blockStart.
  struct TOrderedSpan {
    std::int32_t Anchor = 0;      // the last checkpoint smaller than target, or blockStart - 1
    std::int32_t OpenEnd = 0;
    const std::uint16_t* Next = nullptr;
    const std::uint16_t* Last = nullptr;
    std::size_t Longest = 0;  // the longest word of the block
  };
  // False, with span untouched, when the block is not wholly in order, the target is
  // too long to be listed, or the list or the bounds have changed since Reset.
  bool LocateOrdered(const TWordList& list, char letter, std::int32_t blockStart, std::int32_t blockEnd,
                     std::string_view target, TOrderedSpan& span);

  // For a block that LocateOrdered has found ordered: writes the word of its
  // checkpoint at or before position (within the block) to `into`, which has room for
  // the block's longest word and eight bytes more, and gives that checkpoint's
  // position and the word's length. A word of up to nine bytes is spelt from its key,
  // without reading the stored words.
  struct TSpelt {
    std::int32_t Position;
    std::size_t Length;
  };
  TSpelt SpellCheckpoint(char letter, std::int32_t position, char* into) const;

 private:
  // A checkpoint; the k-th of a block stands at the block's start + k * kSpacing. Its
  // key, KeyOf(word), decides most comparisons without reading words_, and gives the
  // letters of a short word.
  struct TStored {
    std::uint64_t Key;
    std::uint32_t WordStart;
    std::uint32_t WordLength : 24;  // checkpoints stop before a longer word
    std::uint32_t FlagByte : 8;
  };
  struct TBlock {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    bool Built = false;
    std::size_t First = 0;  // range of this letter's checkpoints in stored_
    std::size_t Last = 0;
    // Wholly in order, with its words listed by length in byLength_: the offsets
    // from Start of the words of length n are byLength_[Lengths[n] .. Lengths[n + 1]).
    bool Ordered = false;
    std::vector<std::uint32_t> Lengths;
    std::size_t Longest = 0;  // of the words of an ordered block
    // Where the checkpoints of each pair of letters after the first begin, counted
    // from First: for the pair (x, y) of 'a'..'z' at (x - 'a') * 26 + (y - 'a'), the
    // first whose key's top two bytes are not below x y; the last slot is past "zz".
    // A target whose pair is in the table is searched for among the few checkpoints
    // of its pair. Empty for a block of more checkpoints than 16 bits count.
    std::vector<std::uint16_t> ByPair;
    // For the lengths 1..kRankedLengths of an ordered block: how many of its words of
    // length n stand before each kRankWindow-th entry, at [window * kRankedLengths + n - 1].
    // A lookup starts from there and passes over the few words of its length in the
    // window before its checkpoint.
    std::vector<std::uint16_t> Ranks;
  };
  static constexpr std::size_t kRankedLengths = 24;
  static constexpr std::size_t kRankWindow = 128;
  static constexpr std::size_t kPairs = 26 * 26;
  void IndexPairs(TBlock& block);

  // The longest words listed by length; a lookup of a longer word takes the scan.
  static constexpr std::size_t kLongestListed = 255;
  // Offsets within a block, and counts of its words, are 16-bit; a larger block takes
  // the scan.
  static constexpr std::int32_t kLargestListedBlock = (1 << 16) - 1;
  void ListByLength(const TWordList& list, TBlock& block, std::vector<std::uint8_t>& lengths);

  // Makes the block's checkpoints and, for a block wholly in order, its lists by
  // length (FillBlock), then their samples.
  void BuildBlock(const TWordList& list, unsigned char letter, TBlock& block);
  void FillBlock(const TWordList& list, unsigned char letter, TBlock& block);
  // The block of letter, built, when the list and its bounds are those of Reset.
  TBlock* Prepared(const TWordList& list, char letter, std::int32_t blockStart, std::int32_t blockEnd);
  // How many of block's checkpoints come before target.
  std::size_t CountBefore(const TBlock& block, std::string_view target) const;
  // A binary search touches a cache line at nearly every step. So every
  // kKeyStride-th key and every kOffsetStride-th listed offset (counted from the
  // start of stored_ and byLength_) is also kept in a short array of samples, which
  // stays in the cache: a search goes through the samples to the stretch between two
  // of them, one cache line long, and ends there.
  static constexpr std::size_t kKeyStride = 8;
  static constexpr std::size_t kOffsetStride = 32;
  // The first index in [first, last) of the values valueAt(i) (ascending there) that
  // is not below value, or last; samples[k] is valueAt(k * kStride).
  template <std::size_t kStride, class T, class ValueAt>
  static std::size_t FirstNotBelow(ValueAt valueAt, const T* samples, std::size_t first, std::size_t last, T value);
  std::size_t FirstKeyNotBelow(std::size_t first, std::size_t last, std::uint64_t key) const;
  // The checkpoint keys as values for FirstNotBelow: i gives stored_[i]'s key.
  auto KeyAt() const;
  // Keeps the samples of stored_ and byLength_ up to their ends.
  void SampleToEnd();
  // The eight bytes after the first of word, big-endian, zero-padded. Every word with
  // a checkpoint in a block begins with the block's letter, as does the target: where
  // the keys of two such words differ, they are in the order of the words.
  static std::uint64_t KeyOf(std::string_view word);
  bool IsBefore(std::size_t checkpoint, std::uint64_t targetKey, std::string_view target) const {
    const std::uint64_t key = stored_[checkpoint].Key;
    return key != targetKey ? key < targetKey : WordOf(stored_[checkpoint]) < target;
  }
  std::string_view WordOf(const TStored& stored) const {
    return std::string_view(words_).substr(stored.WordStart, stored.WordLength);
  }

  bool reset_ = false;
  std::uint64_t generation_ = 0;
  std::array<TBlock, 26> blocks_{};
  std::vector<std::uint64_t> keySamples_;
  std::vector<std::uint16_t> byLength_;
  std::vector<std::uint16_t> offsetSamples_;
  std::vector<TStored> stored_;
  std::string words_;
};
