// The group strip belongs to the organisation module that made it: modules
// built and destroyed one after the other (a test after another, the
// program's one run) never see the strip of an earlier one.
#include <gtest/gtest.h>

#include "base/game_events.h"
#include "features/org/mib_grouppicform.h"
#include "features/org/org_module.h"
#include "graphics/qm_menuhandler.h"
#include "shell/game_modules.h"
#include "support/global_guard.h"
#include "support/views/org_view.h"

namespace {

TEST(GroupStripLife, TheGamesEndTakesDownOnlyTheStripOfTheModulesThatLive) {
  Tqm_MenuHandler menu;
  test_support::ScopedGlobal menuGuard(qm_MenuHandler, &menu);
  {
    // Modules of their own: the game stage sets up their strip, and their
    // state frees it as they go.
    const auto earlier = BuildModules();
    OrgModule::Get().SetUpGroupStrip();
    ASSERT_NE(OrgView().GroupPicForm(), nullptr);
    EXPECT_GE(menu.ZOrder.IndexOf(OrgView().GroupPicForm()), 0);
  }
  EXPECT_EQ(OrgView().GroupPicForm(), nullptr);
  // The game of the modules that live ends: nothing of the strip gone with
  // the earlier modules is touched again.
  GameEvent<GameLeaving>::Raise({});
  EXPECT_EQ(OrgView().GroupPicForm(), nullptr);
  // Their own strip comes and goes with their game.
  OrgModule::Get().SetUpGroupStrip();
  TMib_GroupPicForm* strip = OrgView().GroupPicForm();
  ASSERT_NE(strip, nullptr);
  GameEvent<GameLeaving>::Raise({});
  EXPECT_EQ(OrgView().GroupPicForm(), nullptr);
  EXPECT_LT(menu.ZOrder.IndexOf(strip), 0);
}

}  // namespace
