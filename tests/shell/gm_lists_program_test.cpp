// The real program, headless, against the loopback server: the lock list
// that message 154 sub-code 4 fills is a list window with its face, header,
// rows, scroll buttons, thumb and close button; the scene-player list of
// the GM window opens the special-function chooser, whose button, blank
// area and first option each close what they should.
#include <SDL.h>

#include <string>
#include <vector>

#include "assistant/wex_gmform.h"
#include "assistant/wex_showatrform.h"
#include "base/qm_gmaccounts.h"
#include "features/minigames/wex_lockform.h"
#include "graphics/missing_pictures.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_scroll.h"
#include "program_loopback_fixture.h"
#include "support/global_guard.h"
#include "support/views/minigames_view.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

class GmListsProgramTest : public ProgramLoopbackTest {
 protected:
  void TearDown() override {
    ResetGmAccounts();
    ProgramLoopbackTest::TearDown();
  }
  // Message 154 sub-code 4: two lock reasons and `count` locked players
  // (ids 1001.., reasons alternating, values 10..).
  static std::string LockList(int count) {
    std::string p{'\x04', '\x02'};
    for (const std::string name : {"Bot", "Spam"}) {
      p += static_cast<char>(name.size());
      p += name;
    }
    for (int i = 0; i < count; ++i) {
      const int32_t id = 1001 + i;
      for (int b = 0; b < 4; ++b) p += static_cast<char>((id >> (8 * b)) & 0xFF);
      p += static_cast<char>(1 + i % 2);
      p += static_cast<char>(10 + i);
      p += '\0';
      p += std::string(2, '\0');
    }
    return p;
  }
  static Wex_LockForm* LockWindow() { return MiniGamesView().LockList(); }
  // The centre of row i of a list window of the family.
  static TPoint RowPoint(const Wex_GmList& w, int32_t i) { return TPoint{w.Left + 40, w.Top + 80 + 21 * i + 8}; }
  // A press on a button, its pressed look let go.
  void Press(const Tqm_GrBasic* button) {
    Click(Centre(button));
    clock->Advance(300);
    Step(2);
  }
  size_t GmRequests() const {
    size_t n = 0;
    for (const auto& m : server.Received) n += m.code == 0x73;
    return n;
  }
};

TEST_F(GmListsProgramTest, TheLockListScrollsPicksNothingAndClosesByItsButton) {
  ASSERT_TRUE(EnterQuietGame());
  const int32_t missing = MissingPictures.Count();
  server.SendShort(0x9A, LockList(15));
  ASSERT_TRUE(RunUntil([] { return LockWindow() && LockWindow()->Visible; }, 50));
  Wex_LockForm& w = *LockWindow();
  EXPECT_EQ(qm_MenuHandler->ModalRoot, &w);
  EXPECT_EQ(w.Lines.front(), "1001 Bot 10");
  EXPECT_EQ(w.Lines.back(), "1015 Bot 24");
  EXPECT_EQ(w.ItemCount, 15);
  EXPECT_EQ(w.VisibleRows, 12);
  EXPECT_GE(w.Picture, 0);
  EXPECT_EQ(w.Thumb->Top, w.ThumbLowest());

  // The line-down button scrolls to the last full page and no further;
  // the thumb follows to the end of its travel.
  for (int i = 0; i < 4; ++i) Press(w.DownButton);
  EXPECT_EQ(w.TopIndex, 3);
  EXPECT_EQ(w.Thumb->Top, w.ThumbHighest());
  Press(w.UpButton);
  EXPECT_EQ(w.TopIndex, 2);

  // A pick keeps the window as it is and sends nothing.
  const size_t sent = server.Received.size();
  Click(RowPoint(w, 0));
  Step(3);
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(qm_MenuHandler->ModalRoot, &w);
  EXPECT_EQ(server.Received.size(), sent);

  // A shorter answer after scrolling shows from a valid row.
  server.SendShort(0x9A, LockList(5));
  ASSERT_TRUE(RunUntil([&] { return w.ItemCount == 5; }, 50));
  EXPECT_EQ(w.TopIndex, 0);
  EXPECT_EQ(w.VisibleRows, 5);
  EXPECT_EQ(w.Thumb->Top, w.ThumbLowest());
  Press(w.DownButton);
  EXPECT_EQ(w.TopIndex, 0);

  // The close button hides the window and hands the game the input back.
  Press(w.CloseButton);
  ASSERT_TRUE(RunUntil([&] { return !w.Visible; }, 20));
  EXPECT_FALSE(qm_MenuHandler->Modal);
  EXPECT_EQ(MissingPictures.Count(), missing);
}

