// The real program, headless, against the loopback game server: it logs in,
// enters the game, is placed on the demo town, answers the end of the scene
// change, draws the town's ground around the own character, steps onto the
// town's gate and is moved to the country map; it walks by clicks through
// the door of a town house into its interior (an element scene), round the
// furniture, and out again.
#include <algorithm>

#include "base/qm_filelog.h"
#include "features/npctalk/qm_talkform.h"
#include "features/trade/mib_store_form.h"
#include "gendata/events_scripts.h"
#include "gendata/pictures_roles.h"
#include "graphics/dxsurface.h"
#include "graphics/kernel_pixel.h"
#include "graphics/memsur.h"
#include "graphics/sound_manager.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/requests/move.h"
#include "scene/mib_draw.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "support/global_guard.h"
#include "support/views/npctalk_view.h"
#include "support/views/trade_view.h"
#include "ui/qm_controlform.h"
#include "world/drel_childmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class SceneProgramTest : public ProgramLoopbackTest {
 protected:
  bool Received(uint8_t code, const std::string& payload) const {
    for (const auto& m : server.Received)
      if (m.code == code && m.payload == payload) return true;
    return false;
  }
  // The scene shows the map and no longer waits for the server.
  bool SceneShows(uint16_t map) const {
    return qm_SceneCtrl && qm_SceneCtrl->MapId == map && !qm_SceneCtrl->SceneWait && !qm_SceneCtrl->ChangePending;
  }
  // Logs in through the server without its crowd, the pointer resting
  // mid-screen (at an edge it would scroll the view), and runs until the
  // town shows; null when it does not.
  Tqm_StageCtrl* EnterTownWithoutCrowd() {
    server.ServeCrowd = false;
    Tqm_StageCtrl* st = EnterTown();
    return st && RunUntil([&] { return SceneShows(LoopbackServer::kTownMap); }) ? st : nullptr;
  }
  // Clicks the map point (x, y) where the view shows it.
  void ClickMap(int32_t x, int32_t y) {
    const int32_t sx = x - qm_MapCtrl->OriginX, sy = y - qm_MapCtrl->OriginY;
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, sx, sy);
    program->RunTicks(1);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, sx, sy);
    program->RunTicks(1);
  }
  // The targets of the walk requests (0x06) the server received from index from on.
  std::vector<std::pair<int32_t, int32_t>> WalkTargets(size_t from) const {
    std::vector<std::pair<int32_t, int32_t>> targets;
    for (size_t i = from; i < server.Received.size(); ++i) {
      const auto& m = server.Received[i];
      if (m.code != 0x06 || m.payload.size() < 8) continue;
      const auto word = [&](size_t at) {
        return static_cast<int32_t>(static_cast<uint8_t>(m.payload[at]) | (static_cast<uint8_t>(m.payload[at + 1]) << 8));
      };
      targets.emplace_back(word(4), word(6));
    }
    return targets;
  }
  test_support::ScopedGlobal<uint32_t> clockGuard{GameQuarterClock};
  test_support::ScopedGlobal<TSceneHooks> hooksGuard{SceneHooks};
};

