// The launcher's switches and the shell's settings files.
#include <filesystem>

#include "graphics/mrgfile.h"
#include "graphics/wex_kfmanager.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "shell/qm_launcher.h"
#include "shell_fixture.h"
#include "support/scratch_folder.h"
#include "ui/stage_view.h"

namespace shelltest {
namespace {

// An incomplete command line still stores the values that were understood, so address and port are
// checked in every case, whatever the result. A switch takes the next word as its value even when
// that word looks like a switch.
TEST(LauncherSwitches, Cases) {
  using R = LaunchResult;
  struct Case {
    std::vector<std::string> params;
    R result;
    std::string ip;
    int32_t port;
  };
  const Case cases[] = {
      {{}, R::NoParameters, "", 0},
      {{"-r", "vxhs", "-gwsip", "10.0.0.1", "-gwsport", "7000"}, R::Ok, "10.0.0.1", 7000},
      {{"-R", "VXHS", "-GWSIP", "10.0.0.1", "-GwsPort", "7000"}, R::Ok, "10.0.0.1", 7000},  // without case
      {{"-r", "other", "-gwsip", "10.0.0.1", "-gwsport", "7000"}, R::Incomplete, "10.0.0.1", 7000},
      {{"-gwsip", "10.0.0.1", "-gwsport", "7000", "-r"}, R::Incomplete, "10.0.0.1", 7000},  // "-r" last: nothing
      {{"-r", "vxhs", "-gwsip", "10.0.0.1"}, R::Incomplete, "10.0.0.1", 0},
      {{"-r", "vxhs", "-gwsip", "10.0.0.1", "-gwsport", "port"}, R::Incomplete, "10.0.0.1", 0},  // no number
      {{"-r", "-gwsip", "-gwsip", "10.0.0.1", "-gwsport", "1"}, R::Incomplete, "10.0.0.1", 1},  // "-r" eats "-gwsip"
      {{"junk", "-r", "vxhs", "-gwsip", "", "-gwsport", "1"}, R::Ok, "", 1},
  };
  for (const Case& c : cases) {
    // The parser's results are globals. Without this the sixth case, which gives no port and
    // expects 0, would find the 7000 of the case before it.
    ClearLauncherValues();
    EXPECT_EQ(ParseLauncherSwitches(c.params), c.result) << ::testing::PrintToString(c.params);
    EXPECT_EQ(GatewayAddress, c.ip);
    EXPECT_EQ(GatewayPortNumber, c.port);
  }
  ClearLauncherValues();
}

// The switches needed for a start are missing, so the result is Incomplete, yet the captions, the
// password and the contract request are stored. A later switch of the same name overrides the
// earlier one, even when it comes last and has no value.
TEST(LauncherSwitches, TheOtherValues) {
  ClearLauncherValues();
  EXPECT_EQ(ParseLauncherSwitches({"-lsname", "Words", "-gwsname", "Two", "-account", "acc", "-password", "pw",
                                   "-showcontract", "-showlog", "-account"}),
            LaunchResult::Incomplete);
  EXPECT_EQ(CaptionWord1, "Words");
  EXPECT_EQ(CaptionWord2, "Two");
  EXPECT_EQ(LauncherAccount, "");  // the last "-account" had no value
  EXPECT_EQ(LauncherPassword, "pw");
  EXPECT_EQ(ContractRequested, 1);
  WipeLauncherPassword();
  EXPECT_TRUE(LauncherPassword.empty());
  ClearLauncherValues();
}

// Points the program folder and the share folder at a scratch folder, so the readers and writers
// under test work on files made by the test. Both old values are put back afterwards, along with
// the globals that the readers fill.
class SettingsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = test_support::MakeScratchFolder("shell_settings");
    saved = platform::ProgramFolder();
    savedShare = ShareFolder;
    platform::SetProgramFolder(root);
    // The share folder is stored with its closing slash, the program folder without one.
    ShareFolder = root + "/";
    FullScreenMode = 0;
  }
  void TearDown() override {
    platform::SetProgramFolder(saved);
    ShareFolder = savedShare;
    FullScreenMode = 0;
    LanguageType = 0;
    ChineseType = 0;
    std::error_code ec;
    // The form with an error code does not throw, so a file that cannot be removed does not break
    // the teardown.
    std::filesystem::remove_all(root, ec);
  }
  std::string root, saved, savedShare;
};

