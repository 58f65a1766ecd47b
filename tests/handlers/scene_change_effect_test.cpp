// A door or portal of the map (the scene change effect) with the game
// stage's wiring: the activity a lost link interrupted is not taken up on
// the far side.
#include <gtest/gtest.h>

#include "dispatch_fixture.h"
#include "protocol/qm_reconnectrecord.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace scene_change_effect_test {

// Runs a map's scene change effect against a real scene controller and checks the stage's
// reconnect record afterwards. SetUp places the own character on map 1000 and installs the stage's
// scene hooks; Pass then queues one effect and runs it at once.
class SceneChangeEffect : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Keep(Mib_Event);
    // Keep comes first so that Restore brings back the earlier value, not this null.
    Mib_Event = nullptr;
    role.SetCharacterId(1);
    men.CreateOwnMan(1, 300, 300)->SetMapNumber(1000);
    qm_SceneCtrl = new Tqm_SceneCtrl();
    qm_SceneCtrl->MapId = 1000;
    Tqm_StageCtrl::InstallSceneHooks();
  }
  void TearDown() override {
    // The globals point at men and role, which die with the fixture.
    globals.Restore();
    DispatchTest::TearDown();
  }
  void Pass(uint16_t to) {
    TMib_Effect e;
    e.Kind = 3, e.TargetMap = to, e.TargetCol = 2, e.TargetRow = 2;
    *qm_SceneCtrl->AddAction(nullptr) = e;
    qm_SceneCtrl->RunEffect();
  }
  Tqm_ManManager men;
  Tqm_Role role;
  test_support::SavedGlobals globals;
};

TEST_F(SceneChangeEffect, ADoorOrPortalForgetsTheActivityToResume) {
  const struct {
    const char* name;
    uint16_t to;
    uint8_t fightWait;
    bool kept;
  } cases[] = {
      {"a portal to another map", 1001, 0, false},
      {"a place on the same map", 1000, 0, false},
      {"refused while a fight is awaited", 1001, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qm_SceneCtrl->ChangePending = 0;
    qm_SceneCtrl->FightWait = c.fightWait;
    // Armed again for each case, since the cases expecting false end with nothing to resume.
    stage.Reconnect.Kind = Tqm_ReconnectRecord::kPractice;
    stage.Reconnect.Flags = Tqm_ReconnectRecord::kStudyServant;
    Pass(c.to);
    EXPECT_EQ(stage.Reconnect.Resuming(), c.kept);
    // The controller is shared by all cases, so no queued action may reach the next one.
    qm_SceneCtrl->CancelActions();
  }
}

}  // namespace scene_change_effect_test
