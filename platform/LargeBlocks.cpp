// The stretch of large blocks: reserved once, its first 2 MiB asked to be one large
// page, blocks handed out in address order.
#include "LargeBlocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUseStretch = false;  // the sanitizer watches the heap's blocks only
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kUseStretch = false;
#else
constexpr bool kUseStretch = true;
#endif
#else
constexpr bool kUseStretch = true;
#endif

constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kStretchSize = std::size_t{64} << 20;  // address space only, until touched
constexpr std::size_t kSmallest = std::size_t{64} << 10;     // smaller requests use the heap
constexpr std::size_t kAlignment = 64;

class TStretch {
 public:
  // The block at the end of those in use, or nullptr when it does not fit.
  void* Take(std::size_t size) {
    if (!Reserved()) return nullptr;
    const std::size_t rounded = (size + kAlignment - 1) & ~(kAlignment - 1);
    if (rounded < size || rounded > kStretchSize - end_) return nullptr;
    char* block = base_ + end_;
    inUse_.emplace_back(end_, end_ + rounded);
    end_ += rounded;
    return block;
  }

  bool Holds(const void* block) const {
    const auto* byte = static_cast<const char*>(block);
    return base_ != nullptr && byte >= base_ && byte < base_ + kStretchSize;
  }

  void Give(void* block) noexcept {
    const std::size_t offset = static_cast<std::size_t>(static_cast<char*>(block) - base_);
    const auto found = std::find_if(inUse_.begin(), inUse_.end(), [offset](const auto& b) { return b.first == offset; });
    if (found == inUse_.end()) return;
    const auto [start, end] = *found;
    inUse_.erase(found);
    std::size_t newEnd = 0;
    for (const auto& b : inUse_) newEnd = std::max(newEnd, b.second);
    if (end <= newEnd) {
      ReleasePages(start, end);  // a hole below blocks in use
    } else {
      ReleasePages(std::max(start, newEnd), end_);  // room past the new end, kept only in the large page
      end_ = newEnd;
    }
  }

 private:
  bool Reserved() {
    if (base_ != nullptr) return true;
    if (tried_) return false;
    tried_ = true;
    // Twice a large page more than the stretch, so that an aligned stretch lies within.
    const std::size_t mapped = kStretchSize + kLargePage;
    void* area = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (area == MAP_FAILED) return false;
    auto* start = static_cast<char*>(area);
    char* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + kLargePage - 1) & ~(kLargePage - 1));
    if (aligned > start) ::munmap(start, static_cast<std::size_t>(aligned - start));
    char* tail = aligned + kStretchSize;
    const std::size_t tailSize = static_cast<std::size_t>(start + mapped - tail);
    if (tailSize > 0) ::munmap(tail, tailSize);
#ifdef MADV_HUGEPAGE
    ::madvise(aligned, kLargePage, MADV_HUGEPAGE);  // only a request: without it the pages are ordinary
#endif
    base_ = aligned;
    return true;
  }

  // Returns the whole ordinary pages within start..end to the system; the large page
  // stays whole, since splitting it would cost more than the memory it holds.
  void ReleasePages(std::size_t start, std::size_t end) noexcept {
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    start = std::max((start + page - 1) & ~(page - 1), kLargePage);
    end &= ~(page - 1);
    if (end > start) ::madvise(base_ + start, end - start, MADV_DONTNEED);
  }

  char* base_ = nullptr;
  bool tried_ = false;
  std::size_t end_ = 0;                                  // offset past the last block in use
  std::vector<std::pair<std::size_t, std::size_t>> inUse_;  // blocks as offsets start..end
};

// Never destroyed: blocks of objects that outlive the static destructors (a global
// dictionary) are still given back to it.
TStretch& Stretch() {
  static TStretch& stretch = *new TStretch;
  return stretch;
}

}  // namespace

void* AllocateLarge(std::size_t size) {
  if (kUseStretch && size >= kSmallest)
    if (void* block = Stretch().Take(size)) return block;
  return ::operator new(size);
}

void FreeLarge(void* block, std::size_t /*size*/) noexcept {
  if (block == nullptr) return;
  if (kUseStretch && Stretch().Holds(block)) {
    Stretch().Give(block);
    return;
  }
  ::operator delete(block);
}

}  // namespace Platform
