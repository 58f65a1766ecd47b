/*
 * Checks how log files are named, filled, rotated and limited, working on real files in a scratch
 * folder with a clock the tests set. A log is first given a name, then opened, then written to; a
 * dated name takes its time from the clock, and a write on another day of the month moves the log
 * to a new file. The names already given out are remembered for the whole process, so tests that
 * expect exact names choose their times with care. The later tests use the program's shared logs,
 * which are opened and closed together and whose writers tolerate a missing or unopened log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ios>
#include <sstream>
#include <string>
#include <vector>

#include "base/qm_filelog.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// A fresh program folder with a "log" folder and a fake clock.
class FileLogTest : public ::testing::Test {
 protected:
  // The program folder is a setting of the whole process and relative log names are resolved under
  // it, so the old value is kept for TearDown.
  void SetUp() override {
    savedFolder_ = platform::ProgramFolder();
    dir_ = test_support::MakeScratchFolder("filelog_test");
    fs::create_directory(dir_ / "log");
    platform::SetProgramFolder(dir_.string());
  }
  void TearDown() override {
    // The shared logs are closed before the folder is removed, since Windows does not delete a
    // file that is still open in the usual way.
    CloseProgramLogs();
    platform::SetProgramFolder(savedFolder_);
    fs::remove_all(dir_);
  }

  std::vector<std::string> LogFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "log")) names.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted to make them
    // comparable with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Read(const std::string& name) const {
    // Binary mode keeps each \r\n as written, so the tests can check the line ends. A file that
    // does not exist reads as an empty string.
    std::ifstream in(dir_ / "log" / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // The wall time starts 200 ms before midnight, so a short advance crosses into the next day. The
  // last number is the weekday, counted from Sunday as 0.
  platform::FakeClock clock_{0, {2026, 5, 7, 23, 59, 59, 800, 4}};
  fs::path dir_;
  std::string savedFolder_;
};

TEST_F(FileLogTest, NamesCarryTheFullCreationTimeUnpadded) {
  TFileLog log(false);
  EXPECT_TRUE(log.Timestamped);
  EXPECT_TRUE(log.Daily);
  log.SetFileName("log\\ErrorLog", true, "log");
  EXPECT_EQ(log.FileName, "log\\ErrorLog_2026_5_7_23_59_59_800.log");
  EXPECT_EQ(log.LastDay, 7);
}

// Logs named within one millisecond (no time passes on the fake clock) get
// the following milliseconds, carried into the next second and day; a later
// time is taken as it is.
TEST_F(FileLogTest, LogsNamedOneAfterTheOtherNeverShareAName) {
  const char* expected[] = {"log\\ErrorLog_2026_5_7_23_59_59_998.log", "log\\ErrorLog_2026_5_7_23_59_59_999.log",
                            "log\\ErrorLog_2026_5_8_0_0_0_0.log", "log\\ErrorLog_2026_5_8_0_0_0_1.log"};
  // 800 + 198 puts the clock at 998 ms, so the four names use 998, 999, and then 0 and 1 of the
  // next day.
  clock_.Advance(198);
  for (const char* name : expected) {
    TFileLog log;
    log.SetFileName("log\\ErrorLog", true, "log");
    EXPECT_EQ(log.FileName, name);
  }
  // The clock now stands at 0:0:0.998 on the 8th. That is later than the last name given out,
  // 0:0:0.001, so no shift is needed.
  clock_.Advance(1000);
  TFileLog later;
  later.SetFileName("log\\ErrorLog", true, "log");
  EXPECT_EQ(later.FileName, "log\\ErrorLog_2026_5_8_0_0_0_998.log");
  // A clock set back far restarts from its time.
  clock_.SetWall({2026, 1, 1, 8, 0, 0, 0, 4});
  TFileLog earlier;
  earlier.SetFileName("log\\ErrorLog", true, "log");
  EXPECT_EQ(earlier.FileName, "log\\ErrorLog_2026_1_1_8_0_0_0.log");
}

TEST_F(FileLogTest, LinesAndErrorLinesAreStampedAndFlushed) {
  // Single-digit values throughout make a padded number show up at once, in the file name as well
  // as in the stamps.
  clock_.SetWall({2026, 1, 2, 3, 4, 5, 6, 5});
  TFileLog log;
  log.SetFileName("log\\Log", true, "log");
  log.Open();
  log.Write("plain", false);
  log.Write("stamped", true);
  log.WriteError("失败");
  // On disk before anything is closed, the time numbers not zero-padded;
  // the GBK text as UTF-8
  // ("【Error】失败").
  EXPECT_EQ(Read("Log_2026_1_2_3_4_5_6.log"),
            "plain\r\n[2026/1/2 3:4:5.6] stamped\r\n[2026/1/2 3:4:5.6] "
            "\xE3\x80\x90"
            "Error"
            "\xE3\x80\x91"
            "\xE5\xA4\xB1\xE8\xB4\xA5\r\n");
}

// A line that repeats the one before is written each time, in the error log
// as in the others.
TEST_F(FileLogTest, EveryRepeatedLineIsWritten) {
  clock_.SetWall({2026, 3, 4, 15, 55, 8, 940, 3});
  OpenProgramLogs();
  for (int i = 0; i < 5; ++i) AddErrorLog("网路资料接收错误！！");
  for (int i = 0; i < 4; ++i) AddLog("same");
  AddErrorLog("other");
  CloseProgramLogs();
  // The clock does not move during the test, so one stamp fits each of the lines.
  const std::string stamp = "[2026/3/4 15:55:8.940] ";
  const std::string receive = stamp +
                              "\xE3\x80\x90"
                              "Error"
                              "\xE3\x80\x91" +
                              platform::GbkToUtf8("网路资料接收错误！！") + "\r\n";
  std::string errors;
  for (int i = 0; i < 5; ++i) errors += receive;
  errors += stamp +
            "\xE3\x80\x90"
            "Error"
            "\xE3\x80\x91"
            "other\r\n";
  std::string lines;
  for (int i = 0; i < 4; ++i) lines += stamp + "same\r\n";
  std::string errorText, mainText;
  for (const std::string& name : LogFiles()) {
    // The milliseconds in a name depend on the order in which the logs were opened, so the files
    // are found by prefix. Searching with rfind from position 0 tests the beginning alone, so
    // "Log_" does not match inside "ErrorLog_".
    if (name.rfind("ErrorLog_", 0) == 0) errorText = Read(name);
    if (name.rfind("Log_", 0) == 0) mainText = Read(name);
  }
  EXPECT_EQ(errorText, errors);
  EXPECT_EQ(mainText, lines);
}

// Lines past the size limit are dropped after one note, a flood of one line
// as well as of different lines.
TEST_F(FileLogTest, FloodsOfLinesStopAtTheSizeLimit) {
  {
    TFileLog log;
    log.SetFileName("log\\Flood", false, "log");
    log.SizeLimit = kProgramLogLimit;
    log.Open();
    for (int i = 0; i < 100000; ++i) log.WriteError("网路资料接收错误！！");
    const std::string text = Read("Flood");
    EXPECT_LE(text.size(), kProgramLogLimit);
    // Being less than 100 bytes short of the limit shows that lines are accepted until the space
    // is nearly used up, and not cut off early.
    EXPECT_GT(text.size(), kProgramLogLimit - 100);
    EXPECT_TRUE(log.Full);
  }
  // The second log gets a different text each time, so the limit is shown to work on the size and
  // not on the repetition.
  TFileLog log;
  log.SetFileName("log\\Full", false, "log");
  log.SizeLimit = kProgramLogLimit;
  log.Open();
  for (int i = 0; i < 100000; ++i) log.WriteError("line " + std::to_string(i));
  const std::string text = Read("Full");
  EXPECT_LE(text.size(), kProgramLogLimit);
  EXPECT_GT(text.size(), kProgramLogLimit - 100);
  EXPECT_TRUE(log.Full);
  const std::string note = "(the log is full: later lines are dropped)\r\n";
  // Without this check the subtraction below could wrap around for a short file, as the sizes are
  // unsigned.
  ASSERT_GT(text.size(), note.size());
  // The note is the last thing in the file and still lies within the limit, so room for it has to
  // be left when lines are accepted.
  EXPECT_EQ(text.substr(text.size() - note.size()), note);
}

TEST_F(FileLogTest, NewFileWhenTheDayChanges) {
  // A night no other test names a log in: dated names one millisecond apart
  // are made distinct for the whole process, whichever tests ran before.
  clock_.SetWall({2026, 6, 7, 23, 59, 59, 800, 0});
  TFileLog log;
  log.SetFileName("log\\Log", true, "log");
  log.Open();
  log.Write("before midnight", false);
  clock_.Advance(250);  // 00:00:00.050 on the 8th
  // The change of file happens on this write, not at midnight itself, so the new name carries the
  // time 0:0:0.050.
  log.Write("after midnight", false);
  clock_.Advance(1000);
  log.Write("same day", false);
  const std::vector<std::string> expected = {"Log_2026_6_7_23_59_59_800.log", "Log_2026_6_8_0_0_0_50.log"};
  EXPECT_EQ(LogFiles(), expected);
  EXPECT_EQ(Read(expected[0]), "before midnight\r\n");
  EXPECT_EQ(Read(expected[1]), "after midnight\r\nsame day\r\n");
  EXPECT_EQ(log.LastDay, 8);
}

TEST_F(FileLogTest, OnlyTheDayOfTheMonthCounts) {
  clock_.SetWall({2026, 5, 7, 12, 0, 0, 0, 4});
  TFileLog log;
  log.SetFileName("log\\Log", true, "log");
  log.Open();
  log.Write("a", false);
  // The log remembers just the day number, here 7, so a jump from 7 May to 7 June looks like the
  // same day and the file stays.
  clock_.SetWall({2026, 6, 7, 12, 0, 0, 0, 0});  // a month later, same day number
  log.Write("b", false);
  EXPECT_EQ(LogFiles().size(), 1u);
}

TEST_F(FileLogTest, UndatedLogNeverRotates) {
  TFileLog log;
  log.SetFileName("log\\plain.txt", false, "log");
  // An undated name is used exactly as given: no time is added, and neither is the extension
  // passed as the last argument.
  EXPECT_EQ(log.FileName, "log\\plain.txt");
  EXPECT_FALSE(log.Daily);
  log.Open();
  log.Write("one", false);
  clock_.Advance(3 * 86400000ull);
  log.Write("two", false);
  EXPECT_EQ(LogFiles(), std::vector<std::string>{"plain.txt"});
  EXPECT_EQ(Read("plain.txt"), "one\r\ntwo\r\n");
}

TEST_F(FileLogTest, OpenAppendsToAnExistingFile) {
  {
    // The temporary stream closes at the end of the statement, so the old line is on disk before
    // the log opens the file.
    std::ofstream(dir_ / "log" / "keep.txt", std::ios::binary) << "old\r\n";
  }
  TFileLog log;
  log.SetFileName("log\\keep.txt", false, "log");
  log.Open();
  log.Write("new", false);
  EXPECT_EQ(Read("keep.txt"), "old\r\nnew\r\n");
}

TEST_F(FileLogTest, FailuresRaiseInOutErrors) {
  TFileLog log;
  // Setting the name touches no file; the missing folder shows only when the log is opened.
  log.SetFileName("nofolder\\Log", true, "log");
  EXPECT_THROW(log.Open(), std::ios_base::failure);
  TFileLog closed;
  closed.SetFileName("log\\x", false, "log");
  // Writing to a log that was never opened raises an error here, whereas the shared writers tested
  // below drop the line quietly.
  EXPECT_THROW(closed.Write("line", false), std::ios_base::failure);
}

TEST_F(FileLogTest, ProgramLogsAndWriters) {
  clock_.SetWall({2026, 5, 8, 9, 0, 0, 0, 5});
  // This removes a folder only when it is empty, which holds here because no log has been opened
  // yet.
  fs::remove(dir_ / "log");
  OpenProgramLogs();  // creates the folder; no time passes between the logs
  ASSERT_NE(ErrorLog, nullptr);
  ASSERT_NE(MainLog, nullptr);
  ASSERT_NE(WarningLog, nullptr);
  AddErrorLog("broken");
  AddLog("note");
  LogWarning("odd");
  const auto files = LogFiles();
  // All three logs are named at the same instant, so they get 0, 1 and 2 ms in the order error,
  // warning, main.
  const std::vector<std::string> expected = {"ErrorLog_2026_5_8_9_0_0_0.log", "Log_2026_5_8_9_0_0_2.log",
                                             "WarningLog_2026_5_8_9_0_0_1.log"};
  EXPECT_EQ(files, expected);
  // Only the file names are shifted to stay distinct; the stamps inside keep the real clock time
  // of 0 ms in all three logs.
  EXPECT_EQ(Read(fs::path(ErrorLog->FilePath()).filename().string()),
            "[2026/5/8 9:0:0.0] \xE3\x80\x90"
            "Error"
            "\xE3\x80\x91"
            "broken\r\n");
  EXPECT_EQ(Read(fs::path(MainLog->FilePath()).filename().string()), "[2026/5/8 9:0:0.0] note\r\n");
  EXPECT_EQ(Read(fs::path(WarningLog->FilePath()).filename().string()), "[2026/5/8 9:0:0.0] odd\r\n");
  CloseProgramLogs();
  EXPECT_EQ(MainLog, nullptr);
  AddLog("dropped");  // no log: nothing happens
  LogWarning("dropped");
}

TEST_F(FileLogTest, LogsThatCannotBeCreatedAreNotReported) {
  fs::remove(dir_ / "log");
  // A plain file with the folder's name keeps the folder from being created, so none of the logs
  // can be opened.
  std::ofstream(dir_ / "log") << "a file in the way";
  OpenProgramLogs();
  // The log object exists although its file does not, so a writer has to ask whether it is open
  // and not just whether the pointer is set.
  EXPECT_FALSE(MainLog->IsOpen());
  EXPECT_NO_THROW(AddLog("dropped"));
  EXPECT_NO_THROW(AddErrorLog("dropped"));
  EXPECT_NO_THROW(LogWarning("dropped"));
}

TEST(MaskSecret, HidesTextAndLength) {
  EXPECT_EQ(MaskSecret("hunter2"), "******");
  // An empty secret gives the same six stars as a long one, so a log line does not even show
  // whether a password was entered.
  EXPECT_EQ(MaskSecret(""), MaskSecret("a much longer password"));
}

}  // namespace
