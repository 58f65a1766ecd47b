// Messages that steer the cursor and the festival's snowballs (code 184),
// and the items bought with quiz points (code 50).
#include <stdexcept>
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "dispatch_fixture.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/sea_module.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/qm_scenectrl.h"
#include "shell/input_wiring.h"
#include "support/views/sea_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace dispatch_cursor_messages_test {

class CursorMessages : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    WireGameInput();
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_Role1, &role);
    globals.Set(ManManager, &men);
    globals.Set(qm_Cursor, &cursor);
    globals.Keep(qm_NowTime);
    qm_SceneCtrl = new Tqm_SceneCtrl();
    qm_CommandForm = new Tqm_CommandForm();
    qm_ControlForm = new Tqm_ControlForm();
    role.SetCharacterId(1);
    men.CreateOwnMan(1, 500, 500);
    men.Items(men.AddMan(21))->PlaceAt(700, 800, 4);
  }
  void TearDown() override {
    for (uint16_t id : {500, 501}) gamedata::ItemIdIndex[id] = 0;
    for (size_t i = 1; i <= 2; ++i) gamedata::ItemRecords[i] = {};
    globals.Restore();
    UnwireGameInput();
    DispatchTest::TearDown();
  }
  static void SetItem(uint16_t position, uint16_t id, const std::string& name) {
    gamedata::ItemRecords[position].SetName(name);
    gamedata::ItemRecords[position].SetItemId(id);
    gamedata::ItemIdIndex[id] = position;
  }
  void Msg184(int sub, const std::string& rest = "") { stage.Dispatch(0xB8, Bytes({sub}) + rest); }

  Tqm_MenuHandler menu;
  Tqm_Role role;
  Tqm_ManManager men;
  Tqm_Cursor cursor;
  test_support::SavedGlobals globals;
};

// 184/7 keeps a timed practice's own cursor (47, 65, 67) and restarts its
// clock; 65 also marks the practice kind; another cursor stays as it is.
TEST_F(CursorMessages, ThePracticeBookCursorFollowsTheRunningPractice) {
  const struct {
    int32_t cursorBefore;
    int32_t cursorAfter;
    uint8_t practiceKind;
  } cases[] = {{47, 47, 0}, {65, 65, 2}, {67, 67, 0}, {15, 15, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursorBefore);
    cursor.CurrentCursor = c.cursorBefore;
    cursor.CustomActive = 0;
    cursor.PracticeKind = 0;
    qm_NowTime = 4000 + static_cast<uint32_t>(c.cursorBefore);
    Msg184(7);
    EXPECT_EQ(cursor.CurrentCursor, c.cursorAfter);
    EXPECT_EQ(cursor.PracticeKind, c.practiceKind);
    const bool practice = c.cursorBefore == 47 || c.cursorBefore == 65 || c.cursorBefore == 67;
    EXPECT_EQ(cursor.CustomActive, practice ? 1 : 0);
    EXPECT_EQ(cursor.TimedStart, qm_NowTime);
  }
}

// 184/171 starts the timed cursor; 184/210 ends an item use on a target with
// the server's verdict and lets the scene's queue move on.
TEST_F(CursorMessages, TheTimedCursorAndTheEndOfATargetUse) {
  qm_NowTime = 9000;
  Msg184(171);
  EXPECT_EQ(cursor.CurrentCursor, 11);
  EXPECT_EQ(cursor.CustomActive, 1);

  const struct {
    int32_t cursorShown;
    uint8_t result;
    const char* line;  // empty: none
    uint8_t customAfter;
  } cases[] = {
      {47, 1, "黄金PK时间不能使用", 0},
      {6, 1, "", 0},  // not a practice cursor: no line
      {6, 2, "条件不符，使用失败", 0},
      {6, 9, "", 0},
      {48, 2, "条件不符，使用失败", 1},  // crafting keeps its cursor
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursorShown * 10 + c.result);
    notes.Notices.clear();
    cursor.CurrentCursor = c.cursorShown;
    cursor.CustomActive = 1;
    cursor.PracticeKind = 2;
    cursor.ActionDuration = 7;
    qm_SceneCtrl->Working = 1;
    Msg184(210, Bytes({c.result}));
    if (*c.line) {
      ASSERT_FALSE(notes.Notices.empty());
      EXPECT_EQ(notes.Notices.back().text, c.line);
    } else {
      EXPECT_TRUE(notes.Notices.empty());
    }
    EXPECT_EQ(cursor.CustomActive, c.customAfter);
    const bool practiceStopped = c.result == 1 && c.cursorShown == 47;
    EXPECT_EQ(cursor.PracticeKind, practiceStopped ? 0 : 2);
    EXPECT_EQ(cursor.ActionDuration, practiceStopped ? 0 : 7);
  }
  // A verdict without its byte is a read error, not a guess.
  cursor.CustomActive = 1;
  EXPECT_THROW(Msg184(210), std::out_of_range);
  EXPECT_EQ(cursor.CustomActive, 1);
}

