/*
 * Drives the window manager by placing windows and widgets, moving the mouse or queueing work, and
 * then reading hover, focus, stacking order and lists back. Frame() makes the manager look again
 * at what lies under the mouse, while ResetForms() carries out queued hides, shows and frees, so a
 * change often shows only after one of the two. The manager refers to widgets by plain pointers,
 * and several tests prove that removing or freeing an object clears them. The last test checks the
 * millisecond clock by itself.
 */
#include <gtest/gtest.h>

#include "base/qm_frameclock.h"

#include <algorithm>

#include "graphics/memsur.h"
#include "graphics/widgets/qm_button.h"
#include "platform/clock.h"
#include "widget_fixture.h"

using namespace widget_test;

namespace {

class MenuHandlerTest : public WidgetTest {
 protected:
  // A shown, registered window at (x, y) of size w x h.
  TestForm* Window(int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* f = new TestForm;
    f->SetBounds(x, y, w, h);
    f->SetVisible(true);
    handler.AddForm(f);
    owned.emplace_back(f);
    return f;
  }
  // A window kept here must not also go to AddOwnedForm: ResetForms would free it and this vector
  // would free it again. A test that leaves the freeing to the manager creates its window with a
  // bare new.
  std::vector<std::unique_ptr<TestForm>> owned;
};

// A widget that records its enter and leave events.
class Tracker : public Box {
 public:
  using Box::Box;
  void MouseEnter() override { log += "+"; }
  void MouseLeave() override { log += "-"; }
  std::string log;
};

// The point (60, 60) lies in both windows, as one covers 0 to 99 and the other 50 to 149, so
// stacking alone decides. It misses the button, which ends before 30, so after the raise the hover
// is the lower window itself.
TEST_F(MenuHandlerTest, TheLaterWindowGetsTheHoverAndSetActiveRaisesTheLowerOne) {
  TestForm* lower = Window(0, 0, 100, 100);
  TestForm* upper = Window(50, 50, 100, 100);
  auto* button = new Box(lower);
  button->SetBounds(10, 10, 20, 20);
  button->SetVisible(true);
  handler.SetMousePos(60, 60);
  Frame();
  EXPECT_EQ(handler.Hover, upper);

  EXPECT_EQ(handler.SetActive(button), nullptr);
  EXPECT_EQ(handler.ZOrder.Items(1), lower);
  EXPECT_TRUE(button->Active);
  Frame();
  EXPECT_EQ(handler.Hover, lower);
  // Already active: nothing changes, the widget comes back.
  EXPECT_EQ(handler.SetActive(button), button);
  EXPECT_EQ(handler.Active, button);
}

// Inside a window the order is the reverse of that between windows: both boxes cover the same area
// and the one created first wins.
TEST_F(MenuHandlerTest, ChildrenWithTheLowerIndexWinInsideAWindow) {
  TestForm* form = Window(0, 0, 100, 100);
  auto* first = new Box(form);
  auto* second = new Box(form);
  for (Box* b : {first, second}) {
    b->SetBounds(0, 0, 50, 50);
    b->SetVisible(true);
  }
  handler.SetMousePos(10, 10);
  Frame();
  EXPECT_EQ(handler.Hover, first);
  // Right and bottom edges are outside.
  handler.SetMousePos(50, 10);
  Frame();
  EXPECT_EQ(handler.Hover, form);
}

// The first frame only finds the new hover; the enter event comes with the second. After the move
// to x = 110, two frames therefore give a its minus and b its plus.
TEST_F(MenuHandlerTest, EnterAndLeaveFireOneFrameLaterAndNotWhileTheButtonIsHeld) {
  TestForm* form = Window(0, 0, 200, 100);
  auto* a = new Tracker(form);
  a->SetBounds(0, 0, 50, 50);
  auto* b = new Tracker(form);
  b->SetBounds(100, 0, 50, 50);
  form->SetVisible(true);
  handler.SetMousePos(10, 10);
  Frame();
  EXPECT_EQ(a->log, "");
  Frame();
  EXPECT_EQ(a->log, "+");
  handler.SetMousePos(110, 10);
  Frame();
  Frame();
  EXPECT_EQ(a->log, "+-");
  EXPECT_EQ(b->log, "+");
  handler.MouseFlags = 1;  // left button held
  handler.SetMousePos(10, 10);
  Frame();
  Frame();
  EXPECT_EQ(a->log, "+-");
  EXPECT_EQ(b->log, "+");
}

// Active and Hover point to the child and LastHover to the window, so removal has to clear
// references to children as well. It does not free the window; the fixture still does that.
TEST_F(MenuHandlerTest, RemoveFormClearsActiveAndHover) {
  TestForm* form = Window(0, 0, 100, 100);
  auto* w = new Box(form);
  handler.SetActive(w);
  handler.Hover = w;
  handler.LastHover = form;
  handler.RemoveForm(form);
  EXPECT_EQ(handler.ZOrder.Count(), 0);
  EXPECT_EQ(handler.Active, nullptr);
  EXPECT_EQ(handler.Hover, nullptr);
  EXPECT_EQ(handler.LastHover, nullptr);
  handler.RemoveForm(form);  // not registered: ignored
  EXPECT_EQ(handler.ZOrder.Count(), 0);
}

TEST_F(MenuHandlerTest, ActivateHover) {
  TestForm* lower = Window(0, 0, 100, 100);
  // Starts on top of the other window, so finding lower at index 1 later proves that it was
  // raised.
  Window(200, 0, 100, 100);
  auto* w = new Box(lower);
  handler.Hover = w;
  handler.ActivateHover();
  EXPECT_EQ(handler.Active, w);
  EXPECT_EQ(handler.ZOrder.Items(1), lower);
  EXPECT_TRUE(w->Active);
  handler.Hover = nullptr;
  handler.ActivateHover();
  EXPECT_EQ(handler.Active, nullptr);
  EXPECT_FALSE(w->Active);
}

TEST_F(MenuHandlerTest, HidingTheModalRootEndsTheModalState) {
  TestForm* dialog = Window(0, 0, 100, 100);
  auto* edit = new Box(dialog);
  handler.SetActive(edit);
  handler.SetModal(true, dialog);
  handler.ShowForm(dialog, false);
  EXPECT_FALSE(handler.Modal);
  EXPECT_EQ(handler.ModalRoot, nullptr);
  EXPECT_EQ(handler.Active, nullptr);
  EXPECT_FALSE(dialog->Visible);
}

TEST_F(MenuHandlerTest, ModalReplacementOfWaitingDialogs) {
  TestForm* messageBox = Window(0, 0, 100, 100);
  TestForm* yesNo = Window(0, 0, 100, 100);
  TestForm* lookup = Window(0, 0, 100, 100);
  TestForm* other = Window(0, 0, 100, 100);
  std::string answers;
  // The flag says whether the dialog is hidden when another window takes over the modal state, and
  // the callback gives its answer then. The three registrations cover hiding without an answer,
  // hiding with one, and an answer without hiding.
  handler.RegisterModalDialog(messageBox, true, nullptr);
  handler.RegisterModalDialog(yesNo, true, [&] { answers += "no;"; });
  handler.RegisterModalDialog(lookup, false, [&] { answers += "lookup;"; });

  handler.SetModal(true, messageBox);
  handler.SetModal(true, yesNo);  // the message box waits: hidden at the next tick
  EXPECT_EQ(handler.ModalRoot, yesNo);
  EXPECT_EQ(handler.HideList.IndexOf(messageBox), 0);
  handler.ResetForms();
  EXPECT_FALSE(messageBox->Visible);

  handler.SetModal(true, lookup);  // the waiting yes/no dialog answers no
  EXPECT_EQ(answers, "no;");
  EXPECT_EQ(handler.HideList.IndexOf(yesNo), 0);
  handler.SetModal(true, other);  // the look-up is cancelled and stays shown
  EXPECT_EQ(answers, "no;lookup;");
  EXPECT_EQ(handler.HideList.IndexOf(lookup), -1);
  handler.SetModal(false, other);
  EXPECT_FALSE(handler.Modal);
  EXPECT_EQ(handler.ModalRoot, nullptr);
}

TEST_F(MenuHandlerTest, HideThenRestoreEndsShownAndActive) {
  TestForm* form = Window(0, 0, 100, 100);
  Window(0, 0, 100, 100);
  handler.AddHideForm(form);
  // Hides run before restores within a tick; in the other order the window would end hidden.
  handler.AddRestoreForm(form);
  handler.ResetForms();
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(handler.Active, form);
  EXPECT_EQ(handler.ZOrder.Items(1), form);
  EXPECT_EQ(handler.HideList.Count(), 0);
  EXPECT_EQ(handler.RestoreList.Count(), 0);
}

TEST_F(MenuHandlerTest, AWindowOnSeveralListsIsFreedOnceAndForgotten) {
  // Not kept by the fixture, because the owned list frees it. After ResetForms both form and child
  // are gone and must not be touched again.
  auto* form = new TestForm;
  auto* child = new Box(form);
  form->SetVisible(true);
  handler.AddForm(form);
  handler.AddForm(form);  // registered twice
  handler.SetActive(child);
  handler.Hover = child;
  handler.Dragged = child;
  handler.SetPopup(form);
  handler.SetModal(true, form);
  handler.AddOwnedForm(form);
  handler.AddOwnedForm(form);
  handler.AddHideForm(form);
  handler.ResetForms();  // hide, restore (the pop-up), then free once
  EXPECT_EQ(handler.ZOrder.Count(), 0);
  EXPECT_EQ(handler.Active, nullptr);
  EXPECT_EQ(handler.Hover, nullptr);
  EXPECT_EQ(handler.Dragged, nullptr);
  EXPECT_EQ(handler.Popup, nullptr);
  EXPECT_EQ(handler.ModalRoot, nullptr);
  EXPECT_FALSE(handler.Modal);
  EXPECT_EQ(handler.OwnedList.Count(), 0);
  Frame();  // nothing dangling is drawn
}

TEST_F(MenuHandlerTest, AFreedWidgetLeavesNoReference) {
  TestForm* form = Window(0, 0, 100, 100);
  auto* child = new Box(form);
  handler.SetActive(child);
  handler.LastHover = child;
  handler.AddHideForm(child);
  // The window lives on and the fixture deletes it later, so the child also has to leave its
  // parent's list here, or it would be freed twice.
  delete child;
  EXPECT_EQ(handler.Active, nullptr);
  EXPECT_EQ(handler.LastHover, nullptr);
  EXPECT_EQ(handler.HideList.Count(), 0);
  handler.HoverTransition();
}

// A map object (not a widget) under the mouse that goes between frames: the
// hover references must not outlive it, or the next frame's widget test
// reads a freed object.
TEST_F(MenuHandlerTest, AFreedMapObjectLeavesNoHoverReference) {
  auto* thing = new TObject();
  auto* other = new TObject();
  handler.Hover = thing;
  handler.LastHover = thing;
  delete other;
  EXPECT_EQ(handler.Hover, thing);
  delete thing;
  EXPECT_EQ(handler.Hover, nullptr);
  EXPECT_EQ(handler.LastHover, nullptr);
  handler.HoverTransition();
}

TEST_F(MenuHandlerTest, PopupsHideTheirPredecessorAndShowAtTheNextTick) {
  TestForm* first = Window(0, 0, 50, 50);
  TestForm* second = Window(0, 0, 50, 50);
  first->SetVisible(false);
  second->SetVisible(false);
  handler.SetPopup(first);
  handler.ResetForms();
  EXPECT_TRUE(first->Visible);
  // The predecessor is hidden at once, while the new pop-up waits on the restore list for the
  // tick. Taking it off that list cancels the showing.
  handler.SetPopup(second);
  EXPECT_FALSE(first->Visible);
  handler.RemoveRestoreForm(second);
  handler.ResetForms();
  EXPECT_FALSE(second->Visible);
}

// A widget with a hint that counts its hint draws.
class Hinted : public Box {
 public:
  using Box::Box;
  void DrawHint() override { ++hints; }
  int hints = 0;
};

TEST_F(MenuHandlerTest, HintAfterMoreThan400MsAndNeverWithAPopup) {
  TestForm* form = Window(0, 0, 100, 100);
  auto* w = new Hinted(form);
  w->SetBounds(0, 0, 50, 50);
  w->SetVisible(true);
  w->ShowHint = true;
  handler.SetMousePos(10, 10);  // LastMoveTime = now
  // The limit is strict: a rest of exactly 400 ms draws nothing, 401 ms draws the hint.
  qm_NowTime += 400;
  Frame();
  EXPECT_EQ(w->hints, 0);
  qm_NowTime += 1;
  Frame();
  EXPECT_EQ(w->hints, 1);
  handler.Popup = form;
  Frame();
  EXPECT_EQ(w->hints, 1);
}

TEST_F(MenuHandlerTest, DraggedItemIconIsCentredOnTheMouse) {
  TestForm* form = Window(0, 0, 100, 100);
  auto* image = new Box(form);
  handler.Dragged = image;
  handler.SetMousePos(100, 200);
  handler.DragItem = 1234;
  handler.DrawAll();
  // The icon's corner lies 18 pixels left of and above the mouse: 100 - 18 = 82 and 200 - 18 =
  // 182.
  auto items = canvas.Of("item");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].index, 1234);
  EXPECT_EQ(items[0].x, 82);
  EXPECT_EQ(items[0].y, 182);
  // Drawing uses up the item number, so it must be set anew for each frame; the second DrawAll
  // draws no icon though Dragged is still set.
  EXPECT_EQ(handler.DragItem, 0u);
  canvas.calls.clear();
  handler.DrawAll();
  EXPECT_TRUE(canvas.Of("item").empty());
}

