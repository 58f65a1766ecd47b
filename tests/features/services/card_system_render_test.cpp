// A headless render of the card-set window's sets page over the sample
// pictures and font, compared with its stored picture
// (tests/features/services/pictures/card_sets_page.sum). With
// FALRENNE_UPDATE_PICTURES=1 the render becomes the new stored picture.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "features/rewards/card_system.h"
#include "graphics/dxsurface.h"
#include "graphics/widgets/widget_fixture.h"
#include "support/real_pictures.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"

namespace card_system_render_test {

// Draws a window holding two card sets onto an off-screen surface and compares the window's
// rectangle with a stored picture. SetUp points the global DXDraw at the fixture's own surface and
// saves CardHooks, so the test can install its own answers; TearDown undoes this in reverse order.
class CardSystemRender : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    SetWidgetCanvas(nullptr);  // the real pictures and font
    pictures.emplace("card_sets");
    globals.Set(DXDraw, &dx);
    globals.Keep(CardHooks);
  }
  void TearDown() override {
    // Must run while dx still exists, since DXDraw points at it until then.
    globals.Restore();
    pictures.reset();
    WidgetTest::TearDown();
  }
  // Optional, so that its lifetime lies between the base class's SetUp and TearDown.
  std::optional<test_support::RealPictures> pictures;
  TDXDraw dx;
};

TEST_F(CardSystemRender, TheSetsPageWithAHalfCollectedSet) {
  std::set<int> collected{1, 17};
  // Holds collected by reference, so this hook must not outlive the test body.
  CardHooks.IsCardCollected = [&](int key) { return collected.count(key) > 0; };
  // Set 2 counts as claimed and set 1 does not, so both cases are drawn.
  CardHooks.IsSetRewardClaimed = [](int id) { return id == 2; };
  CardSetRec first;
  first.Id = 1;
  first.Name = "四神套组";
  first.Cards[0] = 16101;
  first.Cards[1] = 16102;
  first.Reward1Id = 13001;
  first.Reward1Count = 2;
  first.Money = 500;
  first.Description = "集齐四神卡可得奖励";
  CardSetRec second = first;
  second.Id = 2;
  second.Name = "凤凰套组";
  // Drops the copied 16101 and 16102; the reward, money and description stay shared.
  second.Cards = {};
  second.Cards[0] = 16500;
  TCard_System window;
  window.SetVisible(true);
  window.SetTables({first, second}, {CardBonusRec{0, 1, 6, 3, 0, 0}});
  dx.Surface.Fill(0);
  window.Draw(handler);
  test_support::ExpectStoredPicture(
      test_support::SurfacePpm(dx.Surface, TRect{window.Left, window.Top, window.Left + window.Width,
                                                 window.Top + window.Height}),
      test_support::SourceDir() + "/tests/features/services/pictures/card_sets_page.sum", "card_sets_page");
}

}  // namespace card_system_render_test