// 184/160 makes the festival manager and flies a thrown snowball; 161 lands
// one (a field below 30,000 is no point on the map).
TEST_F(CursorMessages, SnowballsAreThrownAndLand) {
  SeaView seaView;
  ASSERT_EQ(seaView.AmmuManager(), nullptr);
  Msg184(160, PackLong(21) + PackWord(3) + PackWord(760) + PackWord(820));
  ASSERT_NE(seaView.AmmuManager(), nullptr);
  EXPECT_EQ(seaView.AmmuManager()->ShotCount, 1);
  Msg184(161, PackWord(3) + PackWord(30760) + PackWord(30820) + PackLong(0));
  EXPECT_EQ(seaView.AmmuManager()->FireCount, 1);
  Msg184(161, PackWord(4) + PackWord(100) + PackWord(30820) + PackLong(0));
  EXPECT_EQ(seaView.AmmuManager()->FireCount, 1);
}

// A thrower stands to throw: a walking one stops where he is, facing the
// target, his frames from the first.
TEST_F(CursorMessages, AThrowerStandsAndFacesTheTarget) {
  Tqm_Man* thrower = men.Items(men.IndexOfId(21));
  thrower->WalkTo(300, 800);
  thrower->Frame = 5;
  ASSERT_EQ(thrower->Action, 1);
  Msg184(160, PackLong(21) + PackWord(3) + PackWord(760) + PackWord(500));
  EXPECT_EQ(thrower->Action, 0);
  EXPECT_EQ(thrower->Frame, 0);
  EXPECT_EQ(thrower->Dir, Tqm_Man::DirectionTo(700, 800, 760, 500));
  const int32_t x = thrower->X, y = thrower->Y;
  qm_NowTime += 500;
  thrower->Update();
  EXPECT_EQ(thrower->X, x);
  EXPECT_EQ(thrower->Y, y);
}

// A thrower who keeps a stall (its mark set) throws without turning; the
// ball still flies.
TEST_F(CursorMessages, AThrowerAtHisStallKeepsHisFacing) {
  SeaView seaView;
  Tqm_Man* thrower = men.Items(men.IndexOfId(21));
  struct Case {
    uint8_t flags;
    bool turns;
  } cases[] = {{0, true}, {8, false}, {8 | 1, false}, {0xF7, true}};
  uint16_t shot = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.flags});
    thrower->StatusFlags1 = c.flags;
    thrower->Dir = 4;
    const int32_t shots = seaView.AmmuManager() ? seaView.AmmuManager()->ShotCount : 0;
    Msg184(160, PackLong(21) + PackWord(shot++) + PackWord(760) + PackWord(500));
    EXPECT_EQ(thrower->Dir, c.turns ? Tqm_Man::DirectionTo(thrower->X, thrower->Y, 760, 500) : 4);
    ASSERT_NE(seaView.AmmuManager(), nullptr);
    EXPECT_EQ(seaView.AmmuManager()->ShotCount, shots + 1);
  }
}

// The own character's throw takes one snowball (state 0, byte 200) from the
// bag; another player's throw takes none.
TEST_F(CursorMessages, AnOwnThrowTakesOneSnowball) {
  ASSERT_TRUE(role.AddItem(TDrel_AmmuManager::kSnowballItem, 0, 200, 0));
  ASSERT_TRUE(role.AddItem(TDrel_AmmuManager::kSnowballItem, 0, 200, 0));
  Msg184(160, PackLong(21) + PackWord(3) + PackWord(760) + PackWord(820));
  EXPECT_EQ(role.CountItem(TDrel_AmmuManager::kSnowballItem), 2);
  Msg184(160, PackLong(1) + PackWord(4) + PackWord(760) + PackWord(820));
  EXPECT_EQ(role.CountItem(TDrel_AmmuManager::kSnowballItem), 1);
  EXPECT_EQ(SeaView().AmmuManager()->ShotCount, 2);
}