TEST_F(MenuHandlerTest, ListPopupPressesReachButtonsOrCloseTheList) {
  TestForm* list = Window(0, 0, 100, 100);
  TestForm* other = Window(200, 0, 100, 100);
  auto* button = new Tqm_Button(other);
  int presses = 0;
  button->OnMouseDown = [&] { ++presses; };
  handler.SetPopup(list);
  handler.ResetForms();
  // The button belongs to the other window, yet the press gets through to it and the list stays
  // open. A press on the bare window closes the list.
  handler.Hover = button;
  handler.ListPopupMouseDown(platform::mbLeft, 0, 0, 0);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(handler.Popup, list);
  handler.Hover = other;
  handler.ListPopupMouseDown(platform::mbLeft, 0, 0, 0);
  EXPECT_EQ(handler.Popup, nullptr);
  EXPECT_FALSE(list->Visible);
}

// A widget drawing itself with a hit-test blit.
class BlitWidget : public Box {
 public:
  using Box::Box;
  void Draw(Tqm_MenuHandler& handler) override {
    if (Visible) target->DrawAndHitTest(this, handler.MouseX, handler.MouseY, Left, Top, *picture, true);
  }
  // Borrowed pointers that Draw uses without a null check; set both before the first frame.
  Tqm_MemSur* target = nullptr;
  Tqm_MemSur* picture = nullptr;
};

