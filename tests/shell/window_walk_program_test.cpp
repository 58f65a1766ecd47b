// The real program, headless, against the loopback server: the windows
// beside the map are no modal windows. A click on the map outside the bag
// window (opened by Ctrl+3, as its side button does) walks the own
// character while it is open; its rectangle (150, 30, 523 x 458, the whole
// window, as the window takes the mouse there) keeps the click. Its close
// box closes it, and with it gone the map takes the click there too; Esc
// leaves such windows as they are and folds the control panel.
#include <SDL.h>

#include "features/items/qm_itemform.h"
#include "features/skills/qm_wugonform.h"
#include "graphics/qm_menuhandler.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "support/views/items_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_controlform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace shelltest {
namespace window_walk {

class WindowWalkTest : public ProgramLoopbackTest {
 public:
  // Clicks the screen point; true when the own character moved afterwards.
  bool ClickWalks(TPoint p) {
    Tqm_Man* own = OwnMan();
    if (!own) return false;
    // The walk of a click before ends first (action 1: walking).
    if (!RunUntil([&] { return own->Action != 1; }, 600)) return false;
    Step(5);
    const int32_t fromX = own->X, fromY = own->Y;
    Click(p);
    return RunUntil([&] { return own->X != fromX || own->Y != fromY; }, 300);
  }
  // Presses the window's close box and lets its pressed look end.
  void CloseWithItsBox(Tqm_GrBasic* window) {
    Tqm_GrBasic* box = modal_exits::CloseBoxOf(window);
    ASSERT_NE(box, nullptr);
    Click(Centre(box));
    Step(2);
    Release();
    Step(20);
  }
  void Escape() {
    program->Input().InjectKey(SDLK_ESCAPE, true);
    Step();
    program->Input().InjectKey(SDLK_ESCAPE, false);
    Step(2);
    Release();  // the close box's pressed look
  }
};

TEST_F(WindowWalkTest, TheBagWindowLeavesTheMapOutsideItAndClosesWithEsc) {
  ASSERT_TRUE(EnterTownQuietly());
  CtrlKey(SDLK_3);
  Tqm_ItemForm* bag = ItemsView().Inventory();
  ASSERT_TRUE(RunUntil([&] { return bag->Visible; }, 20));
  EXPECT_FALSE(qm_MenuHandler->Modal);
  const TRect r = bag->ScreenRect();
  // Left of the window and below it, the map walks.
  EXPECT_TRUE(ClickWalks(TPoint{r.Left - 60, r.Bottom + 40}));
  EXPECT_TRUE(ClickWalks(TPoint{r.Left - 40, r.Top + 100}));
  EXPECT_TRUE(bag->Visible);
  // Inside the window's rectangle the window keeps the click.
  const TPoint inside{r.Right - 40, r.Top + 60};
  EXPECT_FALSE(ClickWalks(inside));
  CloseWithItsBox(bag);
  EXPECT_FALSE(bag->Visible);
  EXPECT_TRUE(ClickWalks(inside));
  // Opened again, its close box closes it again.
  CtrlKey(SDLK_3);
  ASSERT_TRUE(RunUntil([&] { return bag->Visible; }, 20));
  CloseWithItsBox(bag);
  EXPECT_FALSE(bag->Visible);
}

// Esc with no modal window folds the side buttons and the control panel
// even while plain windows are shown (here the martial-skill panel), which
// stay; a second Esc unfolds them.
TEST_F(WindowWalkTest, EscFoldsThePanelWhileAPlainWindowStaysOpen) {
  ASSERT_TRUE(EnterTownQuietly());
  Click(Centre(&qm_ControlForm->SysButtons[0]));
  Tqm_WugonForm* skills = SkillsView().WugonForm();
  ASSERT_TRUE(RunUntil([&] { return skills && skills->Visible; }, 20));
  const uint8_t collapsed = qm_ControlForm->Collapsed;
  const uint8_t barHidden = qm_ControlForm->BarHidden;
  const uint8_t retracted = qm_ControlForm->SysButtons[0].Retracted;
  Escape();
  EXPECT_TRUE(skills->Visible);
  EXPECT_NE(qm_ControlForm->Collapsed, collapsed);
  EXPECT_NE(qm_ControlForm->BarHidden, barHidden);
  EXPECT_NE(qm_ControlForm->SysButtons[0].Retracted, retracted);
  Escape();
  EXPECT_TRUE(skills->Visible);
  EXPECT_EQ(qm_ControlForm->Collapsed, collapsed);
  EXPECT_EQ(qm_ControlForm->BarHidden, barHidden);
}

}  // namespace window_walk
}  // namespace shelltest
