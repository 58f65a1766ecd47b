#include "platform/zeroblock.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// A block in static storage, as the big tables are.
unsigned char StaticBlock[3 * 1024 * 1024 + 123];

// Fills the buffer with a pattern, zeroes [at, at + n) and checks that exactly
// those bytes are zero and the bytes around them kept their values.
void ExpectOnlyTheBlockZeroed(unsigned char* buffer, std::size_t size, std::size_t at, std::size_t n) {
  for (std::size_t i = 0; i < size; ++i) buffer[i] = static_cast<unsigned char>(i % 251 + 1);
  platform::ZeroBlock(buffer + at, n);
  for (std::size_t i = 0; i < size; ++i) {
    const bool inside = i >= at && i < at + n;
    const unsigned char expected = inside ? 0 : static_cast<unsigned char>(i % 251 + 1);
    // The assertion only at a wrong byte: it is tens of millions of bytes.
    if (buffer[i] != expected) {
      ASSERT_EQ(buffer[i], expected) << "byte " << i << " of a block at " << at << " size " << n;
    }
  }
}

TEST(ZeroBlock, ZeroesExactlyTheBlock) {
  struct Case {
    std::size_t at, n;
  };
  // Small blocks, large ones starting and ending inside a page and on page
  // edges, and a block of whole pages.
  const Case cases[] = {{0, 0}, {5, 1}, {7, 4096}, {0, 256 * 1024}, {1, 1024 * 1024 + 5},
                        {4095, 2 * 1024 * 1024 + 2}, {4096, 2 * 1024 * 1024}, {100, 3 * 1024 * 1024}};
  std::vector<unsigned char> heap(3 * 1024 * 1024 + 8192);
  for (const Case& c : cases) ExpectOnlyTheBlockZeroed(heap.data(), heap.size(), c.at, c.n);
  for (const Case& c : cases)
    if (c.at + c.n <= sizeof StaticBlock) ExpectOnlyTheBlockZeroed(StaticBlock, sizeof StaticBlock, c.at, c.n);
}

// A frame block of any size reads zeros and takes writes over its whole
// length; one of a frame's size or more, the only one, starts on a large
// page and is handed back with it when it goes.
TEST(ZeroedFrame, IsZeroWritableAndHandedBackWhole) {
  constexpr std::size_t kLargePage = std::size_t{2} << 20;
  for (const std::size_t n : {std::size_t{1}, std::size_t{4096}, std::size_t{786431}, std::size_t{786432},
                              std::size_t{960000}, kLargePage, 5 * kLargePage + 3}) {
    void* at = nullptr;
    {
      platform::ZeroedArray<unsigned char> block = platform::MakeZeroedFrame<unsigned char>(n);
      ASSERT_NE(block.get(), nullptr) << n;
      for (std::size_t i = 0; i < n; i += 4093) ASSERT_EQ(block[i], 0) << "byte " << i << " of " << n;
      ASSERT_EQ(block[n - 1], 0) << n;
      for (std::size_t i = 0; i < n; ++i) block[i] = static_cast<unsigned char>(i);
      EXPECT_EQ(block[n - 1], static_cast<unsigned char>(n - 1));
      at = block.get();
      if (n >= 786432) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % kLargePage, 0u) << n;
        EXPECT_GE(block.get_deleter().mapped, n);
      } else {
        EXPECT_EQ(block.get_deleter().mapped, 0u) << n;
      }
    }
    if (n >= 786432) {
      // Unmapped: the system answers that no mapping holds the address.
      EXPECT_NE(msync(at, 1, MS_ASYNC), 0) << n;
    }
  }
}

// Two frames share one large page: each reads zeros, however the other is
// written, and stays whole when the other goes; the page goes with the last
// of them, and a frame taken after one went reads zeros. A third frame, or a
// larger block, takes a large page of its own.
TEST(ZeroedFrame, TwoFramesShareALargePageAndEachReadsZeros) {
  constexpr std::size_t kLargePage = std::size_t{2} << 20;
  constexpr std::size_t kFrame = 800 * 600 * 2;
  auto expectAll = [](const unsigned char* p, std::size_t n, unsigned char value, const char* what) {
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(p[i], value) << what << ", byte " << i;
  };
  auto page = [&](const void* p) { return reinterpret_cast<std::uintptr_t>(p) / kLargePage; };
  auto first = platform::MakeZeroedFrame<unsigned char>(kFrame);
  std::memset(first.get(), 0x5A, kFrame);
  auto second = platform::MakeZeroedFrame<unsigned char>(kFrame);
  ASSERT_EQ(page(first.get()), page(second.get()));
  ASSERT_EQ(page(second.get()), page(second.get() + kFrame - 1));
  ASSERT_GE(second.get(), first.get() + kFrame);
  expectAll(second.get(), kFrame, 0, "the second frame");
  std::memset(second.get(), 0xA5, kFrame);
  auto third = platform::MakeZeroedFrame<unsigned char>(kFrame);
  EXPECT_NE(page(third.get()), page(first.get()));
  auto large = platform::MakeZeroedFrame<unsigned char>(kLargePage + 1);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large.get()) % kLargePage, 0u);
  expectAll(large.get(), kLargePage + 1, 0, "the larger block");
  void* const shared = first.get();
  first.reset();
  expectAll(second.get(), kFrame, 0xA5, "the second frame after the first went");
  auto again = platform::MakeZeroedFrame<unsigned char>(kFrame);
  expectAll(again.get(), kFrame, 0, "a frame taken after the first went");
  EXPECT_EQ(msync(shared, 1, MS_ASYNC), 0) << "a frame lives on the page yet";
  second.reset();
  EXPECT_NE(msync(shared, 1, MS_ASYNC), 0) << "the page outlived its frames";
}

struct SampleRecord {
  std::uint8_t bytes[1000];
};

// A table reads zeros on its first read, keeps what is written, reads zeros
// again after Clear, and refuses an index past its end.
TEST(ZeroPageArray, ReadsZerosUntilWrittenAndAfterClear) {
  static platform::ZeroPageArray<SampleRecord, 3001> table;
  const auto& view = table;
  EXPECT_EQ(view[3000].bytes[999], 0);
  for (std::size_t i = 0; i < table.size(); ++i) table[i].bytes[i % 1000] = static_cast<std::uint8_t>(i % 255 + 1);
  EXPECT_EQ(view[1234].bytes[234], 1234 % 255 + 1);
  EXPECT_EQ(table.end() - table.begin(), 3001);
  table.Clear();
  for (const SampleRecord& r : view)
    for (std::uint8_t b : r.bytes) ASSERT_EQ(b, 0);
  EXPECT_THROW(table[3001], std::out_of_range);
  EXPECT_THROW(view[static_cast<std::size_t>(-1)], std::out_of_range);
}

// Copies (as the tests' global guards keep and give back a table) hold the
// records of their source, and a table not yet used copies as empty.
TEST(ZeroPageArray, CopiesAndMovesKeepTheRecords) {
  platform::ZeroPageArray<SampleRecord, 300> table, unused;
  table[7].bytes[3] = 9;
  platform::ZeroPageArray<SampleRecord, 300> saved = table;
  table[7].bytes[3] = 1;
  table.fill(SampleRecord{{5}});
  EXPECT_EQ(table[299].bytes[0], 5);
  table = std::move(saved);
  EXPECT_EQ(table[7].bytes[3], 9);
  EXPECT_EQ(table[299].bytes[0], 0);
  table = unused;
  EXPECT_EQ(table[7].bytes[3], 0);
  table[1].bytes[1] = 4;
  table.fill(SampleRecord{});
  EXPECT_EQ(table[1].bytes[1], 0);
}

}  // namespace
