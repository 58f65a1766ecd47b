// The guide window: choosing a topic, the page names, and leaving the pages.
#include <gtest/gtest.h>

#include "graphics/memsur.h"
#include "graphics/widgets/widget_fixture.h"
#include "ui/qm_newinfoform.h"

namespace {

class NewInfoTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.FindPage = [this](const std::string& name) {
      names.push_back(name);
      return static_cast<int32_t>(names.size());
    };
    form.DrawPage = [this](int32_t page) { drawn = page; };
    handler.AddForm(&form);
    form.SetVisible(true);
  }
  void TearDown() override {
    handler.Forget(&form);
    WidgetTest::TearDown();
  }
  void ClickAt(int32_t x, int32_t y) {
    handler.MouseX = form.Left + x;
    handler.MouseY = form.Top + y;
    form.MouseDown(0, handler.MouseX, handler.MouseY);
  }
  std::string Suffix() const { return IsSimplifiedMode(false) ? "s" : ""; }

  Tqm_NewInfoForm form;
  std::vector<std::string> names;
  int32_t drawn = -1;
};

TEST_F(NewInfoTest, EnterWithoutChoosingShowsTopicZero) {
  form.EnterButton->MouseDown(0, 0, 0);
  EXPECT_EQ(form.PageShown, 1);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "n001_1" + Suffix());
  Frame();
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(handler.Hover, &form);  // the page takes every click
  ClickAt(50 + 5, 165 + 5);           // on the enter button's place
  EXPECT_EQ(form.PageShown, 0);
}

TEST_F(NewInfoTest, TopicsAndTheirPages) {
  const struct {
    int32_t x, y;
    int32_t topic;
    std::string page;
  } cases[] = {
      {130 + 3, 25 + 3, 1, "n201"},       // never n002_1
      {30 + 63, 25 + 20 * 6 + 15, 12, "n013_1"},
      {30 + 3, 25 + 20 * 4 + 3, 8, "n009_1"},
      {130 + 3, 25 + 20 * 4 + 3, 9, "n010_1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    names.clear();
    ClickAt(c.x, c.y);
    EXPECT_EQ(form.Topic, c.topic);
    form.EnterTopic();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], c.page + Suffix());
    ClickAt(0, 0);
    EXPECT_EQ(form.PageShown, 0);
  }
  ClickAt(95, 25 + 3);  // between two cells
  EXPECT_EQ(form.Topic, 9);
}

TEST_F(NewInfoTest, TopicTwoStepsThroughThreePages) {
  ClickAt(30 + 3, 25 + 20 + 3);
  ASSERT_EQ(form.Topic, 2);
  form.EnterTopic();
  ClickAt(0, 0);
  ClickAt(0, 0);
  EXPECT_EQ(form.PageShown, 1);
  ClickAt(0, 0);
  EXPECT_EQ(form.PageShown, 0);
  EXPECT_EQ(form.SubPage, 0);
  const std::string s = Suffix();
  EXPECT_EQ(names, (std::vector<std::string>{"n003_1" + s, "n003_2" + s, "n003_3" + s}));
}

// A page the archives do not hold: a line names the missing picture over a
// cleared screen (no silent black page), and a click still leaves it.
TEST_F(NewInfoTest, AMissingPageSaysWhichPictureIsMissing) {
  form.FindPage = [](const std::string&) { return -1; };
  form.EnterButton->MouseDown(0, 0, 0);
  canvas.calls.clear();
  Frame();
  EXPECT_EQ(drawn, -1);  // nothing to draw as a page
  const std::vector<widget_test::Call> fills = canvas.Of("fill");
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.back().rect.Right, 800);
  EXPECT_EQ(fills.back().rect.Bottom, 600);
  const std::vector<widget_test::Call> texts = canvas.Of("text");
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts.back().text.find("找不到图片 n001_1" + Suffix()), std::string::npos) << texts.back().text;
  EXPECT_EQ(texts.back().textColor, 0xFFE0);
  ClickAt(0, 0);
  EXPECT_EQ(form.PageShown, 0);
}

}  // namespace
