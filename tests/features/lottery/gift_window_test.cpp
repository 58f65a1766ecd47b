// The lottery word gift window in the frame: what it draws while the mouse
// rests on its parts.
#include <string>
#include <vector>

#include "features/lottery/b_lottery.h"
#include "graphics/widgets/widget_fixture.h"
#include "support/views/lottery_view.h"

namespace gift_window_test {

class GiftWindow : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Pictures the window's buttons are found by (every pixel opaque).
    int32_t index = 1;
    for (const char* name : {"lottery1", "lottery2", "lottery3", "lottery4", "lottery5", "ctg005", "cls002"})
      canvas.names[name] = index++;
  }

  // The texts of one frame drawn with the mouse at (x, y).
  std::vector<widget_test::Call> TextsWithMouseAt(int32_t x, int32_t y) {
    handler.MouseX = x;
    handler.MouseY = y;
    canvas.calls.clear();
    Frame();
    return canvas.Of("text");
  }
};

TEST_F(GiftWindow, TheResetButtonShowsItsHintUpAndLeftOfTheMouse) {
  OpenGiftForm();
  ShowGiftForm();
  const TB_ChangeGiftForm& form = *LotteryView().GiftWindow();
  ASSERT_NE(form.ResetButton, nullptr);
  const int32_t resetX = form.Left + 106 + 40, resetY = form.Top + 392 + 10;
  struct Case {
    const char* where;
    int32_t x, y;
    bool hint;
  };
  const Case cases[] = {
      {"on the reset button", resetX, resetY, true},
      {"on the first word's plus button", form.Left + 300, form.Top + 86, false},
      {"inside the window, on no button", form.Left + 60, form.Top + 300, false},
  };
  for (const Case& c : cases) {
    std::vector<widget_test::Call> hints;
    for (const widget_test::Call& t : TextsWithMouseAt(c.x, c.y))
      if (t.text == "重设") hints.push_back(t);
    if (!c.hint) {
      EXPECT_TRUE(hints.empty()) << c.where;
      continue;
    }
    ASSERT_EQ(hints.size(), 1u) << c.where;
    EXPECT_EQ(hints[0].x, c.x - 20) << c.where;
    EXPECT_EQ(hints[0].y, c.y - 20) << c.where;
    EXPECT_EQ(hints[0].textColor, 0x0841) << c.where;
    EXPECT_EQ(hints[0].backColor, 0xFFE0) << c.where;
  }
}

}  // namespace gift_window_test
