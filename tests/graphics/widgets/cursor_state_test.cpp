// The cursor's look and state: the base cursors, changes, the hover-driven
// choice each frame, timed actions, reset and the cursor file loaders.
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "support/global_guard.h"
#include "ui/input/cursor_fixture.h"
#include "world/qm_grounditem.h"

namespace {

// A ground item that writes down where it was dropped.
class DroppedItem : public Tqm_GroundItem {
 public:
  // The log is borrowed and has to outlive the item.
  explicit DroppedItem(std::vector<std::string>* log) : log_(log) {}
  void Drop(uint32_t, int32_t x, int32_t y) override {
    log_->push_back("object " + std::to_string(x) + "," + std::to_string(y));
  }

 private:
  std::vector<std::string>* log_;
};

// Loading fills the cursor table without choosing a cursor, so CurrentCursor is still 0
// afterwards.
TEST_F(CursorTest, BaseCursorsAreLoadedFromTheDataFolder) {
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 31, 105}) EXPECT_TRUE(Screen().Has(n)) << n;
  EXPECT_NE(Screen().FileOf(10).find("cur38_01.cur"), std::string::npos);
  EXPECT_NE(Screen().FileOf(4).find("cur19_02.ani"), std::string::npos);
  EXPECT_NE(Screen().FileOf(105).find("cur18_02.ani"), std::string::npos);
  EXPECT_EQ(cursor->KindCursorTimeout, 5000);
  EXPECT_EQ(cursor->CurrentCursor, 0);
}

TEST_F(CursorTest, MissingFilesShowTheArrow) {
  // The folder is switched before the second cursor is built, because construction does the
  // loading. Number 9, loaded earlier by the fixture's cursor, is gone from the table after that.
  ShareFolder = data_ + "/nowhere/";
  Tqm_Cursor other;
  EXPECT_FALSE(Screen().Has(9));
  other.ChangeCursor(9);
  // The screen keeps the requested number even though it has no picture for it and falls back to
  // the arrow.
  EXPECT_EQ(Screen().Shown(), 9);
  EXPECT_TRUE(Screen().ShowsArrow());
}

TEST_F(CursorTest, ChangeCursorRules) {
  cursor->ChangeCursor(9);
  EXPECT_EQ(Screen().Shown(), 9);
  // Shown elsewhere: a change to the number already recorded does nothing.
  platform::ScreenCursors().Show(3, qm_NowTime);
  // ChangeCursor compares with its own CurrentCursor, which is still 9, and not with what the
  // screen shows, so the 3 put there directly stays.
  cursor->ChangeCursor(9);
  EXPECT_EQ(Screen().Shown(), 3);
  // Mini-game mode 2 records the number but shows the arrow.
  cursor->CursorMode = 2;
  cursor->ChangeCursor(6);
  EXPECT_EQ(cursor->CurrentCursor, 6);
  EXPECT_EQ(Screen().Shown(), 0);
  cursor->CursorMode = 0;
}

TEST_F(CursorTest, TimedActionShowsItsCursorUntilItsTimeHasPassed) {
  int done = 0;
  // Starting the action switches to cursor 103 at once and sets CustomActive, which holds until
  // the action ends.
  cursor->BeginTimedAction(3000, [&] { ++done; });
  EXPECT_EQ(cursor->CurrentCursor, 103);
  EXPECT_TRUE(cursor->CustomActive);
  // A widget with tag 9 would normally bring up cursor 9, as the "close button" case of
  // HoverChoosesTheCursor shows, so it is a real test of whether the action wins.
  cursor->Hover.kind = Tqm_CursorHover::Widget;
  cursor->Hover.tag = 9;
  // The end is exclusive: at exactly 3000 ms the action is still running, and the first Tick at
  // 3001 ms calls the callback once.
  qm_NowTime += 3000;
  cursor->Tick();
  EXPECT_EQ(done, 0);
  EXPECT_EQ(cursor->CurrentCursor, 103);  // the hover does not count
  qm_NowTime += 1;
  // With the hover emptied, the final cursor is 0 and cannot be the widget's 9.
  cursor->Hover = {};
  cursor->Tick();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(cursor->TimedActive, 0);
  EXPECT_FALSE(cursor->CustomActive);
  EXPECT_EQ(cursor->CurrentCursor, 0);
  // A duration of 0 starts nothing.
  Tqm_Cursor idle;
  // A separate cursor is used, so nothing left from the finished action can affect the result.
  idle.BeginTimedAction(0, [&] { ++done; });
  EXPECT_EQ(idle.TimedActive, 0);
}

