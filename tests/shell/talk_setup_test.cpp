// The game stage's talk windows in the program: a click on an NPC whose
// events open nothing greets the player in the talk window.
#include <gtest/gtest.h>

#include "features/map/mib_mapform.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "features/npctalk/qm_specialform.h"
#include "features/npctalk/qm_talkform.h"
#include "graphics/qm_menuhandler.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "shell/talk_setup.h"
#include "support/global_guard.h"
#include "support/views/map_view.h"
#include "support/views/npctalk_view.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"

namespace talk_setup_test {

class TalkSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_MenuHandler, &handler);
    globals.Keep(NpcHooks, SceneHooks, MapViewHooks, Mib_Event, SpecialFormHooks, FullScreenMode);
    Mib_Event = nullptr;
  }
  void TearDown() override {
    TakeDownTalkWindows();
    globals.Restore();
  }
  Tqm_MenuHandler handler;
  test_support::SavedGlobals globals;
};

TEST_F(TalkSetupTest, AnEventsTalkOpensTheWindowWhichThenEndsTheAction) {
  SetUpTalkWindows();
  Tqm_StageCtrl::InstallSceneHooks();
  ASSERT_NE(NpcTalkView().TalkWindow(), nullptr);
  ASSERT_NE(MapView().WorldMap(), nullptr);
  ASSERT_TRUE(SceneHooks.ShowSceneTalk);
  Tqm_NPC npc;
  npc.Name = "Smith";
  // The window takes the pages and reports that it ends the action.
  EXPECT_TRUE(SceneHooks.ShowSceneTalk(&npc, "Smith", {"Good day.", "Fine weather."}));
  EXPECT_EQ(NpcTalkView().TalkWindow()->OpenCount, 1u);
  EXPECT_EQ(NpcTalkView().TalkWindow()->Partner, &npc);
  // Only empty pages: the window still opens, on its last page, and it
  // ends the action when it closes.
  EXPECT_TRUE(SceneHooks.ShowSceneTalk(&npc, "Smith", {""}));
  EXPECT_EQ(NpcTalkView().TalkWindow()->OpenCount, 2u);
}

// Without the talk window the speaker says the first page: an NPC's bubble
// stands 200 pixels above it, to the side away from the nearer screen edge;
// a character's above its head.
TEST_F(TalkSetupTest, WithoutTheTalkWindowTheSpeakerSaysTheFirstPageAboveItself) {
  Tqm_StageCtrl::InstallSceneHooks();
  ASSERT_TRUE(SceneHooks.ShowSceneTalk);
  Tqm_MapCtrl view;
  test_support::ScopedGlobal guard(qm_MapCtrl, &view);
  view.OriginX = 1000;
  Tqm_NPC left, right;
  left.X = 1300;
  right.X = 1500;
  EXPECT_FALSE(SceneHooks.ShowSceneTalk(&left, "Smith", {"", "Good day."}));
  EXPECT_FALSE(SceneHooks.ShowSceneTalk(&right, "Smith", {"Good day."}));
  EXPECT_EQ(left.BubbleText, "Good day.");
  EXPECT_EQ(std::make_pair(left.BubbleDx, left.BubbleDy), std::make_pair(40, -200));
  EXPECT_EQ(std::make_pair(right.BubbleDx, right.BubbleDy), std::make_pair(-40, -200));
  Tqm_Man man;
  EXPECT_FALSE(SceneHooks.ShowSceneTalk(&man, "Wu", {"Hello."}));
  EXPECT_EQ(man.BubbleText, "Hello.");
  EXPECT_EQ(std::make_pair(man.BubbleDx, man.BubbleDy), std::make_pair(-83, -118));
}

TEST_F(TalkSetupTest, TakeDownFreesTheWindowsAndTheHook) {
  SetUpTalkWindows();
  EnsureDeleteRoleForm();
  TakeDownTalkWindows();
  EXPECT_EQ(NpcTalkView().TalkWindow(), nullptr);
  EXPECT_EQ(MapView().WorldMap(), nullptr);
  EXPECT_EQ(NpcTalkView().DeleteRoleWindow(), nullptr);
  EXPECT_FALSE(NpcHooks.OpenTalk);
}

TEST_F(TalkSetupTest, TheOptionsWindowReachesTheDisplayFlagAndTheStageController) {
  Tqm_StageCtrl stage;
  test_support::ScopedGlobal guard(qm_StageCtrl, &stage);
  SetUpTalkWindows();
  ASSERT_TRUE(SpecialFormHooks.FullScreen && SpecialFormHooks.SetFullScreen && SpecialFormHooks.SetReconnectPassword);
  FullScreenMode = 1;
  EXPECT_EQ(SpecialFormHooks.FullScreen(), 1);
  SpecialFormHooks.SetFullScreen(0);
  EXPECT_EQ(FullScreenMode, 0);
  stage.ReconnectPassword = "OLD";
  SpecialFormHooks.SetReconnectPassword(std::string("KEPT"));
  EXPECT_EQ(stage.ReconnectPassword, "KEPT");
  OpenSpecialForm();
  ASSERT_NE(NpcTalkView().SpecialWindow(), nullptr);
  TakeDownTalkWindows();
  EXPECT_EQ(NpcTalkView().SpecialWindow(), nullptr);
  EXPECT_FALSE(SpecialFormHooks.FullScreen);
  EXPECT_FALSE(SpecialFormHooks.SetReconnectPassword);
}

}  // namespace talk_setup_test
