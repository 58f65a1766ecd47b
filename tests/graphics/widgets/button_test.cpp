/*
 * Drives the button widgets on a form at (100, 50) by calling their mouse methods directly, moving
 * the clock qm_NowTime by hand and reading back the calls the canvas recorded. A press starts a
 * pressed look, and it is DrawAll that ends the look once more than 250 ms have passed and that
 * works out which widget is under the mouse. Tests therefore set the clock or the mouse position
 * first, draw next and check last. A window to be closed is put in the handler's HideList at a
 * draw and hidden by ResetForms. Widgets are made with new on their form and are not deleted by
 * the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_pictbutton.h"
#include "widget_fixture.h"

using namespace widget_test;

namespace {

// The handler keeps a pointer to the form, which is a member of the fixture, so the form is taken
// out again before the base class tears down.
class ButtonTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.SetBounds(100, 50, 300, 200);
    form.SetVisible(true);
    handler.AddForm(&form);
  }
  void TearDown() override {
    handler.RemoveForm(&form);
    WidgetTest::TearDown();
  }
  TestForm form;
};

TEST_F(ButtonTest, APressFiresOnceAndShowsThePressedFrameFor250Ms) {
  auto* b = new Tqm_Button(&form);
  b->SetBounds(10, 5, 60, 24);
  b->Picture = 3;
  b->Value = 42;
  b->SetVisible(true);
  int downs = 0, value = 0;
  b->OnMouseDown = [&] { ++downs; };
  b->OnMouseDownValue = [&](int32_t v) { value = v; };
  b->MouseDown(0, 0, 0);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(value, 42);
  qm_NowTime += 100;
  // At 100 ms the button is still in its pressed look, so the second press is swallowed without an
  // event.
  b->MouseDown(0, 0, 0);
  EXPECT_EQ(downs, 1);
  handler.DrawAll();
  auto rects = canvas.Of("rect");
  ASSERT_EQ(rects.size(), 1u);
  // The frames lie side by side in the picture, each as wide as the button, so frame 1 starts at
  // 60.
  EXPECT_EQ(rects[0].rect.Left, 60);  // frame 1
  EXPECT_EQ(rects[0].x, 110);         // client origin + Left
  EXPECT_EQ(rects[0].y, 55);
  qm_NowTime += 150;  // 250: still pressed
  handler.DrawAll();
  // At exactly 250 ms the look still holds; it ends at the first draw after that.
  EXPECT_EQ(b->Pressed, 1);
  qm_NowTime += 50;  // 300
  canvas.calls.clear();
  handler.DrawAll();
  EXPECT_EQ(b->Pressed, 0);
  EXPECT_EQ(canvas.Of("rect")[0].rect.Left, 0);
  b->MouseDown(0, 0, 0);
  EXPECT_EQ(downs, 2);
}

TEST_F(ButtonTest, CaptionIsCentredOnTheButton) {
  auto* b = new Tqm_Button(&form);
  b->SetBounds(10, 5, 60, 24);
  // Two double-byte characters, written as bytes so that the length is 4 whatever the encoding of
  // this source. At 8 pixels a byte the text is 32 wide: 10 + (60 - 32) / 2 = 24.
  b->SetCaption("\xB0\xA1\xB0\xA1");
  EXPECT_EQ(b->CaptionX, 24);
  EXPECT_EQ(b->CaptionY, 9);
  b->SetFontSize(2);  // no re-centring
  EXPECT_EQ(b->CaptionX, 24);
  b->SetLeft(20);
  // The new font size, 12 pixels a byte, counts from this move on: 10 + 6 is the centred place,
  // and the shift of Left from 10 to 20 adds 10, giving 26.
  EXPECT_EQ(b->CaptionX, 10 + (60 - 4 * 12) / 2 + 10);
  b->SetCaption("a very long caption");
  // A caption wider than the button is not cut but sticks out on both sides: 19 characters of 12
  // pixels are 228 against 60.
  EXPECT_LT(b->CaptionX, b->Left);
}

TEST_F(ButtonTest, DisabledButtonIgnoresPressesButTakesTheHover) {
  auto* b = new Tqm_Button(&form);
  b->SetBounds(0, 0, 20, 20);
  b->Picture = 1;
  b->SetVisible(true);
  b->Enabled = false;
  int presses = 0;
  b->OnMouseDown = [&] { ++presses; };
  b->MouseDown(0, 0, 0);
  EXPECT_EQ(presses, 0);
  handler.SetMousePos(105, 55);
  handler.DrawAll();
  EXPECT_EQ(handler.Hover, b);
}

TEST_F(ButtonTest, HoverOnlyOnOpaquePixelsOfTheFrameShown) {
  auto* b = new Tqm_Button(&form);
  b->SetBounds(0, 0, 20, 20);
  b->Picture = 1;
  b->SetVisible(true);
  // Frame 0 is transparent at its left half, frame 1 everywhere opaque.
  canvas.opaque = [](int32_t, int32_t x, int32_t) { return x >= 10; };
  handler.SetMousePos(102, 52);
  handler.DrawAll();
  EXPECT_EQ(handler.Hover, &form);
  // The hit test looks at the frame being shown. The mouse is 2 pixels into the button,
  // transparent in frame 0; while pressed, the same spot is 20 + 2 = 22 in the picture, which is
  // opaque.
  b->MouseDown(0, 0, 0);
  handler.DrawAll();
  EXPECT_EQ(handler.Hover, b);
  // No picture: never hit.
  auto* none = new Tqm_Button(&form);
  none->SetBounds(0, 0, 20, 20);
  none->SetVisible(true);
  handler.SetMousePos(115, 55);
  // Reset so that the result comes from the next draw. The later button lies on top but has no
  // picture, so the hit falls through to the one below.
  handler.Hover = nullptr;
  handler.DrawAll();
  EXPECT_EQ(handler.Hover, b);
}

TEST_F(ButtonTest, ModalButtonHidesItsWindowOnTheFrameAfterTheLook) {
  auto* b = new Tqm_ModalButton(&form);
  b->SetBounds(0, 0, 20, 20);
  b->SetVisible(true);
  b->MouseDown(0, 0, 0);
  handler.DrawAll();
  // The first pass, with the look still running, must leave the window visible. Only a draw after
  // the look ends asks for the hiding, and the following ResetForms carries it out.
  handler.ResetForms();
  EXPECT_TRUE(form.Visible);
  qm_NowTime += 251;
  handler.DrawAll();
  handler.ResetForms();
  EXPECT_FALSE(form.Visible);
}

// Unlike the other buttons, this one holds back its mouse-down event until the pressed look is
// over, and asks for its window to be hidden at the same draw.
TEST_F(ButtonTest, CloseButtonActsWhenTheLookEnds) {
  auto* b = new Tqm_DoCloseButton(&form);
  b->SetBounds(0, 0, 20, 20);
  b->SetVisible(true);
  int closes = 0;
  b->OnMouseDown = [&] { ++closes; };
  b->MouseDown(0, 0, 0);
  EXPECT_EQ(closes, 0);
  qm_NowTime += 251;
  handler.DrawAll();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(handler.HideList.IndexOf(&form), 0);
}

TEST_F(ButtonTest, ModalButton2DrawsTransparentOnlyWhenAsked) {
  auto* b = new Tqm_ModalButton2(&form);
  b->SetBounds(0, 0, 20, 20);
  b->SetVisible(true);
  handler.DrawAll();
  EXPECT_FALSE(canvas.Of("rect")[0].transparent);
  b->DrawTransparent = 1;
  canvas.calls.clear();
  handler.DrawAll();
  EXPECT_TRUE(canvas.Of("rect")[0].transparent);
}

TEST_F(ButtonTest, DragButtonClicksOrDrops) {
  auto drag = std::make_unique<Tqm_DragButton>();
  drag->SetBounds(0, 0, 20, 10);
  drag->Value = 5;
  int clicked = -1;
  // Starts out non-null so that the null expected below must have come from the drop handler.
  TObject* dropTarget = &form;
  bool dropped = false;
  drag->OnClick = [&](int32_t v) { clicked = v; };
  drag->OnDrop = [&](Tqm_GrBasic*, TObject* t) {
    dropped = true;
    dropTarget = t;
  };
  drag->MouseDown(0, 0, 0);
  drag->MouseUp(0, 0, 0);
  EXPECT_EQ(clicked, 5);
  EXPECT_FALSE(dropped);
  drag->MouseMove(0, 300, 200);
  // The button is centred on the mouse: 300 less half the width of 20, and 200 less half the
  // height of 10.
  EXPECT_EQ(drag->Left, 290);
  EXPECT_EQ(drag->Top, 195);
  handler.Hover = nullptr;
  drag->MouseUp(0, 0, 0);
  EXPECT_TRUE(dropped);
  EXPECT_EQ(dropTarget, nullptr);
  // A move is what makes the release a drop instead of a click, so the mark must be cleared for
  // the next press.
  EXPECT_EQ(drag->Moved, 0);
}

TEST_F(ButtonTest, ImageDragReportsTheWidgetUnderTheMouse) {
  auto* image = new Tqm_Image(&form);
  image->SetBounds(0, 0, 36, 36);
  image->Picture = 1234;
  image->SetVisible(true);
  auto* target = new Tqm_Image(&form);
  target->SetBounds(40, 0, 36, 36);
  target->SetVisible(true);
  TObject* dropped = &form;
  image->OnEndDrag = [&](Tqm_GrBasic*, TObject* t) { dropped = t; };
  handler.SetMousePos(110, 60);
  image->MouseDown(0, 0, 0);
  EXPECT_EQ(handler.Dragged, image);
  handler.DrawAll();
  EXPECT_EQ(handler.Hover, &form);  // a dragged image does not take the hover
  handler.SetMousePos(145, 60);
  // The hover is found while drawing, so a draw is needed between the move and the release, or the
  // drop would report the widget from before the move.
  handler.DrawAll();
  image->MouseUp(0, 0, 0);
  EXPECT_EQ(dropped, target);
  EXPECT_EQ(handler.Dragged, nullptr);
  int drawn = 0;
  for (const Call& c : canvas.Of("item")) drawn += c.index == 1234 && c.x == 100 && c.y == 50;
  EXPECT_GE(drawn, 1);  // the image stays painted in its slot while dragged

  // Locked: not painted, no drag, still hovered.
  image->SetDragLocked(true);
  // Removes the calls from the drag above, in which the image was painted, so the last loop sees
  // just the locked state.
  canvas.calls.clear();
  image->MouseDown(0, 0, 0);
  EXPECT_EQ(image->Dragging, 0);
  handler.SetMousePos(110, 60);
  handler.DrawAll();
  EXPECT_EQ(handler.Hover, image);
  for (const Call& c : canvas.Of("item")) EXPECT_NE(c.index, 1234);
}

TEST_F(ButtonTest, PictureButtonTextAndHover) {
  auto* image = new TB_Image(&form);
  image->SetBounds(20, 10, 60, 16);
  image->SetText("12345");
  // TextX is in screen coordinates, including the form's origin. Five characters of 8 pixels leave
  // 20 of the 60 free, half of it on the left.
  EXPECT_EQ(image->TextX, 100 + 20 + 10);
  EXPECT_EQ(image->TextY, 50 + 10);
  image->SetAlignment(2);
  image->SetText("1234567890");
  // Alignment 2 sets the text against the right edge. Its 80 pixels are more than the width of 60,
  // so it begins 20 to the left of the image.
  EXPECT_EQ(image->TextX, 100 + 20 + 60 - 80);
  image->SetVisible(true);
  handler.SetMousePos(125, 65);
  handler.DrawAll();
  EXPECT_EQ(handler.Hover, &form);  // no picture: not drawn, not hit
  image->Picture = 2;
  image->Enabled = false;
  int presses = 0;
  image->OnMouseDown = [&](int32_t) { ++presses; };
  handler.DrawAll();
  EXPECT_EQ(handler.Hover, image);
  image->MouseDown(0, 0, 0);
  EXPECT_EQ(presses, 0);
}

TEST_F(ButtonTest, FloatingFormMovesAndStopsAtTheEdges) {
  TPelk_FloatForm floating(true);
  floating.SetBounds(100, 100, 50, 50);
  // The grip is remembered as the distance from the corner, here 10 and 20. Moving to (10, 5)
  // would give a top of -15, which is held at 0; (210, 220) gives 200 and 200.
  floating.MouseDown(0, 110, 120);
  floating.MouseMove(0, 10, 5);
  EXPECT_EQ(floating.Left, 0);
  EXPECT_EQ(floating.Top, 0);
  floating.MouseMove(0, 210, 220);
  EXPECT_EQ(floating.Left, 200);
  EXPECT_EQ(floating.Top, 200);
  floating.MouseUp(0, 0, 0);
  // After the release the form no longer follows the mouse.
  floating.MouseMove(0, 0, 0);
  EXPECT_EQ(floating.Left, 200);
  TPelk_FloatForm fixed(false);
  fixed.SetBounds(100, 100, 50, 50);
  fixed.MouseDown(0, 110, 120);
  fixed.MouseMove(0, 10, 5);
  EXPECT_EQ(fixed.Left, 100);
}

}  // namespace

namespace {

// A window that hides itself in its own close handler.
class SelfClosingForm : public TestForm {
 public:
  bool ClosesItself() const override { return true; }
};

TEST_F(ButtonTest, TheCloseButtonFiresAtThePressAndHidesItsWindowAfterTheLook) {
  auto* b = new Tqm_CloseButton(&form);
  b->SetBounds(10, 10, 16, 16);
  b->Picture = 2;
  b->SetCaption("x");
  b->SetVisible(true);
  EXPECT_EQ(b->GetTag(), 9);
  int presses = 0;
  b->OnMouseDown = [&] { ++presses; };
  b->MouseDown(0, 0, 0);
  EXPECT_EQ(presses, 1);
  handler.DrawAll();
  // The window is not yet listed while the look runs, although the press has already fired its
  // event.
  EXPECT_EQ(handler.HideList.IndexOf(&form), -1);
  EXPECT_TRUE(canvas.Of("text").empty());  // the frame only, no caption
  qm_NowTime += 251;
  handler.DrawAll();
  EXPECT_EQ(handler.HideList.IndexOf(&form), 0);

  // The window that closes itself is left alone.
  SelfClosingForm self;
  self.SetBounds(0, 0, 100, 100);
  self.SetVisible(true);
  handler.AddForm(&self);
  auto* c = new Tqm_CloseButton(&self);
  c->SetBounds(0, 0, 16, 16);
  c->SetVisible(true);
  c->MouseDown(0, 0, 0);
  qm_NowTime += 251;
  handler.DrawAll();
  EXPECT_EQ(handler.HideList.IndexOf(&self), -1);
  // The look ends as usual even though the window was not put in the list.
  EXPECT_EQ(c->Pressed, 0);
  // This form is a local, so it has to leave the handler before it is destroyed at the end of the
  // test.
  handler.RemoveForm(&self);
}

TEST_F(ButtonTest, CardAndCartButtonsReportTheirValueAndShowTheirHint) {
  auto* card = new Tqm_CardButton(&form);
  auto* cart = new TDrel_CartButton(&form);
  std::vector<std::string> events;
  for (Tqm_Button* b : {static_cast<Tqm_Button*>(card), static_cast<Tqm_Button*>(cart)}) {
    b->SetBounds(20, 30, 36, 36);
    b->Picture = 4;
    b->SetVisible(true);
    b->SetHint("切换内外");
    // The loop variable is captured by value because it is gone by the time the event fires; the
    // event list is shared by reference.
    b->OnMouseDown = [&events, b, card] { events.push_back(b == card ? "card down" : "cart down"); };
  }
  card->Value = 7;
  cart->Value = 8;
  card->OnValue = [&](int32_t v) { events.push_back("card " + std::to_string(v)); };
  cart->OnValue = [&](int32_t v) { events.push_back("cart " + std::to_string(v)); };
  card->MouseDown(0, 0, 0);
  card->MouseDown(0, 0, 0);  // already pressed
  cart->MouseDown(0, 0, 0);
  // The card button reports its value only; the cart button also fires its
  // first mouse-down event.
  EXPECT_EQ(events, (std::vector<std::string>{"card 7", "cart down", "cart 8"}));
  EXPECT_EQ(card->Pressed, 1);
  card->Enabled = false;
  // Lets the first look run out, so that a Pressed of 0 afterwards shows that the disabled button
  // refused the new press.
  qm_NowTime += 251;
  handler.DrawAll();
  card->MouseDown(0, 0, 0);
  EXPECT_EQ(card->Pressed, 0);

  // The hint: a yellow box 8 pixels a byte plus 4 wide and 19 high at the
  // button, the text 2 pixels in.
  canvas.calls.clear();
  cart->DrawHint();
  const auto fills = canvas.Of("fill");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect.Left, 120);
  EXPECT_EQ(fills[0].rect.Top, 80);
  // The hint has four characters of two bytes: 8 * 8 + 4 makes a box 68 wide.
  EXPECT_EQ(fills[0].rect.Right, 120 + 8 * 8 + 4);
  EXPECT_EQ(fills[0].rect.Bottom, 99);
  EXPECT_EQ(fills[0].textColor, 0xFFE0);
  const auto texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].x, 122);
  EXPECT_EQ(texts[0].y, 82);
  EXPECT_EQ(texts[0].textColor, 0x0841);
}

TEST_F(ButtonTest, ACartButtonShowsItsCaptionOverItAndTakesTheHoverOnlyOnOpaquePixels) {
  auto* cart = new TDrel_CartButton(&form);
  cart->SetBounds(20, 30, 36, 36);
  cart->Picture = 4;
  cart->SetCaption("下车");
  cart->SetVisible(true);
  canvas.opaque = [](int32_t, int32_t x, int32_t) { return x >= 18; };
  // The mouse is 5 pixels into the button, where the mask needs at least 18. The caption depends
  // on the button's rectangle and still appears, while the hover depends on the pixel and goes to
  // the form.
  handler.SetMousePos(125, 85);  // over a transparent pixel
  handler.DrawAll();
  EXPECT_EQ(handler.Hover, &form);
  auto texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "下车");
  EXPECT_EQ(texts[0].y, 50 + cart->CaptionY + 30);
  EXPECT_EQ(texts[0].backColor, 0xFFE0);
  handler.SetMousePos(145, 85);  // opaque
  handler.DrawAll();
  EXPECT_EQ(handler.Hover, cart);
  canvas.calls.clear();
  handler.SetMousePos(10, 10);  // away: no caption
  handler.DrawAll();
  EXPECT_TRUE(canvas.Of("text").empty());
}

}  // namespace
