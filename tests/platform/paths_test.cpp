/*
 * Checks how Windows-style names are turned into real paths beneath a root folder: separators and
 * letter case are forgiven, missing parts keep the spelling given, and names that could leave the
 * root come back empty. Each test works on a small tree that the fixture makes on disk and removes
 * again. The program folder is process-wide state, so the test that replaces it also puts it back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

class Paths : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's trees.
    root_ = (fs::temp_directory_path() / ("paths_test_" + std::to_string(::getpid()))).string();
    fs::create_directories(root_ + "/Dat/Sub");
    fs::create_directories(root_ + "/setting");
    std::ofstream(root_ + "/Dat/ITEM3.dat") << "x";
    std::ofstream(root_ + "/setting/Setting.ini") << "x";
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string root_;
};

TEST_F(Paths, ComponentsMatchWithoutRegardToCase) {
  struct Case { const char* name; const char* expected; } cases[] = {
      {"Dat\\Item3.dat", "/Dat/ITEM3.dat"},
      {"dat\\item3.DAT", "/Dat/ITEM3.dat"},
      {"DAT/sub", "/Dat/Sub"},
      {"setting\\Setting.ini", "/setting/Setting.ini"},
      {"SETTING\\\\SETTING.INI", "/setting/Setting.ini"},  // doubled separators collapse
      {".\\Dat\\.\\item3.dat", "/Dat/ITEM3.dat"},
      {"dat\\NewFile.txt", "/Dat/NewFile.txt"},        // missing: spelled as given
      {"Missing\\Deeper\\x.ini", "/Missing/Deeper/x.ini"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ResolvePath(root_, c.name), root_ + c.expected) << c.name;
  EXPECT_TRUE(platform::FileExists(platform::ResolvePath(root_, "DAT\\ITEM3.DAT")));
  EXPECT_TRUE(platform::DirectoryExists(platform::ResolvePath(root_, "dat\\SUB")));
  // The name resolves to the folder Sub, which exists but is not a file.
  EXPECT_FALSE(platform::FileExists(platform::ResolvePath(root_, "dat\\sub")));
}

// A folder whose listing is kept (last changed long ago) still shows the
// names made in it afterwards, and loses those removed.
TEST_F(Paths, FolderChangedAfterALookupIsListedAgain) {
  const std::string dat = root_ + "/Dat";
  // Sets the folder's access and modification times an hour back, so that it looks long unchanged.
  // Creating or removing a file renews the modification time, which sets the changed folder apart
  // from the settled one.
  const auto settle = [&] {
    const timespec anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dat.c_str(), anHourAgo, 0), 0);
  };
  settle();
  EXPECT_EQ(platform::ResolvePath(root_, "dat\\item4.dat"), dat + "/item4.dat");
  EXPECT_EQ(platform::ResolvePath(root_, "dat\\item3.dat"), dat + "/ITEM3.dat");
  std::ofstream(dat + "/Item4.DAT") << "x";
  // The same request gave "item4.dat" while the file was missing; now it must give the spelling on
  // disk.
  EXPECT_EQ(platform::ResolvePath(root_, "dat\\item4.dat"), dat + "/Item4.DAT");
  settle();
  EXPECT_EQ(platform::ResolvePath(root_, "dat\\item4.dat"), dat + "/Item4.DAT");
  fs::remove(dat + "/Item4.DAT");
  EXPECT_EQ(platform::ResolvePath(root_, "dat\\item4.dat"), dat + "/item4.dat");
  EXPECT_FALSE(platform::FileExists(platform::ResolvePath(root_, "dat\\item4.dat")));
}

TEST_F(Paths, NamesThatLeaveTheRootAreRefused) {
  // "Dat/../Dat/ITEM3.dat" would end up inside the root and is refused all the same: a ".." is not
  // worked out, it rules the name out.
  for (const char* name : {"..\\x", "Dat\\..\\..\\etc\\passwd", "Dat/../Dat/ITEM3.dat", "\\etc\\passwd", "/etc/passwd",
                           "C:\\Windows\\win.ini", "c:x"}) {
    EXPECT_EQ(platform::ResolvePath(root_, name), "") << name;
  }
}

TEST_F(Paths, ProgramFolderCanBeReplaced) {
  const std::string saved = platform::ProgramFolder();
  platform::SetProgramFolder(root_ + "/");
  // The trailing slash given to SetProgramFolder is dropped.
  EXPECT_EQ(platform::ProgramFolder(), root_);
  EXPECT_EQ(platform::ProgramPath("dat\\item3.dat"), root_ + "/Dat/ITEM3.dat");
  platform::SetProgramFolder(saved);
}

TEST_F(Paths, MakeDirectoriesCreatesParents) {
  const std::string deep = root_ + "/log/a/b";
  EXPECT_TRUE(platform::MakeDirectories(deep));
  EXPECT_TRUE(platform::DirectoryExists(deep));
  // A folder that exists already counts as success.
  EXPECT_TRUE(platform::MakeDirectories(deep));
  // ITEM3.dat is a file, so no folder can be made beneath it.
  EXPECT_FALSE(platform::MakeDirectories(root_ + "/Dat/ITEM3.dat/x"));
}

}  // namespace
