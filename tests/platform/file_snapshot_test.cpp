/*
 * Checks that a FileSnapshot keeps its own copy of a file's first bytes. Both tests work in a
 * folder named after the process id, made before the test and removed after it. The files hold a
 * computed pattern, so the expected bytes come from memory and are not read back from disk.
 */
#include "platform/file_snapshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Without the i >> 12 term the pattern repeats every 256 bytes, all 4096-byte pages look alike,
// and a copy with its pages mixed up would pass.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 31 + seed + (i >> 12));
  return v;
}

class FileSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("file_snapshot_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// The copy holds the file's first bytes as they were when taken, whatever
// happens to the file afterwards: rewritten in place with other bytes, cut
// short (a mapping of the file itself would fault there), or removed.
TEST_F(FileSnapshotTest, HoldsTheBytesAsTakenWhateverBecomesOfTheFile) {
  struct Case {
    size_t fileSize, taken;
  };
  // The last two cases ask for less than the file holds; 1010712 and 421140 both end inside a
  // 4096-byte page.
  const Case cases[] = {{1, 1}, {4096, 4096}, {1010712, 1010712}, {421140 + 77, 421140}, {10000, 1}};
  for (const Case& c : cases) {
    const fs::path p = dir_ / "data.bin";
    const std::vector<uint8_t> original = Pattern(c.fileSize, 7);
    Write(p, original);
    const platform::FileSnapshot snapshot(p.string(), c.taken);
    ASSERT_EQ(snapshot.size(), c.taken);
    ASSERT_EQ(0, std::memcmp(snapshot.data(), original.data(), c.taken)) << c.fileSize;
    // Seed 99 in place of 7 shifts each byte by 92, so no position keeps its old value.
    Write(p, Pattern(c.fileSize, 99));
    EXPECT_EQ(0, std::memcmp(snapshot.data(), original.data(), c.taken)) << "rewritten, " << c.fileSize;
    Write(p, {});
    EXPECT_EQ(0, std::memcmp(snapshot.data(), original.data(), c.taken)) << "cut short, " << c.fileSize;
    fs::remove(p);
    EXPECT_EQ(snapshot.data()[c.taken - 1], original[c.taken - 1]) << "removed, " << c.fileSize;
  }
}

TEST_F(FileSnapshotTest, AMissingOrShortFileIsRefusedAndNothingIsAnEmptyCopy) {
  EXPECT_THROW(platform::FileSnapshot((dir_ / "missing").string(), 1), std::runtime_error);
  Write(dir_ / "short", Pattern(100, 1));
  EXPECT_THROW(platform::FileSnapshot((dir_ / "short").string(), 101), std::runtime_error);
  // The file has 100 bytes, so the emptiness comes from the request alone.
  const platform::FileSnapshot empty((dir_ / "short").string(), 0);
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(empty.data(), nullptr);
}

}  // namespace
