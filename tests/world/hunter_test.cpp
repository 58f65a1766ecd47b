#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/widgets/widget_fixture.h"
#include "npc_fixture.h"
#include "support/hex.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace npcs_test {

using test_support::Hex;
namespace {

using Hunters = NpcWorld;


// A hunter of object 9 with id 2 at home (1000, 1000).
Tqm_Hunter* Place(Tqm_HunterManager& hunters, int32_t x, int32_t y) {
  Tqm_Hunter* h = hunters.Items(hunters.AddHunter(2, 9, 10201));
  h->X = h->HomeX = h->StartX = h->TargetX = x;
  h->Y = h->HomeY = h->StartY = h->TargetY = y;
  h->ShowFrom.fill(255);
  return h;
}

TEST_F(Hunters, AScriptedChaseEndsInATouchAndTheObjectsEvents) {
  own->PlaceAt(1200, 1000, 4);
  Tqm_Hunter* h = Place(hunters, 1000, 1000);
  // A new hunter waits out its cool-down (7000 ms on this clock).
  h->StateTime = qm_NowTime - 5000;
  hunters.Tick();
  EXPECT_TRUE(sent.empty());
  qm_NowTime += 7001;
  h->State = Tqm_Hunter::Idle;
  h->StateTime = qm_NowTime - 5000;
  hunters.Tick();
  ASSERT_EQ(h->State, Tqm_Hunter::Asked);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "82 02 00");
  // Command 1: chase the own character.
  hunters.SetHunterState(2, 1, 7);
  EXPECT_EQ(h->State, Tqm_Hunter::Chasing);
  EXPECT_EQ(h->Chased(), own);
  EXPECT_EQ(h->FrameDelay, 90);
  EXPECT_EQ(h->TargetX, 1200);  // one cell of open ground: straight at the character
  for (int i = 0; i < 100 && h->State == Tqm_Hunter::Chasing; ++i) {
    qm_NowTime += 20;
    hunters.Tick();
  }
  EXPECT_EQ(h->State, Tqm_Hunter::Touched);
  EXPECT_EQ(hunters.LastTouchedId, 2u);
  EXPECT_EQ(happened, std::vector<std::string>{"object 9"});
  EXPECT_LT(std::abs(h->X - 1200), 60);
  // Touched: the give-up is repeated every 4000 ms until the server answers.
  qm_NowTime += 4001;
  hunters.Tick();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[1]), "83 02 00");
  // Command 2 fights, 3 stops, 4 returns home, 0 vanishes.
  hunters.SetHunterState(2, 2, 0);
  EXPECT_EQ(h->State, Tqm_Hunter::Fighting);
  hunters.SetHunterState(2, 4, 0);
  EXPECT_EQ(h->State, Tqm_Hunter::Idle);
  EXPECT_EQ(h->X, 1000);
  EXPECT_EQ(h->Chased(), nullptr);
  EXPECT_EQ(h->LastTouchTime, qm_NowTime);
  hunters.SetHunterState(2, 1, 7);
  hunters.SetHunterState(2, 3, 0);
  EXPECT_EQ(h->State, Tqm_Hunter::Idle);
  EXPECT_EQ(h->ChasedId, 0u);
  hunters.SetHunterState(2, 0, 0);
  EXPECT_EQ(h->State, Tqm_Hunter::Vanished);
  EXPECT_EQ(h->Visible, 0);
  hunters.SetHunterState(2, 5, 0);  // above 4: ignored
  hunters.SetHunterState(9, 2, 0);  // no such hunter
  EXPECT_EQ(h->State, Tqm_Hunter::Vanished);
}

TEST_F(Hunters, AShipInStateSevenStopsTheAskAndTheAdvancedSkillFlagShortensTheCoolDown) {
  own->PlaceAt(1200, 1000, 4);
  Tqm_Hunter* h = Place(hunters, 1000, 1000);
  const auto ask = [&] {
    h->LastTouchTime = qm_NowTime - 500;
    h->LastAskTime = qm_NowTime - 3000;
    return h->WantsToChase();
  };
  EXPECT_FALSE(ask());  // 500 ms after a touch: still cooling down
  bool flag = true;
  NpcHooks.AdvancedSkillFlag = [&] { return flag; };
  EXPECT_TRUE(ask());  // the flag: 300 ms suffice
  int32_t shipState = 7;
  NpcHooks.AboardShipState = [&] { return shipState; };
  EXPECT_FALSE(ask());
  shipState = 1;
  EXPECT_TRUE(ask());
  flag = false;
  EXPECT_FALSE(ask());
}

