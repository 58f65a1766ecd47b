// Routing of mouse events: pop-ups, the modal window, drags, the cursor's
// pick and custom modes, the windows and the map ground, in their order of
// precedence.
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/cursor.h"
#include "platform/paths.h"
#include "scene/qm_scenectrl.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "ui/qm_toolkit.h"
#include "world/qm_grounditem.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace {

using namespace widget_test;
using platform::mbLeft;
using platform::mbMiddle;
using platform::mbRight;

// A widget that writes down the events it gets.
class Probe : public Box {
 public:
  // The log is borrowed and must outlive the probe. Several probes write to the same one, so a
  // test can check the order of events across widgets and not only within one.
  Probe(Tqm_GrBasic* parent, std::vector<std::string>* log, std::string name)
      : Box(parent), log_(log), name_(std::move(name)) {
    Visible = true;
    Enabled = true;
  }
  void MouseDown(TShiftState, int32_t, int32_t) override { Log("down"); }
  void MouseUp(TShiftState, int32_t, int32_t) override { Log("up"); }
  void RightMouseDown(TShiftState, int32_t, int32_t) override { Log("rdown"); }
  void RightMouseUp(TShiftState, int32_t, int32_t) override { Log("rup"); }
  void MouseMove(TShiftState, int32_t, int32_t) override { Log("move"); }
  void DblClick() override { Log("dbl"); }
  void KeyDown(uint16_t&, TShiftState) override { Log("key"); }
  void KeyUp(uint16_t&, TShiftState) override { Log("keyup"); }

 private:
  // An entry is the name, a space and the event, such as "a down".
  void Log(const char* what) { log_->push_back(name_ + " " + what); }
  std::vector<std::string>* log_;
  std::string name_;
};

// Drives the handler with a hover target chosen by hand and reads the outcome from three places:
// the shared log for widgets, men for walking on the ground, and the cursor for picks and shapes.
// formA and formB are ordinary windows with one probe each, and pop is the window used as a
// pop-up.
class DispatchTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    WireGameInput();
    platform::ScreenCursors().SetWindowless(true);
    InstallCursorHooks();
    cursor = std::make_unique<Tqm_Cursor>();
    globals.Set(qm_Cursor, cursor.get());
    globals.Set(qm_MapCtrl, &mapCtrl);
    globals.Set(qm_NoteForm, &notes);
    for (TestForm* f : {&formA, &formB, &pop}) {
      f->Visible = true;
      handler.AddForm(f);
    }
    stage.CurrentStage = Tqm_StageCtrl::kStageGame;
    globals.Set(qm_StageCtrl, &stage);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(ManManager, &men);
    qm_NowTime = 100000;
  }
  void TearDown() override {
    // The globals go back first, so that qm_Cursor no longer points at the cursor when it is
    // destroyed.
    globals.Restore();
    cursor.reset();
    WidgetTest::TearDown();
  }
  // Setting Hover directly means a test names the widget by pointer; x and y need real values only
  // where the point itself is checked, as in the ground clicks.
  void Press(TObject* hover, platform::TMouseButton b = mbLeft, int32_t x = 10, int32_t y = 10) {
    handler.Hover = hover;
    handler.MouseDown(b, 0, x, y);
  }
  void Release(platform::TMouseButton b = mbLeft) { handler.MouseUp(b, 0, 10, 10); }

  // Where the last ground click sent the own character ("" none).
  std::string Walked() const {
    // The target coordinates mean something only once Move has left None, so a test that clicks
    // twice has to set it back to None in between.
    if (men.Move == Tqm_ManManager::MoveKind::None) return "";
    return std::to_string(men.TargetX) + "," + std::to_string(men.TargetY);
  }

  // Declared before the probes, which keep its address; members are destroyed in reverse order, so
  // it outlives them.
  std::vector<std::string> log;
  Tqm_StageCtrl stage;
  Tqm_SceneCtrl scene;
  Tqm_ManManager men;
  std::unique_ptr<Tqm_Cursor> cursor;
  Tqm_MapCtrl mapCtrl;
  Tqm_NoteForm notes;
  // The forms come before the probes for the same reason: each probe takes one as its parent.
  TestForm formA, formB, pop;
  Probe a{&formA, &log, "a"};
  Probe b{&formB, &log, "b"};
  Probe popItem{&pop, &log, "pop"};
};

