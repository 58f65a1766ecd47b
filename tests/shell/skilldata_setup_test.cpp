// The skill data the program makes: its effects follow the game settings'
// option "武功光影" as the settings stand at each effect.
#include <gtest/gtest.h>

#include "battle/qo_fight_tick.h"
#include "graphics/mrgfile.h"
#include "graphics/wex_cachepictures.h"
#include "graphics/wex_kfmanager.h"
#include "protocol/qm_gameset.h"
#include "shell/skilldata_setup.h"
#include "support/global_guard.h"
#include "world/qm_role.h"

namespace skilldata_setup_test {

TEST(SkillDataSetup, TheEffectsFollowTheLightAndShadowOption) {
  test_support::SavedGlobals globals;
  Tqm_GameSet settings;
  globals.Set(ShareFolder, std::string("/nonexistent/falrenne/"));
  globals.Set(qm_GameSet, &settings);
  globals.Keep(RoleHooks, BattleRuleHooks);
  globals.Set(KFManager, nullptr);
  globals.Free(KFManager);
  globals.Set(CachePictures, nullptr);
  globals.Free(CachePictures);
  CreateSkillData(0);
  ASSERT_NE(KFManager, nullptr);
  // Flag 12 (Options[11]): on by the settings' defaults, off as the options
  // window stores it, and on again; a new settings object has it off.
  for (uint8_t on : {1, 0, 1}) {
    settings.Options[11] = on;
    EXPECT_EQ(KFManager->ShowAllEffects(), on != 0);
  }
  settings.Options[12] = 0;  // another option changes nothing
  EXPECT_TRUE(KFManager->ShowAllEffects());
}

}  // namespace skilldata_setup_test