TEST_F(Hunters, TheNightItemInTheSecondVisibleSlotKeepsTheHuntersAwayBeforeTheThirdDoubleHour) {
  own->PlaceAt(1200, 1000, 4);
  Tqm_Hunter* h = Place(hunters, 1000, 1000);
  // The second visible slot is equipment slot 3.
  const struct {
    int slot;
    uint8_t hour;
    bool asks;
  } cases[] = {{3, 2, false}, {3, 0, false}, {3, 3, true}, {2, 0, true}, {1, 0, true}, {6, 0, true}};
  for (const auto& c : cases) {
    own->SetWornItem(c.slot, 27068, 0, 0);
    hour = c.hour;
    sent.clear();
    h->State = Tqm_Hunter::Idle;
    h->StateTime = qm_NowTime - 5000;
    h->LastTouchTime = qm_NowTime - 20000;
    h->LastAskTime = qm_NowTime - 3000;
    hunters.Tick();
    EXPECT_EQ(h->State == Tqm_Hunter::Asked, c.asks) << "slot " << c.slot << " hour " << int{c.hour};
    EXPECT_EQ(sent.size(), c.asks ? 1u : 0u) << "slot " << c.slot << " hour " << int{c.hour};
    own->ClearWornItem(c.slot);
    qm_NowTime += 2500;
  }
}

// A player riding a cart or ferry is not chased; off it, the hunter asks
// again.
TEST_F(Hunters, ACharacterRidingACartOrFerryIsNotChased) {
  Tqm_Role role;
  globals.Set(qm_Role1, &role);
  own->PlaceAt(1200, 1000, 4);
  Tqm_Hunter* h = Place(hunters, 1000, 1000);
  for (const uint16_t cart : {uint16_t{3}, uint16_t{601}, uint16_t{0}}) {
    role.FCarriageId = cart;
    sent.clear();
    h->State = Tqm_Hunter::Idle;
    h->StateTime = qm_NowTime - 5000;
    h->LastTouchTime = qm_NowTime - 20000;
    h->LastAskTime = qm_NowTime - 3000;
    hunters.Tick();
    EXPECT_EQ(h->State == Tqm_Hunter::Asked, cart == 0) << "cart " << cart;
    EXPECT_EQ(sent.size(), cart == 0 ? 1u : 0u) << "cart " << cart;
    qm_NowTime += 2500;
  }
}

// A monster's battle mark is drawn in the overlay pass, under the bubbles
// and names drawn after it; the later marker pass covers the characters only.
TEST_F(Hunters, AMonstersBattleMarkIsDrawnInTheOverlayPass) {
  widget_test::RecordingCanvas canvas;
  canvas.names["fgt001"] = 77;
  Tqm_WidgetCanvas* old = SetWidgetCanvas(&canvas);
  Tqm_Hunter* h = Place(hunters, 1000, 1000);
  hunters.SetHunterState(2, 2, 0);
  ASSERT_EQ(h->State, Tqm_Hunter::Fighting);
  view.AddDrawItem(h, 0, h->X, h->Y);
  const auto marks = [&] {
    return std::count_if(canvas.calls.begin(), canvas.calls.end(),
                         [](const widget_test::Call& c) { return c.what == "stretch" && c.index == 77; });
  };
  view.DrawOverlays();
  EXPECT_EQ(marks(), 1);
  canvas.calls.clear();
  view.DrawBattleMarks();
  EXPECT_EQ(marks(), 0);
  SetWidgetCanvas(old);
}

