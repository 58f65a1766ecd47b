// The real program, headless, against the loopback game server: a newcomer
// opens the windows the demo's walk-through names, one after the other, by
// the keys and buttons a player uses; each window finds every picture it
// asks for (the missing-picture record stays empty).
#include <SDL.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "graphics/missing_pictures.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "platform/clock.h"
#include "program_loopback_fixture.h"
#include "ui/qm_commandform.h"
#include "ui/qm_sysform.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

class WindowPicturesProgramTest : public ProgramLoopbackTest {
 protected:
  void Key(SDL_Keycode key) {
    program->Input().InjectKey(key, true);
    Step();
    program->Input().InjectKey(key, false);
    Step();
  }
  // The pictures noted missing since the record held `mark` of them.
  static std::vector<std::string> MissingSince(size_t mark) {
    const std::vector<std::string>& all = MissingPictures.Names();
    return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
  }
  void CommandPanelPage(int page) {
    if (!qm_CommandForm->Visible) CtrlKey(SDLK_4);
    RunUntil([] { return qm_CommandForm->Visible; }, 20);
    Click(Centre(qm_CommandForm->PageTabs[static_cast<size_t>(page)]));
  }
  void SystemMenuEntry(int entry) {
    CtrlKey(SDLK_5);
    RunUntil([] { return qm_SysForm->Visible; }, 20);
    Click(Centre(qm_SysForm->Entries[static_cast<size_t>(entry)]));
  }
  // The windows the window manager shows now.
  static std::set<const Tqm_GrBasic*> ShownWindows() {
    std::set<const Tqm_GrBasic*> shown;
    for (int32_t i = 0; i < qm_MenuHandler->ZOrder.Count(); ++i)
      if (const Tqm_GrBasic* w = qm_MenuHandler->ZOrder.Items(i); w && w->Visible) shown.insert(w);
    return shown;
  }
  // Esc until no window holds the game and the side windows are closed.
  void CloseAll() {
    for (int i = 0; i < 4; ++i) Key(SDLK_ESCAPE);
    Step(5);
  }
  uint64_t crowdAhead = 0;
};

TEST_F(WindowPicturesProgramTest, EachWindowOfTheWalkThroughFindsItsPictures) {
  server.ServeLogin({});
  server.CrowdClock = [this] { return platform::MonotonicMs() + crowdAhead; };
  ASSERT_TRUE(StartAtLogin());
  Step(5);
  EXPECT_EQ(MissingSince(0), std::vector<std::string>{}) << "the news page and the login window";

  Tqm_StageCtrl* st = qm_StageCtrl;
  st->GatewayHost = GatewayAddress;
  st->GatewayPort = GatewayPortNumber;
  st->Login(LauncherAccount, LauncherPassword);
  ASSERT_TRUE(RunUntil([&] {
    return st->CurrentStage == Tqm_StageCtrl::kStageGame && qm_SceneCtrl &&
           qm_SceneCtrl->MapId == loopback::LoopbackServer::kTownMap && !qm_SceneCtrl->SceneWait;
  }));
  // The whole crowd has come (the later groups too).
  crowdAhead = 20000;
  ASSERT_TRUE(RunUntil([] { return ManManager->GetCount() > 25; }, 600));
  Step(30);
  EXPECT_EQ(MissingSince(0), std::vector<std::string>{}) << "the town, its crowd and NPCs";

  // A case's window shows when shown() holds; without one, when a window
  // shows that did not before.
  struct Case {
    const char* window;
    std::function<void()> open;
    std::function<bool()> shown;
  };
  const auto page = [](int n) { return [n] { return qm_CommandForm->Visible && qm_CommandForm->Page() == n; }; };
  // The channel switches hold the game until they are answered: the last.
  const Case cases[] = {
      {"the martial skills sheet (Ctrl+1)", [&] { CtrlKey(SDLK_1); }, {}},
      {"the attribute sheet (Ctrl+2)", [&] { CtrlKey(SDLK_2); }, {}},
      {"the inventory's first page (Ctrl+3)", [&] { CtrlKey(SDLK_3); }, {}},
      {"the command panel's chat page", [&] { CommandPanelPage(1); }, page(1)},
      {"the command panel's fight page", [&] { CommandPanelPage(2); }, page(2)},
      {"the command panel's inner power page", [&] { CommandPanelPage(3); }, page(3)},
      {"the command panel's emote page", [&] { CommandPanelPage(4); }, page(4)},
      {"the command panel's organisation page", [&] { CommandPanelPage(5); }, page(5)},
      {"the command panel's service page", [&] { CommandPanelPage(6); }, page(6)},
      {"the system menu (Ctrl+5)", [&] { CtrlKey(SDLK_5); }, {}},
      {"the world map (Ctrl+M)", [&] { CtrlKey(SDLK_m); }, {}},
      {"the chat-channel switches", [&] { SystemMenuEntry(4); }, {}},
  };
  for (const Case& c : cases) {
    const size_t mark = MissingPictures.Names().size();
    const std::set<const Tqm_GrBasic*> before = ShownWindows();
    c.open();
    Step(20);
    bool opened = false;
    if (c.shown)
      opened = c.shown();
    else
      for (const Tqm_GrBasic* w : ShownWindows()) opened = opened || before.count(w) == 0;
    EXPECT_TRUE(opened) << c.window << " did not open";
    EXPECT_EQ(MissingSince(mark), std::vector<std::string>{}) << c.window;
    CloseAll();
  }
}

}  // namespace
}  // namespace shelltest
