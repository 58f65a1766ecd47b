// The windows a click on an NPC opens in the program: the hooks the stage
// controller installs make and reuse the real windows.
#include <gtest/gtest.h>

#include "features/competitions/zor_pop5.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/services/pya_normalform.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "shell/game_modules.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/views/competitions_view.h"
#include "support/views/crafting_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/services_view.h"
#include "ui/drel_form.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

namespace npc_click_setup_test {

class NpcClickSetup : public ::testing::Test {
 protected:
  // Made first and freed last: the kept globals below are its state's.
  std::unique_ptr<GameModules> modules;
  void SetUp() override {
    // The program builds the features' modules, which set the NPC hooks they
    // answer (the choice lists), before the stage installs the click hooks.
    modules = BuildModules();
    globals.Set(qm_MenuHandler, &handler);
    globals.Set(qm_MsgSender, &sender);
    globals.Keep(NpcHooks);
    Tqm_StageCtrl::InstallNpcClickHooks();
  }
  void TearDown() override {
    CloseNormalForm();
    CraftingView().FreeRecipeWindow();
    CompetitionsView().FreePop_5();
    NpcTalkView().FreeTextWindow();
    globals.Restore();
  }
  Tqm_MenuHandler handler;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  test_support::SavedGlobals globals;
};

TEST_F(NpcClickSetup, AStatueOpensANewNormalWindowWithItsSuitPage) {
  NpcHooks.OpenStatueWindow(2);
  ASSERT_NE(ServicesView().PyaNormalForm(), nullptr);
  EXPECT_EQ(ServicesView().PyaNormalForm()->Mode, 2);
  EXPECT_EQ(ServicesView().PyaNormalForm()->ItemImages[0]->Picture, 34744) << "the first item of suit page 2";
  EXPECT_TRUE(ServicesView().PyaNormalForm()->Visible);
  NpcHooks.OpenStatueWindow(3);  // the open one is freed first (the sanitizer sees a leak or a double free)
  ASSERT_NE(ServicesView().PyaNormalForm(), nullptr);
  EXPECT_EQ(ServicesView().PyaNormalForm()->ItemImages[0]->Picture, 34766);
}

// The practice ground's beast on map 2885 takes the figure of the sea
// headquarters' sacred beast of the level 194/4 told.
TEST_F(NpcClickSetup, ThePracticeGroundsBeastShowsTheSacredBeastsLevel) {
  globals.Keep(MapViewHooks);
  Tqm_StageCtrl stage;
  globals.Set(qm_StageCtrl, &stage);
  MapViewHooks.MapNumber = [] { return uint16_t{2885}; };
  Tqm_NPCManager npcs;
  Tqm_NPC* beast = npcs.Items(npcs.AddNpc(1, 56666, ""));
  beast->Update();
  EXPECT_EQ(beast->Figure, 44091);  // level 0 before the first message
  const uint16_t figures[6] = {44091, 44086, 44082, 44088, 44079, 44090};
  for (uint8_t level = 0; level <= 5; ++level) {
    stage.Dispatch(0xC2, std::string{4, static_cast<char>(level), 0, 0, 0, 0, 9, 0, 0, 0});
    beast->Update();
    EXPECT_EQ(beast->Figure, figures[level]) << int{level};
  }
}

TEST_F(NpcClickSetup, TheRecipeWindowIsMadeOnceAndOpensForTheNpc) {
  NpcHooks.OpenRecipeChoice(41262);
  ASSERT_NE(CraftingView().RecipeWindow(), nullptr);
  TMib_ComChooseForm2* made = CraftingView().RecipeWindow();
  made->TurnPage(3);
  NpcHooks.OpenRecipeChoice(41265);
  EXPECT_EQ(CraftingView().RecipeWindow(), made);
  EXPECT_EQ(made->OpenItem, 41265);
  EXPECT_EQ(made->Page, 0);
  EXPECT_TRUE(made->Visible);
}

TEST_F(NpcClickSetup, TheTournamentMenuOpensOnlyWhenAbsent) {
  NpcHooks.OpenTournamentMenu(2, 251);
  ASSERT_NE(CompetitionsView().Pop_5(), nullptr);
  EXPECT_EQ(CompetitionsView().Pop_5()->Page, 2);
  EXPECT_EQ(CompetitionsView().Pop_5()->Mode, 251);
  CompetitionsView().Pop_5()->Page = 7;
  NpcHooks.OpenTournamentMenu(2, 251);
  EXPECT_EQ(CompetitionsView().Pop_5()->Page, 7);
}

TEST_F(NpcClickSetup, TheRawMaterialKeepersBoxOffersTakingOut) {
  NpcHooks.ShowChoiceList(0, 22, "");
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "原料储藏箱");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), (std::vector<std::string>{"1.存入", "2.领取"}));
  EXPECT_TRUE(NpcTalkView().TextWindow()->Visible);
  ASSERT_TRUE(NpcTalkView().TextWindow()->OnSelect());
  NpcTalkView().TextWindow()->OnSelect()(2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x31\x69", 2));
  // Other modes and kinds open nothing.
  NpcTalkView().FreeTextWindow();
  NpcHooks.ShowChoiceList(1, 22, "");
  NpcHooks.ShowChoiceList(0, 99, "");
  EXPECT_EQ(NpcTalkView().TextWindow(), nullptr);
}

}  // namespace npc_click_setup_test
