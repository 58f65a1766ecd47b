// What the pick cursors do on the map, and the end, progress and refusal of
// timed actions.
#include "cursor_fixture.h"

#include "base/qm_bytes.h"
#include "gamedata/const_texts.h"

namespace {

// Plays pick clicks, cancels and timed actions on the cursor and checks the notices, the messages
// sent and the state left behind. A pick test sets the surroundings, calls ChangeCursor, then
// PickClick or PickCancel; a timed one calls TimedActionProgress or TimedActionDone after setting
// the cursor and its counters. Tests that run several cases on the same cursor clear the sent
// messages or the notices where a later check would count old ones. Line numbers the practice
// texts from 1, so Line(1) is the first entry and 0 is not valid.
std::string Line(int n) { return std::string(gamedata::PracticeProgressTexts[static_cast<size_t>(n - 1)]); }

TEST_F(CursorTest, CannonRefusedInsideASafeArea) {
  mapCtrl.OriginX = 10000;
  mapCtrl.OriginY = 1500;
  ctrlBoat.GunBusy = 1;
  ctrlBoat.OwnGunPost = 12;
  ctrlBoat.Elevation = 0x34;
  ctrlBoat.GunClass = 7;
  boats.OwnShipId = 0x01020304;
  // The same point is clicked on both maps: on 9801 it lies in a safe area and the shot is
  // refused, on 9802 it goes out. Either way GunBusy ends at 0 and the cursor returns to 0.
  for (uint16_t map : {9801, 9802}) {
    SCOPED_TRACE(map);
    scene.MapId = map;
    sent.clear();
    notes.Notices.clear();
    cursor->ChangeCursor(46);
    cursor->PickClick(0, 0, 400, 300);  // map point (10400, 1800)
    EXPECT_EQ(cursor->CurrentCursor, 0);
    EXPECT_EQ(ctrlBoat.GunBusy, 0);
    const auto shots = SentWith(0x9C, 31);
    if (map == 9801) {
      EXPECT_EQ(NoteTexts(), std::vector<std::string>{"安全区域不能炮击"});
      EXPECT_TRUE(shots.empty());
    } else {
      ASSERT_EQ(shots.size(), 1u);
      // The order is ship id, the byte 3, x, y, elevation and gun class, 11 bytes in all. The
      // position is the map point, origin plus click, and not the screen point.
      const std::string payload = PackLong(0x01020304) + std::string(1, 3) + PackWord(10400) + PackWord(1800) +
                                  std::string(1, 0x34) + std::string(1, 7);
      EXPECT_EQ(shots[0].substr(2), payload);
    }
  }
  // Edges: the right and bottom edges are outside.
  EXPECT_TRUE(Tqm_Cursor::InSafeArea(9801, 10320, 1776));
  EXPECT_FALSE(Tqm_Cursor::InSafeArea(9801, 10512, 1800));
  EXPECT_FALSE(Tqm_Cursor::InSafeArea(9801, 10400, 2016));
  EXPECT_TRUE(Tqm_Cursor::InSafeArea(9823, 11700, 5000));
}

TEST_F(CursorTest, ThrowsAreAtLeastASecondApart) {
  cursor->ThrowTick = qm_NowTime - 5000;
  cursor->ChangeCursor(57);
  cursor->PickClick(0, 0, 10, 20);
  EXPECT_EQ(SentWith(0x98, 160).size(), 1u);
  EXPECT_EQ(cursor->CurrentCursor, 0);
  qm_NowTime += 800;
  // 800 ms after the first throw this one sends nothing, yet the cursor still returns to 0. The
  // sent list is not cleared, so the count of 1 covers both clicks.
  cursor->ChangeCursor(57);
  cursor->PickClick(0, 0, 10, 20);
  EXPECT_EQ(SentWith(0x98, 160).size(), 1u);
  EXPECT_EQ(cursor->CurrentCursor, 0);
}

TEST_F(CursorTest, CampFireNeedsTheOwnCharacterNear) {
  own.X = 1000;
  own.Y = 1000;
  struct Case {
    int dx, dy;
    bool taken;
  };
  // (100, 14) is about 100.98 away and still counts as near, while (101, 0) does not. An exact
  // straight-line comparison with 100 would therefore fail the first case.
  for (const Case& c : {Case{100, 14, true}, Case{101, 0, false}, Case{0, -100, true}}) {
    SCOPED_TRACE(c.dx);
    int taken = 0;
    notes.Notices.clear();
    // Built anew for each case, because its callback refers to this round's counter.
    cursor->Hover = {};
    cursor->Hover.kind = Tqm_CursorHover::Npc;
    cursor->Hover.npcIsItemNpc = 1;
    cursor->Hover.itemNpcTakeCampfire = [&] { ++taken; };
    cursor->ChangeCursor(52);
    cursor->PickClick(0, 0, 1000 + c.dx, 1000 + c.dy);
    EXPECT_EQ(taken, c.taken ? 1 : 0);
    EXPECT_EQ(NoteTexts().empty(), c.taken);
    EXPECT_EQ(cursor->CurrentCursor, 0);
  }
}

TEST_F(CursorTest, WorkPickIsSavedAndRestored) {
  // With this tool the pick is saved as 20 although 21 was asked for; PickCancelByCursor, which
  // sets no tool, gets 21 back.
  role.WorkToolId = 45010;
  int picks = 0;
  cursor->SetPickHandler([&](int, uint32_t, int, int) { ++picks; });
  cursor->ChangeCursor(21);
  role.WorkKind = 3;
  cursor->PickMode = 0;  // the mouse dispatch ends the pick first
  cursor->PickClick(0, 0, 5, 5);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(cursor->SavedCursor, 20);
  EXPECT_EQ(cursor->CurrentCursor, 0);
  EXPECT_EQ(role.WorkKind, 0);
  cursor->RestorePickCursor();
  EXPECT_EQ(cursor->CurrentCursor, 20);
  EXPECT_EQ(cursor->PickMode, 1);
  EXPECT_TRUE(cursor->PickHandler);
  // Nothing saved: nothing restored.
  cursor->SavedCursor = 0;
  cursor->ChangeCursor(0);
  cursor->PickMode = 0;
  cursor->RestorePickCursor();
  EXPECT_EQ(cursor->CurrentCursor, 0);
  EXPECT_EQ(cursor->PickMode, 0);
}

// The click itself arms this pick again, where a work pick waits for RestorePickCursor. Item id
// and handler are kept, so a second click runs the handler once more.
TEST_F(CursorTest, AskedItemPickIsArmedAgain) {
  int picks = 0;
  cursor->UseItemId = 23045;  // the ring asked about
  cursor->SetPickHandler([&](int, uint32_t, int, int) { ++picks; });
  cursor->ChangeCursor(101);
  cursor->PickMode = 0;
  cursor->PickClick(0, 0, 1, 1);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(cursor->CurrentCursor, 101);
  EXPECT_EQ(cursor->PickMode, 1);
  EXPECT_EQ(cursor->ShortcutSlot, -1);
  EXPECT_EQ(cursor->UseItemId, 23045);
  cursor->PickMode = 0;
  cursor->PickClick(0, 0, 1, 1);
  EXPECT_EQ(picks, 2);
}

TEST_F(CursorTest, PickCancelByCursor) {
  struct Case {
    int32_t cursorNo;
    int32_t saved;
  };
  // 6 and 21 are kept for a later restore, the others are not. The cases share one cursor object,
  // so 46 also shows that the 6 saved just before it does not linger.
  for (const Case& c : {Case{6, 6}, Case{46, 0}, Case{61, 0}, Case{101, 0}, Case{21, 21}}) {
    SCOPED_TRACE(c.cursorNo);
    sent.clear();
    ctrlBoat.GunBusy = 1;
    role.WorkKind = 2;
    cursor->ChangeCursor(c.cursorNo);
    cursor->PickCancel();
    EXPECT_EQ(cursor->SavedCursor, c.saved);
    EXPECT_EQ(cursor->CurrentCursor, 0);
    EXPECT_EQ(role.WorkKind, 0);
    EXPECT_EQ(SentWith(0xA3, 11).size(), c.cursorNo == 61 ? 1u : 0u);
    if (c.cursorNo == 46) {
      EXPECT_EQ(ctrlBoat.GunBusy, 0);
    }
  }
}

TEST_F(CursorTest, PracticeProgressLines) {
  struct Case {
    int32_t cursorNo;
    int32_t n;  // the step count after the progress
    std::string line;
  };
  const std::string busy = "修练中........";
  const Case cases[] = {
      {47, 4, ""},       {47, 5, busy},     {47, 8, ""},       {47, 12, Line(1)}, {47, 20, Line(1)},
      {47, 24, Line(2)}, {47, 72, Line(6)}, {47, 96, Line(6)},  // past the table: the last line
      {65, 12, Line(1)}, {65, 13, busy},    {65, 48, Line(1)}, {65, 60, Line(2)}, {65, 240, Line(5)},
      {65, 400 * 12, Line(6)},
      {67, 36, Line(1)}, {67, 48, Line(2)}, {67, 180, Line(5)}, {67, 900, Line(6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cursorNo) + " " + std::to_string(c.n));
    notes.Notices.clear();
    cursor->ChangeCursor(c.cursorNo);
    cursor->ActionDuration = c.n - 1;
    // One millisecond past the wait: the check after the loop shows that 5000 ms is still too
    // early.
    cursor->ProgressTick = qm_NowTime - 5001;
    cursor->TimedActionProgress();
    EXPECT_EQ(cursor->ActionDuration, c.n);
    EXPECT_EQ(cursor->ProgressTick, qm_NowTime);
    // A step without a line is still counted and restarts the wait, but adds no notice.
    EXPECT_EQ(NoteTexts(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
  }
  // Within 5000 ms of the last line, or with another cursor: nothing.
  cursor->ChangeCursor(65);
  cursor->ActionDuration = 3;
  cursor->ProgressTick = qm_NowTime - 5000;
  cursor->TimedActionProgress();
  EXPECT_EQ(cursor->ActionDuration, 3);
  cursor->ChangeCursor(48);
  cursor->ProgressTick = 0;
  cursor->TimedActionProgress();
  EXPECT_EQ(cursor->ActionDuration, 3);
}

TEST_F(CursorTest, TimedActionEnds) {
  QueueActions(3);
  scene.Working = 1;
  cursor->SetCustomActive(true);
  cursor->ChangeCursor(65);
  cursor->ActionDuration = 200;
  cursor->PracticeKind = 2;
  cursor->TimedActionDone();
  EXPECT_EQ(NoteTexts(), std::vector<std::string>{Line(6)});
  EXPECT_EQ(SentWith(0x98, 6).size(), 1u);
  EXPECT_EQ(cursor->ActionDuration, 0);
  EXPECT_EQ(cursor->PracticeKind, 0);
  EXPECT_EQ(scene.Working, 0);
  EXPECT_FALSE(cursor->CustomActive);
  EXPECT_EQ(scene.ActionCount, 2);

  struct Case {
    int32_t cursorNo;
    uint8_t sub;
  };
  for (const Case& c : {Case{40, 11}, Case{41, 22}, Case{60, 7}, Case{66, 5}}) {
    sent.clear();
    cursor->ChangeCursor(c.cursorNo);
    cursor->TimedActionDone();
    EXPECT_EQ(SentWith(0x94, c.sub).size(), 1u) << c.cursorNo;
  }
  sent.clear();
  command.PendingValue = 77;
  cursor->ChangeCursor(78);
  cursor->TimedActionDone();
  ASSERT_EQ(SentWith(0x94, 3).size(), 1u);
  // Skips the two leading bytes and compares the four of the packed value.
  EXPECT_EQ(SentWith(0x94, 3)[0].substr(2, 4), PackLong(77));
  EXPECT_EQ(command.PendingValue, 0);

  // Crafting without its window moves the scene's queue on once.
  QueueActions(3);
  cursor->SetCustomActive(true);
  cursor->ChangeCursor(48);
  cursor->TimedActionDone();
  EXPECT_EQ(scene.ActionCount, 2);

  // Work rounds finish by themselves.
  QueueActions(1);
  cursor->WorkState = 1;
  cursor->ChangeCursor(22);
  // The single queued action stays, because the end of a work round must not move the queue on.
  cursor->TimedActionDone();
  EXPECT_EQ(scene.ActionCount, 1);
}

TEST_F(CursorTest, UseResultRefusals) {
  cursor->ChangeCursor(47);
  cursor->ActionDuration = 5;
  // Result 1 gives its notice and drops the running action under cursor 47 but says nothing under
  // 6, where result 2 does give one.
  cursor->UseResult(1);
  EXPECT_EQ(NoteTexts(), std::vector<std::string>{"黄金PK时间不能使用"});
  EXPECT_EQ(cursor->ActionDuration, 0);
  notes.Notices.clear();
  cursor->ChangeCursor(6);
  cursor->UseResult(1);
  EXPECT_TRUE(NoteTexts().empty());
  cursor->UseResult(2);
  EXPECT_EQ(NoteTexts(), std::vector<std::string>{"条件不符，使用失败"});
}

}  // namespace
