// The real program, headless, against the loopback server: what a map
// change does besides loading the ground. Arriving in a headquarters zone on
// a blocked cell moves the own character to the nearest free cell and tells
// the server; arriving at sea aboard another's ship shows that ship; the
// background music the player chose plays on over a change of scene, and
// the music window puts back the tune of the scene the player stands in; the
// pose the server gave the own character is taken up again.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "features/building/mib_kdraw.h"
#include "features/music/b_setbackmusicform.h"
#include "features/sea/drel_boatmanager.h"
#include "graphics/sound_manager.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "support/hex.h"
#include "support/views/music_view.h"
#include "support/views/sea_view.h"
#include "ui/qm_commandform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

using Server = loopback::LoopbackServer;

constexpr uint16_t kCourtyard = 9601;

std::string Word(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Long(uint32_t v) { return Word(v & 0xFFFF) + Word(v >> 16); }

class SceneChangeProgramTest : public ProgramLoopbackTest {
 protected:
  // The own character's position as the server was last told it.
  std::string PositionReport(int32_t x, int32_t y, uint8_t dir) const {
    return test_support::Hex("\x07\x01" + Word(static_cast<uint32_t>(x)) + Word(static_cast<uint32_t>(y)) +
                             std::string(1, static_cast<char>(dir)));
  }
};

// A wall along row b = 58 (a gate at a = 33): a character put on a wall
// cell steps to the free cell beside it whose centre is nearest; one put on
// a free cell stays and nothing is sent.
TEST_F(SceneChangeProgramTest, ArrivingOnABlockedCellOfAHeadquartersZoneStepsOffIt) {
  std::string layout;
  for (int a = 28; a <= 37; ++a) layout += std::string{static_cast<char>(a == 33 ? 76 : 1), static_cast<char>(a), 58};
  server.HqLayout = layout;
  ASSERT_TRUE(EnterQuietGame());
  server.MoveOwnTo(kCourtyard, 1800, 1000, 4);
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->MapId == kCourtyard && !qm_SceneCtrl->SceneWait && KDraw; }));
  ASSERT_TRUE(RunUntil([] { return KDraw->IsCellBlocked(30, 58); }));
  ASSERT_FALSE(KDraw->IsCellBlocked(31, 59));
  struct Case {
    int32_t a, b;            // where the server puts the character
    int32_t endA, endB;      // the cell it stands on afterwards
    bool moved;
  } cases[] = {
      {30, 58, 31, 59, true},   // a wall: the free cell whose centre is nearest
      {35, 58, 36, 59, true},
      {40, 70, 40, 70, false},  // open ground
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
    int32_t x = 0, y = 0, endX = 0, endY = 0;
    KDraw->CellToPoint(c.a, c.b, x, y);
    KDraw->CellToPoint(c.endA, c.endB, endX, endY);
    const size_t mark = server.Received.size();
    const int changes = server.MapChanges;
    server.MoveOwnTo(kCourtyard, static_cast<uint16_t>(x), static_cast<uint16_t>(y), 4);
    ASSERT_TRUE(RunUntil([&] { return server.MapChanges > changes && !qm_SceneCtrl->SceneWait; }));
    Step(3);
    ASSERT_NE(OwnMan(), nullptr);
    EXPECT_EQ(OwnMan()->GetX(), endX);
    EXPECT_EQ(OwnMan()->GetY(), endY);
    EXPECT_FALSE(KDraw->IsBlocked(OwnMan()->GetX(), OwnMan()->GetY()));
    if (c.moved) {
      EXPECT_EQ(ReceivedOf(0x12, mark), std::vector<std::string>{"12 03"});
      EXPECT_EQ(ReceivedOf(0x07, mark), std::vector<std::string>{PositionReport(endX, endY, OwnMan()->Dir)});
    } else {
      EXPECT_TRUE(ReceivedOf(0x12, mark).empty());
    }
    // The view is centred on where the character stands.
    EXPECT_EQ(qm_MapCtrl->OriginX + 400, endX);
  }
}