// The first byte turns full screen on when it is 1, the second tells whether to switch without
// asking. A file of one byte leaves the second at 0, and an empty file still counts as present,
// unlike a missing one.
TEST_F(SettingsFilesTest, OtherDatReading) {
  struct Case {
    std::string bytes;
    bool present;
    uint8_t fullScreen, withoutAsking;
  };
  const Case cases[] = {
      {std::string("\x01\x00", 2), true, 1, 0},
      {std::string("\x00\x01", 2), true, 0, 1},
      {std::string("\x02\x01", 2), true, 0, 1},  // 2 keeps window mode, switches without asking
      {std::string("\x01", 1), true, 1, 0},
      {"", true, 0, 0},
  };
  for (const Case& c : cases) {
    // Reset for each case, as the first leaves 1 behind and the second expects 0.
    FullScreenMode = 0;
    WriteAll(root + "/Other.dat", c.bytes);
    const OtherDat d = ReadOtherDat();
    EXPECT_EQ(d.present, c.present);
    EXPECT_EQ(FullScreenMode, c.fullScreen);
    EXPECT_EQ(d.switchWithoutAsking, c.withoutAsking);
  }
  std::filesystem::remove(root + "/Other.dat");
  EXPECT_FALSE(ReadOtherDat().present);
}

TEST_F(SettingsFilesTest, OtherDatWriting) {
  FullScreenMode = 1;
  WriteOtherDat();  // no settings object: the first byte twice
  EXPECT_EQ(ReadAll(root + "/Other.dat"), std::string("\x01\x01", 2));
  Tqm_GameSet set;
  set.Options[20] = 0;
  qm_GameSet = &set;
  WriteOtherDat();
  // The settings object is a local of this test, so the global pointer is cleared as soon as the
  // write is done and does not outlive it.
  qm_GameSet = nullptr;
  EXPECT_EQ(ReadAll(root + "/Other.dat"), std::string("\x01\x00", 2));
}

TEST_F(SettingsFilesTest, GameSettingIsCreatedReadAndWritten) {
  // A value the fresh file does not hold, so the 0 below must come from the read.
  ChineseType = 5;
  ReadGameSetting();
  EXPECT_EQ(ChineseType, 0);
  EXPECT_TRUE(std::filesystem::exists(root + "/GameSetting.ini"));
  StoreChineseType(1);
  // Cleared so that the 1 expected next can come from the file alone and not from the variable.
  ChineseType = 0;
  ReadGameSetting();
  EXPECT_EQ(ChineseType, 1);
  std::filesystem::remove(root + "/GameSetting.ini");
  WriteGameSetting();  // only an existing file is written
  EXPECT_FALSE(std::filesystem::exists(root + "/GameSetting.ini"));
}

TEST_F(SettingsFilesTest, VersionIniAndTesterSettings) {
  ReadVersionIni();
  EXPECT_EQ(LanguageType, 0);
  WriteAll(root + "/version/VXHSVer.ini", "[LanguageType]\r\nType=2\r\n");
  ReadVersionIni();
  EXPECT_EQ(LanguageType, 2);
  WriteAll(root + "/setting/Setting.ini",
           "[SpWugon]\r\nSp_Wugon_Open=257\r\nSp_Wugon_ProcessTime=3\r\n"
           "[KongFuTest]\r\nPlaying_KongFuF_Open=1\r\nTest_KongFuFSPLV=9\r\n");
  ReadTesterSettings();
  // Just the low byte counts: 257 is 0x101 and gives 1, while the 256 further down is 0x100 and
  // gives 0.
  EXPECT_EQ(SpWugonOpen, 1);
  // The file holds seconds and the variable milliseconds: 3 becomes 3000.
  EXPECT_EQ(SpWugonProcessTime, 3000);
  EXPECT_EQ(KongFuTestOpen, 1);
  EXPECT_EQ(KongFuTestLevel, 9);
  WriteAll(root + "/setting/Setting.ini", "[SpWugon]\r\nSp_Wugon_Open=256\r\nSp_Wugon_ProcessTime=-4\r\n");
  ReadTesterSettings();
  EXPECT_EQ(SpWugonOpen, 0);  // the low byte
  EXPECT_EQ(SpWugonProcessTime, 0);  // a negative duration is refused
}

// F12's re-read reaches the martial-skill manager made before it.
TEST_F(SettingsFilesTest, TheTesterReReadReachesTheMartialSkillManager) {
  Wex_KFManager manager;
  // Declared after the manager and so destroyed before it: the global pointer gets its old value
  // back while the manager still exists.
  test_support::ScopedGlobal guard(KFManager, &manager);
  const struct {
    const char* ini;
    bool open;
    int32_t grade;
  } cases[] = {
      {"[KongFuTest]\r\nPlaying_KongFuF_Open=1\r\nTest_KongFuFSPLV=7\r\n", true, 7},
      {"[KongFuTest]\r\nPlaying_KongFuF_Open=0\r\nTest_KongFuFSPLV=3\r\n", false, 3},
  };
  ASSERT_TRUE(StageViewHooks.RereadTesterSettings);
  // The second round turns the test off and lowers the grade from 7 to 3 in the same manager, so a
  // re-read must also carry over a switch-off.
  for (const auto& c : cases) {
    WriteAll(root + "/setting/Setting.ini", c.ini);
    StageViewHooks.RereadTesterSettings();
    EXPECT_EQ(manager.TestSpeedOpen, c.open) << c.ini;
    EXPECT_EQ(manager.TestSpeedGrade, c.grade) << c.ini;
  }
}

}  // namespace
}  // namespace shelltest