TEST_F(SceneProgramTest, EntersTheTownDrawsItAndWalksThroughTheGateIntoTheCountry) {
  server.ServeLogin({});
  Tqm_StageCtrl* st = StartAtLogin();
  ASSERT_NE(st, nullptr);
  // The pointer rests mid-screen (at an edge it would scroll the view).
  program->Input().InjectMouseMove(400, 300);
  st->GatewayHost = GatewayAddress;
  st->GatewayPort = GatewayPortNumber;
  st->Login(LauncherAccount, LauncherPassword);
  ASSERT_TRUE(RunUntil([&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame && SceneShows(LoopbackServer::kTownMap); }));

  // The scene-changed message was answered: the option and the ready request.
  ASSERT_TRUE(RunUntil([&] { return Received(0x72, ""); }));
  EXPECT_TRUE(Received(0x24, std::string("\x05\x01", 2)));
  Tqm_SceneCtrl& scene = *qm_SceneCtrl;
  EXPECT_EQ(scene.SceneKind, 0);
  // The map-view map the own character stands on is the own children's
  // town.
  ASSERT_NE(ChildManager, nullptr);
  EXPECT_EQ(ChildManager->ChildHomeMap, LoopbackServer::kTownMap);
  const Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Id, 10001);
  EXPECT_EQ(own->GetX(), LoopbackServer::kStartX);
  EXPECT_EQ(own->GetY(), LoopbackServer::kStartY);
  EXPECT_EQ(own->MapNo, LoopbackServer::kTownMap);
  ASSERT_NE(MibDraw, nullptr);
  EXPECT_EQ(MibDraw->MapWidth, 40);
  // The view is centred on the own character.
  EXPECT_EQ(qm_MapCtrl->OriginX, LoopbackServer::kStartX - 400);
  EXPECT_EQ(qm_MapCtrl->OriginY, LoopbackServer::kStartY - 300);
  // The clock of message 0x33: midday, period 5, quarter 4.
  program->RunTicks(2);
  EXPECT_EQ(GameQuarterClock, 44u);
  EXPECT_EQ(scene.Period, 5);
  EXPECT_EQ(scene.Quarter, 4);
  EXPECT_EQ(scene.Light, 68);
  EXPECT_EQ(scene.Tint, 1);
  // The frames show the town's ground.
  EXPECT_EQ(scene.LastDrawn, 1);
  EXPECT_EQ(LightPic.Pic().Pixel(100, 100), 68);
  // Black lit at this level is not 0: the ground shows where the frame
  // differs from it.
  const uint16_t litBlack = pixel::Lit(0, static_cast<uint32_t>(scene.Light), static_cast<uint16_t>(scene.Tint));
  EXPECT_NE(DXDraw->Surface.Pixel(400, 250), litBlack);
  int32_t ground = 0;
  for (int32_t y = 200; y < 300; ++y)
    for (int32_t x = 300; x < 500; ++x) ground += DXDraw->Surface.Pixel(x, y) != litBlack;
  EXPECT_GT(ground, 200 * 100 * 9 / 10);

  // The own character stands on the west end of the town's road: the
  // gate's event asks the server for the country map.
  const int changes = server.MapChanges;
  Tqm_Man* me = ManManager->OwnMan;
  me->PlaceAt(20, 700, 2);
  SendPosition(*qm_MsgSender, 20, 700, 2);
  ASSERT_TRUE(RunUntil([&] { return server.MapChanges > changes && SceneShows(LoopbackServer::kCountryMap); }));
  own = OwnMan();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->MapNo, LoopbackServer::kCountryMap);
  EXPECT_EQ(own->GetX(), 360);
  EXPECT_EQ(own->GetY(), 1464);
  EXPECT_EQ(scene.SceneKind, 0);
  EXPECT_EQ(ChildManager->ChildHomeMap, LoopbackServer::kCountryMap);
  EXPECT_EQ(MibDraw->MapWidth, 80);
  EXPECT_EQ(qm_MapCtrl->MapWidth, 80 * 48);
  // The background music of the country: "BAK001" or "SCENE2".
  ASSERT_TRUE(scene.MusicKind == 1 || scene.MusicKind == 4);
  if (!CurrentMusicName.empty()) { EXPECT_EQ(CurrentMusicName, scene.MusicKind == 1 ? "BAK001" : "SCENE2"); }
  program->RunTicks(2);
  EXPECT_EQ(scene.Period, 5);
  EXPECT_EQ(scene.Light, 68);
  EXPECT_EQ(scene.LastDrawn, 1);

  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
  program->Shutdown();
  program.reset();
  EXPECT_EQ(qm_SceneCtrl, nullptr);
  EXPECT_EQ(MibDraw, nullptr);
}