TEST_F(GmListsProgramTest, TheChooserClosesByItsButtonEscItsBlankAreaAndItsJump) {
  ASSERT_TRUE(EnterQuietGame());
  test_support::ScopedGlobal gm(GmFlag, uint8_t{1});
  ASSERT_TRUE(ManManager && ManManager->OwnMan);
  const int64_t ownId = ManManager->OwnMan->Id;
  for (const GmSet set : {GmSet::Window, GmSet::ListA, GmSet::Monitor}) SetGmSet(set, {{ownId, ownId}});
  const int32_t missing = MissingPictures.Count();

  struct Case {
    const char* what;
    // The press on the chooser, from its top-left corner (-1, -1: its
    // button; -2, -2: Esc, which presses its button).
    TPoint at;
    bool listsStay;
    bool jumps;
  } cases[] = {
      {"its button", TPoint{-1, -1}, true, false},
      {"Esc", TPoint{-2, -2}, true, false},
      {"a blank area", TPoint{150, 20}, false, false},
      {"the jump", TPoint{40, 53}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!GmWindow) {
      program->Input().InjectKey(SDLK_F9, true);
      Step();
      program->Input().InjectKey(SDLK_F9, false);
      Step();
    }
    ASSERT_NE(GmWindow, nullptr);
    if (!ShowAtrForm) {
      Click(RowPoint(*GmWindow, 5));  // 查询同场景玩家ID
      ASSERT_TRUE(RunUntil([] { return ShowAtrForm && ShowAtrForm->Visible; }, 20));
    }
    ASSERT_FALSE(ShowAtrForm->Lines.empty());
    Click(RowPoint(*ShowAtrForm, 0));
    ASSERT_TRUE(RunUntil([] { return GmSelWindow && GmSelWindow->Visible; }, 20));
    EXPECT_EQ(qm_MenuHandler->ModalRoot, GmSelWindow);
    EXPECT_GE(GmSelWindow->Picture, 0);
    const size_t before = GmRequests();
    if (c.at.X == -2) {
      program->Input().InjectKey(SDLK_ESCAPE, true);
      Step();
      program->Input().InjectKey(SDLK_ESCAPE, false);
    } else {
      Click(c.at.X < 0 ? Centre(GmSelWindow->CloseButton)
                       : TPoint{GmSelWindow->Left + c.at.X, GmSelWindow->Top + c.at.Y});
    }
    Step(3);
    EXPECT_EQ(GmSelWindow, nullptr);
    EXPECT_EQ(ShowAtrForm != nullptr, c.listsStay);
    EXPECT_EQ(GmWindow != nullptr, c.listsStay);
    if (c.jumps) {
      ASSERT_TRUE(RunUntil([&] { return GmRequests() == before + 1; }, 20));
      std::string id;
      for (int b = 0; b < 4; ++b) id += static_cast<char>((ownId >> (8 * b)) & 0xFF);
      EXPECT_EQ(LastReceived(0x73), test_support::Hex("\x73" + id + "\x03"));
    } else {
      EXPECT_EQ(GmRequests(), before);
    }
  }
  EXPECT_EQ(MissingPictures.Count(), missing);
}

}  // namespace
}  // namespace shelltest
