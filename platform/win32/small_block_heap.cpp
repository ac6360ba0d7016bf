// The program's operator new and delete: blocks of up to 512 bytes come from size classes
// carved out of 64 KB chunks, larger ones from the C library. A program with many events
// makes several small blocks for each (the event, its text, its place in the store); the
// system heap takes about a quarter of a microsecond for each under Wine, which for
// 100,000 events was most of the load. A chunk's blocks are carved as they are first asked
// for, so that its pages are touched only as far as they are used (a class threaded whole
// at its first block made every class a resident 64 KB). Freed small blocks go back to
// their class's list and are not given back to the system.
//
// A chunk is a whole allocation granule of VirtualAlloc (64 KB, aligned to its size), so
// the chunk of a block is its address rounded down, and a bitmap of the address space
// tells whether a block is one of ours.
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t chunk_size = 64 * 1024;
constexpr std::size_t granule = 16;  // every block's size and alignment
constexpr std::size_t largest = 512;
constexpr std::size_t classes = largest / granule;

struct free_block {
  free_block* next;
};

struct chunk_header {
  std::uint32_t size;  // of its blocks
};
constexpr std::size_t header_room = granule;  // keeps the blocks aligned

struct heap_state {
  free_block* free_lists[classes];
  // The part of each class's newest chunk not handed out yet: blocks are carved from it
  // as they are asked for, so that only the pages of blocks in use are ever touched.
  char* fresh[classes];
  char* fresh_end[classes];
  // One bit for each 64 KB of the 32-bit address space: a chunk of ours starts there.
  std::atomic<std::uint32_t> ours[(std::uint64_t{1} << 32) / chunk_size / 32];
  std::atomic_flag busy;  // the program has one thread; others wait their turn here
};

// Zero-initialised before any constructor runs: operator new may be called before main.
constinit heap_state heap{};

void lock() {
  while (heap.busy.test_and_set(std::memory_order_acquire)) SwitchToThread();
}
void unlock() { heap.busy.clear(std::memory_order_release); }

std::size_t class_of(std::size_t n) { return n == 0 ? 0 : (n - 1) / granule; }

// Whether a 64 KB chunk at this address can be told in the bitmap (in a 64-bit build
// only the low 4 GB are).
bool mappable(std::uintptr_t a) {
  if constexpr (sizeof(std::uintptr_t) > 4) return a >> 16 >> 16 == 0;
  return true;
}

bool is_ours(const void* p) {
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  if (!mappable(a)) return false;
  const std::uintptr_t c = a / chunk_size;
  return (heap.ours[c / 32].load(std::memory_order_relaxed) >> (c % 32)) & 1;
}

// A new chunk for blocks of class k, from which they are carved as they are asked for.
// False when the system has no memory left.
bool add_chunk(std::size_t k) {
  void* memory = VirtualAlloc(nullptr, chunk_size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!memory) return false;
  const auto base = reinterpret_cast<std::uintptr_t>(memory);
  if (base % chunk_size != 0 || !mappable(base)) {
    VirtualFree(memory, 0, MEM_RELEASE);
    return false;
  }
  const std::size_t size = (k + 1) * granule;
  static_cast<chunk_header*>(memory)->size = static_cast<std::uint32_t>(size);
  char* const first = static_cast<char*>(memory) + header_room;
  heap.fresh[k] = first;
  heap.fresh_end[k] = first + (chunk_size - header_room) / size * size;
  const std::uintptr_t c = base / chunk_size;
  heap.ours[c / 32].fetch_or(std::uint32_t{1} << (c % 32), std::memory_order_relaxed);
  return true;
}

void* small_block(std::size_t n) {
  const std::size_t k = class_of(n);
  lock();
  void* b = heap.free_lists[k];
  if (b) {
    heap.free_lists[k] = heap.free_lists[k]->next;
  } else {
    if (heap.fresh[k] == heap.fresh_end[k] && !add_chunk(k)) {
      unlock();
      return nullptr;
    }
    b = heap.fresh[k];
    heap.fresh[k] += (k + 1) * granule;
  }
  unlock();
  return b;
}

void release(void* p) noexcept {
  if (!p) return;
  if (!is_ours(p)) {
    std::free(p);
    return;
  }
  const auto base = reinterpret_cast<std::uintptr_t>(p) / chunk_size * chunk_size;
  const std::size_t size = reinterpret_cast<const chunk_header*>(base)->size;
  lock();
  auto* b = static_cast<free_block*>(p);
  b->next = heap.free_lists[class_of(size)];
  heap.free_lists[class_of(size)] = b;
  unlock();
}

void* allocate(std::size_t n) {
  for (;;) {
    void* p = n <= largest ? small_block(n) : std::malloc(n);
    if (p) return p;
    std::new_handler h = std::get_new_handler();
    if (!h) throw std::bad_alloc();
    h();
  }
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