TEST_F(DispatchTest, LeftPressFocusesRaisesAndOwnsTheWidget) {
  Press(&a);
  EXPECT_EQ(handler.Active, &a);
  // The last place in ZOrder is the top, so the press has raised the whole form and not just
  // focused its widget.
  EXPECT_EQ(handler.ZOrder.Items(handler.ZOrder.Count() - 1), &formA);
  handler.MouseMove(0, 20, 20);
  handler.Hover = &b;  // the release goes to the pressed widget, wherever it is
  Release();
  EXPECT_EQ(log, (std::vector<std::string>{"a down", "a move", "a up"}));
  EXPECT_EQ(handler.MouseFlags, 0);
  log.clear();
  handler.MouseMove(0, 30, 30);  // no button held: the widget is not told
  EXPECT_TRUE(log.empty());
}

TEST_F(DispatchTest, ModalWindowLosesPressesOutsideIt) {
  handler.SetModal(true, &formB);
  // Neither the event nor the focus gets past the modal window: a must not even become Active.
  Press(&a);
  EXPECT_TRUE(log.empty());
  EXPECT_NE(handler.Active, &a);
  Press(&b);
  EXPECT_EQ(log, std::vector<std::string>{"b down"});
  Release();
  log.clear();
  // The ground does not walk while a window is modal.
  Press(nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Walked(), "");
  handler.Hover = &a;
  handler.DblClick();
  EXPECT_TRUE(log.empty());
  handler.Hover = &b;
  handler.DblClick();
  EXPECT_EQ(log, std::vector<std::string>{"b dbl"});
}

TEST_F(DispatchTest, PopupKeepsItsOwnPressesAndClosesOnOthers) {
  handler.SetPopup(&pop);
  Press(&popItem);
  EXPECT_EQ(log, std::vector<std::string>{"pop down"});
  EXPECT_EQ(handler.Popup, &pop);
  log.clear();
  Press(&b);  // elsewhere: the pop-up closes and the press goes on
  // The release is logged by b as well, which shows that the press that closed the pop-up also
  // made b the pressed widget.
  Release();
  EXPECT_EQ(handler.Popup, nullptr);
  EXPECT_FALSE(pop.Visible);
  EXPECT_EQ(log, (std::vector<std::string>{"b down", "b up"}));
}

TEST_F(DispatchTest, ButtonsNeverOwnAWidgetTogether) {
  Press(&a, mbRight);
  EXPECT_EQ(log, std::vector<std::string>{"a rdown"});
  Press(&b, mbLeft);  // ignored while the right button holds a widget
  Release(mbLeft);
  // Still only "a rdown": neither the left press on b nor its release has added an entry.
  EXPECT_EQ(log.size(), 1u);
  handler.Active = &a;
  Release(mbRight);
  EXPECT_EQ(log, (std::vector<std::string>{"a rdown", "a rup"}));
  Press(&b, mbLeft);
  EXPECT_EQ(log.back(), "b down");
  Press(&a, mbRight);  // and the other way round
  EXPECT_EQ(log.back(), "b down");
}

TEST_F(DispatchTest, DraggedWidgetGetsTheRelease) {
  Press(&a);
  // A drag outranks the pressed widget: a took the press, yet b gets the release and a never sees
  // its own.
  handler.Dragged = &b;
  Release();
  EXPECT_EQ(log, (std::vector<std::string>{"a down", "b up"}));
  // Left set, this would send the next release to b again and hide the map object case below.
  handler.Dragged = nullptr;
  // A map object being dragged drops itself first.
  struct Item : Tqm_GroundItem {
    int drops = 0;
    void Drop(uint32_t, int32_t, int32_t) override { ++drops; }
  } item;
  cursor->Dragging = 1;
  cursor->DraggedObject = &item;
  Press(&a);
  Release();
  EXPECT_EQ(item.drops, 1);
  // No "a up" follows, because dropping the map object used up the release.
  EXPECT_EQ(log.back(), "a down");
}

