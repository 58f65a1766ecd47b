// The appearance windows: the steps and sliders of each value within its
// half, the third transformation's figures, the special figures, what OK
// sends and what cancel undoes, the child's and the stall's windows.
#include <string>
#include <vector>

#include "features/npctalk/qm_deleteroleform.h"
#include "features/org/org_fixture.h"
#include "features/pets/pelk_castrateinfo.h"
#include "features/pets/rf_faceoffform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_scroll.h"
#include "support/hex.h"
#include "support/views/npctalk_view.h"
#include "support/views/pets_view.h"

namespace faceoff_test {

// Fixture for the appearance windows. Own sets the look a window starts from, WalkUp presses its
// buttons, and SentHex gives the requests in a form that can be compared. Index 0 of the buttons
// and sliders is the face, 1 the figure; the stall's window uses 0 for the carpet.
class FaceOffTest : public org_test::OrgTest {
 protected:
  void TearDown() override {
    // All windows are freed, not only the one a test used: the child's and the stall's are merely
    // hidden by OK and would otherwise live on into the next test.
    PetsView().FreeFaceOffForm();
    PetsView().FreeZorFaceOffForm();
    PetsView().FreeZorFaceOffForm2();
    PetsView().FreeCastrateInfo();
    NpcTalkView().FreeDeleteRoleWindow();
    OrgTest::TearDown();
  }
  // The requests sent, the serial of the appearance request left out.
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    // Taken by value because the serial is cut out of the copy; sent itself stays as it was.
    for (std::string m : sent) {
      // The serial is the four bytes after the lead byte, face and figure, so the length check
      // keeps the erase inside the message. A message of 7 bytes shrinks to three, one with a kind
      // byte to four. The cast is needed because char may be signed, and 0x91 would then compare
      // as a negative number.
      if (!m.empty() && static_cast<unsigned char>(m[0]) == 0x91 && m.size() >= 7) m.erase(3, 4);
      out.push_back(test_support::Hex(m));
    }
    return out;
  }
  // Call this before opening a window, which takes its starting values from the own man.
  void Own(uint8_t face, uint8_t figure) {
    men.OwnMan->Face = face;
    men.OwnMan->Figure = figure;
  }
  // The values the next button walks through, from the value shown, until
  // it disables itself (at most 20 presses).
  static std::vector<int> WalkUp(Tqm_FaceOffBase& f, int which) {
    std::vector<int> seen{f.ValueOf(which)};
    // The limit of 20 ends the loop even if the button never disables itself; the comparison with
    // the expected walk then fails instead of hanging.
    for (int i = 0; i < 20 && f.NextButtons[which]->Enabled; ++i) {
      // No release is sent between two presses, so the pressed state is cleared by hand.
      f.NextButtons[which]->Pressed = 0;
      f.NextButtons[which]->MouseDown(0, 0, 0);
      seen.push_back(f.ValueOf(which));
    }
    return seen;
  }
  static bool PreviousEnabled(const Tqm_FaceOffBase& f, int which) { return f.PreviousButtons[which]->Enabled; }
};

