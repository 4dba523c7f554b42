// The room for large buffers: blocks keep their bytes whatever is given back around
// them, the room at the end is used again, requests too large for it still succeed,
// and standard containers grow through the allocator with their contents intact.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "LargeBlocks.h"

#if defined(__SANITIZE_ADDRESS__)
#define SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SANITIZED_BUILD 1
#endif
#endif

namespace {

constexpr std::size_t kKiB = 1024;

// A block of size bytes filled with a pattern of its own.
struct TFilled {
  std::size_t Size;
  unsigned char Seed;
  unsigned char* Block;
};

TFilled Fill(std::size_t size, unsigned char seed) {
  auto* block = static_cast<unsigned char*>(Platform::AllocateLarge(size));
  for (std::size_t i = 0; i < size; ++i) block[i] = static_cast<unsigned char>(seed + i * 7);
  return {size, seed, block};
}

bool Intact(const TFilled& filled) {
  for (std::size_t i = 0; i < filled.Size; ++i)
    if (filled.Block[i] != static_cast<unsigned char>(filled.Seed + i * 7)) return false;
  return true;
}

}  // namespace

TEST(LargeBlocks, BlocksKeepTheirBytesWhenOthersAreGivenBack) {
  // Sizes that cross the large page's end and ordinary pages, small and large.
  const std::size_t sizes[] = {700 * kKiB, 1300 * kKiB, 10, 900 * kKiB + 3, 64 * kKiB, 3000 * kKiB};
  std::vector<TFilled> blocks;
  unsigned char seed = 1;
  for (const std::size_t size : sizes) blocks.push_back(Fill(size, seed++));
  // Give back every other block: holes below blocks still in use, and the last one.
  for (std::size_t i = 1; i < blocks.size(); i += 2) Platform::FreeLarge(blocks[i].Block, blocks[i].Size);
  for (std::size_t i = 0; i < blocks.size(); i += 2) EXPECT_TRUE(Intact(blocks[i])) << "block " << i;
  // New blocks at the end, then all given back in an order of their own.
  blocks.push_back(Fill(1500 * kKiB, 77));
  blocks.push_back(Fill(200 * kKiB, 78));
  for (std::size_t i = 0; i < blocks.size(); i += 2) EXPECT_TRUE(Intact(blocks[i])) << "block " << i;
  EXPECT_TRUE(Intact(blocks[6]));
  EXPECT_TRUE(Intact(blocks[7]));
  for (const std::size_t i : {7u, 0u, 4u, 6u, 2u}) Platform::FreeLarge(blocks[i].Block, blocks[i].Size);
}

TEST(LargeBlocks, RoomGivenBackAtTheEndServesTheNextRequest) {
  const TFilled first = Fill(1300 * kKiB, 5);
  Platform::FreeLarge(first.Block, first.Size);
  const TFilled second = Fill(1300 * kKiB, 6);
  EXPECT_TRUE(Intact(second));
#ifndef SANITIZED_BUILD  // a sanitizer build takes every block from the heap
  EXPECT_EQ(second.Block, first.Block);
#endif
  Platform::FreeLarge(second.Block, second.Size);
}

TEST(LargeBlocks, RequestsBeyondTheRoomComeFromTheHeap) {
  const std::size_t size = std::size_t{100} << 20;
  auto* block = static_cast<unsigned char*>(Platform::AllocateLarge(size));
  block[0] = 1;
  block[size - 1] = 2;
  EXPECT_EQ(block[0] + block[size - 1], 3);
  Platform::FreeLarge(block, size);
  Platform::FreeLarge(nullptr, 0);  // like delete of a null pointer
}

TEST(LargeBlocks, ContainersGrowThroughTheAllocatorWithTheirContents) {
  Platform::TLargeString text;
  std::vector<std::uint32_t, Platform::TLargeAllocator<std::uint32_t>> numbers;
  for (std::uint32_t i = 0; i < 300000; ++i) {
    text.push_back(static_cast<char>('a' + i % 26));
    numbers.push_back(i * 3);
  }
  for (std::uint32_t i = 0; i < 300000; ++i) {
    ASSERT_EQ(text[i], static_cast<char>('a' + i % 26)) << i;
    ASSERT_EQ(numbers[i], i * 3) << i;
  }
  Platform::TLargeString copy = text;
  text.clear();
  text.shrink_to_fit();
  EXPECT_EQ(copy.size(), 300000u);
  EXPECT_EQ(copy.substr(0, 3), "abc");
}