TEST_F(Hunters, AFightingHunterShowsTheSwordsMarkFrameByFrame) {
  widget_test::RecordingCanvas canvas;
  canvas.names["fgt001"] = 77;
  Tqm_WidgetCanvas* old = SetWidgetCanvas(&canvas);
  Tqm_Hunter* h = Place(hunters, 1000, 1000);
  h->MarkTime = qm_NowTime;
  h->DrawBattleMark(900, 800);  // not fighting: nothing
  EXPECT_TRUE(canvas.calls.empty());
  hunters.SetHunterState(2, 2, 0);
  ASSERT_EQ(h->State, Tqm_Hunter::Fighting);
  struct Case {
    uint8_t kind;
    uint32_t wait;
    int32_t frame;
    TRect dest;
  };
  const Case cases[] = {
      {0, 0, 0, {84, 80, 124, 110}},     // a new mark: frame 0
      {0, 240, 0, {84, 80, 124, 110}},   // 240 ms is not above 240
      {0, 1, 1, {84, 80, 124, 110}},     // the next frame
      {1, 241, 2, {76, 50, 136, 95}},    // scenes: a larger mark
      {0, 241 * 3, 3, {84, 80, 124, 110}},  // one frame a draw, however long the wait
      {0, 241, 4, {84, 80, 124, 110}},
      {0, 241, 5, {84, 80, 124, 110}},
      {0, 241, 0, {84, 80, 124, 110}},   // after six frames back to the first
  };
  for (const Case& c : cases) {
    kind = c.kind;
    qm_NowTime += c.wait;
    canvas.calls.clear();
    h->DrawBattleMark(900, 800);
    ASSERT_EQ(canvas.calls.size(), 1u);
    const widget_test::Call& d = canvas.calls[0];
    EXPECT_EQ(d.what, "stretch");
    EXPECT_EQ(d.index, 77);
    EXPECT_EQ(d.rect.Left, c.frame * 80);
    EXPECT_EQ(d.rect.Right, c.frame * 80 + 80);
    EXPECT_EQ(d.rect.Bottom, 60);
    EXPECT_EQ(d.dest.Left, c.dest.Left);
    EXPECT_EQ(d.dest.Top, c.dest.Top);
    EXPECT_EQ(d.dest.Right, c.dest.Right);
    EXPECT_EQ(d.dest.Bottom, c.dest.Bottom);
    EXPECT_TRUE(d.transparent);
  }
  kind = 6;  // other scene kinds show no mark
  canvas.calls.clear();
  h->DrawBattleMark(900, 800);
  EXPECT_TRUE(canvas.calls.empty());
  SetWidgetCanvas(old);
}

TEST_F(Hunters, DistancesThatTouchAndThatGiveUp) {
  struct Case {
    int32_t dx;
    uint8_t state;
    size_t sent;
  } cases[] = {{59, Tqm_Hunter::Touched, 0}, {60, Tqm_Hunter::Chasing, 0}, {800, Tqm_Hunter::Chasing, 0},
               {801, Tqm_Hunter::GaveUp, 1}};
  for (const Case& c : cases) {
    hunters.Clear();
    sent.clear();
    own->PlaceAt(1000 + c.dx, 1000, 4);
    Tqm_Hunter* h = Place(hunters, 1000, 1000);
    hunters.SetHunterState(2, 1, 7);
    hunters.Tick();
    EXPECT_EQ(h->State, c.state) << c.dx;
    EXPECT_EQ(sent.size(), c.sent) << c.dx;
  }
}

TEST_F(Hunters, ACharacterThatLeavesTheMapIsNoLongerChased) {
  Tqm_Man* other = men.Items(men.AddMan(30));
  other->PlaceAt(1300, 1000, 4);
  Tqm_Hunter* h = Place(hunters, 1000, 1000);
  hunters.SetHunterState(2, 1, 30);
  ASSERT_EQ(h->Chased(), other);
  men.RemoveMan(30);
  qm_NowTime += 20;
  hunters.Tick();  // nothing read from the freed character
  EXPECT_EQ(h->State, Tqm_Hunter::Idle);
  EXPECT_EQ(h->Chased(), nullptr);
  hunters.SetHunterState(2, 1, 31);  // no character with that id: nothing
  EXPECT_EQ(h->State, Tqm_Hunter::Idle);
}

TEST_F(Hunters, TheChaseRequestIsHeldBackForSomeFiguresYetTheHunterWaits) {
  own->PlaceAt(1100, 1000, 4);
  own->SetFigure(12);
  Tqm_Hunter* h = Place(hunters, 1000, 1000);
  h->LastTouchTime = qm_NowTime - 20000;
  h->StateTime = qm_NowTime - 5000;
  hunters.Tick();
  EXPECT_EQ(h->State, Tqm_Hunter::Asked);
  EXPECT_TRUE(sent.empty());
  qm_NowTime += 4001;
  hunters.Tick();
  EXPECT_EQ(h->State, Tqm_Hunter::Idle);
}

