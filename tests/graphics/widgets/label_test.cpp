/*
 * Checks how the labels measure, align, colour and blink their captions, claim the hover and draw
 * hints, mostly against exact numbers. Labels are made as children of one 300 by 200 form, which
 * the fixture shows and adds to the handler so that DrawAll reaches them. Drawing ends as recorded
 * calls on the fixture's canvas, which the tests then read back by name. The expected widths come
 * from 8 pixels for each byte of text.
 */
#include <gtest/gtest.h>

#include "graphics/widgets/qm_label.h"
#include "widget_fixture.h"

using namespace widget_test;

namespace {

class LabelTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.SetBounds(0, 0, 300, 200);
    form.SetVisible(true);
    handler.AddForm(&form);
  }
  // The form is a member of this class and is destroyed before the base fixture, so it leaves the
  // handler's list here first.
  void TearDown() override {
    handler.RemoveForm(&form);
    WidgetTest::TearDown();
  }
  TestForm form;
};

TEST_F(LabelTest, ShadeColours) {
  const uint16_t cases[][2] = {{0xF800, 0x001F}, {0x07E0, 0xF800}, {0x001F, 0x07C0}, {0xFFFF, 0xFFDF},
                               {0x0841, 0x1022}, {0x8410, 0xFA1F}, {0x0000, 0x0000}};
  for (const auto& c : cases) EXPECT_EQ(LabelShadeColor(c[0]), c[1]) << std::hex << c[0];
}

TEST_F(LabelTest, SelfSizingLabelMeasuresItsCaption) {
  auto* l = new Tqm_Label(&form);
  l->SetCaption("ABC");
  EXPECT_EQ(l->TextWidth, 24);
  EXPECT_EQ(l->TextHeight, 15);
  EXPECT_EQ(l->Width, 24);
  EXPECT_EQ(l->Height, 15);
  EXPECT_EQ(l->CaptionX, 0);
  EXPECT_EQ(l->CaptionY, 0);
}

TEST_F(LabelTest, CentreAlignmentUsesThePreviousWidth) {
  auto* l = new Tqm_Label(&form);
  l->SetAutoSize(false);
  l->Width = 100;
  l->SetAlignment(1);
  // Centred in the 300 wide form: (300 - 100) / 2.
  EXPECT_EQ(l->Left, 100);

  auto* c = new Tqm_Label(&form);
  c->Alignment = 1;
  c->SetCaption("1234567");   // 56
  c->SetCaption("12345678");  // aligned with 56, then 64 wide
  c->SetCaption("abcde");     // 40: aligned with 64
  EXPECT_EQ(c->Left, (300 - 64) / 2);
  EXPECT_EQ(c->CaptionX, (64 - 40) / 2);
  EXPECT_EQ(c->Width, 40);
}

TEST_F(LabelTest, FixedLabelAlignsByBytes) {
  auto* l = new Tqm_FixedLabel(&form);
  l->Width = 100;
  l->Alignment = 2;
  l->SetCaption("12345");
  // Right-aligned: 100 less 5 bytes of 8 pixels. With AutoAlign off the next caption keeps this
  // 60, where aligning it would give 92.
  EXPECT_EQ(l->CaptionX, 60);
  l->AutoAlign = 0;
  l->SetCaption("1");
  EXPECT_EQ(l->CaptionX, 60);
}

TEST_F(LabelTest, BlinkingLabelAlternatesColours) {
  auto* l = new Tqm_FixedLabel(&form);
  l->SetTextColor(0xF800);
  l->SetCaption("x");
  l->Blink = 1;
  l->SetVisible(true);
  std::vector<int32_t> colours;
  for (int i = 0; i < 6; ++i) {
    canvas.calls.clear();
    handler.DrawAll();
    colours.push_back(canvas.Of("text").at(0).textColor);
    // Frames fall at 0, 130, 260, 390, 520 and 650 ms. The first draw already swaps to the shade
    // colour, and the later swaps come at 260 and 520, the first frames more than 251 ms after the
    // last swap.
    qm_NowTime += 130;
  }
  // Changes at most every 251 ms.
  EXPECT_EQ(colours, (std::vector<int32_t>{0x001F, 0x001F, 0xF800, 0xF800, 0x001F, 0x001F}));
}

TEST_F(LabelTest, HoverOfTheThreeKinds) {
  auto* fixed = new Tqm_FixedLabel(&form);
  auto* drel = new TDrel_Label(&form);
  auto* label = new Tqm_Label(&form);
  for (Tqm_GrBasic* w : {static_cast<Tqm_GrBasic*>(fixed), static_cast<Tqm_GrBasic*>(drel),
                         static_cast<Tqm_GrBasic*>(label)}) {
    w->SetBounds(10, 10, 50, 20);
    w->SetVisible(true);
  }
  handler.SetMousePos(20, 20);
  handler.DrawAll();
  EXPECT_EQ(handler.Hover, drel);  // the label is drawn first, the fixed label never claims
  label->SetVisible(false);
  drel->SetVisible(false);
  handler.DrawAll();
  EXPECT_EQ(handler.Hover, &form);
}

TEST_F(LabelTest, HintBoxOfADrelLabel) {
  auto* l = new TDrel_Label(&form);
  form.SetBounds(100, 100, 300, 200);
  l->SetBounds(10, 20, 50, 20);
  l->Hint = "0123456789";
  l->DrawHint();
  auto fills = canvas.Of("fill");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect.Left, 110);
  EXPECT_EQ(fills[0].rect.Top, 140);
  EXPECT_EQ(fills[0].rect.Right - fills[0].rect.Left, 84);
  EXPECT_EQ(fills[0].rect.Bottom - fills[0].rect.Top, 19);
  EXPECT_EQ(fills[0].textColor, 0xFFE0);
  auto texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].x, 112);
  EXPECT_EQ(texts[0].y, 142);
}

TEST_F(LabelTest, KindOutsideTheThreeDrawsNothing) {
  auto* l = new Tqm_Label(&form);
  l->SetCaption("abc");
  l->SetFontSize(7);
  EXPECT_EQ(l->TextWidth, 24);
  l->SetVisible(true);
  handler.DrawAll();
  ASSERT_EQ(canvas.Of("text").size(), 1u);
  EXPECT_EQ(canvas.Of("text")[0].kind, 7);  // the canvas draws nothing for it
}

}  // namespace
