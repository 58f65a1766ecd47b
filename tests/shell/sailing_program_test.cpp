// The real program, headless, on a voyage of the loopback server: the own
// character boards its ship (186/30) and a guest comes aboard; set-out opens
// the crew allotment, whose OK sends the posts (0x0F -> 186/20); the
// departure question's yes sets out (0x12 -> 186/25) and shows the panel
// (compared with its stored picture); the sails are set (F3), the rudder
// turned with its button and A, and Enter sends the course angle (0x11);
// the gun's loading (186/50) runs out, Space arms the aiming cursor and a
// click fires (0x1F); the landing command and a click on the island's shore
// send the landing point (0x34). Every request arrives byte for byte. The
// gun's loading bar shows on the panel. A tester's frame names the voyage's
// sea zone and the own ship's place.
#include <algorithm>
#include <string>
#include <vector>

#include "drawn_objects.h"
#include "features/sea/drel_allotwork.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_invitman.h"
#include "features/sea/drel_seaboat.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "program_loopback_fixture.h"
#include "scene/mib_draw.h"
#include "shell/qm_game.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/sea_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_selecttalkerform.h"
#include "world/drel_childmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"

namespace shelltest {
namespace sailing_program_test {

using loopback::LoopbackServer;
using test_support::Hex;

class SailingProgramTest : public ProgramLoopbackTest {
 protected:
  // The server starts a voyage; the player dismisses the invited guest,
  // sets out and answers yes to the question.
  void SetOutAlone() {
    server.StartSailing();
    ASSERT_TRUE(RunUntil([] {
      return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kSeaMap && !qm_SceneCtrl->SceneWait &&
             SeaView().InvitManGetOnShip() && SeaView().InvitManGetOnShip()->Names.size() == 1;
    }));
    TDrel_InvitManGetOnShip& window = *SeaView().InvitManGetOnShip();
    Step(40);
    Click(Centre(window.DismissButton));
    clock->Advance(300);
    Step(3);
    Click(Centre(window.SetOutButton));
    ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Asking(); }));
    Step(40);
    Click(Centre(qm_OKCancelForm->OkButton));
  }
  // The player, aboard the own ship at sea, clicks its hull and stands on
  // its deck.
  void GoOnDeck() {
    TDrel_BoatManager& boats = *SeaView().BoatManager();
    ASSERT_TRUE(RunUntil([&] { return boats.ControlActive == 1 && boats.CrewAboard == 1 && boats.OwnShip; }));
    clock->Advance(300);
    Step(3);
    const TDrel_Boat& ship = *boats.OwnShip;
    Click(TPoint{ship.X + 30 - qm_MapCtrl->OriginX, ship.Y + 20 - qm_MapCtrl->OriginY});
    ASSERT_EQ(boats.OnDeck, 1);
    Step(3);
  }
  std::vector<std::string> SailingHex() const {
    std::vector<std::string> out;
    for (const std::string& p : server.SailingRequests) out.push_back(Hex(p));
    return out;
  }
  void Key(SDL_Keycode key) {
    program->Input().InjectKey(key, true);
    Step();
    program->Input().InjectKey(key, false);
    Step();
  }
};