TEST_F(DispatchTest, PickModeTakesTheMapPress) {
  int picks = 0;
  // Cursor 6 is a picking cursor. The pick ends by going back to cursor 0 and keeping 6 in
  // SavedCursor, which is what the later right press restores.
  cursor->ChangeCursor(6);
  cursor->SetPickHandler([&](int, uint32_t, int, int) { ++picks; });
  Press(nullptr);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(cursor->PickMode, 0);
  EXPECT_EQ(cursor->CurrentCursor, 0);
  EXPECT_EQ(cursor->SavedCursor, 6);
  EXPECT_TRUE(log.empty());
  // A pick on the map must not also count as a ground click, or choosing a target would make the
  // character walk.
  EXPECT_EQ(Walked(), "");
  // A right press on nothing brings the pick back.
  Press(nullptr, mbRight);
  Release(mbRight);
  EXPECT_EQ(cursor->CurrentCursor, 6);
  EXPECT_EQ(cursor->PickMode, 1);
  // The middle button never reaches the pick.
  Press(nullptr, mbMiddle);
  EXPECT_EQ(cursor->PickMode, 1);
  EXPECT_EQ(picks, 1);
}

TEST_F(DispatchTest, CustomCursorSwallowsPresses) {
  // With a custom cursor up, both the widget press and the ground press are dropped, and so is the
  // release that follows.
  cursor->LoadAndSetCursor(1, 47, "cursor\\cur50_02.ani");
  Press(&a);
  Press(nullptr);
  EXPECT_TRUE(log.empty());
  Release();
  EXPECT_TRUE(log.empty());
}

TEST_F(DispatchTest, GroundClickWalksToAnEvenPoint) {
  mapCtrl.OriginX = 1000;
  mapCtrl.OriginY = 2000;
  // The map point is origin plus mouse: 1000 + 11 = 1011 is odd and becomes 1012, while 2000 + 20
  // = 2020 is even and stays.
  Press(nullptr, mbLeft, 11, 20);
  Release();
  EXPECT_EQ(Walked(), "1012,2020");
  // Both clicks expect the same point, so a result left from the first would let the second pass
  // without walking.
  men.Move = Tqm_ManManager::MoveKind::None;
  Press(nullptr, mbLeft, 12, 20);
  Release();
  EXPECT_EQ(Walked(), "1012,2020");
  men.Move = Tqm_ManManager::MoveKind::None;
  Press(nullptr, mbLeft, 800, 20);  // outside the view
  EXPECT_EQ(Walked(), "");
}

TEST_F(DispatchTest, TimedActionKeepsTheChatLineFocused) {
  // Local to this test, so the handler has to let go of it and of the chat line before the test
  // returns.
  TestForm panel;
  panel.Visible = true;
  handler.AddForm(&panel);
  Probe chat(&panel, &log, "chat");
  handler.ChatLine = &chat;
  Press(&a);
  Release();
  cursor->BeginTimedAction(3000, nullptr);
  EXPECT_EQ(cursor->CurrentCursor, 103);
  // The focus was on a after the click; starting the timed action moves it to the chat line as
  // long as the panel is visible.
  EXPECT_EQ(handler.Active, &chat);
  // With the panel hidden the focus stays where it is.
  cursor->TimedActive = 0;
  cursor->SetCustomActive(false);
  panel.Visible = false;
  Press(&a);
  Release();
  cursor->BeginTimedAction(3000, nullptr);
  EXPECT_EQ(handler.Active, &a);
  handler.ChatLine = nullptr;
  handler.Forget(&panel);
}

TEST_F(DispatchTest, CursorFollowsTheHoveredWidgetsTag) {
  b.Tag = 9;  // a close button
  cursor->TakeHover(&b);
  // TakeHover alone is not checked here: the new shape is expected after the next Tick.
  cursor->Tick();
  EXPECT_EQ(cursor->CurrentCursor, 9);
  cursor->TakeHover(&a);
  cursor->Tick();
  EXPECT_EQ(cursor->CurrentCursor, 0);
  // Starts from 9 again, so that falling back to 0 over no widget is a real change and not the
  // value left by the previous step.
  cursor->ChangeCursor(9);
  cursor->TakeHover(nullptr);
  cursor->Tick();
  EXPECT_EQ(cursor->CurrentCursor, 0);
}

}  // namespace