TEST_F(Hunters, ThePathStepGoesRoundAWall) {
  // A wall of cells at column 66, rows 58..66, between the hunter and the character.
  for (int32_t r = 58; r <= 66; ++r) blocked.insert({66, r});
  int32_t tx = 1200, ty = 1000;  // cells (75, 62)
  hunters.ChaseStepOnMap(1000, 1000, tx, ty, 10201);  // from cell (62, 62)
  EXPECT_NE(tx, -1);
  EXPECT_FALSE(tx == 1200 && ty == 1000);  // not straight through the wall
  EXPECT_EQ(blocked.count({tx / 16, ty / 16}), 0u);
  blocked.clear();
  tx = 1200, ty = 1000;
  hunters.ChaseStepOnMap(1000, 1000, tx, ty, 10201);  // open ground: straight at it
  EXPECT_EQ(tx, 1200);
  EXPECT_EQ(ty, 1000);
  int32_t same = 1005, sameY = 1003;
  hunters.ChaseStepOnMap(1000, 1000, same, sameY, 10201);  // one cell: kept
  EXPECT_EQ(same, 1005);
  int32_t far = 1000 + 49 * 16, farY = 1000;
  hunters.ChaseStepOnMap(1000, 1000, far, farY, 10201);
  EXPECT_EQ(far, -1);
}

TEST_F(Hunters, TheDailyWindow) {
  struct Case {
    uint8_t from, until;
    const char* shown;
  } cases[] = {{255, 0, "111111111111"}, {4, 4, "000010000000"}, {3, 5, "000111000000"}, {10, 1, "110000000011"}};
  for (const Case& c : cases) {
    hunters.Clear();
    Tqm_Hunter* h = Place(hunters, 0, 0);
    h->ShowFrom[3] = c.from;
    h->ShowUntil[3] = c.until;
    std::string got;
    for (hour = 0; hour < 12; ++hour) {
      h->UpdateVisibility();
      got += h->Visible ? '1' : '0';
    }
    EXPECT_EQ(got, c.shown) << int{c.from} << "-" << int{c.until};
  }
}

TEST_F(Hunters, TheTableTakesNoMoreThanItsCapacityAndItemsStopsAtHighWater) {
  for (int32_t i = 0; i < Tqm_HunterManager::kCapacity; ++i) ASSERT_EQ(hunters.AddHunter(1, 1, 1), i);
  EXPECT_EQ(hunters.AddHunter(1, 1, 1), -1);
  EXPECT_EQ(hunters.Items(Tqm_HunterManager::kCapacity), nullptr);
  EXPECT_EQ(hunters.Items(-1), nullptr);
}

}  // namespace
}  // namespace npcs_test

namespace npcs_test {
namespace {

// In the control panel's special scene the map's monsters take one of the
// four ghost figures, except the hunt's own four and those already of the
// 41xxx figures; elsewhere they keep their figure.
TEST_F(Hunters, TheSpecialSceneGivesTheMonstersGhostFigures) {
  std::vector<MapHunterEntry> list(2);
  list[0].Number = 10201;
  list[1].Number = 55002;
  for (MapHunterEntry& e : list) e.ShowFrom.fill(255);
  for (const bool special : {false, true}) {
    SCOPED_TRACE(special);
    NpcHooks.SpecialScene = [special] { return special; };
    hunters.Clear();
    hunters.LoadMapHunters(list);
    const Tqm_Hunter* monster = hunters.Items(0);
    const Tqm_Hunter* ghostHunt = hunters.Items(1);
    ASSERT_NE(monster, nullptr);
    ASSERT_NE(ghostHunt, nullptr);
    if (special) {
      EXPECT_GE(monster->AltFigure, 10664);
      EXPECT_LE(monster->AltFigure, 10667);
    } else {
      EXPECT_EQ(monster->AltFigure, monster->Figure);
    }
    EXPECT_EQ(ghostHunt->AltFigure, ghostHunt->Figure);
  }
}

}  // namespace
}  // namespace npcs_test