TEST_F(FaceOffTest, StepsStayInTheHalfAndSkipTheMissingFigure) {
  struct Case {
    const char* name;
    uint8_t ownFace, ownFigure;
    uint8_t thirdMark;
    int which;
    std::vector<int> walk;  // the value shown, then after each next press
    bool previousAtStart;
  };
  // Figures of the first sex run from 1 to 8 without 5, those of the second from 128 to 134
  // without 131. With the mark set they go on to 14 and 140. The last column tells whether the
  // starting value is above the lowest of its range: face 1 is not, face 130 is.
  const Case cases[] = {
      {"second sex, figure 128", 128, 128, 0, 1, {128, 129, 130, 132, 133, 134}, false},
      {"first sex, figure 3", 2, 3, 0, 1, {3, 4, 6, 7, 8}, true},
      {"first sex, face 1", 1, 1, 0, 0, {1, 2, 3, 4}, false},
      {"second sex, face 130", 130, 128, 0, 0, {130, 131, 132}, true},
      {"after the third transformation", 1, 10, 1, 1, {10, 11, 12, 13, 14}, true},
      {"after the third transformation, second sex", 128, 136, 1, 1, {136, 137, 138, 139, 140}, true},
      {"a special figure keeps its own figures", 12, 16, 0, 1, {16, 17, 18}, true},
      {"a special figure's faces", 138, 140, 0, 0, {138, 139, 140, 141}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case's window is freed first, so that the new one is built from the mark and look
    // set below.
    PetsView().FreeFaceOffForm();
    role.ThirdTransformMark = c.thirdMark;
    Own(c.ownFace, c.ownFigure);
    OpenAppearanceWindow(1);
    ASSERT_NE(PetsView().FaceOffForm(), nullptr);
    // This has to be checked before WalkUp, which moves the value away from the start. Afterwards
    // previous must be enabled in every case, as each walk ends above its lowest value.
    EXPECT_EQ(PreviousEnabled(*PetsView().FaceOffForm(), c.which), c.previousAtStart);
    EXPECT_EQ(WalkUp(*PetsView().FaceOffForm(), c.which), c.walk);
    EXPECT_TRUE(PreviousEnabled(*PetsView().FaceOffForm(), c.which));
  }
}

TEST_F(FaceOffTest, PreviousStepsBackOverTheMissingFigureAndStopsAtTheLowest) {
  Own(1, 7);
  OpenAppearanceWindow(0);
  Tqm_FaceOffBase& f = *PetsView().FaceOffForm();
  std::vector<int> seen;
  for (int i = 0; i < 10 && f.PreviousButtons[1]->Enabled; ++i) {
    // Step is called directly here, without the button, yet it must still disable the button at 1,
    // or the loop would run on to its limit of 10.
    f.Step(1, -1);
    seen.push_back(f.Second);
  }
  EXPECT_EQ(seen, (std::vector<int>{6, 4, 3, 2, 1}));
  EXPECT_TRUE(f.NextButtons[1]->Enabled);
}

TEST_F(FaceOffTest, SliderGivesTheValueOfItsPlaceAndFollowsTheSteps) {
  Own(1, 1);
  OpenAppearanceWindow(0);
  Trf_FaceOffForm& f = *PetsView().FaceOffForm();
  Tqm_ScrollButton& slider = *f.Sliders[1];
  struct Case {
    int32_t offset;  // from the slider's left limit 248
    int value;
  };
  // 7 values over 51 pixels; 5 is no figure and shows as 4.
  for (const Case& c : {Case{0, 1}, Case{7, 1}, Case{8, 2}, Case{22, 4}, Case{30, 4}, Case{37, 6}, Case{51, 8}}) {
    SCOPED_TRACE(c.offset);
    slider.Left = 248 + c.offset;
    f.SliderMoved(1);
    EXPECT_EQ(f.Second, c.value);
  }
  EXPECT_FALSE(f.NextButtons[1]->Enabled);
  // Released, the slider sits where its value belongs; a step moves it too.
  slider.Left = 248 + 30;
  // Dragging to 30 chooses 4, but the place of 4 is 51 * 3 / 7 = 21 pixels from the limit, and
  // PlaceSlider moves the slider back there.
  f.SliderMoved(1);
  f.PlaceSlider(1);
  EXPECT_EQ(slider.Left, 248 + 51 * 3 / 7);
  // One step up from 4 skips 5 and takes the slider along to 51 * 5 / 7 = 36, without a call of
  // PlaceSlider by the test.
  f.Step(1, 1);
  EXPECT_EQ(f.Second, 6);
  EXPECT_EQ(slider.Left, 248 + 51 * 5 / 7);
}

TEST_F(FaceOffTest, OkSendsTheChoiceAndClosesTheWindow) {
  struct Case {
    const char* name;
    uint8_t thirdMark;
    uint8_t face, figure, kind;
    int steps;  // next presses on the figure
    std::string bytes;
  };
  // Kind 0 adds no kind byte, while kinds 1 and 3 both end in 01. With the mark set, figures above
  // the ordinary ones are sent 11 higher: 8 plus one step is 9 and goes out as 20 (14 in hex), 134
  // plus one step is 135 and goes out as 146 (92). Figure 8 itself is sent unchanged.
  const Case cases[] = {
      {"an NPC service", 0, 2, 3, 0, 1, "91 02 04"},
      {"the item", 0, 2, 3, 1, 0, "91 02 03 01"},
      {"third transformation: 9 is sent as 20", 1, 2, 8, 3, 1, "91 02 14 01"},
      {"third transformation: 135 as 146", 1, 129, 134, 3, 1, "91 81 92 01"},
      {"third transformation: 8 stays", 1, 2, 8, 1, 0, "91 02 08 01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    role.ThirdTransformMark = c.thirdMark;
    Own(c.face, c.figure);
    OpenAppearanceWindow(c.kind);
    ASSERT_NE(PetsView().FaceOffForm(), nullptr);
    // The window holds the input while it is open, and OK has to give it back, which is checked
    // after the click.
    EXPECT_TRUE(handler.Modal);
    for (int i = 0; i < c.steps; ++i) PetsView().FaceOffForm()->Step(1, 1);
    PetsView().FaceOffForm()->OkButton->MouseDown(0, 0, 0);
    EXPECT_EQ(PetsView().FaceOffForm(), nullptr);
    EXPECT_FALSE(handler.Modal);
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.bytes});
  }
}

TEST_F(FaceOffTest, TheThirdTransformationShowsItsFiguresAsTheFirstAndCancelTakesItBack) {
  role.ThirdTransformMark = 1;
  // With the mark set and kind 3, the stored figure 22 is not shown as such: the window starts at
  // 1 and offers figures up to 14.
  Own(2, 22);
  OpenAppearanceWindow(3);
  EXPECT_EQ(PetsView().FaceOffForm()->Second, 1);
  EXPECT_EQ(WalkUp(*PetsView().FaceOffForm(), 1).back(), 14);
  PetsView().FaceOffForm()->CancelButton->MouseDown(0, 0, 0);
  EXPECT_EQ(PetsView().FaceOffForm(), nullptr);
  // Cancelling kind 3 clears the mark as well, and nothing is sent. The mark must really be gone,
  // because it decides how far the next window's figures reach.
  EXPECT_EQ(role.ThirdTransformMark, 0);
  EXPECT_TRUE(sent.empty());
  // Opened again, only the figures up to 8 are offered.
  Own(2, 7);
  OpenAppearanceWindow(1);
  EXPECT_EQ(WalkUp(*PetsView().FaceOffForm(), 1).back(), 8);
  // A cancel of another kind leaves the mark alone.
  role.ThirdTransformMark = 1;
  // The window still open is of kind 1, so its cancel must not touch the mark that was set again
  // after it opened.
  PetsView().FaceOffForm()->Cancel();
  EXPECT_EQ(role.ThirdTransformMark, 1);
}

TEST_F(FaceOffTest, TheChildsWindowIsKeptAndSendsKindTwo) {
  // The child's look is passed in as arguments, so Own is not needed here.
  OpenChildAppearanceWindow(129, 133);
  TZor_FaceOffForm* first = PetsView().ZorFaceOffForm();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(WalkUp(*first, 1), (std::vector<int>{133, 134}));
  first->Step(0, 1);
  first->OkButton->MouseDown(0, 0, 0);
  // The walk left the figure at 134 (86 in hex) and the step took the face from 129 to 130 (82);
  // the closing 02 is the child's kind.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"91 82 86 02"});
  Tick();
  // The same object is hidden and shown again, so the pointer stays good across OK. The second
  // opening must replace the old values: the walk starts at the 4 just passed in.
  EXPECT_EQ(PetsView().ZorFaceOffForm(), first);
  EXPECT_FALSE(first->Visible);
  EXPECT_FALSE(handler.Modal);
  OpenChildAppearanceWindow(1, 4);
  EXPECT_EQ(PetsView().ZorFaceOffForm(), first);
  EXPECT_TRUE(first->Visible);
  EXPECT_EQ(WalkUp(*first, 1), (std::vector<int>{4, 6, 7, 8}));
}

TEST_F(FaceOffTest, TheStallsButtonsDisableThemselvesAtTheEnds) {
  OpenStallStyleWindow();
  TZor_FaceOffForm2& f = *PetsView().ZorFaceOffForm2();
  EXPECT_EQ(f.First, 1);
  EXPECT_EQ(f.Second, 1);
  // Previous at 1 only disables itself.
  f.PreviousButtons[0]->SetEnabled(true);
  f.Step(0, -1);
  EXPECT_EQ(f.First, 1);
  EXPECT_FALSE(f.PreviousButtons[0]->Enabled);
  // Nine steps lead from 1 to 10, and next is still enabled there. Unlike in the other windows,
  // reaching the end does not disable the button; only the press beyond it does.
  for (int i = 0; i < 9; ++i) f.Step(0, 1);
  EXPECT_EQ(f.First, 10);
  EXPECT_TRUE(f.NextButtons[0]->Enabled);
  EXPECT_TRUE(f.PreviousButtons[0]->Enabled);
  // Next at carpet 10 disables itself and leaves the carpet.
  f.Step(0, 1);
  EXPECT_EQ(f.First, 10);
  EXPECT_FALSE(f.NextButtons[0]->Enabled);
  // 15 steps would do to get from 1 to 16; the other five show that the figure stays at its upper
  // end.
  for (int i = 0; i < 20; ++i) f.Step(1, 1);
  EXPECT_EQ(f.Second, 16);
  // For these two values the preview is the number plus 129: 16 shows 145 and 15 shows 144.
  EXPECT_EQ(f.PreviewFigure(), 145);
  f.Step(1, -1);
  EXPECT_EQ(f.PreviewFigure(), 144);
  f.OkButton->MouseDown(0, 0, 0);
  // The request carries the chosen numbers themselves, carpet 10 as 0A and figure 15 as 0F, not
  // the preview's 144.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A0 2D 0A 0F"});
  Tick();
  EXPECT_FALSE(f.Visible);
}

TEST_F(FaceOffTest, TheCastrationWarningOnlyForAMaleRoleNotYetCastrated) {
  struct Case {
    const char* name;
    uint8_t sex, castrated;
    std::string note;
    bool window;
  };
  // The male role comes last on purpose: the cases before it expect no window, and the one it
  // opens is used by the checks after the loop.
  const Case cases[] = {
      {"a female role", 2, 0, "女生无法使用此功能", false},
      {"already castrated", 1, 1, "你已自宫过了", false},
      {"a male role", 1, 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Older notices are dropped so that the last one, or none, belongs to this case.
    log->Notices.clear();
    role.FSex = c.sex;
    role.FGelded = c.castrated;
    StartSelfCastration();
    const std::vector<std::string> notes = Notes();
    EXPECT_EQ(notes.empty() ? std::string() : notes.back(), c.note);
    EXPECT_EQ(PetsView().CastrateInfo() != nullptr, c.window);
  }
  // OK passes on to the password confirmation in its castration mode.
  ASSERT_NE(PetsView().CastrateInfo(), nullptr);
  EXPECT_TRUE(handler.Modal);
  PetsView().CastrateInfo()->OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(PetsView().CastrateInfo(), nullptr);
  ASSERT_NE(NpcTalkView().DeleteRoleWindow(), nullptr);
  // OK only hands over to the confirmation window; mode 4 marks the castration there, and no
  // request has been sent yet.
  EXPECT_EQ(NpcTalkView().DeleteRoleWindow()->ConfirmMode, 4);
  EXPECT_TRUE(sent.empty());
  // Cancel ends the matter.
  StartSelfCastration();
  PetsView().CastrateInfo()->CancelButton->MouseDown(0, 0, 0);
  EXPECT_EQ(PetsView().CastrateInfo(), nullptr);
  EXPECT_FALSE(handler.Modal);
}

}  // namespace faceoff_test