// An own snowball's landing is reported (0x98 0xa1) with the first other
// character in view near the landing point; the thrower, who stands there
// too and is listed first, is never the one hit.
TEST_F(CursorMessages, AnOwnSnowballReportsTheOtherCharacterItHits) {
  Tqm_MapCtrl view;
  view.OriginY = 400;  // the view shows 0..800 across, 400..1000 down
  globals.Set(qm_MapCtrl, &view);
  globals.Set(qm_MsgSender, &sender);
  const struct {
    int32_t otherX, otherY;  // the other character's place
    uint32_t hit;
  } cases[] = {{560, 850, 21}, {700, 500, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.otherX);
    Tqm_Man* own = men.FindMan(1);
    own->PlaceAt(500, 500, 4);
    men.FindMan(21)->PlaceAt(c.otherX, c.otherY, 4);
    qm_NowTime = 20000;
    sent.clear();
    Msg184(160, PackLong(1) + PackWord(9) + PackWord(530) + PackWord(480));
    // The thrower walks to where the ball comes down (527, 806).
    own->PlaceAt(525, 840, 4);
    std::string report;
    for (int frame = 0; frame < 100 && report.empty(); ++frame) {
      qm_NowTime += 20;
      SeaModule::Get().FrameTick();
      for (const std::string& m : sent)
        if (m.size() >= 13 && static_cast<uint8_t>(m[0]) == 0x98 && static_cast<uint8_t>(m[1]) == 0xA1) report = m;
    }
    ASSERT_FALSE(report.empty());
    const int32_t offset = static_cast<uint8_t>(report[8]);
    ASSERT_EQ(WordAt(report, 5) - offset, 527);  // the landing point, sent as value + offset
    ASSERT_EQ(WordAt(report, 7) - offset, 806);
    EXPECT_EQ(static_cast<uint32_t>(ReadLongAt(report, 10)), c.hit);
    TDrel_AmmuManager::FreeAll();
  }
}

// The festival manager's bursts are drawn onto the frame on any map but a
// battle's; a drawn burst runs its frames and goes.
TEST_F(CursorMessages, ASnowBurstIsDrawnOnEveryMapButABattles) {
  Tqm_PlainPic screen(800, 600);
  Tqm_MapCtrl view;
  globals.Set(qm_MapCtrl, &view);
  globals.Keep(MapViewHooks);
  const struct {
    uint8_t sceneKind;
    bool drawn;
  } cases[] = {{0, true}, {1, true}, {6, true}, {8, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.sceneKind});
    MapViewHooks.SceneKind = [kind = c.sceneKind] { return kind; };
    qm_NowTime = 10000;
    Msg184(161, PackWord(3) + PackWord(30760) + PackWord(30820) + PackLong(0));
    ASSERT_EQ(SeaView().AmmuManager()->FireCount, 1);
    for (int frame = 0; frame < 200; ++frame) {
      qm_NowTime += 100;
      SeaModule::Get().DrawPass();
      SeaModule::Get().DrawAmmunition(screen);
    }
    EXPECT_EQ(SeaView().AmmuManager()->FireCount, c.drawn ? 0 : 1);
    TDrel_AmmuManager::FreeAll();
  }
}

// 50/16: one line per item bought, the counts of one item added up, at most
// six items; a long name is cut so that the line's head stays in 78 bytes.
TEST_F(CursorMessages, QuizPrizeItemsAreListedOncePerItem) {
  SetItem(1, 500, "银两袋");
  SetItem(2, 501, std::string(90, 'n'));
  auto record = [](uint16_t id, uint8_t count) { return PackWord(id) + PackWord(0) + Bytes({0, count}); };
  stage.Dispatch(0x32, Bytes({16}) + record(500, 1) + record(500, 2) + record(501, 1));
  ASSERT_EQ(notes.Notices.size(), 2u);
  EXPECT_EQ(notes.Notices[0].text, "恭喜你兑换到『银两袋 X3』！");
  const std::string opening = "恭喜你兑换到『";
  EXPECT_EQ(notes.Notices[1].text, opening + std::string(78 - opening.size(), 'n') + " X1』！");

  notes.Notices.clear();
  std::string seven;
  for (uint16_t id = 600; id < 607; ++id) seven += record(id, 1);
  stage.Dispatch(0x32, Bytes({16}) + seven + record(600, 4));
  ASSERT_EQ(notes.Notices.size(), 6u);
  EXPECT_NE(notes.Notices[0].text.find(" X5』"), std::string::npos);

  // The records run to the end of the message and the lines follow them: a
  // record cut short (its id alone, all but its count, one byte) refuses the
  // message before any line.
  for (const std::string& cut : {PackWord(501), PackWord(501) + Bytes({0, 0, 0}), Bytes({1})}) {
    notes.Notices.clear();
    EXPECT_THROW(stage.Dispatch(0x32, Bytes({16}) + record(500, 2) + cut), std::out_of_range);
    EXPECT_TRUE(notes.Notices.empty());
  }
}

}  // namespace dispatch_cursor_messages_test