// The map view keeps the decoration pictures it decoded: the town loaded a
// second time (after the country) draws its houses, trees and banners
// without decoding any of their pictures again.
TEST_F(SceneProgramTest, TheTownLoadedAgainDecodesNoDecorationPictureAgain) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return SceneShows(LoopbackServer::kTownMap); }));
  program->RunTicks(3);
  ASSERT_NE(MibDraw, nullptr);
  const int32_t town = MibDraw->PicturesLoaded;
  EXPECT_GT(town, 0);  // the town's standing pieces, decoded once
  program->RunTicks(3);
  EXPECT_EQ(MibDraw->PicturesLoaded, town);  // not again each frame
  struct Visit {
    uint16_t map;
    uint16_t x, y;
    int32_t mapWidth;  // in cells: the map view loaded that map
  } visits[] = {{LoopbackServer::kCountryMap, 168, 1464, 80},
                {LoopbackServer::kTownMap, LoopbackServer::kStartX, LoopbackServer::kStartY, 40}};
  int32_t before = 0;
  for (const Visit& v : visits) {
    before = MibDraw->PicturesLoaded;
    const int changes = server.MapChanges;
    server.MoveOwnTo(v.map, v.x, v.y, 4);
    ASSERT_TRUE(RunUntil([&] { return server.MapChanges > changes && SceneShows(v.map); })) << v.map;
    program->RunTicks(3);
    EXPECT_EQ(MibDraw->MapWidth, v.mapWidth) << v.map;
  }
  EXPECT_GT(before, town);  // the country's own pictures came in between
  EXPECT_EQ(MibDraw->PicturesLoaded, before);
}

TEST_F(SceneProgramTest, WalksThroughTheHouseDoorIntoTheInteriorAndOut) {
  ASSERT_NE(EnterTownWithoutCrowd(), nullptr);
  Tqm_SceneCtrl& scene = *qm_SceneCtrl;
  // The own character stands below the house north-east of the square, a
  // little aside so that its figure does not cover the step; a click on the
  // door step walks it there, the door's event asks for the house and the
  // server moves it inside.
  ManManager->OwnMan->PlaceAt(1160, 470, 0);
  SendPosition(*qm_MsgSender, 1160, 470, 0);
  program->RunTicks(40);  // past the enter-game refusal interval; the view follows
  const int changes = server.MapChanges;
  ClickMap(1224, 404);
  ASSERT_TRUE(RunUntil([&] { return server.MapChanges > changes && SceneShows(LoopbackServer::kHouseMap); }))
      << "own at " << OwnMan()->GetX() << "," << OwnMan()->GetY();
  EXPECT_EQ(scene.SceneKind, 1);
  // A house is no town: the own children's town stays the town.
  ASSERT_NE(ChildManager, nullptr);
  EXPECT_EQ(ChildManager->ChildHomeMap, LoopbackServer::kTownMap);
  EXPECT_EQ(Tqm_SceneCtrl::GetSceneName(LoopbackServer::kHouseMap), "民房");
  ASSERT_NE(SceneHandle, nullptr);
  EXPECT_EQ(SceneHandle->CurrentName, "1101");
  EXPECT_EQ(OwnMan()->GetX(), 410);  // the door event's target cell (20, 20)
  EXPECT_EQ(OwnMan()->GetY(), 410);
  // Made again on the new map, with the role's look (else nothing is drawn).
  ASSERT_NE(qm_Role1, nullptr);
  EXPECT_EQ(OwnMan()->GetFigure(), qm_Role1->FFigure);
  EXPECT_NE(OwnMan()->GetFigure(), 0);
  EXPECT_EQ(qm_MapCtrl->MapWidth, 800);
  EXPECT_EQ(qm_MapCtrl->MapHeight, 600);
  program->RunTicks(2);
  EXPECT_EQ(scene.LastDrawn, 2);  // the interior, not the town
  EXPECT_EQ(scene.Light, 64);     // indoors: full light at any hour
  EXPECT_NE(DXDraw->Surface.Pixel(400, 400), 0);

  // Behind the table: the walk goes round it, every leg ending on a free
  // cell of the scene.
  const size_t before = server.Received.size();
  program->RunTicks(40);
  ClickMap(360, 200);
  ASSERT_TRUE(RunUntil([&] { return OwnMan()->GetX() == 360 && OwnMan()->GetY() == 200 && ManManager->WalkState == -1; }))
      << "own at " << OwnMan()->GetX() << "," << OwnMan()->GetY();
  program->RunTicks(5);
  server.Poll();
  const auto targets = WalkTargets(before);
  ASSERT_GE(targets.size(), 2u) << "a walk with turns";
  for (const auto& [x, y] : targets) EXPECT_FALSE(SceneHandle->IsBlocked(y / 20, x / 20)) << x << "," << y;
  EXPECT_EQ(targets.back(), (std::pair<int32_t, int32_t>{360, 200}));

  // Out through the door in the south wall, onto the step below the house:
  // the room's foot lies behind the control panel, so the panel is
  // collapsed and its bars hidden first.
  const int inside = server.MapChanges;
  program->RunTicks(40);
  Click(Centre(qm_ControlForm->CollapseButton));
  ASSERT_EQ(qm_ControlForm->Collapsed, 1);
  Step(40);
  Click(Centre(qm_ControlForm->BarButton));
  ASSERT_EQ(qm_ControlForm->BarHidden, 1);
  Step(40);
  ClickMap(400, 550);
  ASSERT_TRUE(RunUntil([&] { return server.MapChanges > inside && SceneShows(LoopbackServer::kTownMap); }))
      << "own at " << OwnMan()->GetX() << "," << OwnMan()->GetY();
  EXPECT_EQ(scene.SceneKind, 0);
  EXPECT_EQ(OwnMan()->GetX(), 1224);
  EXPECT_EQ(OwnMan()->GetY(), 456);
  program->RunTicks(2);
  EXPECT_EQ(scene.LastDrawn, 1);

  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
  program->Shutdown();
  program.reset();
  EXPECT_EQ(SceneHandle, nullptr);
}