TEST_F(CursorTest, HoverChoosesTheCursor) {
  struct Case {
    const char* name;
    int32_t before;
    Tqm_CursorHover::Kind kind;
    int32_t tag;
    uint16_t npcKind;
    int32_t after;
  };
  // Each row gives the cursor before the Tick, what the mouse is over, and the cursor after it. A
  // resource NPC brings up 25 when the current cursor is 0, while 6 is left alone. The work
  // cursors 22 and 63 are kept, 63 even over a widget whose tag asks for 9.
  const Case cases[] = {
      {"close button", 0, Tqm_CursorHover::Widget, 9, 0, 9},
      {"plain widget", 9, Tqm_CursorHover::Widget, 0, 0, 0},
      {"empty map", 9, Tqm_CursorHover::None, 0, 0, 0},
      {"empty map keeps 4", 4, Tqm_CursorHover::None, 0, 0, 4},
      {"resource NPC", 0, Tqm_CursorHover::Npc, 0, 42003, 25},
      {"resource NPC without file", 0, Tqm_CursorHover::Npc, 0, 42002, 25},
      {"resource NPC over another cursor", 6, Tqm_CursorHover::Npc, 0, 42003, 6},
      {"other NPC", 0, Tqm_CursorHover::Npc, 0, 41008, 0},
      {"character", 7, Tqm_CursorHover::Other, 0, 0, 7},
      {"work cursor stays", 22, Tqm_CursorHover::None, 0, 0, 22},
      {"advanced work stays", 63, Tqm_CursorHover::Widget, 9, 0, 63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The number is written directly instead of through ChangeCursor, so a row starts from its own
    // value whatever the row before it left.
    cursor->CurrentCursor = c.before;
    cursor->Hover = {};
    cursor->Hover.kind = c.kind;
    cursor->Hover.tag = c.tag;
    cursor->Hover.npcKind = c.npcKind;
    cursor->Tick();
    EXPECT_EQ(cursor->CurrentCursor, c.after);
  }
  // NPC kind 42003 loaded this file. Kind 42002 has none of its own, so it shows 25 with the file
  // already there.
  EXPECT_NE(Screen().FileOf(25).find("cur09_02.ani"), std::string::npos);
}

TEST_F(CursorTest, PickDragAndCraftingLooksHoldTheCursor) {
  cursor->Hover.kind = Tqm_CursorHover::None;
  cursor->ChangeCursor(6);
  cursor->PickMode = 1;
  cursor->Tick();
  EXPECT_EQ(cursor->CurrentCursor, 6);
  // PickMode is exchanged for Dragging without a Tick in between, so no frame passes in which
  // neither holds the cursor.
  cursor->PickMode = 0;
  cursor->Dragging = 1;
  cursor->Tick();
  EXPECT_EQ(cursor->CurrentCursor, 6);
  cursor->Dragging = 0;
  // Crafting: 23 and 24 follow whether crafting is possible here.
  cursor->ChangeCursor(23);
  cursor->Hover.canCompose = true;
  cursor->Tick();
  EXPECT_EQ(cursor->CurrentCursor, 24);
  // A second Tick with the same canCompose must leave 24 alone: the pair follows the flag and does
  // not toggle on each frame.
  cursor->Tick();
  EXPECT_EQ(cursor->CurrentCursor, 24);
  cursor->Hover.canCompose = false;
  cursor->Tick();
  EXPECT_EQ(cursor->CurrentCursor, 23);
  // Cursor 15 keeps the pick for 5000 ms after its start.
  cursor->ChangeCursor(15);
  // The start time is set by hand here, after the change to 15. At 5000 ms the pick still holds;
  // at 5001 ms both PickMode and the cursor drop to 0.
  cursor->TimedStart = qm_NowTime;
  cursor->PickMode = 1;
  qm_NowTime += 5000;
  cursor->Tick();
  EXPECT_EQ(cursor->PickMode, 1);
  qm_NowTime += 1;
  cursor->Tick();
  EXPECT_EQ(cursor->PickMode, 0);
  EXPECT_EQ(cursor->CurrentCursor, 0);
}

TEST_F(CursorTest, ResetEndsDragsAtTheMouse) {
  std::vector<std::string> drops;
  cursor->MouseX = 120;
  cursor->MouseY = 45;
  cursor->Dragging = 1;
  cursor->DragImage = 1;
  DroppedItem item(&drops);
  cursor->DraggedObject = &item;
  // An item image dragged at the same time gets its release too.
  Tqm_MenuHandler handler;
  // The image is never passed to the handler directly, so the drag is registered through this
  // global. The image is declared after both guards and is therefore destroyed while the globals
  // still point at live objects.
  test_support::ScopedGlobal menuGuard(qm_MenuHandler, &handler);
  test_support::ScopedGlobal cursorGuard(qm_Cursor, cursor.get());
  handler.SetMousePos(120, 45);
  Tqm_Image image;
  image.Picture = 1234;
  image.OnEndDrag = [&](Tqm_GrBasic*, TObject*) { drops.push_back("widget"); };
  image.MouseDown(0, 0, 0);
  ASSERT_EQ(handler.Dragged, &image);
  // An empty handler is enough: it gives Reset something to clear.
  cursor->SetPickHandler([](int, uint32_t, int, int) {});
  cursor->ChangeCursor(6);
  cursor->SavedCursor = 6;
  cursor->Reset();
  // The order matters: the dragged object is dropped first, at MouseX and MouseY, and the image's
  // end-of-drag event follows.
  EXPECT_EQ(drops, (std::vector<std::string>{"object 120,45", "widget"}));
  EXPECT_EQ(image.Dragging, 0);
  EXPECT_EQ(handler.Dragged, nullptr);
  EXPECT_EQ(cursor->Dragging, 0);
  EXPECT_EQ(cursor->DragImage, 0);
  EXPECT_EQ(cursor->PickMode, 0);
  EXPECT_EQ(cursor->SavedCursor, 0);
  EXPECT_EQ(cursor->CurrentCursor, 0);
  EXPECT_FALSE(cursor->PickHandler);
  // DraggedObject is a raw pointer to an item owned elsewhere, so Reset has to let go of it.
  EXPECT_EQ(cursor->DraggedObject, nullptr);
}

TEST_F(CursorTest, LoadersChooseTheirFiles) {
  struct Case {
    uint32_t tool;
    const char* file20;
  };
  for (const Case& c : {Case{45010, "cur01_02.cur"}, Case{45037, "cur42_02.ani"}, Case{45425, "cur14_04.ani"},
                        Case{45421, "cur08_02.cur"}, Case{45269, "cur12_01.cur"}, Case{59650, "cur45_01.ani"}}) {
    SCOPED_TRACE(c.tool);
    // Removing 20 first makes sure the file found below comes from this load and not from the
    // previous tool.
    platform::ScreenCursors().Remove(20);
    cursor->LoadWorkCursors(c.tool);
    EXPECT_NE(Screen().FileOf(20).find(c.file20), std::string::npos);
  }
  EXPECT_NE(Screen().FileOf(22).find("cur44_01.ani"), std::string::npos);
  platform::ScreenCursors().Remove(20);
  // A tool number without a cursor set loads nothing, so the slot emptied just before stays empty.
  cursor->LoadWorkCursors(45999);
  EXPECT_FALSE(Screen().Has(20));
  // This tool fills slot 44.
  cursor->LoadWorkCursors(37009);
  EXPECT_NE(Screen().FileOf(44).find("cur46_01.ani"), std::string::npos);

  cursor->LoadComposeCursors(45022);
  EXPECT_NE(Screen().FileOf(23).find("cur04_01.cur"), std::string::npos);
  EXPECT_NE(Screen().FileOf(24).find("cur04_02.ani"), std::string::npos);
  cursor->LoadComposeCursors(45005);  // inside the table's range, no set
  EXPECT_NE(Screen().FileOf(23).find("cur04_01.cur"), std::string::npos);

  // Kind 42002 has no file, so slot 25 keeps the one loaded for 41008 instead of being emptied.
  cursor->LoadResourceCursor(41008);
  EXPECT_NE(Screen().FileOf(25).find("cur06_02.cur"), std::string::npos);
  cursor->LoadResourceCursor(42002);
  EXPECT_NE(Screen().FileOf(25).find("cur06_02.cur"), std::string::npos);

  cursor->LoadKindCursor(10);
  EXPECT_NE(Screen().FileOf(15).find("cur39_02.ani"), std::string::npos);
  cursor->LoadKindCursor(11);
  EXPECT_NE(Screen().FileOf(15).find("cur39_02.ani"), std::string::npos);
}

TEST_F(CursorTest, LoadAndSetCursorStartsTheScenesTimedAction) {
  cursor->LoadAndSetCursor(2, 47, "cursor\\cur50_02.ani");
  EXPECT_EQ(cursor->CurrentCursor, 47);
  EXPECT_TRUE(cursor->CustomActive);
  EXPECT_TRUE(Screen().Has(47));
  // The call also marks the scene as working and stamps the start with the current time.
  EXPECT_EQ(scene.Working, 1);
  EXPECT_EQ(scene.WorkStart, qm_NowTime);
  // A name that leaves the data folder loads nothing.
  cursor->LoadAndSetCursor(1, 48, "..\\..\\etc\\passwd");
  EXPECT_FALSE(Screen().Has(48));
  // The number is recorded although the load was refused, so CurrentCursor can name a cursor the
  // screen does not have.
  EXPECT_EQ(cursor->CurrentCursor, 48);
}

}  // namespace
