// The game stage's frame tick and its scene's share: the advanced skills take
// their step of the frame in a map scene and, under a mini game, only while
// the cursor's work mode is 3 (the gold stove or an advanced skill's work);
// the resource spots step in a map scene only. Neither steps while a scene
// is awaited or a change is pending.
#include <gtest/gtest.h>

#include <memory>

#include "base/qm_frameclock.h"
#include "dispatch_fixture.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/views/skills_view.h"

namespace scene_tick_wiring_test {

class SceneTickWiring : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_Cursor, &cursor);
    globals.Keep(qm_NowTime);
    qm_NowTime = 500000;
    qm_SceneCtrl = new Tqm_SceneCtrl();
    Tqm_StageCtrl::InstallSceneHooks();
    stage.CurrentStage = Tqm_StageCtrl::kStageGame;
    skills.SetHighLevelSkill(&skill);
    skills.PlaceItemNpcManager(std::make_unique<TDrel_ItemNpcManager>());
  }
  void TearDown() override {
    skills.SetHighLevelSkill(nullptr);
    skills.FreeItemNpcManager();
    globals.Restore();
    DispatchTest::TearDown();
  }

  Tqm_Cursor cursor;
  TPelk_HighLevelSkill skill;
  SkillsView skills;
  test_support::SavedGlobals globals;
};

TEST_F(SceneTickWiring, TheAdvancedSkillsAndTheResourceSpotsStepByTheScene) {
  const struct {
    const char* name;
    uint8_t kind, cursorMode, sceneWait, changePending;
    bool skillsStep, spotsStep;
  } cases[] = {
      {"a map", 0, 0, 0, 0, true, true},
      {"a house", 8, 0, 0, 0, true, true},
      {"a map while the scene is awaited", 0, 0, 1, 0, false, false},
      {"a map while a change is pending", 0, 0, 0, 1, false, false},
      {"a mini game, work mode 3", 3, 3, 0, 0, true, false},
      {"a mini game, work mode 1", 3, 1, 0, 0, false, false},
      {"a mini game without a work mode", 3, 0, 0, 0, false, false},
      {"the dice table", 4, 3, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tqm_SceneCtrl& scene = *qm_SceneCtrl;
    scene.SceneKind = c.kind;
    scene.SceneWait = c.sceneWait;
    scene.SceneLoadTime = qm_NowTime;
    scene.ChangePending = c.changePending;
    scene.ChangeTime = qm_NowTime;
    cursor.CursorMode = c.cursorMode;
    // The pill of the 180,000 ms slot has run its time; the grill's hover
    // cursor shows with no spot under the mouse.
    skill.TimedPills[5] = {0x1234, 0x0506, 7, qm_NowTime - 180000};
    cursor.CurrentCursor = 52;
    stage.Tick();
    EXPECT_EQ(skill.TimedPills[5].Start == 0, c.skillsStep);
    EXPECT_EQ(cursor.CurrentCursor, c.spotsStep ? 51 : 52);
  }
}

}  // namespace scene_tick_wiring_test
