// The one writer of files: a whole write killed at any of its steps leaves
// the old file whole (before the rename) or the new one whole (after it),
// and the next write goes through; an append only adds at the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/file_write.h"
#include "support/file_bytes.h"

namespace {

using platform::FileAccess;
using platform::WriteStep;

class FileWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("file_write_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "Other.dat").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs a whole write of the bytes in a child process that kills itself
  // (SIGKILL, as a power cut or kill -9 would end it) right after the step;
  // true when the child died of that signal.
  bool WriteKilledAt(const std::string& bytes, WriteStep at) const {
    const pid_t child = ::fork();
    if (child == 0) {
      platform::WriteWholeFile(path_, bytes, FileAccess::Shared, [at](WriteStep s) {
        if (s == at) ::kill(::getpid(), SIGKILL);
      });
      ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  bool Exists(const std::string& path) const { return std::filesystem::exists(std::filesystem::symlink_status(path)); }

  std::filesystem::path dir_;
  std::string path_;
};

// Old and new contents of different lengths: a part of either, or the one
// cut at the other's length, shows.
const std::string kOld = "old contents, kept whole until the new ones are";
const std::string kNew(3000, 'n');

TEST_F(FileWrite, AKillAtEachStepLeavesTheOldFileOrTheNewOneWhole) {
  const struct {
    WriteStep step;
    bool renamed;  // the new bytes stand under the name
  } steps[] = {
      {WriteStep::TemporaryOpened, false}, {WriteStep::HalfWritten, false}, {WriteStep::Written, false},
      {WriteStep::Flushed, false},         {WriteStep::Closed, false},      {WriteStep::Renamed, true},
      {WriteStep::FolderFlushed, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.step));
    ASSERT_TRUE(platform::WriteWholeFile(path_, kOld));
    ASSERT_TRUE(WriteKilledAt(kNew, s.step));
    EXPECT_EQ(test_support::FileText(path_), s.renamed ? kNew : kOld);
    // The next write replaces whatever the cut write left, temporary too.
    ASSERT_TRUE(platform::WriteWholeFile(path_, "after"));
    EXPECT_EQ(test_support::FileText(path_), "after");
    EXPECT_FALSE(Exists(platform::TemporaryPathOf(path_)));
  }
}

TEST_F(FileWrite, AFirstWriteKilledBeforeItsRenameLeavesNoFile) {
  ASSERT_TRUE(WriteKilledAt(kNew, WriteStep::HalfWritten));
  EXPECT_FALSE(Exists(path_));
}

TEST_F(FileWrite, AWriteThatFailsKeepsTheOldFileAndLeavesNoTemporary) {
  ASSERT_TRUE(platform::WriteWholeFile(path_, kOld));
  // The target's name is taken by a folder: the rename fails.
  const std::string folder = (dir_ / "taken").string();
  std::filesystem::create_directories(std::filesystem::path(folder) / "inside");
  EXPECT_FALSE(platform::WriteWholeFile(folder, kNew));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_FALSE(Exists(platform::TemporaryPathOf(folder)));
  // A folder that is not there: nothing is made.
  EXPECT_FALSE(platform::WriteWholeFile((dir_ / "missing" / "file").string(), kNew));
  EXPECT_EQ(test_support::FileText(path_), kOld);
}

TEST_F(FileWrite, OwnerOnlyFilesAreTheOwnersAndNeverWrittenThroughALink) {
  const std::string target = (dir_ / "elsewhere").string();
  ASSERT_TRUE(platform::WriteWholeFile(target, "not to be touched"));
  const std::string link = (dir_ / "monitor.txt").string();
  std::filesystem::create_symlink(target, link);
  // An append does not follow the link; a whole write replaces the link.
  EXPECT_FALSE(platform::AppendToFile(link, "lines", FileAccess::OwnerOnly));
  EXPECT_TRUE(platform::WriteWholeFile(link, "records", FileAccess::OwnerOnly));
  EXPECT_EQ(test_support::FileText(target), "not to be touched");
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_EQ(test_support::FileText(link), "records");
  struct stat st {};
  ASSERT_EQ(::stat(link.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A temporary a cut write left as a link is not followed either.
  std::filesystem::create_symlink(target, platform::TemporaryPathOf(link));
  EXPECT_TRUE(platform::WriteWholeFile(link, "again", FileAccess::OwnerOnly));
  EXPECT_EQ(test_support::FileText(target), "not to be touched");
  EXPECT_EQ(test_support::FileText(link), "again");
}

TEST_F(FileWrite, AppendsGrowTheFileAndACreationKeepsWhatIsThere) {
  EXPECT_TRUE(platform::CreateFileIfMissing(path_));
  EXPECT_EQ(test_support::FileText(path_), "");
  EXPECT_TRUE(platform::AppendToFile(path_, "one\n"));
  EXPECT_TRUE(platform::AppendToFile(path_, "two\n"));
  EXPECT_TRUE(platform::CreateFileIfMissing(path_));
  EXPECT_EQ(test_support::FileText(path_), "one\ntwo\n");
  EXPECT_FALSE(platform::AppendToFile((dir_ / "missing" / "log").string(), "x"));
}

}  // namespace