TEST_F(MenuHandlerTest, HitTestBlitsSetTheHoverOfTheDrawingManager) {
  Tqm_PlainPic screen(100, 100), picture(10, 10);
  std::fill(picture.Pixels, picture.Pixels + 100, 0xFFFF);
  picture.Pixels[0] = 0;  // a transparent corner
  picture.SetTransparent(true);
  auto* w = new BlitWidget(nullptr);
  w->target = &screen;
  w->picture = &picture;
  w->SetBounds(20, 20, 10, 10);
  w->SetVisible(true);
  handler.AddForm(w);
  handler.SetMousePos(25, 25);
  Frame();
  EXPECT_EQ(handler.Hover, w);
  // With the widget at (20, 20), the mouse at (25, 25) met pixel (5, 5), which is opaque; now it
  // meets pixel (0, 0), the transparent one.
  handler.SetMousePos(20, 20);
  Frame();
  EXPECT_EQ(handler.Hover, nullptr);
  handler.RemoveForm(w);
  delete w;
}

// The count does not start at zero when the mark is set. The start value has a tolerance of 2 ms,
// while the difference of two readings must match the fake clock exactly.
TEST(MsSinceMarkTest, StartsAtAbout432000) {
  platform::FakeClock clock(5000);
  SetClockMark();
  const uint32_t ms = MsSinceMark();
  EXPECT_NEAR(static_cast<double>(ms), 432000.0, 2.0);
  clock.Advance(1500);
  EXPECT_EQ(MsSinceMark() - ms, 1500u);
}

}  // namespace
