// The guide window: choosing a topic, the page names, and leaving the pages.
#include <gtest/gtest.h>

#include <optional>

#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/widgets/widget_fixture.h"
#include "support/real_pictures.h"
#include "ui/qm_newinfoform.h"

namespace {

class NewInfoTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The sample data's guide pages, drawn onto the back buffer.
    pictures.emplace("newinfo");
    globals.Set(DXDraw, &dx);
    handler.AddForm(&form);
    form.SetVisible(true);
  }
  void TearDown() override {
    handler.Forget(&form);
    WidgetTest::TearDown();
    pictures.reset();
  }
  void ClickAt(int32_t x, int32_t y) {
    handler.MouseX = form.Left + x;
    handler.MouseY = form.Top + y;
    form.MouseDown(0, handler.MouseX, handler.MouseY);
  }
  std::string Suffix() const { return IsSimplifiedMode(false) ? "s" : ""; }
  // The page archives' index of a guide page (without the text mode's "s").
  int32_t Page(const std::string& name) const {
    const int32_t page = PicDB->FindNewInfo(name + Suffix());
    EXPECT_GE(page, 0) << name;
    return page;
  }

  std::optional<test_support::RealPictures> pictures;
  TDXDraw dx;
  Tqm_NewInfoForm form;
};

TEST_F(NewInfoTest, EnterWithoutChoosingShowsTopicZero) {
  form.EnterButton->MouseDown(0, 0, 0);
  EXPECT_EQ(form.PageShown, 1);
  EXPECT_EQ(form.PagePicture, Page("n001_1"));
  dx.Surface.Fill(0);
  Frame();
  EXPECT_NE(dx.Surface.Pixel(400, 300), 0);  // the page covers the screen
  EXPECT_NE(dx.Surface.Pixel(5, 5), 0);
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
    ClickAt(c.x, c.y);
    EXPECT_EQ(form.Topic, c.topic);
    form.EnterTopic();
    EXPECT_EQ(form.PagePicture, Page(c.page));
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
  std::vector<int32_t> shown{form.PagePicture};
  ClickAt(0, 0);
  shown.push_back(form.PagePicture);
  ClickAt(0, 0);
  shown.push_back(form.PagePicture);
  EXPECT_EQ(form.PageShown, 1);
  ClickAt(0, 0);
  EXPECT_EQ(form.PageShown, 0);
  EXPECT_EQ(form.SubPage, 0);
  EXPECT_EQ(shown, (std::vector<int32_t>{Page("n003_1"), Page("n003_2"), Page("n003_3")}));
}

// A page the archives do not hold: a line names the missing picture over a
// cleared screen (no silent black page), and a click still leaves it.
TEST_F(NewInfoTest, AMissingPageSaysWhichPictureIsMissing) {
  pictures.reset();  // no page archives
  form.EnterButton->MouseDown(0, 0, 0);
  EXPECT_EQ(form.PagePicture, -1);
  canvas.calls.clear();
  Frame();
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