TEST_F(SailingProgramTest, BoardAllotDepartSteerFireAndLand) {
  ASSERT_TRUE(EnterQuietGame());
  server.StartSailing();
  ASSERT_TRUE(RunUntil([] {
    return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kSeaMap && !qm_SceneCtrl->SceneWait &&
           SeaView().BoatPanel() && SeaView().InvitManGetOnShip() &&
           SeaView().InvitManGetOnShip()->Names.size() == 1;
  }));
  TDrel_CtrlBoat& panel = *SeaView().BoatPanel();
  EXPECT_FALSE(panel.Visible);
  EXPECT_EQ(panel.PartIds, (std::vector<std::string>{"10", "20", "50"}));
  EXPECT_EQ(panel.CrewIndexOf(LoopbackServer::kSailMate), 2);

  // Guests aboard: set-out opens the crew allotment before the departure.
  Click(Centre(SeaView().InvitManGetOnShip()->SetOutButton));
  ASSERT_TRUE(
      RunUntil([] { return SeaView().InvitManGetOnShip() == nullptr && SeaView().AllotWork() != nullptr; }));
  TDrel_AllotWork& allot = *SeaView().AllotWork();
  EXPECT_EQ(allot.Kind, 1);
  ASSERT_NE(allot.RowButtons[2], nullptr);
  Click(Centre(allot.RowButtons[2]));
  ASSERT_TRUE(RunUntil([&] { return allot.PostPop->Visible; }));
  // The guest takes the repair room (the third entry of the list).
  Click(TPoint{allot.PostPop->Left + 20, allot.PostPop->Top + 22 + 2 * 20 + 8});
  ASSERT_EQ(allot.RowPosts[2], "第一修复室");
  Click(Centre(allot.OkButton));
  // The captain takes the first mast and gun deck; the server confirms.
  ASSERT_TRUE(RunUntil([&] { return panel.AtMast && panel.AtGun && qm_OKCancelForm && qm_OKCancelForm->Asking(); }));
  EXPECT_EQ(SailingHex(), std::vector<std::string>{"0F 21 1C 00 00 14 11 27 00 00 01 11 27 00 00 0A"});
  EXPECT_EQ(qm_OKCancelForm->Prompt, "确定要出海吗？");
  EXPECT_EQ(panel.RepairRooms[1].Id, LoopbackServer::kSailMate);
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return panel.Visible && SeaView().BoatManager()->ControlActive == 1; }));
  EXPECT_EQ(SeaView().AllotWork(), nullptr);
  EXPECT_EQ(SailingHex().back(), "12 01");
  // The panel of a captain who mans a mast and a gun: the compass with the
  // ship and the wind, the furled sails, the stores and the bars.
  program->Input().InjectMouseMove(400, 300);
  Step(3);
  test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, TRect{0, 442, 800, 600}),
                                    test_support::SourceDir() + "/tests/shell/pictures/sailing_panel.sum",
                                    "sailing_panel");

  // The sails are set, the rudder turned (its button, then A twice) and the
  // course confirmed: heading 4 (158 degrees), which the wind from 90
  // degrees leaves alone.
  Key(SDLK_F3);
  ASSERT_TRUE(RunUntil([&] { return panel.SailsFurled == 0; }));
  Click(Centre(panel.RightButton));
  EXPECT_EQ(panel.Heading, 6);
  Key(SDLK_a);
  Key(SDLK_a);
  Key(SDLK_RETURN);
  ASSERT_TRUE(RunUntil([&] { return server.SailingRequests.size() >= 4; }));
  EXPECT_EQ(SailingHex()[2], "29 01");
  EXPECT_EQ(SailingHex()[3], "11 11 27 00 00 01 9E 00");
  EXPECT_EQ(panel.AppliedHeading, 4);

  // The gun's loading runs out; Space arms the aiming cursor; a click at
  // sea fires with elevation 45 and the class of gun deck part 20.
  ASSERT_TRUE(RunUntil([&] { return panel.ReloadBar && panel.ReloadBar->Finished; }, 400));
  Key(SDLK_SPACE);
  ASSERT_TRUE(RunUntil([] { return qm_Cursor && qm_Cursor->CurrentCursor == 46; }, 50));
  const TPoint aim{600, 200};
  const int32_t ax = aim.X + qm_MapCtrl->OriginX, ay = aim.Y + qm_MapCtrl->OriginY;
  Click(aim);
  ASSERT_TRUE(RunUntil([&] { return server.SailingRequests.size() >= 5; }, 100));
  std::string shot = "1F 11 27 00 00 01 ";
  shot += Hex(Drel_SeaBoat::PackWord(static_cast<uint32_t>(ax)) + Drel_SeaBoat::PackWord(static_cast<uint32_t>(ay)));
  shot += " 2D 03";
  EXPECT_EQ(SailingHex()[4], shot);
  EXPECT_EQ(panel.GunBusy, 0);

  // The whisper-target window hands a name to the showing ship panel, which
  // selects the whisper channel on its own channel button.
  {
    ASSERT_NE(OwnMan(), nullptr);
    const Tqm_Player* mate = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(OwnMan()->Id)) : nullptr;
    ASSERT_NE(mate, nullptr);
    ASSERT_NE(qm_SelectTalkerForm, nullptr);
    qm_SelectTalkerForm->ClearInput();
    qm_SelectTalkerForm->NameEdit->SetText(mate->GetName());
    Click(TPoint{qm_SelectTalkerForm->Left + 70, qm_SelectTalkerForm->Top + 103});
    EXPECT_EQ(qm_ControlForm->WhisperTargetId, mate->Id);
    EXPECT_EQ(panel.ChannelButton->Value, 1);
    // A channel command of the command panel goes to the showing ship panel.
    qm_CommandForm->RunCommand(1003);
    EXPECT_EQ(panel.ChannelButton->Value, 3);
    EXPECT_EQ(qm_ControlForm->Channel(), 3);
  }
  // The landing command, then a click on the island's shore within reach.
  Click(Centre(panel.Buttons[8]));
  ASSERT_TRUE(RunUntil([] { return qm_Cursor && qm_Cursor->CurrentCursor == 49; }, 50));
  const int32_t lx = LoopbackServer::kSailX, ly = 1650;
  Click(TPoint{lx - qm_MapCtrl->OriginX, ly - qm_MapCtrl->OriginY});
  ASSERT_TRUE(RunUntil([&] { return server.SailingRequests.size() >= 6; }, 100));
  EXPECT_EQ(SailingHex()[5], "34 B8 05 72 06");
  ASSERT_TRUE(RunUntil([] { return SeaView().BoatPanel() == nullptr; }, 100));
}

// The gun's loading bar shows on the sailing panel: once the allotted gun
// deck's loading (186/50) has run out, the shown frame holds the whole
// filled part of the bar picture at its place under the panel's stores,
// over what the panel drew there.
TEST_F(SailingProgramTest, TheGunsLoadingBarShowsOnThePanel) {
  ASSERT_TRUE(EnterQuietGame());
  server.StartSailing();
  ASSERT_TRUE(RunUntil([] {
    return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kSeaMap && !qm_SceneCtrl->SceneWait &&
           SeaView().BoatPanel() && SeaView().InvitManGetOnShip() &&
           SeaView().InvitManGetOnShip()->Names.size() == 1;
  }));
  TDrel_CtrlBoat& panel = *SeaView().BoatPanel();
  Click(Centre(SeaView().InvitManGetOnShip()->SetOutButton));
  ASSERT_TRUE(RunUntil([] { return SeaView().AllotWork() != nullptr; }));
  TDrel_AllotWork& allot = *SeaView().AllotWork();
  ASSERT_NE(allot.RowButtons[2], nullptr);
  Click(Centre(allot.RowButtons[2]));
  ASSERT_TRUE(RunUntil([&] { return allot.PostPop->Visible; }));
  Click(TPoint{allot.PostPop->Left + 20, allot.PostPop->Top + 22 + 2 * 20 + 8});
  Click(Centre(allot.OkButton));
  ASSERT_TRUE(RunUntil([&] { return panel.AtGun && qm_OKCancelForm && qm_OKCancelForm->Asking(); }));
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return panel.Visible && SeaView().BoatManager()->ControlActive == 1; }));
  ASSERT_NE(panel.ReloadBar, nullptr);
  ASSERT_TRUE(RunUntil([&] { return panel.ReloadBar && panel.ReloadBar->Finished; }, 400));
  program->Input().InjectMouseMove(400, 300);
  Step(2);
  const TDrel_TimeBar& bar = *panel.ReloadBar;
  ASSERT_GE(bar.Picture1, 0);
  const int32_t x0 = bar.FrameRect.Left, y0 = bar.FrameRect.Top + 442;
  int inked = 0, shown = 0;
  for (int32_t y = bar.FillRect.Top; y < bar.FillRect.Bottom; ++y)
    for (int32_t x = bar.FillRect.Left; x < bar.FillRect.Right; ++x) {
      const uint16_t pixel = WidgetCanvas().PixelAt(bar.Picture1, x, y);
      if (pixel == 0) continue;
      ++inked;
      shown += DXDraw->Surface.Pixel(x0 + x - bar.FillRect.Left, y0 + y - bar.FillRect.Top) == pixel;
    }
  ASSERT_GT(inked, 40);
  EXPECT_EQ(shown, inked);
}

