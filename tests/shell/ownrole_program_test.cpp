// The real program, headless, against the loopback game server: it logs in,
// enters the game with the server's whole demo role, quits and leaves the
// per-account files under prlfile; the next run reads them back.
#include <time.h>

#include <filesystem>
#include <fstream>

#include "loopback/loopback_server.h"
#include "platform/paths.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/qm_gameset.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class OwnRoleProgramTest : public ProgramLoopbackTest {
 protected:
  // Starts the program on the server's port, leaves the news page and logs in
  // with the launcher's account (what the login window's button does); true
  // once the game stage is entered.
  bool StartAndEnterGame() {
    server.DeliverPotions = false;  // the enter-game message's items alone
    Tqm_StageCtrl* st = StartAtLogin();
    if (!st || st->CurrentStage != Tqm_StageCtrl::kStageLogin) return false;
    st->GatewayHost = GatewayAddress;
    st->GatewayPort = GatewayPortNumber;
    st->Login(LauncherAccount, LauncherPassword);
    return RunUntil([&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame && qm_Role1 && qm_Role1->FMoney != 0; });
  }
  // The player closes the window; the program ends and shuts down.
  void Quit() {
    program->Close();
    ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
    program->Shutdown();
    program.reset();
    server.DropClient();
  }

};

TEST_F(OwnRoleProgramTest, EntersTheGameWithTheWholeRoleAndKeepsTheAccountFilesAcrossRuns) {
  server.ServeLogin({});
  ASSERT_TRUE(StartAndEnterGame());
  ASSERT_NE(qm_Role1, nullptr);
  const Tqm_Role& role = *qm_Role1;
  // The role carries the player's character id and the server's demo role.
  EXPECT_EQ(role.FCharacterId, 10001u);
  EXPECT_EQ(role.FMoney, 12345u);
  EXPECT_EQ(role.FMaxQi, 800);
  EXPECT_EQ(role.FGoodEvil, 15);
  EXPECT_EQ(role.FBirthMonth, 3);  // the attribute sheet's 生日 3月15日
  EXPECT_EQ(role.FBirthDay, 15);
  EXPECT_EQ(role.FSkillCount, 2);
  EXPECT_EQ(role.FSkills[1].SkillId, 1002);
  EXPECT_EQ(role.Equip[5].ItemId, 24064);
  // Eight listed items (five and the three pieces of gear), one of them worn.
  EXPECT_EQ(role.ItemTotal, 7);
  EXPECT_EQ(AssistantPermission, 1u);
  // Its school is the own player record's, which the name label reads.
  EXPECT_EQ(role.GetOwnSchool(), 3);
  ASSERT_NE(qm_PlayerManager, nullptr);
  const Tqm_Player* own = qm_PlayerManager->Find(10001);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Sect, 3);

  // The player changes a setting, then quits.
  ASSERT_NE(qm_GameSet, nullptr);
  qm_GameSet->TagPages[2][3] = 4321;
  const std::string settings = accountfiles::PrlPath(accountfiles::AccountFile::Settings, 10001);
  const std::string music = accountfiles::PrlPath(accountfiles::AccountFile::MusicChoice, 10001);
  const std::string panel = accountfiles::PrlPath(accountfiles::AccountFile::PanelState, 10001);
  EXPECT_FALSE(platform::FileExists(settings));
  Quit();
  EXPECT_EQ(qm_Role1, nullptr);
  EXPECT_TRUE(platform::FileExists(settings));
  EXPECT_EQ(ReadAll(settings).size(), Tqm_GameSet::kSettingsFileSize);
  EXPECT_TRUE(platform::FileExists(music));
  EXPECT_TRUE(platform::FileExists(panel));

  // The next run reads them back.
  ASSERT_TRUE(StartAndEnterGame());
  ASSERT_NE(qm_GameSet, nullptr);
  EXPECT_EQ(qm_GameSet->TagPages[2][3], 4321);
  Quit();
}

// An older client left the settings and the friends list in the program
// folder and there is no prlfile folder yet: entering the game makes the
// folder (the money buttons' places are written into it) and still reads
// the older files, which now lie in the folder.
TEST_F(OwnRoleProgramTest, TheFirstGameEntryTakesAnOlderClientsFilesIn) {
  server.ServeLogin({});
  std::filesystem::remove_all(accountfiles::PrlFolder());
  Tqm_GameSet older;
  older.ResetDefaults();
  older.TagPages[2][3] = 4321;
  const std::string settings = accountfiles::LegacyPath(accountfiles::AccountFile::Settings, 10001);
  const std::string friends = accountfiles::LegacyPath(accountfiles::AccountFile::FriendList, 10001);
  std::ofstream(settings, std::ios::binary) << older.SettingsFileBytes();
  std::ofstream(friends, std::ios::binary) << accountfiles::EncodeFriendList({{"__", "Mate", 600}});
  ASSERT_TRUE(StartAndEnterGame());
  EXPECT_TRUE(accountfiles::PrlFolderExists());
  ASSERT_NE(qm_GameSet, nullptr);
  EXPECT_EQ(qm_GameSet->TagPages[2][3], 4321);
  EXPECT_EQ(qm_GameSet->FriendNames, std::vector<std::string>{"Mate"});
  EXPECT_FALSE(platform::FileExists(settings));
  EXPECT_TRUE(platform::FileExists(accountfiles::PrlPath(accountfiles::AccountFile::FriendList, 10001)));
  Quit();
}

}  // namespace
}  // namespace shelltest