TEST_F(SceneProgramTest, AClickedNpcSaysItsTalkAndTheChestGivesItsItemOnce) {
  Tqm_StageCtrl* st = EnterTownWithoutCrowd();
  ASSERT_NE(st, nullptr);
  program->RunTicks(5);
  // The constable (the town's object 3) talks in the talk window; the talk
  // ends the action when the window closes.
  Tqm_NPC* constable = NPCManager->FindByMapId(3);
  ASSERT_NE(constable, nullptr);
  constable->DoSelect();
  ASSERT_TRUE(RunUntil([&] {
    return NpcTalkView().TalkWindow() && NpcTalkView().TalkWindow()->OpenCount > 0 &&
           NpcTalkView().TalkWindow()->Partner == constable;
  }));
  EXPECT_NE(std::find(NpcTalkView().TalkWindow()->Pages.begin(), NpcTalkView().TalkWindow()->Pages.end(),
                      std::string("我是本城的捕快，有事尽管报官。")),
            NpcTalkView().TalkWindow()->Pages.end());
  // The shown page is the constable's line, under his name, not the player's.
  program->RunTicks(2);
  EXPECT_NE(NpcTalkView().TalkWindow()->PortraitPicture, Tqm_TalkForm::kOwnPortrait);
  EXPECT_FALSE(NpcTalkView().TalkWindow()->PlayersPage());
  EXPECT_EQ(NpcTalkView().TalkWindow()->SpeakerName, constable->Name);
  NpcTalkView().TalkWindow()->EndConversation();
  program->RunTicks(2);
  EXPECT_EQ(qm_SceneCtrl->ActionCount, 0);
  // The shopkeeper (object 0) too; his pages are turned with the mouse.
  Tqm_NPC* keeper = NPCManager->FindByMapId(0);
  ASSERT_NE(keeper, nullptr);
  keeper->DoSelect();
  ASSERT_TRUE(
      RunUntil([&] { return NpcTalkView().TalkWindow()->OpenCount > 1 && NpcTalkView().TalkWindow()->Visible; }));
  program->RunTicks(2);
  EXPECT_EQ(NpcTalkView().TalkWindow()->Partner, keeper);
  EXPECT_FALSE(NpcTalkView().TalkWindow()->PlayersPage());
  EXPECT_EQ(NpcTalkView().TalkWindow()->SpeakerName, keeper->Name);
  const uint32_t openings = NpcTalkView().TalkWindow()->OpenCount;
  // The arrows are pressed with the mouse, as the player does.
  for (int i = 0; i < 10 && NpcTalkView().TalkWindow()->Visible; ++i) {
    Tqm_Button* arrow = NpcTalkView().TalkWindow()->UpperArrow->Visible ? NpcTalkView().TalkWindow()->UpperArrow
                                                                           : NpcTalkView().TalkWindow()->LowerArrow;
    const TRect r = arrow->ScreenRect();
    program->Input().InjectMouseMove(r.Left + 5, r.Top + 5);
    program->RunTicks(2);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, r.Left + 5, r.Top + 5);
    program->RunTicks(1);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, r.Left + 5, r.Top + 5);
    program->RunTicks(30);
  }
  // His talk ends in his shop; the action waits until the shop is closed
  // with its close button.
  ASSERT_TRUE(
      RunUntil([&] { return TradeView().ShopWindow() && TradeView().ShopWindow()->Visible; }));
  EXPECT_EQ(qm_SceneCtrl->ActionCount, 1);
  {
    const TRect r = TradeView().ShopWindow()->CloseButton->ScreenRect();
    program->Input().InjectMouseMove(r.Left + 5, r.Top + 5);
    program->RunTicks(2);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, r.Left + 5, r.Top + 5);
    program->RunTicks(1);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, r.Left + 5, r.Top + 5);
  }
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl->ActionCount == 0; }));
  // The talk stays closed.
  program->RunTicks(50);
  EXPECT_FALSE(NpcTalkView().TalkWindow()->Visible);
  EXPECT_EQ(NpcTalkView().TalkWindow()->OpenCount, openings);
  // Standing right beside him afterwards (where a click on him leaves the
  // player) does not start his talk again.
  OwnMan()->PlaceAt(20 * 48, 15 * 48 + 20, 4);
  program->RunTicks(50);
  EXPECT_FALSE(NpcTalkView().TalkWindow()->Visible);
  EXPECT_EQ(NpcTalkView().TalkWindow()->OpenCount, openings);
  // The chest (object 8): the server confirms the event once.
  Tqm_NPC* chest = NPCManager->FindByMapId(8);
  ASSERT_NE(chest, nullptr);
  chest->DoSelect();
  ASSERT_TRUE(RunUntil([&] { return qm_Role1->CompareItemCount(gendata::kChestItem, 2, 1); }));
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl->ActionCount == 0 && Mib_Event->FWait == 0; }));
  EXPECT_EQ(server.ChestOpenings, 1);
  program->RunTicks(60);  // past the NPC's click interval
  chest->DoSelect();
  ASSERT_TRUE(RunUntil([&] { return server.ChestOpenings == 2 && Mib_Event->FWait == 0; }));
  program->RunTicks(5);
  EXPECT_TRUE(qm_Role1->CompareItemCount(gendata::kChestItem, 2, 1));  // still exactly one
  // The scholar reads out the notice board after his talk: the service's
  // request reaches the server once the talk is over.
  Tqm_NPC* scholar = NPCManager->FindByMapId(gendata::kNoticeBoardNpc);
  ASSERT_NE(scholar, nullptr);
  scholar->DoSelect();
  ASSERT_TRUE(RunUntil(
      [&] { return NpcTalkView().TalkWindow()->Visible && NpcTalkView().TalkWindow()->Partner == scholar; }));
  EXPECT_EQ(server.NoticeBoardRequests, 0);
  NpcTalkView().TalkWindow()->EndConversation();
  ASSERT_TRUE(RunUntil([&] { return server.NoticeBoardRequests == 1 && qm_SceneCtrl->ActionCount == 0; }));

  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
  program->Shutdown();
  program.reset();
}

