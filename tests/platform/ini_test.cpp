/*
 * Checks the ini reader and writer against exact file bytes. Most tests put a file on disk, go
 * through an IniFile and then compare either the answers or the whole file, so line endings, order
 * and untouched lines count too. An ordinary IniFile sees the file as it is at each read, while
 * one from ReadOnce keeps its first reading until it writes. The last test covers the integer
 * parser by itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <string>

#include "platform/ini.h"
#include "support/file_bytes.h"

namespace {

// The folder name carries the process id and the test name, so test processes running side by side
// do not share files. SetUp makes the folder but not the file at path_, which the missing-file and
// file-creation tests depend on.
class Ini : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("ini_test_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "Setting.ini").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before the next read. Binary mode keeps CR LF and LF as given.
  void Put(const std::string& data) {
    std::ofstream(path_, std::ios::binary) << data;
  }
  std::string Get() const {
    return test_support::FileText(path_);
  }
  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(Ini, MissingFileReadsAsEmpty) {
  platform::IniFile ini(path_);
  EXPECT_EQ(ini.ReadString("a", "b", "def"), "def");
  EXPECT_EQ(ini.ReadInteger("a", "b", 7), 7);
  EXPECT_TRUE(ini.ReadBool("a", "b", true));
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_FALSE(ini.SectionExists("a"));
  // Reading with defaults must not create the file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(Ini, ReadsCrLfFileWithJunkCaseInsensitively) {
  Put("junk before any section\r\n"
      "orphan=1\r\n"
      "[Net]\r\n"
      "  Port = 7000 \r\n"
      "; comment=9\r\n"
      "no equals sign\r\n"
      "Host=\"game.example\"\r\n"
      "Name=\xC4\xE3\xBA\xC3\r\n"
      "port=1\r\n"
      "[ Other ]\r\n"
      "Hex=$1F\r\n"
      "Hex2=0x10\r\n"
      "Neg=-5\r\n"
      "Bad=12abc\r\n"
      "Big=2147483648\r\n"
      "Empty=\r\n"
      "Flag=2\r\n"
      "[net]\r\n"
      "Port=9\r\n");
  platform::IniFile ini(path_);
  EXPECT_EQ(ini.ReadString("NET", "PORT", ""), "7000");  // the first section and key win
  EXPECT_EQ(ini.ReadInteger("net", "port", 0), 7000);
  EXPECT_EQ(ini.ReadString("Net", "Host", ""), "game.example");
  EXPECT_EQ(ini.ReadString("Net", "Name", ""), "\xC4\xE3\xBA\xC3");  // GBK bytes as they are
  EXPECT_EQ(ini.ReadString("Net", "; comment", "x"), "x");
  // The orphan line stands before any section, and an empty section name does not reach it either.
  EXPECT_EQ(ini.ReadString("", "orphan", "x"), "x");
  // The default 99 marks a refusal: 12abc has trailing letters, 2147483648 is one above INT32_MAX,
  // and an empty value is no number. $1F and 0x10 are both read as hexadecimal.
  struct Case { const char* key; int32_t expected; } cases[] = {
      {"Hex", 31}, {"Hex2", 16}, {"Neg", -5}, {"Bad", 99}, {"Big", 99}, {"Empty", 99}, {"Missing", 99}, {"Flag", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger("Other", c.key, 99), c.expected) << c.key;
  EXPECT_TRUE(ini.ReadBool("Other", "Flag", false));
  // The blanks inside "[ Other ]" are dropped, and the later [net] is not listed as a section of
  // its own.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Net", "Other"}));
  // The repeated port is listed once, in the spelling of its first line; the comment and the line
  // without an equals sign are left out.
  EXPECT_EQ(ini.ReadSection("net"), (std::vector<std::string>{"Port", "Host", "Name"}));
  EXPECT_EQ(ini.ReadSectionValues("Net")[0], "Port=7000");
  // A key with an empty value exists, although reading it as an integer gives the default.
  EXPECT_TRUE(ini.ValueExists("OTHER", "empty"));
}

TEST_F(Ini, WritesGoThroughAtOnceAndKeepTheRest) {
  Put("; settings\r\n[Game]\r\nSound=1\r\n\r\n[Keep]\r\nA=1\r\n");
  platform::IniFile writer(path_);
  // Two objects share one path: the reader has to see the writer's changes without being reopened.
  platform::IniFile reader(path_);
  ASSERT_TRUE(writer.WriteInteger("game", "SOUND", 0));
  EXPECT_EQ(reader.ReadInteger("Game", "Sound", 5), 0);
  ASSERT_TRUE(writer.WriteString("Game", "Name", "\xB0\xA1x"));
  ASSERT_TRUE(writer.WriteBool("New", "On", true));
  // Sound keeps the file's spelling although it was written as SOUND. Name goes after the last key
  // of its section, before the blank line, and the new section goes to the end.
  EXPECT_EQ(Get(), "; settings\r\n[Game]\r\nSound=0\r\nName=\xB0\xA1x\r\n\r\n[Keep]\r\nA=1\r\n[New]\r\nOn=1\r\n");
  EXPECT_TRUE(reader.ReadBool("new", "on", false));
  EXPECT_EQ(reader.ReadString("game", "name", ""), "\xB0\xA1x");
}

// A reader made with ReadOnce answers from the file as it was then; a write
// through it works on the file as it is and later reads see the file again.
TEST_F(Ini, ReadOnceAnswersFromItsReadingUntilAWrite) {
  Put("[Game]\r\nSound=1\r\n");
  platform::IniFile once = platform::IniFile::ReadOnce(path_);
  // The absence of a file is remembered too: Other.ini is created below, yet this reader goes on
  // answering with defaults.
  const platform::IniFile missing = platform::IniFile::ReadOnce((dir_ / "Other.ini").string());
  Put("[Game]\r\nSound=2\r\nName=x\r\n");
  std::ofstream((dir_ / "Other.ini").string(), std::ios::binary) << "[A]\r\nB=1\r\n";
  EXPECT_EQ(once.ReadInteger("game", "sound", 5), 1);
  EXPECT_FALSE(once.ValueExists("Game", "Name"));
  EXPECT_EQ(once.ReadSections(), std::vector<std::string>{"Game"});
  EXPECT_FALSE(missing.SectionExists("A"));
  EXPECT_EQ(missing.ReadInteger("A", "B", 7), 7);
  ASSERT_TRUE(once.WriteString("Game", "Extra", "y"));
  // Extra joins the current text with Sound=2. Had the write started from the remembered text, it
  // would have brought back Sound=1 and lost Name.
  EXPECT_EQ(Get(), "[Game]\r\nSound=2\r\nName=x\r\nExtra=y\r\n");
  EXPECT_EQ(once.ReadInteger("Game", "Sound", 5), 2);
  EXPECT_EQ(once.ReadString("Game", "Name", ""), "x");
}

// Writing what the file already holds leaves the file itself in place; a
// write that changes a byte replaces it.
TEST_F(Ini, WriteOfTheSameBytesLeavesTheFile) {
  Put("[ChineseTranslate]\r\nChineseType=0\r\n");
  struct stat before {}, after {};
  ASSERT_EQ(::stat(path_.c_str(), &before), 0);
  platform::IniFile ini(path_);
  ASSERT_TRUE(ini.WriteInteger("ChineseTranslate", "ChineseType", 0));
  ASSERT_EQ(::stat(path_.c_str(), &after), 0);
  // The inode number identifies the file and not its contents, so an equal number shows that no
  // new file took its place.
  EXPECT_EQ(after.st_ino, before.st_ino);
  ASSERT_TRUE(ini.WriteInteger("ChineseTranslate", "ChineseType", 1));
  EXPECT_EQ(Get(), "[ChineseTranslate]\r\nChineseType=1\r\n");
  ASSERT_EQ(::stat(path_.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
}

TEST_F(Ini, WriteCreatesTheFileAndRefusesBrokenNames) {
  platform::IniFile ini(path_);
  ASSERT_TRUE(ini.WriteString("ChineseTranslate", "ChineseType", "0"));
  EXPECT_EQ(Get(), "[ChineseTranslate]\r\nChineseType=0\r\n");
  // A value cannot carry a line break into the file.
  ASSERT_TRUE(ini.WriteString("ChineseTranslate", "ChineseType", "1\r\n[Evil]\r\nx=1"));
  // The value is cut at its first line break, so only the 1 before it is stored.
  EXPECT_EQ(ini.ReadString("ChineseTranslate", "ChineseType", ""), "1");
  EXPECT_FALSE(ini.SectionExists("Evil"));
  // A closing bracket or an equals sign is part of the file's own syntax, so such a name could not
  // be read back as written.
  EXPECT_FALSE(ini.WriteString("a]b", "k", "v"));
  EXPECT_FALSE(ini.WriteString("s", "k=v", "v"));
  EXPECT_FALSE(ini.WriteString("", "k", "v"));
  EXPECT_FALSE(ini.WriteString("s\n", "k", "v"));
  platform::IniFile nowhere((dir_ / "no_such_folder" / "x.ini").string());
  EXPECT_FALSE(nowhere.WriteString("s", "k", "v"));
}

TEST_F(Ini, EraseSectionAndDeleteKey) {
  // Both sections hold an x, which shows that a deletion stays within the named section.
  Put("[A]\nx=1\ny=2\n[B]\nx=3\n");
  platform::IniFile ini(path_);
  ASSERT_TRUE(ini.DeleteKey("a", "X"));
  EXPECT_EQ(Get(), "[A]\ny=2\n[B]\nx=3\n");  // LF files stay LF
  ASSERT_TRUE(ini.EraseSection("b"));
  EXPECT_EQ(Get(), "[A]\ny=2\n");
  // Removing what is not there counts as success.
  EXPECT_TRUE(ini.EraseSection("missing"));
  EXPECT_TRUE(ini.DeleteKey("A", "missing"));
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A"}));
}

// Decimal text must fit a signed 32-bit integer, while hexadecimal text is taken as a 32-bit
// pattern: $FFFFFFFF gives -1, and $100000000 needs a 33rd bit and is refused. Leading blanks are
// skipped, but "1 2" fails.
TEST(IniInteger, ParsesLikeTheRunTime) {
  struct Case { const char* text; bool ok; int32_t value; } cases[] = {
      {"0", true, 0},          {"+12", true, 12},        {"-2147483648", true, INT32_MIN},
      {"2147483647", true, INT32_MAX}, {"2147483648", false, 0}, {"$FFFFFFFF", true, -1},
      {"0x7fffffff", true, INT32_MAX}, {"$100000000", false, 0}, {"", false, 0},
      {"-", false, 0},         {"$", false, 0},          {"1 2", false, 0},
      {"  42", true, 42},      {"4.5", false, 0},
  };
  for (const auto& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(platform::ParseIniInteger(c.text, v), c.ok) << c.text;
    // After a refusal the content of v is not checked, so callers should look at the result first.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace
