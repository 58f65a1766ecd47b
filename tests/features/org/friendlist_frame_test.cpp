// The frame of the friend-list look windows as drawn: the up and down
// buttons and the scroll thumb stand on the scroll track the window paints,
// in each of the four windows that share it.
#include <functional>
#include <string>

#include "features/org/drel_rcvinvit.h"
#include "features/org/drel_stoplisten.h"
#include "features/org/org_fixture.h"
#include "features/org/pelk_frilistform.h"
#include "features/org/pelk_maillistform.h"
#include "shell/qm_stagectrl.h"
#include "support/views/org_view.h"

namespace friendlist_frame_test {

using widget_test::Call;

class FriendListFrame : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    canvas.names = {{"scr004", kTrack}, {"scr005", kThumb}, {"scr007", kUp}, {"scr008", kDown}};
  }
  // The first drawing of the picture, by a whole-picture or a part draw.
  const Call* Drawn(int32_t picture) const {
    for (const Call& c : canvas.calls)
      if ((c.what == "pic" || c.what == "rect") && c.index == picture) return &c;
    return nullptr;
  }

  static constexpr int32_t kTrack = 4, kThumb = 5, kUp = 7, kDown = 8;
  Tqm_StageCtrl stage{&sender};
};

TEST_F(FriendListFrame, TheButtonsAndTheThumbStandOnTheTrack) {
  struct Case {
    const char* window;
    std::function<Tqm_Form*()> open;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"friend and refusal lists", [] { return OpenStopListen(2, ""); },
       [] { OrgView().DrelStopListen()->CloseAndSave(); }},
      {"invitation results",
       [this]() -> Tqm_Form* {
         stage.Dispatch(0xAE, org_test::Bytes({4, 1, 2}) + "ab");
         return OrgView().DrelRcvInvit();
       },
       [] { OrgView().DrelRcvInvit()->CloseForm(); }},
      {"mail friend picker",
       [] {
         OpenFriendPicker();
         return OrgView().PelkFriListForm();
       },
       [] { OrgView().PelkFriListForm()->CloseClick(); }},
      {"saved-mail list",
       [] {
         OpenSavedMailList(nullptr);
         return OrgView().PelkMailListForm();
       },
       [] { OrgView().PelkMailListForm()->CloseClick(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Tqm_Form* window = c.open();
    ASSERT_NE(window, nullptr);
    canvas.calls.clear();
    window->Draw(handler);
    const Call* track = Drawn(kTrack);
    const Call* thumb = Drawn(kThumb);
    const Call* up = Drawn(kUp);
    const Call* down = Drawn(kDown);
    ASSERT_TRUE(track && thumb && up && down);
    EXPECT_EQ(track->x, window->Left + 239);
    // The 10-pixel thumb on the 10-pixel track, the 12-pixel arrows over it.
    EXPECT_EQ(thumb->x, track->x);
    EXPECT_EQ(up->x, track->x - 1);
    EXPECT_EQ(down->x, track->x - 1);
    // Up above the thumb at its highest; down below y 321, where the sliced tracks end.
    EXPECT_LE(up->y + 12, thumb->y);
    EXPECT_GE(down->y, window->Top + 321);
    c.close();
    Tick();
  }
}

}  // namespace friendlist_frame_test