// The invitation window hides while the captain picks a player; a right
// press that cancels the pick brings it back. With every guest sent off,
// set-out asks the departure question, and its answer closes the window.
// A tester's frame on a voyage names its sea zone in red at (20, 360) and
// the own ship's place, with the scene's origin, at (20, 380): every pixel
// of both lines as the font draws them is red on the shown frame.
TEST_F(SailingProgramTest, ATestersFrameOnAVoyageNamesTheZoneAndTheOwnShipsPlace) {
  ASSERT_TRUE(EnterQuietGame());
  SetOutAlone();
  TDrel_BoatManager& boats = *SeaView().BoatManager();
  ASSERT_TRUE(RunUntil([&] { return boats.ControlActive == 1 && boats.OwnShip && !boats.ZoneName.empty(); }));
  ASSERT_NE(ChineseFont, nullptr);
  TesterFlag = 1;
  Step(2);
  const std::string place = "座标：" + std::to_string(boats.OwnShip->X + qm_SceneCtrl->CoordOffsetX) + "_" +
                            std::to_string(boats.OwnShip->Y + qm_SceneCtrl->CoordOffsetY);
  Tqm_MemSur lines;
  lines.SetSize(800, 600);
  ChineseFont->DrawSmallText(20, 360, 0, 0xF800, 0, 800, 16, "海域：" + boats.ZoneName, lines, true);
  ChineseFont->DrawSmallText(20, 380, 0, 0xF800, 0, 800, 16, place, lines, true);
  int inked = 0, red = 0;
  for (int32_t y = 360; y < 400; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      if (lines.Pixel(x, y) != 0xF800) continue;
      ++inked;
      red += DXDraw->Surface.Pixel(x, y) == 0xF800;
    }
  TesterFlag = 0;
  ASSERT_GT(inked, 80);
  EXPECT_EQ(red, inked);
}

TEST_F(SailingProgramTest, TheInvitationComesBackAfterACancelledPickAndClosesWithTheDepartureAnswer) {
  ASSERT_TRUE(EnterQuietGame());
  server.StartSailing();
  ASSERT_TRUE(RunUntil([] {
    return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kSeaMap && !qm_SceneCtrl->SceneWait &&
           SeaView().InvitManGetOnShip() && SeaView().InvitManGetOnShip()->Names.size() == 1;
  }));
  TDrel_InvitManGetOnShip& window = *SeaView().InvitManGetOnShip();
  ASSERT_EQ(qm_MenuHandler->ModalRoot, &window);
  Step(40);  // the buttons' first look ends

  Click(TPoint{window.Left + 40, window.Top + 62});  // "点选玩家"
  ASSERT_FALSE(window.Visible);
  EXPECT_EQ(qm_Cursor->CurrentCursor, 6);
  program->Input().InjectMouseMove(200, 200);
  Step(2);
  program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, true, 200, 200);
  Step();
  program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, false, 200, 200);
  Step(2);
  EXPECT_TRUE(window.Visible);
  EXPECT_EQ(qm_Cursor->CurrentCursor, 0);

  Click(Centre(window.DismissButton));
  EXPECT_TRUE(window.Names.empty());
  clock->Advance(300);
  Step(3);
  Click(Centre(window.SetOutButton));
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Asking(); }));
  EXPECT_EQ(qm_OKCancelForm->Prompt, "确定要出海吗？");
  Step(40);
  Click(Centre(qm_OKCancelForm->CancelButton));
  ASSERT_TRUE(RunUntil([] { return SeaView().InvitManGetOnShip() == nullptr && !qm_MenuHandler->Modal; }));
  EXPECT_EQ(SailingHex().back(), "12 02");
}