// The town's NPCs stand in the draw list where their list puts them (cells of
// 48 pixels) and their names are on the frame that reaches the screen; a
// pointer that rested over the news page is where the game finds it.
// The talk window shows, in its portrait box, the person the player
// clicked: the robe in the colour the NPC wears on the map.
TEST_F(SceneProgramTest, TheTalkWindowsPortraitShowsTheClickedNpcInItsOwnRobe) {
  ASSERT_NE(EnterTownWithoutCrowd(), nullptr);
  program->RunTicks(5);
  // The shopkeeper, pressed as the player presses him.
  Tqm_NPC* npc = NPCManager->FindByMapId(0);
  ASSERT_NE(npc, nullptr);
  ASSERT_TRUE(gendata::IsPersonLook(npc->Figure));
  npc->DoSelect();
  ASSERT_TRUE(RunUntil([&] {
    Tqm_TalkForm* t = NpcTalkView().TalkWindow();
    return t && t->OpenCount > 0 && t->Visible && t->Partner == npc;
  }));
  program->RunTicks(2);
  const Tqm_TalkForm& talk = *NpcTalkView().TalkWindow();
  ASSERT_GE(talk.PortraitPicture, 0);
  const uint16_t robe = gendata::SampleLookColour(npc->Figure);
  int32_t robePixels = 0;
  for (int32_t y = talk.Top + 58; y < talk.Top + 178; ++y)
    for (int32_t x = talk.Left + 50; x < talk.Left + 170; ++x) robePixels += DXDraw->Surface.Pixel(x, y) == robe;
  EXPECT_GT(robePixels, 150);
}

