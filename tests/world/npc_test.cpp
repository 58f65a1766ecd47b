/*
 * Drives single NPCs and their manager through four areas: table slots and drawing, walking,
 * visibility, and clicks. A test usually adds an NPC with AddNpc, fetches it by the returned
 * position with Items, and writes its fields directly. It then moves qm_NowTime or the fixture's
 * hour and calls the update, draw or click under test. The four suite names are aliases of one
 * fixture, so they differ only in how the tests are grouped. Tables of cases run inside one test
 * and share its world, which is why their loops clear the manager first.
 */
#include <gtest/gtest.h>

#include "base/qm_textutil.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "npc_fixture.h"

namespace npcs_test {
namespace {

using NpcSlots = NpcWorld;
using NpcWalk = NpcWorld;
using NpcVisibility = NpcWorld;
using NpcClick = NpcWorld;

// Removal fills the gap with the last NPC instead of shifting the rest: after DeleteAt(0) the NPC
// from position 2 stands at 0. A position held across a removal may therefore name another NPC.
TEST_F(NpcSlots, DeleteAtFreesTheNpcAndLetsLaterAddsIn) {
  for (uint16_t i = 0; i < 3; ++i) ASSERT_EQ(npcs.AddNpc(i, 10201, "n"), i);
  Tqm_NPC* last = npcs.Items(2);
  npcs.DeleteAt(0);
  EXPECT_EQ(npcs.Count, 2);
  EXPECT_EQ(npcs.HighWater, 2);
  EXPECT_EQ(npcs.Items(0), last);
  EXPECT_EQ(npcs.Items(2), nullptr);
  // Appends again after the removal (Count equals HighWater).
  EXPECT_EQ(npcs.AddNpc(9, 10201, "n"), 2);
  EXPECT_EQ(npcs.Count, 3);
  // Positions outside the table are ignored and the count stays.
  npcs.DeleteAt(-1);
  npcs.DeleteAt(7);
  EXPECT_EQ(npcs.Count, 3);
  npcs.Clear();  // no NPC is freed twice (the sanitizer would tell)
  EXPECT_EQ(npcs.HighWater, 0);
}

// Fills positions 0 to kCapacity - 1. The next add returns -1 and leaves Count alone, so callers
// must check the position before using it.
TEST_F(NpcSlots, AFullTableRefusesTheAppend) {
  for (int32_t i = 0; i < Tqm_NPCManager::kCapacity; ++i) ASSERT_EQ(npcs.AddNpc(1, 10201, ""), i);
  EXPECT_EQ(npcs.AddNpc(1, 10201, ""), -1);
  EXPECT_EQ(npcs.Count, Tqm_NPCManager::kCapacity);
}

// On map 8206 the entry for 60441 is refused and takes no slot, so the second entry lands at
// position 0. Number 55555 has index 0 and thus gets the figure 77 of the record at position 0.
TEST_F(NpcSlots, ARejectedFirstEntryLeavesTheOthersAndANumberWithoutRecordGetsTheLeadingOne) {
  map = 8206;
  gamedata::NpcTable[0].SetFigure(77);
  const MapNpcEntry list[] = {Entry(1, 60441, 2, 3), Entry(2, 10201, 4, 5), Entry(3, 55555, 6, 7, 2)};
  npcs.LoadMapNpcs(list);
  ASSERT_EQ(npcs.HighWater, 2);
  EXPECT_EQ(npcs.Items(0)->MapId, 2);
  // List places are cells; on this scene kind a cell is 48 pixels, so 4 becomes 192.
  EXPECT_EQ(npcs.Items(0)->X, 4 * 48);
  EXPECT_EQ(npcs.Items(0)->HomeY, 5 * 48);
  EXPECT_EQ(npcs.Items(0)->Figure, 2001);
  EXPECT_EQ(npcs.Items(1)->Figure, 77);
  EXPECT_EQ(npcs.Items(1)->MoveMode, 2);
  EXPECT_EQ(npcs.NumberOfMapId(3), 55555);
  EXPECT_EQ(npcs.NumberOfMapId(1), -1);
}

TEST_F(NpcSlots, HousesAndHeadquartersLoadNoNpcs) {
  const MapNpcEntry list[] = {Entry(1, 10201, 2, 3)};
  for (uint8_t k : {6, 8}) {
    kind = k;
    npcs.LoadMapNpcs(list);
    EXPECT_EQ(npcs.Count, 0) << int{k};
  }
  kind = 1;
  npcs.LoadMapNpcs(list);
  // The pixel place depends on the scene kind: cell 2 gives 40 here, where kind 0 would give 96.
  EXPECT_EQ(npcs.Items(0)->X, 40);
}

TEST_F(NpcSlots, TextsChangingInOneFrameTakeConsecutiveEntries) {
  for (uint16_t i = 0; i < 2; ++i) {
    Tqm_NPC* n = npcs.Items(npcs.AddNpc(i, 10201, ""));
    for (int k = 0; k < 10; ++k) n->Texts[static_cast<size_t>(k)] = JoinText({"t", std::to_string(k)});
    n->OverheadTime = qm_NowTime;
  }
  // Far enough on that both NPCs are due in the same Tick. They draw on the shared TextIndex,
  // which moves on with each text taken, so they do not say the same line.
  qm_NowTime += 4001;
  npcs.Tick();
  EXPECT_EQ(npcs.Items(0)->OverheadText, "t0");
  EXPECT_EQ(npcs.Items(1)->OverheadText, "t1");
  EXPECT_EQ(npcs.TextIndex, 2);
}

// Seen from the origin (1000, 500), the cases put the edges at -45 and 844 across and at 629
// below. Each edge has a case on it and one a pixel beyond.
TEST_F(NpcSlots, OnlyVisibleNpcsInsideTheViewEnterTheDrawList) {
  view.OriginX = 1000;
  view.OriginY = 500;
  struct Case {
    int32_t x, y;
    uint8_t visible;
    bool entered;
  } cases[] = {{955, 500, 1, true}, {954, 500, 1, false}, {1844, 1129, 1, true}, {1845, 700, 1, false},
               {1200, 1130, 1, false}, {1200, 700, 0, false}};
  for (const Case& c : cases) {
    npcs.Clear();
    view.ClearDrawList();
    Tqm_NPC* n = npcs.Items(npcs.AddNpc(1, 10201, ""));
    n->X = c.x, n->Y = c.y, n->Visible = c.visible;
    npcs.AddVisibleToDrawList(view.OriginX, view.OriginY);
    EXPECT_EQ(view.GetDrawCount(), c.entered ? 1 : 0) << c.x << "," << c.y;
  }
}

// The labels' pass goes over the NPCs of the frame's draw list: one outside
// its box writes no name and the mouse does not find it on its name's place.
TEST_F(NpcSlots, OnlyTheDrawListsNpcsAreFoundOnTheirNames) {
  Tqm_MenuHandler menu;
  globals.Set(qm_MenuHandler, &menu);
  Tqm_PlainPic dest;
  dest.SetSize(800, 600);
  view.OriginX = 1000;
  view.OriginY = 500;
  // The box depends on the scene kind: kind 1 reaches 30 pixels further down than kind 0 (1159
  // against 1129) and takes X 940, while kind 6 finds no NPC even in the middle of the view.
  struct Case {
    uint8_t kind;
    int32_t x, y;
    bool found;
  } cases[] = {{0, 1200, 1129, true}, {0, 1200, 1130, false}, {0, 954, 900, false}, {0, 1845, 900, false},
               {1, 1200, 1159, true}, {1, 1200, 1160, false}, {1, 940, 900, true},  {6, 1200, 900, false}};
  for (const Case& c : cases) {
    npcs.Clear();
    kind = c.kind;
    Tqm_NPC* n = npcs.Items(npcs.AddNpc(1, 10201, "npc"));
    n->X = c.x, n->Y = c.y, n->Visible = 1;
    // The name's place: from (X - ox - 40, Y - oy - 82), 8 pixels a byte.
    menu.MouseX = c.x - 1000 - 40 + 4;
    menu.MouseY = c.y - 500 - 82 + 2;
    // Cleared for each case, so that a hit from the case before cannot pass for one of this case.
    menu.Hover = nullptr;
    npcs.DrawLabels(view.OriginX, view.OriginY, dest);
    EXPECT_EQ(menu.Hover == n, c.found) << int{c.kind} << " " << c.x << "," << c.y;
  }
  // Done here because menu is a local that qm_MenuHandler points to; by the time TearDown clears
  // the manager, it is gone.
  npcs.Clear();
}

// NPC 17019 of map 2801 stands there in double-hour 6 only: at another
// hour the frame neither draws it nor writes its labels, and the mouse on
// its name's place finds nothing to click.
TEST_F(NpcSlots, TheNpcOfTheSixthDoubleHourIsLeftOutOfTheFrameWithItsLabels) {
  Tqm_MenuHandler menu;
  globals.Set(qm_MenuHandler, &menu);
  Tqm_PlainPic dest;
  dest.SetSize(800, 600);
  view.OriginX = 1000;
  view.OriginY = 500;
  struct Case {
    uint16_t map, number;
    uint8_t hour;
    // The last two cases change the map or the number alone and are shown at hour 5, so the rule
    // needs both to match.
    bool shown;
  } cases[] = {{2801, 17019, 5, false}, {2801, 17019, 7, false}, {2801, 17019, 6, true},
               {2800, 17019, 5, true},  {2801, 10201, 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.map) + " " + std::to_string(c.number) + " hour " + std::to_string(c.hour));
    npcs.Clear();
    map = c.map;
    hour = c.hour;
    Tqm_NPC* n = npcs.Items(npcs.AddNpc(1, c.number, "npc"));
    n->X = 1200, n->Y = 900, n->Visible = 1;
    // The name's place: from (X - ox - 40, Y - oy - 82).
    menu.MouseX = 1200 - 1000 - 40 + 4;
    menu.MouseY = 900 - 500 - 82 + 2;
    menu.Hover = nullptr;
    // The frame: the map view enters the draw list, then the label pass.
    view.Draw(dest);
    bool entered = false;
    // Looks for this NPC itself instead of counting, so other entries in the list do not matter.
    for (int32_t i = 0; i < view.GetDrawCount(); ++i) entered = entered || view.GetDrawItem(i).Object == n;
    EXPECT_EQ(entered, c.shown);
    npcs.DrawLabels(view.OriginX, view.OriginY, dest);
    EXPECT_EQ(menu.Hover == n, c.shown);
  }
  npcs.Clear();
}

// ---- walking ------------------------------------------------------------------

TEST_F(NpcWalk, PointsFollowTheClockWithEvenSumsAndStopAtTheTarget) {
  // The speed is in pixels per 2000 ms along the straight line: 150 for 1000 ms is 75 pixels,
  // which towards (30, 40) splits into 45 and 60. Where x + y comes out odd, x is raised by one,
  // as 101 + 100 becomes 102 and 100.
  struct Case {
    int32_t sx, sy, tx, ty, speed;
    uint32_t t;
    int32_t x, y;
  } cases[] = {
      {100, 100, 400, 100, 150, 7, 100, 100},    // 0.525 pixels: nothing yet
      {100, 100, 400, 100, 150, 14, 102, 100},   // 1.05 -> 101, odd sum raised
      {100, 100, 400, 100, 150, 2000, 250, 100},
      {100, 100, 400, 100, 150, 9000, 400, 100},  // clamped to the target
      {400, 100, 100, 100, 150, 9000, 100, 100},
      {0, 0, 30, 40, 150, 1000, 30, 40},          // 45, 60 (x raised to 46): clamped to the target
  };
  for (const Case& c : cases) {
    int32_t x = 0, y = 0;
    WalkPointAt(c.sx, c.sy, c.tx, c.ty, c.speed, c.t, x, y);
    EXPECT_EQ(x, c.x) << c.t;
    EXPECT_EQ(y, c.y) << c.t;
  }
}

TEST_F(NpcWalk, StandsThenStrollsThenStopsOnArrival) {
  Tqm_NPC* n = npcs.Items(npcs.AddNpc(1, 10201, ""));
  n->X = n->HomeX = n->StartX = 1000;
  n->Y = n->HomeY = n->StartY = 800;
  n->MoveMode = 1;
  n->SecondX = 1100;
  n->SecondY = 800;
  n->IdleStart = qm_NowTime;
  // The idle time is read from the NPC, and the clock goes one past it so that the pause is surely
  // over.
  qm_NowTime += static_cast<uint32_t>(n->IdleTime) + 1;
  n->Update();
  EXPECT_EQ(n->WalkState, 1);
  EXPECT_EQ(n->TargetX, 1100);
  EXPECT_EQ(n->Dir, 6);
  qm_NowTime += 1000;
  n->Update();
  // 75 pixels give 1075, and 1075 + 800 is odd, so X is raised to 1076.
  EXPECT_EQ(n->X, 1076);
  qm_NowTime += 1000;
  n->Update();
  // By now the walk would cover 150 pixels, but the target is 100 away. The point is held at the
  // target, and arriving there sets the state back to standing.
  EXPECT_EQ(n->X, 1100);
  EXPECT_EQ(n->WalkState, 0);
}

TEST_F(NpcWalk, SegmentEndsByLengthTargetAndBlocking) {
  struct Case {
    const char* what;
    int32_t tx, ty;
    bool block;
    uint8_t state;
    int32_t x;
  } cases[] = {{"target on the start", 1000, 800, false, 0, 1000},
               {"3000 along an axis", 4000, 800, false, 0, 1000},
               {"2999 walks", 3999, 800, false, 1, 1150},
               {"blocked cell", 1300, 800, true, 0, 1000}};
  for (const Case& c : cases) {
    npcs.Clear();
    blocked.clear();
    // The cell that the step would land in, (71, 50). The NPC then stays at its start and stops
    // walking.
    if (c.block) blocked.insert({1150 / 16, 800 / 16});
    Tqm_NPC* n = npcs.Items(npcs.AddNpc(1, 10201, ""));
    n->X = n->StartX = 1000;
    n->Y = n->StartY = 800;
    n->TargetX = c.tx;
    n->TargetY = c.ty;
    n->WalkState = 1;
    // A walk already 2000 ms old, which puts the point 150 pixels from the start, at 1150.
    n->StartTime = qm_NowTime - 2000;
    n->Update();
    EXPECT_EQ(n->WalkState, c.state) << c.what;
    EXPECT_EQ(n->X, c.x) << c.what;
  }
}

// ---- visibility ---------------------------------------------------------------

TEST_F(NpcVisibility, TheDailyWindowOverTheTwelveDoubleHours) {
  // The window includes its first double-hour and excludes the last, and it may pass midnight: 10
  // to 2 shows 10, 11, 0 and 1. NPC 39001 is hidden at 0 although its window holds 255, so its
  // rule does not come from these values.
  struct Case {
    uint16_t number;
    uint8_t from, until;
    const char* shown;  // one character per double-hour 0..11
  } cases[] = {
      {13009, 10, 2, "111000000011"},
      {15013, 3, 5, "000111000000"},
      {22026, 5, 5, "111111111111"},  // U = F hides nothing in the full update
      {39001, 255, 255, "011111111111"},
      {10201, 1, 2, "111111111111"},  // no window rule for it
  };
  for (const Case& c : cases) {
    npcs.Clear();
    Tqm_NPC* n = npcs.Items(npcs.AddNpc(1, c.number, ""));
    n->ShowFrom[3] = c.from;
    n->ShowUntil[3] = c.until;
    std::string got;
    // The loop counts with the fixture's own hour, which the DoubleHour hook returns to
    // UpdateVisibility.
    for (hour = 0; hour < 12; ++hour) {
      n->UpdateVisibility();
      got += n->Visible ? '1' : '0';
    }
    EXPECT_EQ(got, c.shown) << c.number;
  }
}

// The hourly call acts only at the window's edges and otherwise leaves Visible as it was. It hides
// in the hour after the last one, so with 5 and 5 the NPC goes at 6, whereas the full update shows
// it all day. After a last hour of 11 the hiding hour wraps round to 0.
TEST_F(NpcVisibility, HourChangesShowAtTheFirstAndHideAfterTheLast) {
  Tqm_NPC* n = npcs.Items(npcs.AddNpc(1, 22026, ""));
  n->ShowFrom[3] = 5;
  n->ShowUntil[3] = 5;
  std::string got;
  for (uint8_t h = 0; h < 12; ++h) {
    npcs.OnHourChanged(h);
    got += n->Visible ? '1' : '0';
  }
  EXPECT_EQ(got, "111111000000");  // 0..4 left as created
  n->ShowFrom[3] = 3;
  n->ShowUntil[3] = 11;
  n->Visible = 1;
  npcs.OnHourChanged(0);
  EXPECT_EQ(n->Visible, 0);
}

TEST_F(NpcVisibility, MapAndSwitchRules) {
  struct Case {
    const char* what;
    uint16_t map, number;
    uint8_t hour;
    int switchIndex;  // command panel switch set, 0 none
    uint8_t hide41;
    uint8_t visible;
  } cases[] = {
      {"56483 at 1 on 3000", 3000, 56483, 1, 0, 0, 1},
      {"56483 at 2 on 3000", 3000, 56483, 2, 0, 0, 0},
      {"39003 on 8000", 8000, 39003, 5, 0, 0, 0},
      {"41230 hidden by the switch", 100, 41230, 5, 0, 1, 0},
      {"41230 without it", 100, 41230, 5, 0, 0, 1},
      {"60913 switch off", 100, 60913, 5, 0, 0, 0},
      {"60913 switch on", 100, 60913, 5, 1, 0, 1},
      {"60040 always hidden", 100, 60040, 5, 0, 0, 0},
      {"38708 on 2807", 2807, 38708, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    npcs.Clear();
    map = c.map;
    // SetUp copied the map into the own character before this case chose its own, so both are set
    // here.
    own->MapNo = c.map;
    hour = c.hour;
    NpcSwitches.CommandSwitches.fill(0);
    if (c.switchIndex) NpcSwitches.CommandSwitches[static_cast<size_t>(c.switchIndex)] = 1;
    HideNpc41 = c.hide41;
    Tqm_NPC* n = npcs.Items(npcs.AddNpc(1, c.number, ""));
    n->UpdateVisibility();
    EXPECT_EQ(n->Visible, c.visible) << c.what;
  }
}

TEST_F(NpcVisibility, ServerPositionsPlaceTheirNpcsInTheCities) {
  // The entry holds number, map, X and Y. The place is in pixels and replaces the NPC's position
  // and home without the factor of 48.
  NpcSwitches.ServerPositions[2] = {59002, 8000, 640, 480};
  Tqm_NPC* n = npcs.Items(npcs.AddNpc(1, 59002, ""));
  n->UpdateVisibility();
  EXPECT_EQ(n->Visible, 1);
  EXPECT_EQ(n->X, 640);
  EXPECT_EQ(n->HomeY, 480);
  // With its entry on another map than the current 8000, the NPC is hidden.
  NpcSwitches.ServerPositions[2].Map = 1000;
  n->UpdateVisibility();
  EXPECT_EQ(n->Visible, 0);
}

// ---- clicking -----------------------------------------------------------------

TEST_F(NpcClick, TheClickIntervalAndTheMapEvents) {
  Tqm_NPC* n = npcs.Items(npcs.AddNpc(42, 10201, ""));
  n->DoSelect();
  EXPECT_EQ(happened, std::vector<std::string>{"npc 42"});
  // One millisecond short of the interval of 800. The refused click must not restart it, or the
  // click a millisecond later would be refused as well.
  qm_NowTime += 799;
  n->DoSelect();
  EXPECT_EQ(happened.size(), 1u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("qm_NPCGap=800"), std::string::npos);
  qm_NowTime += 1;
  n->DoSelect();
  EXPECT_EQ(happened.size(), 2u);
}

// Being in a group without leading it stops the click before the map events and leaves one line in
// the error log.
TEST_F(NpcClick, AGroupMemberThatDoesNotLeadRaisesNoEvents) {
  own->Group = 5;
  own->GroupLeader = 0;
  npcs.Items(npcs.AddNpc(42, 10201, ""))->DoSelect();
  EXPECT_TRUE(happened.empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("qm_Cursor.Kind = 0"), std::string::npos);
}

TEST_F(NpcClick, TheSlotMachineNpcWantsAToken) {
  map = 8000;
  Tqm_NPC* n = npcs.Items(npcs.AddNpc(200, 39003, ""));
  n->DoSelect();
  EXPECT_EQ(notes, std::vector<std::string>{"需有玄穹对对碰代币才能玩!"});
  // The refusal ends the click: the note appears, but the NPC's events are not raised.
  EXPECT_TRUE(happened.empty());
}

TEST_F(NpcClick, TheAttackCursorFightsOnlySchoolNpcs) {
  Tqm_Cursor cursor;
  qm_Cursor = &cursor;
  std::vector<uint16_t> attacked;
  NpcHooks.AttackNpc = [&](uint16_t number, uint16_t) { attacked.push_back(number); };
  struct Case {
    uint8_t school;
    bool fights;
  } cases[] = {{9, false}, {41, false}, {12, true}};
  for (const Case& c : cases) {
    npcs.Clear();
    attacked.clear();
    // Set again for each case, because a click that leads to a fight puts the cursor back to 0.
    cursor.CurrentCursor = 1;
    Tqm_NPC* n = npcs.Items(npcs.AddNpc(1, 10201, ""));
    n->SchoolCode = c.school;
    n->DoSelect();
    EXPECT_EQ(attacked.size(), c.fights ? 1u : 0u) << int{c.school};
  }
}

}  // namespace
}  // namespace npcs_test