// Out at sea, a click on the own ship shows its deck (map 9902 for a ship
// of kind 3) with the crew at its deck positions and the view switch
// "切换内外" shown; a click on the own deck cell sends where the captain
// stands (0x2E); the switch leads back to the sea map, where the own
// character stands where it stood and a click on the sea sails again.
TEST_F(SailingProgramTest, AClickOnTheOwnShipShowsItsDeckAndTheViewSwitchLeadsBack) {
  ASSERT_TRUE(EnterQuietGame());
  server.StartSailing();
  ASSERT_TRUE(RunUntil([] {
    return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kSeaMap && !qm_SceneCtrl->SceneWait &&
           SeaView().InvitManGetOnShip() && SeaView().InvitManGetOnShip()->Names.size() == 1;
  }));
  TDrel_InvitManGetOnShip& window = *SeaView().InvitManGetOnShip();
  Step(40);  // the buttons' first look ends
  Click(Centre(window.DismissButton));
  clock->Advance(300);
  Step(3);
  Click(Centre(window.SetOutButton));
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Asking(); }));
  Step(40);
  Click(Centre(qm_OKCancelForm->OkButton));
  TDrel_BoatManager& boats = *SeaView().BoatManager();
  ASSERT_TRUE(RunUntil([&] { return boats.ControlActive == 1 && boats.CrewAboard == 1 && boats.OwnShip; }));
  Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  const int32_t seaX = own->GetX(), seaY = own->GetY();
  TDrel_Boat& ship = *boats.OwnShip;
  ASSERT_NE(SeaView().RideViewButton(), nullptr);
  EXPECT_FALSE(SeaView().RideViewButton()->Visible);

  clock->Advance(300);
  Step(3);
  // The hull below the own character, who stands on the deck (the own pet
  // swims at the ship's side).
  Click(TPoint{ship.X + 30 - qm_MapCtrl->OriginX, ship.Y + 20 - qm_MapCtrl->OriginY});
  ASSERT_EQ(boats.OnDeck, 1);
  EXPECT_EQ(qm_SceneCtrl->MapId, 9902);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 0);
  EXPECT_TRUE(ManManager->Aboard);
  // The captain stands at the deck point of his ship's kind; at sea he stays.
  EXPECT_EQ(own->DeckX, 560);
  EXPECT_EQ(own->DeckY, 540);
  EXPECT_EQ(own->GetX(), seaX);
  EXPECT_EQ(own->GetY(), seaY);
  Step(3);
  ASSERT_TRUE(SeaView().RideViewButton()->Visible);
  // A click on his own deck cell tells the server where he stands (0x2E).
  clock->Advance(300);
  Step(3);
  server.Received.clear();
  Click(TPoint{564 - qm_MapCtrl->OriginX, 548 - qm_MapCtrl->OriginY});
  std::vector<std::string> stands;
  for (const auto& m : server.Received)
    if (m.code == 0x9C && !m.payload.empty() && m.payload[0] == '\x2E') stands.push_back(Hex(m.payload));
  EXPECT_EQ(stands, std::vector<std::string>{"2E 34 02 24 02"});

  Click(Centre(SeaView().RideViewButton()));
  EXPECT_EQ(boats.OnDeck, 0);
  EXPECT_EQ(qm_SceneCtrl->MapId, LoopbackServer::kSeaMap);
  EXPECT_FALSE(ManManager->Aboard);
  EXPECT_EQ(own->GetX(), seaX);
  Step(3);
  EXPECT_FALSE(SeaView().RideViewButton()->Visible);
  // At sea again: a click on the water sets the ship's course.
  clock->Advance(300);
  Step(3);
  const int32_t tx = ship.X + 200, ty = ship.Y + 150;
  server.Received.clear();
  Click(TPoint{tx - qm_MapCtrl->OriginX, ty - qm_MapCtrl->OriginY});
  // The course request (0x9C 0x10: heading, x, y, direction) takes the point.
  std::vector<std::string> courses;
  for (const auto& m : server.Received)
    if (m.code == 0x9C && m.payload.size() == 8 && m.payload[0] == '\x10') courses.push_back(m.payload.substr(3, 4));
  const std::string point{static_cast<char>(tx & 0xFF), static_cast<char>(tx >> 8), static_cast<char>(ty & 0xFF),
                          static_cast<char>(ty >> 8)};
  EXPECT_EQ(courses, std::vector<std::string>{point});
}