TEST_F(SceneProgramTest, TheTownsNpcsStandInViewUnderTheirNamesOnTheShownFrame) {
  server.ServeLogin({});
  server.ServeCrowd = false;
  // The pointer comes to rest mid-screen over the news page and does not
  // move again: the town's view stays centred on the own character.
  ASSERT_TRUE(Start(ServerParams()));
  program->Input().InjectMouseMove(400, 300);
  program->RunTicks(1);
  program->Input().InjectKey(SDLK_SPACE, true);
  program->RunTicks(1);
  Tqm_StageCtrl* st = qm_StageCtrl;
  ASSERT_NE(st, nullptr);
  st->GatewayHost = GatewayAddress;
  st->GatewayPort = GatewayPortNumber;
  st->Login(LauncherAccount, LauncherPassword);
  ASSERT_TRUE(RunUntil([&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame && SceneShows(LoopbackServer::kTownMap); }));
  program->RunTicks(5);
  EXPECT_EQ(qm_MapCtrl->OriginX, LoopbackServer::kStartX - 400);
  EXPECT_EQ(qm_MapCtrl->OriginY, LoopbackServer::kStartY - 300);
  // With the names shown and the view no longer kept on the own character,
  // the pointer back where it rested.
  ASSERT_TRUE(SwitchOptions({5, Tqm_SpecialForm::kCentredRole}));
  program->Input().InjectMouseMove(400, 300);
  Step(2);
  // The shopkeeper (object 0, standing) and the chest (object 8); the own
  // character steps aside and the view is centred on the shopkeeper.
  Tqm_NPC* keeper = NPCManager->FindByMapId(0);
  Tqm_NPC* chest = NPCManager->FindByMapId(8);
  ASSERT_NE(keeper, nullptr);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(keeper->X, 21 * 48);
  EXPECT_EQ(keeper->Y, 16 * 48);
  ManManager->OwnMan->PlaceAt(keeper->X + 144, keeper->Y + 48, 4);
  qm_MapCtrl->CenterOn(keeper->X, keeper->Y);
  program->RunTicks(1);
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  ASSERT_EQ(ox, keeper->X - 400);
  TDDSurfaceDesc desc;
  ASSERT_TRUE(DXDraw && DXDraw->Surface.Lock(desc));
  const auto shownHas = [&](int32_t x0, int32_t y0, int32_t w, int32_t h, uint16_t colour) {
    for (int32_t y = std::max(y0, 0); y < std::min(y0 + h, desc.Height); ++y)
      for (int32_t x = std::max(x0, 0); x < std::min(x0 + w, desc.Width); ++x)
        if (desc.Bits[static_cast<size_t>(y) * static_cast<size_t>(desc.Pitch / 2) + static_cast<size_t>(x)] == colour)
          return true;
    return false;
  };
  for (Tqm_NPC* npc : {keeper, chest}) {
    SCOPED_TRACE(npc->Name);
    EXPECT_TRUE(npc->Visible);
    bool listed = false;
    for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i) listed = listed || qm_MapCtrl->GetDrawItem(i).Object == npc;
    EXPECT_TRUE(listed);
    // The name line: 18 pixels below the title line, 100 above the foot.
    EXPECT_TRUE(shownHas(npc->X - ox - 40, npc->Y - oy - 82, 8 * static_cast<int32_t>(npc->Name.size()), 16,
                         NpcNameColour(npc->Alignment)));
  }
  DXDraw->Surface.Unlock();

  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
  program->Shutdown();
  program.reset();
}

}  // namespace
}  // namespace shelltest