// Aboard another player's ship, a change onto a sea map shows the ship's
// place rather than the character's own; the captain of the own ship is
// shown where he stands.
TEST_F(SceneChangeProgramTest, ASeaMapEnteredAboardAnothersShipIsShownAroundThatShip) {
  constexpr uint32_t kOtherShip = 7301;
  constexpr int32_t kShipX = 1464, kShipY = 1740;     // where the ship lies
  constexpr int32_t kOwnX = 1664, kOwnY = 1840;       // where the server places the character
  ASSERT_TRUE(EnterQuietGame());
  // "人物置中" off: the view stays where the scene change puts it.
  ASSERT_TRUE(SwitchOptions({Tqm_SpecialForm::kCentredRole}));
  server.MoveOwnTo(Server::kSeaMap, Server::kSailX, Server::kSailY, 4);
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->MapId == Server::kSeaMap && !qm_SceneCtrl->SceneWait; }));
  // Boarding the other ship (kind 3, no name), which then lies still.
  server.SendShort(0xBA, std::string(1, 30) + Long(kOtherShip) + std::string{3, 0});
  server.SendShort(0xBA, std::string(1, 27) + Long(kOtherShip) + Word(30000) + Word(30000) + Word(0) + Word(kShipX) +
                             Word(kShipY) + Word(0) + Word(0) + std::string(1, 4));
  ASSERT_TRUE(RunUntil([] {
    const TDrel_BoatManager* boats = SeaView().BoatManager();
    return boats && boats->OwnShip && boats->OwnShip->X == kShipX && qm_Role1 && qm_Role1->FShipId == kOtherShip;
  }));
  const int changes = server.MapChanges;
  server.MoveOwnTo(Server::kSeaMap, kOwnX, kOwnY, 4);
  ASSERT_TRUE(RunUntil([&] { return server.MapChanges > changes && !qm_SceneCtrl->SceneWait; }));
  Step(3);
  EXPECT_EQ(OwnMan()->GetX(), kOwnX);
  EXPECT_EQ(qm_MapCtrl->OriginX, kShipX - 400);
  EXPECT_EQ(qm_MapCtrl->OriginY, kShipY - 300);
}

TEST_F(SceneChangeProgramTest, TheCaptainOfTheOwnShipIsShownWhereHeStands) {
  constexpr int32_t kOwnX = 1664, kOwnY = 1840;
  ASSERT_TRUE(EnterQuietGame());
  server.StartSailing();
  ASSERT_TRUE(RunUntil([] {
    const TDrel_BoatManager* boats = SeaView().BoatManager();
    return qm_SceneCtrl->MapId == Server::kSeaMap && !qm_SceneCtrl->SceneWait && boats && boats->OwnShip &&
           qm_Role1 && qm_Role1->FShipId != 0;
  }));
  const int changes = server.MapChanges;
  server.MoveOwnTo(Server::kSeaMap, kOwnX, kOwnY, 4);
  ASSERT_TRUE(RunUntil([&] { return server.MapChanges > changes && !qm_SceneCtrl->SceneWait; }));
  Step(3);
  EXPECT_EQ(qm_MapCtrl->OriginX, kOwnX - 400);
  EXPECT_EQ(qm_MapCtrl->OriginY, kOwnY - 300);
}

// The music chosen in the music window (kept in the account's music-choice
// file) goes on over a change to a scene of another music kind.
TEST_F(SceneChangeProgramTest, TheChosenMusicPlaysOnOverASceneChange) {
  server.ServeLogin({});
  server.ServeCrowd = false;
  server.SendChatGreetings = false;
  server.DeliverPotions = false;
  Tqm_StageCtrl* st = StartAtLogin();
  ASSERT_NE(st, nullptr);
  // The file of the role the server logs in (its id 10001).
  const std::string path = accountfiles::PrlPath(accountfiles::AccountFile::MusicChoice, 10001);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  {
    std::string bytes{1, 6};
    bytes += "fight3";
    bytes.resize(accountfiles::kMusicChoiceSize, '\0');
    std::ofstream(path, std::ios::binary) << bytes;
  }
  st->GatewayHost = GatewayAddress;
  st->GatewayPort = GatewayPortNumber;
  st->Login(LauncherAccount, LauncherPassword);
  ASSERT_TRUE(RunUntil([&] {
    return st->CurrentStage == Tqm_StageCtrl::kStageGame && qm_SceneCtrl && qm_SceneCtrl->MapId == Server::kTownMap &&
           !qm_SceneCtrl->SceneWait;
  }));
  // Music on (the system menu's switch): the chosen tune starts.
  qm_GameSet->SetMusic(1);
  ASSERT_EQ(CurrentMusicName, "fight3");
  const int32_t townKind = qm_SceneCtrl->MusicKind;
  server.MoveOwnTo(Server::kSeaMap, Server::kSailX, Server::kSailY, 4);
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->MapId == Server::kSeaMap && !qm_SceneCtrl->SceneWait; }));
  EXPECT_NE(qm_SceneCtrl->MusicKind, townKind);
  EXPECT_EQ(qm_SceneCtrl->MusicKind, 3);
  EXPECT_EQ(CurrentMusicName, "fight3");
}

