// The game stage's cart manager belongs to the sea module that made it:
// modules built and destroyed one after the other (a test after another,
// the program's one run) never see the cart manager of an earlier one.
#include <gtest/gtest.h>

#include "base/game_events.h"
#include "features/sea/drel_cartmanager.h"
#include "features/sea/sea_module.h"
#include "graphics/qm_menuhandler.h"
#include "shell/game_modules.h"
#include "support/global_guard.h"
#include "support/views/sea_view.h"

namespace {

TEST(RideLife, TheGamesEndTakesDownOnlyTheCartManagerOfTheModulesThatLive) {
  Tqm_MenuHandler menu;
  test_support::ScopedGlobal menuGuard(qm_MenuHandler, &menu);
  {
    // Modules of their own: the game stage sets up their rides, and their
    // state frees them as they go.
    const auto earlier = BuildModules();
    SeaModule::Get().SetUpRides();
    ASSERT_NE(SeaView().CartManager(), nullptr);
  }
  EXPECT_EQ(SeaView().CartManager(), nullptr);
  // The game of the modules that live ends: nothing of the rides gone with
  // the earlier modules is touched again.
  GameEvent<GameLeaving>::Raise({});
  EXPECT_EQ(SeaView().CartManager(), nullptr);
  // Their own rides come and go with their game.
  SeaModule::Get().SetUpRides();
  EXPECT_NE(SeaView().CartManager(), nullptr);
  GameEvent<GameLeaving>::Raise({});
  EXPECT_EQ(SeaView().CartManager(), nullptr);
  EXPECT_EQ(SeaView().RideViewButton(), nullptr);
}

}  // namespace
