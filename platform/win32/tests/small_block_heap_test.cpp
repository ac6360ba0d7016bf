// The program's operator new and delete (linked into this test as into the program).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Small blocks to 16 bytes, larger ones as the C library's malloc aligns them.
bool aligned(const void* p, std::size_t n = 0) {
  return reinterpret_cast<std::uintptr_t>(p) % (n <= 512 ? 16 : 8) == 0;
}

TEST(SmallBlockHeap, BlocksOfEverySizeAreAlignedApartAndReused) {
  std::mt19937 random(3);
  std::vector<std::pair<unsigned char*, std::size_t>> live;
  for (int step = 0; step < 200000; ++step) {
    if (live.empty() || random() % 3 != 0) {
      // Mostly small blocks, some past the largest class, a few of zero bytes.
      const std::size_t n = random() % 10 == 0 ? 513 + random() % 4000 : random() % 513;
      auto* p = static_cast<unsigned char*>(::operator new(n));
      ASSERT_TRUE(aligned(p, n)) << n;
      std::memset(p, static_cast<int>(n & 0xFF), n);
      live.emplace_back(p, n);
    } else {
      const std::size_t i = random() % live.size();
      const auto [p, n] = live[i];
      for (std::size_t j = 0; j < n; ++j) ASSERT_EQ(p[j], static_cast<unsigned char>(n & 0xFF));
      ::operator delete(p);
      live[i] = live.back();
      live.pop_back();
    }
  }
  // No two live blocks overlap.
  std::set<std::pair<std::uintptr_t, std::uintptr_t>> spans;
  for (const auto& [p, n] : live)
    spans.emplace(reinterpret_cast<std::uintptr_t>(p), reinterpret_cast<std::uintptr_t>(p) + n);
  std::uintptr_t end = 0;
  for (const auto& [from, to] : spans) {
    EXPECT_GE(from, end);
    end = to;
  }
  for (const auto& [p, n] : live) ::operator delete(p);
  // A freed block is handed out again for its size.
  void* a = ::operator new(40);
  ::operator delete(a);
  EXPECT_EQ(::operator new(33), a);
}

TEST(SmallBlockHeap, ArraysNothrowAndTheStandardContainersUseIt) {
  auto* array = new char[100];
  EXPECT_TRUE(aligned(array));
  delete[] array;
  int* n = new (std::nothrow) int(7);
  ASSERT_NE(n, nullptr);
  delete n;
  std::vector<std::string> texts;
  for (int i = 0; i < 10000; ++i)
    texts.push_back("an event text longer than the short buffer " + std::to_string(i));
  EXPECT_EQ(texts[9999].substr(0, 8), "an event");
}

}  // namespace
