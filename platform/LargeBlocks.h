// Room for the program's few large buffers (the prime list, a dictionary's bytes and its
// line offsets), carved one after another from one stretch of address space whose first
// 2 MiB are a single large page where the system grants one. Bringing that page in
// takes one fault where the same bytes in ordinary pages take hundreds, and reading a
// file into it is faster for the same reason. Blocks laid out back to back share the
// page, so that it costs no more memory than they fill.
//
// Small requests, requests that do not fit what is left of the stretch, and every
// request in a sanitizer build come from the ordinary heap. A block given back below
// the ones still in use returns its whole pages to the system; when the blocks at the
// end are given back, the room is used again. For the user-interface thread alone.
#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

// A block of at least size bytes, aligned for any type; throws std::bad_alloc.
void* AllocateLarge(std::size_t size);
// Gives back a block from AllocateLarge with the size it was asked for.
void FreeLarge(void* block, std::size_t size) noexcept;

// The standard allocator interface over AllocateLarge and FreeLarge.
template <class T>
struct TLargeAllocator {
  using value_type = T;
  TLargeAllocator() = default;
  template <class U>
  TLargeAllocator(const TLargeAllocator<U>&) noexcept {}
  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLarge(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) noexcept { FreeLarge(block, count * sizeof(T)); }
  // An element made without a value is default-initialised, which leaves a number
  // unwritten: a large buffer is written before it is read, so that sizing one (a
  // vector's resize) costs no pass over its memory.
  template <class U>
  void construct(U* element) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(element)) U;
  }
  template <class U, class... Args>
  void construct(U* element, Args&&... args) {
    ::new (static_cast<void*>(element)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const TLargeAllocator<U>&) const noexcept { return true; }
};

// A large byte string, such as a whole file's bytes.
using TLargeString = std::basic_string<char, std::char_traits<char>, TLargeAllocator<char>>;

}  // namespace Platform