// A sea battle that starts while the player stands on his ship's deck ends
// the deck view (the sea map again, the view switch hidden) and tells the
// ship (0x9C 0x28).
TEST_F(SailingProgramTest, ASeaBattleEndsTheDeckView) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NO_FATAL_FAILURE(SetOutAlone());
  ASSERT_NO_FATAL_FAILURE(GoOnDeck());
  TDrel_BoatManager& boats = *SeaView().BoatManager();
  ASSERT_TRUE(SeaView().RideViewButton()->Visible);
  server.Received.clear();
  server.SendShort(0xD1, LoopbackServer::BattleStartPayload(8, LoopbackServer::kSeaMap));
  ASSERT_TRUE(RunUntil([&] { return boats.OnDeck == 0; }, 50));
  EXPECT_FALSE(ManManager->Aboard);
  Step(3);
  EXPECT_FALSE(SeaView().RideViewButton()->Visible);
  EXPECT_EQ(LastReceived(0x9C), "9C 28");
}

// On the own ship's deck the map view draws the crew at their deck points,
// the own child beside its parent, and no one else.
TEST_F(SailingProgramTest, TheDeckShowsTheCrewAtTheirDeckPointsWithTheirChildren) {
  server.GiveDemoChild = true;
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return ChildManager && ChildManager->OwnChild; }, 200));
  ASSERT_NO_FATAL_FAILURE(SetOutAlone());
  ASSERT_NO_FATAL_FAILURE(GoOnDeck());
  const Tqm_Man& own = *OwnMan();
  const TDrel_ChildMan& child = *ChildManager->OwnChild;
  std::vector<std::string> expected{DrawnAt("own", own.DeckX, own.DeckY), DrawnAt("child", child.DeckX, child.DeckY)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(DrawnObjects({{&own, "own"}, {&child, "child"}}), expected);
}

// The deck's crates (the sample deck's row of 40 x 40 crates from (200,
// 400), 50 pixels apart) show by the number in their names and the ship
// event's phase: a phase's crate only in that phase, crate 25 in every
// phase but 3 and 4, those of 100..199 with their upper band alone (a
// quarter; 107 its upper half), 200..299 always, 300 and above never.
TEST_F(SailingProgramTest, TheDeckShowsItsCratesByTheShipEventsPhase) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NO_FATAL_FAILURE(SetOutAlone());
  ASSERT_NO_FATAL_FAILURE(GoOnDeck());
  TDrel_BoatManager& boats = *SeaView().BoatManager();
  // The rows of the crate (index in the row) that show: 40 whole, 20 or
  // 10 an upper band, 0 none.
  struct Case {
    uint8_t phase;
    int crate;
    int32_t rowsShown;
  };
  const Case cases[] = {
      {0, 0, 0},  {0, 1, 0},  {0, 2, 40}, {0, 3, 40}, {0, 4, 20}, {0, 5, 10}, {0, 6, 40}, {0, 7, 0},
      {2, 0, 40}, {2, 1, 0},  {2, 2, 40}, {3, 0, 0},  {3, 1, 40}, {3, 2, 0},  {3, 3, 40}, {4, 2, 0},
  };
  // The crates are blue; the planks have red and green in them.
  const auto crate = [](uint16_t pixel) { return (pixel & 0xFFE0) == 0 && (pixel & 0x1F) != 0; };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "phase " << int{c.phase} << ", crate " << c.crate);
    boats.DeckEventPhase = c.phase;
    Step(2);
    // Near the left edge: the own name stands over the right of the row.
    const int32_t sx = 200 + 50 * c.crate + 5 - qm_MapCtrl->OriginX;
    ASSERT_TRUE(sx >= 0 && sx < 800);
    for (const int32_t dy : {2, 15, 30}) {
      const int32_t sy = 400 + dy - qm_MapCtrl->OriginY;
      ASSERT_TRUE(sy >= 0 && sy < 442);
      const uint16_t pixel = DXDraw->Surface.Bits()[sy * (DXDraw->Surface.Pitch() / 2) + sx];
      EXPECT_EQ(crate(pixel), dy < c.rowsShown) << "row " << dy;
    }
  }
}

