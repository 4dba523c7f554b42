// The bucketed sort of imported words.
#include "WordSort.h"

#include <algorithm>
#include <string_view>

namespace {

// The first three letters pick the bucket and the next eight fill the 64-bit key exactly, one byte
// each; a ninth would push the first one out.
constexpr std::size_t kBucketLetters = 3;
constexpr std::size_t kKeyLetters = 8;

// For "abcde" the key is 0x6465000000000000: d and e in the top bytes, then zeros, which sort
// below every letter.
std::uint64_t KeyOf(std::string_view word) {
  std::uint64_t key = 0;
  for (std::size_t i = kBucketLetters; i < kBucketLetters + kKeyLetters; ++i)
    key = (key << 8) | (i < word.size() ? static_cast<unsigned char>(word[i]) : 0u);
  return key;
}

}  // namespace

// Start and length are narrowed to 32 bits, so the buffer must stay below 4 GiB.
TSortItem MakeSortItem(const std::string& letters, std::size_t start, std::size_t length) {
  return {KeyOf(std::string_view(letters).substr(start, length)), static_cast<std::uint32_t>(start),
          static_cast<std::uint32_t>(length)};
}

std::vector<TSortItem> SortWords(const std::string& letters, const std::vector<TSortItem>& words) {
  // Short lists are not worth the buckets' tables.
  constexpr std::size_t kFewWords = 1024;
  if (words.size() < kFewWords) {
    std::vector<TSortItem> sorted = words;
    // Whole words are compared here, so Key plays no part in short lists.
    const auto wordOf = [&](const TSortItem& item) { return std::string_view(letters).substr(item.Start, item.Length); };
    std::sort(sorted.begin(), sorted.end(),
              [&](const TSortItem& a, const TSortItem& b) { return wordOf(a) < wordOf(b); });
    return sorted;
  }
  constexpr std::size_t kSlots = 27;  // no letter, then a..z
  // Reads the letters as base-27 digits: "abc" gives 1 * 729 + 2 * 27 + 3 = 786 and "ab" 783, just
  // before "aba". Any other character could index outside the table.
  const auto bucketOf = [&](const TSortItem& item) {
    std::size_t bucket = 0;
    for (std::size_t i = 0; i < kBucketLetters; ++i)
      bucket = bucket * kSlots + (i < item.Length ? static_cast<std::size_t>(letters[item.Start + i] - 'a' + 1) : 0);
    return bucket;
  };
  std::vector<std::size_t> bucketStart(kSlots * kSlots * kSlots + 1, 0);
  // Counting one slot up makes the running sum leave each bucket's first position in its own slot
  // and its end in the next.
  for (const TSortItem& item : words) ++bucketStart[bucketOf(item) + 1];
  for (std::size_t i = 1; i < bucketStart.size(); ++i) bucketStart[i] += bucketStart[i - 1];
  // Placing items advances these copies, as bucketStart must still give the bucket ends below.
  std::vector<std::size_t> next(bucketStart.begin(), bucketStart.end() - 1);
  std::vector<TSortItem> sorted(words.size());
  for (const TSortItem& item : words) sorted[next[bucketOf(item)]++] = item;
  constexpr std::size_t kRest = kBucketLetters + kKeyLetters;
  const auto less = [&](const TSortItem& a, const TSortItem& b) {
    if (a.Key != b.Key) return a.Key < b.Key;
    // With equal keys, a word of eleven letters or fewer has an empty rest and precedes longer
    // ones.
    const std::string_view restA = a.Length > kRest ? std::string_view(letters).substr(a.Start + kRest, a.Length - kRest) : "";
    const std::string_view restB = b.Length > kRest ? std::string_view(letters).substr(b.Start + kRest, b.Length - kRest) : "";
    return restA < restB;
  };
  // Only the buckets that hold words are visited. A bucket whose words end before
  // its last letter holds copies of one word.
  for (std::size_t first = 0; first < sorted.size();) {
    // first is at the start of a bucket that holds words, so last lies beyond it and the loop
    // moves on.
    const std::size_t bucket = bucketOf(sorted[first]);
    const std::size_t last = bucketStart[bucket + 1];
    if (bucket % kSlots != 0)
      std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(first),
                sorted.begin() + static_cast<std::ptrdiff_t>(last), less);
    first = last;
  }
  return sorted;
}

