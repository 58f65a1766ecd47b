// The saved headquarters arrangements: offsets, defaults for a missing or
// short file, clamped names and a write that keeps the old file on failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "features/building/mib_altarfile.h"
#include "platform/file_write.h"
#include "support/scratch_folder.h"

namespace altar_file_test {

// Each test works in its own scratch folder. TearDown gives the owner write permission back before
// removing it, since entries cannot be deleted from a folder without it; a subfolder that a test
// locks has to be unlocked by that test.
class AltarFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::MakeScratchFolder("altar_file_test");
  }
  void TearDown() override {
    chmod(dir_.c_str(), 0700);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(AltarFile, SlotsLieAtTheirOffsets) {
  // A name takes 33 bytes, a length byte and 32 of text, with ten slots to a map, and the records
  // follow all 2970 bytes of names at 9000 bytes a slot. Map 9607 slot 3 thus has its name at 330
  // + 3 * 33 = 429 and its records at 2970 + 90000 + 3 * 9000.
  const struct {
    int map, slot;
    size_t name, records;
  } cases[] = {{9606, 0, 0, 2970},
               {9607, 3, 429, 2970 + 90000 + 27000},
               {9614, 9, 2937, 2970 + 8 * 90000 + 9 * 9000}};
  for (const auto& c : cases) {
    EXPECT_EQ(TMib_AltarFile::NameOffset(c.map, c.slot), c.name) << c.map << "/" << c.slot;
    EXPECT_EQ(TMib_AltarFile::RecordsOffset(c.map, c.slot), c.records) << c.map << "/" << c.slot;
  }
  EXPECT_EQ(TMib_AltarFile::kFileBytes, 812970u);
  EXPECT_THROW(TMib_AltarFile::NameOffset(9615, 0), std::out_of_range);
  EXPECT_THROW(TMib_AltarFile::NameOffset(9606, 10), std::out_of_range);
  // The bytes put them there.
  TMib_AltarFile file;
  file.SetName(9607, 3, "abc");
  file.Slot(9607, 3)[1] = {77, 0x1234, 5};
  const std::string bytes = file.Bytes();
  ASSERT_EQ(bytes.size(), TMib_AltarFile::kFileBytes);
  EXPECT_EQ(bytes.substr(429, 4), std::string("\x03" "abc"));
  // A record is 6 bytes long, so index 1 starts 6 past the slot; its three values come out low
  // byte first.
  const size_t at = 2970 + 90000 + 27000 + 6;
  EXPECT_EQ(bytes.substr(at, 6), std::string("\x4D\x00\x34\x12\x05\x00", 6));
}

TEST_F(AltarFile, MissingShortAndDamagedFilesGiveDefaults) {
  const std::string path = (dir_ / "prlfile" / "Altar.dat").string();
  TMib_AltarFile file;
  // The name is changed first so that the default seen after the failed read proves that Read
  // resets the object.
  file.SetName(9606, 0, "kept");
  EXPECT_FALSE(file.Read(path));
  EXPECT_EQ(file.Name(9606, 0), "清除总坛布置");
  // A file one byte short of both blocks.
  std::filesystem::create_directories(dir_ / "prlfile");
  std::ofstream(path, std::ios::binary) << std::string(TMib_AltarFile::kFileBytes - 1, '\x07');
  file.SetName(9606, 0, "kept");
  EXPECT_FALSE(file.Read(path));
  EXPECT_EQ(file.Name(9606, 0), "清除总坛布置");
  EXPECT_EQ(file.Slot(9606, 0)[0].Kind, 0);
  // A length byte above 32 takes 32 bytes.
  std::string bytes(TMib_AltarFile::kFileBytes, '\0');
  // Byte 33 is the length byte of slot 1, right after the 33 bytes of slot 0.
  bytes[33] = static_cast<char>(200);
  for (int i = 0; i < 32; ++i) bytes[34 + static_cast<size_t>(i)] = 'x';
  ASSERT_TRUE(file.Load(bytes));
  EXPECT_EQ(file.Name(9606, 1), std::string(32, 'x'));
  EXPECT_EQ(file.Name(9606, 0), "");
}

TEST_F(AltarFile, SaveAndReadBack) {
  const std::string path = (dir_ / "prlfile" / "Altar.dat").string();
  TMib_AltarFile file;
  file.SetName(9613, 9, std::string(40, 'n'));  // kept to 32 bytes
  EXPECT_EQ(file.Name(9613, 9).size(), 32u);
  file.Slot(9613, 9)[1499] = {104, 299, 298};
  ASSERT_TRUE(file.Write(path));  // the folder is made
  EXPECT_FALSE(std::filesystem::exists(platform::TemporaryPathOf(path)));
  TMib_AltarFile again;
  ASSERT_TRUE(again.Read(path));
  EXPECT_EQ(again.Name(9613, 9), std::string(32, 'n'));
  EXPECT_EQ(again.Slot(9613, 9)[1499].A, 299);
  EXPECT_EQ(again.Name(9606, 0), "清除总坛布置");
  // A write that cannot reach the folder keeps the old file.
  if (geteuid() != 0) {
    chmod((dir_ / "prlfile").c_str(), 0500);
    file.SetName(9606, 0, "new");
    EXPECT_FALSE(file.Write(path));
    chmod((dir_ / "prlfile").c_str(), 0700);
    ASSERT_TRUE(again.Read(path));
    EXPECT_EQ(again.Name(9606, 0), "清除总坛布置");
  }
}

}  // namespace altar_file_test
