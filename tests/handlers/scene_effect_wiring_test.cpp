// The map's effects with the game stage's wiring: a door or portal (the
// scene change effect) leaves the activity a lost link interrupted behind;
// a teacher's study opens the study window once.
#include <gtest/gtest.h>

#include "dispatch_fixture.h"
#include "features/skills/drel_studywugon.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_reconnectrecord.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace scene_effect_wiring_test {

class SceneEffectWiring : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_MenuHandler, &menu);
    // The study window the teacher's study opens.
    globals.Free(StudyWugon);
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Keep(Mib_Event);
    Mib_Event = nullptr;
    role.SetCharacterId(1);
    men.CreateOwnMan(1, 300, 300)->SetMapNumber(1000);
    qm_SceneCtrl = new Tqm_SceneCtrl();
    qm_SceneCtrl->MapId = 1000;
    Tqm_StageCtrl::InstallSceneHooks();
  }
  void TearDown() override {
    globals.Restore();
    DispatchTest::TearDown();
  }
  void Run(const TMib_Effect& e, TObject* source = nullptr) {
    *qm_SceneCtrl->AddAction(source) = e;
    qm_SceneCtrl->RunEffect();
  }
  void Pass(uint16_t to) {
    TMib_Effect e;
    e.Kind = 3, e.TargetMap = to, e.TargetCol = 2, e.TargetRow = 2;
    Run(e);
  }
  Tqm_MenuHandler menu;
  Tqm_ManManager men;
  Tqm_Role role;
  test_support::SavedGlobals globals;
};

TEST_F(SceneEffectWiring, ADoorOrPortalForgetsTheActivityToResume) {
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
    stage.Reconnect.Kind = Tqm_ReconnectRecord::kPractice;
    stage.Reconnect.Flags = Tqm_ReconnectRecord::kStudyServant;
    Pass(c.to);
    EXPECT_EQ(stage.Reconnect.Resuming(), c.kept);
    qm_SceneCtrl->CancelActions();
  }
}

// The reading teacher's study opens the study window and tells the server
// (0x24 5 2); asked again while the window is open, it sends nothing more.
TEST_F(SceneEffectWiring, ATeachersStudyWhileTheStudyWindowIsOpenSendsNothing) {
  Tqm_NPC teacher;
  teacher.Number = 39032;
  TMib_Effect study;
  study.Kind = 15;
  Run(study, &teacher);
  ASSERT_TRUE(SkillsModule::Get().IsStudyWindowOpen());
  // The own character stops where it stands (300, 300) and reports it.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"07 01 2C 01 2C 01 04", "24 05 02"}));
  Run(study, &teacher);
  EXPECT_TRUE(SentHex().empty());
}

}  // namespace scene_effect_wiring_test