// Working on the deck with the work cursor (22, the role's work byte 5),
// the map decoration picked under the pointer is forgotten each frame.
TEST_F(SailingProgramTest, WorkingOnTheDeckForgetsThePickedDecoration) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NO_FATAL_FAILURE(SetOutAlone());
  ASSERT_NO_FATAL_FAILURE(GoOnDeck());
  struct Case {
    int32_t cursor;
    uint8_t work;
    int32_t hitKind;
  };
  for (const Case& c : {Case{22, 5, -1}, Case{22, 0, 2}, Case{20, 5, 2}}) {
    SCOPED_TRACE(::testing::Message() << "cursor " << c.cursor << ", work byte " << int{c.work});
    qm_Cursor->CurrentCursor = c.cursor;
    qm_Role1->FWorkSelect = c.work;
    MibDraw->HitKind = 2;
    Step();
    EXPECT_EQ(MibDraw->HitKind, c.hitKind);
  }
}

// Out at sea, on the own ship's deck, a ground click walks the own character
// on the deck (its map position stays) and the ship manager tells the server
// where it stands (0x2E).
TEST_F(SailingProgramTest, OnTheDeckAGroundClickWalksAboardAndTellsTheShip) {
  ASSERT_TRUE(EnterQuietGame());
  // "人物置中" off: the view stays while the character walks the deck.
  ASSERT_TRUE(SwitchOptions({Tqm_SpecialForm::kCentredRole}));
  ASSERT_NO_FATAL_FAILURE(SetOutAlone());
  TDrel_BoatManager& boats = *SeaView().BoatManager();
  ASSERT_TRUE(RunUntil([&] { return boats.ControlActive == 1 && boats.OwnShip; }));
  const size_t sent = server.SailingRequests.size();

  // The player stands on the own ship's deck.
  boats.OnDeck = 1;

  // The character stands on the deck at the corner of the clicked point's
  // cell (the deck's own grid is not walked: the click lies in that cell).
  Tqm_Man& own = *OwnMan();
  Step(40);
  const auto cellEnd = [](int32_t origin, int32_t screen) { return screen - (origin + screen) % 20 + 18; };
  const TPoint at{cellEnd(qm_MapCtrl->OriginX, 150), cellEnd(qm_MapCtrl->OriginY, 130)};
  const int32_t tx = at.X + qm_MapCtrl->OriginX, ty = at.Y + qm_MapCtrl->OriginY;
  own.DeckX = tx - 18;
  own.DeckY = ty - 18;
  const int32_t mapX = own.X, mapY = own.Y;
  Click(at);
  ASSERT_TRUE(RunUntil([&] { return server.SailingRequests.size() > sent; }, 20));
  std::string stand = "2E ";
  stand += Hex(std::string{static_cast<char>(tx & 0xFF), static_cast<char>(tx >> 8), static_cast<char>(ty & 0xFF),
                           static_cast<char>(ty >> 8)});
  EXPECT_EQ(SailingHex().back(), stand);
  ASSERT_TRUE(RunUntil([&] { return own.DeckX == tx && own.DeckY == ty && own.Action == 0; }, 100));
  EXPECT_EQ(own.X, mapX);
  EXPECT_EQ(own.Y, mapY);
}

}  // namespace sailing_program_test
}  // namespace shelltest