// Without a kept choice, previewing a tune in the music window and then
// cancelling, closing or clicking the default row puts back the tune the
// scene started with: the sea's on the sea map (a map view), the room's in a
// house (a scene).
TEST_F(SceneChangeProgramTest, TheMusicWindowPutsBackTheTuneOfTheScene) {
  ASSERT_TRUE(EnterTownQuietly());
  qm_GameSet->SetMusic(1);
  struct Place {
    const char* name;
    uint16_t map, x, y;
    uint8_t sceneKind;
  } places[] = {
      {"the sea", Server::kSeaMap, Server::kSailX, Server::kSailY, 0},
      {"a house", Server::kHouseMap, 400, 400, 1},
  };
  struct Exit {
    const char* name;
    TPoint (*where)(const TB_SetBackMusicForm&);
  } exits[] = {
      {"cancel", [](const TB_SetBackMusicForm& w) { return Centre(w.CancelButton); }},
      {"close", [](const TB_SetBackMusicForm& w) { return Centre(w.CloseButton); }},
      {"the default row",
       [](const TB_SetBackMusicForm& w) {
         const TRect r = w.RowRect(kMusicRows - 1);
         return TPoint{r.Left + 10, r.Top + 10};
       }},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    const int changes = server.MapChanges;
    server.MoveOwnTo(place.map, place.x, place.y, 4);
    ASSERT_TRUE(RunUntil([&] { return server.MapChanges > changes && qm_SceneCtrl->MapId == place.map &&
                                      !qm_SceneCtrl->SceneWait; }));
    ASSERT_EQ(qm_SceneCtrl->SceneKind, place.sceneKind);
    const std::string sceneTune = CurrentMusicName;
    ASSERT_FALSE(sceneTune.empty());
    if (place.map == Server::kSeaMap) {
      EXPECT_EQ(sceneTune, "sea");
    }
    for (const Exit& exit : exits) {
      SCOPED_TRACE(exit.name);
      qm_CommandForm->RunCommand(8013);
      ASSERT_TRUE(RunUntil([] { return MusicView().MusicChoiceWindow() != nullptr; }));
      const TRect tune = MusicView().MusicChoiceWindow()->RowRect(4);
      Click(TPoint{tune.Left + 10, tune.Top + 10});
      ASSERT_EQ(CurrentMusicName, MusicRowName(4));
      Click(exit.where(*MusicView().MusicChoiceWindow()));
      Release();
      EXPECT_EQ(CurrentMusicName, sceneTune);
      // The default row leaves the window open.
      if (TB_SetBackMusicForm* open = MusicView().MusicChoiceWindow()) {
        Click(Centre(open->CancelButton));
        Release();
      }
      ASSERT_EQ(MusicView().MusicChoiceWindow(), nullptr);
    }
  }
}

// A pose the server gave the own character through the child poses (the
// command panel keeps it) is taken up by the own character at the next map
// change.
TEST_F(SceneChangeProgramTest, TheOwnCharacterTakesUpTheKeptPoseAtAMapChange) {
  ASSERT_TRUE(EnterTownQuietly());
  const uint32_t own = static_cast<uint32_t>(OwnMan()->Id);
  server.SendShort(0xB8, std::string(1, static_cast<char>(181)) + Long(own) + Word(5));
  ASSERT_TRUE(RunUntil([] { return qm_CommandForm && qm_CommandForm->OwnPoseCode == 6; }));
  EXPECT_EQ(OwnMan()->PoseFlag, 0);
  server.MoveOwnTo(Server::kCountryMap, 168, 1464, 4);
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->MapId == Server::kCountryMap && !qm_SceneCtrl->SceneWait; }));
  EXPECT_EQ(OwnMan()->PoseFlag, 1);
  EXPECT_EQ(OwnMan()->PoseCode, 6);
}

}  // namespace
}  // namespace shelltest
