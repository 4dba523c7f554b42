// The dictionary's list of entries, stored compactly: one byte buffer, and for each
// entry the offset at which it begins. Lines taken from a compressed file stay in
// the buffer as they were read, line breaks included; the top two bits of the
// offset after an entry give the length of the line break that ends it (0 for
// appended entries), so an entry ends that many bytes before the next begins.
// It offers the string-list operations the dictionary needs: count, get by index,
// append, clear, take the lines of a compressed file, and the text to save.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LargeBlocks.h"

class TWordList {
 public:
  // The most bytes the list can hold, line breaks of a taken file included.
  static constexpr std::uint32_t kMaxBytes = (1u << 30) - 1;

  TWordList() = default;

  int Count() const { return static_cast<int>(starts_.size()) - 1; }
  // The entry at index (0-based); index must lie in 0..Count()-1. The view stays
  // valid until the list next changes.
  std::string_view Get(int index) const;
  std::string_view operator[](int index) const { return Get(index); }
  // The same without the range check, for loops already bounded by Count().
  std::string_view At(int index) const noexcept { return Entries().At(index); }

  // The entries for tight loops: At through pointers that a loop keeps in registers
  // (a loop that writes bytes would otherwise read the list's members again after
  // every write). Valid until the list next changes.
  class TEntries {
   public:
    std::string_view At(int index) const noexcept {
      const std::uint32_t start = starts_[static_cast<std::size_t>(index)] & kOffsetMask;
      const std::uint32_t next = starts_[static_cast<std::size_t>(index) + 1];
      return std::string_view(bytes_ + start, (next & kOffsetMask) - (next >> kBreakShift) - start);
    }
    // Just past the last byte of the buffer: an entry may be read beyond its end up
    // to here (its line break and the entries after it).
    const char* BytesEnd() const noexcept { return end_; }

   private:
    friend class TWordList;
    TEntries(const std::uint32_t* starts, const char* bytes, const char* end) : starts_(starts), bytes_(bytes), end_(end) {}
    const std::uint32_t* starts_;
    const char* bytes_;
    const char* end_;
  };
  TEntries Entries() const noexcept { return {starts_.data(), bytes_.data(), bytes_.data() + bytes_.size()}; }

  // Appends an entry. Throws std::length_error beyond 2^31-2 entries or 1 GiB.
  void Add(std::string_view entry);
  void Clear();

  // Takes the lines of a compressed dictionary file as entries, replacing the list:
  // a line ends at CR, at LF or at the pair CR LF, a NUL ends the text, and a last
  // line without a line break counts like the others. The bytes become the list's
  // buffer, so loading needs no allocation per line. Throws std::length_error when
  // the text is larger than 1 GiB.
  void AssignLines(Platform::TLargeString bytes);
  // The same, calling onEntry(index, entry) for each entry in order as it is taken
  // (defined in WordListLines.h). The entry's view is valid during the call.
  template <class OnEntry>
  void AssignLines(Platform::TLargeString bytes, OnEntry&& onEntry);

  // Every entry followed by CR LF: the compressed file form.
  std::string Text() const;

  // Changes on every modification, so that data derived from the list (the lookup
  // checkpoints) can tell whether it still belongs to it.
  std::uint64_t Generation() const { return generation_; }

 private:
  static constexpr int kBreakShift = 30;
  static constexpr std::uint32_t kOffsetMask = (1u << kBreakShift) - 1;
  static_assert(kOffsetMask == kMaxBytes);
  // Positions in the list are signed 32-bit and may run one past the count.
  static constexpr std::size_t kMaxEntries = (std::size_t{1} << 31) - 2;

  using TStarts = std::vector<std::uint32_t, Platform::TLargeAllocator<std::uint32_t>>;

  void Changed() { ++generation_; }

  // Both in the room for large buffers: a taken file's lines and their offsets lie
  // back to back there.
  Platform::TLargeString bytes_;
  TStarts starts_{0};  // starts_[i]..starts_[i+1] is entry i
  std::uint64_t generation_ = 0;
};
