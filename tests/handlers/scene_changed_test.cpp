// The scene change finished (0x31) after a new login: the furnace's
// refining batch that the lost link interrupted goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch_fixture.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_reconnectrecord.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/views/skills_view.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace scene_changed_test {

class SceneChangedResume : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_Cursor, &cursor);
    role.SetCharacterId(1);
    role.FArmStrength = 40;  // carries up to 200
    men.CreateOwnMan(1, 300, 300)->SetMapNumber(1000);
    qm_SceneCtrl = new Tqm_SceneCtrl();
    qm_SceneCtrl->MapId = 1000;
    SkillsModule::Get().MakeAdvancedSkills();
  }
  void TearDown() override {
    skills.FreeGoldStoveForm();
    SkillsModule::Get().FreeAdvancedSkills();
    globals.Restore();
    DispatchTest::TearDown();
  }
  // The refining batch of the record, taken up by the new scene.
  void ResumeBatch(uint32_t product, uint32_t portions) {
    Tqm_ReconnectRecord& rec = stage.Reconnect;
    rec.Kind = Tqm_ReconnectRecord::kRepairTool;
    rec.Value1 = product;
    rec.Value2 = portions;
    qm_SceneCtrl->SceneWait = 1;
    stage.Dispatch(0x31, "");
  }
  std::vector<std::string> RefineStarts() const {
    std::vector<std::string> starts;
    for (const std::string& m : sent)
      if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0xA0 && m[1] == 0x1D) starts.push_back(m);
    return starts;
  }

  SkillsView skills;
  Tqm_MenuHandler menu;
  Tqm_ManManager men;
  Tqm_Role role;
  Tqm_Cursor cursor;
  test_support::SavedGlobals globals;
};

// The batch goes on whatever the role carries: the furnace's load test
// belongs to its own start, not to taking the batch up again.
TEST_F(SceneChangedResume, TheRefiningBatchGoesOnWithItsStartRequestAlsoUnderAFullLoad) {
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full load" : "light load");
    sent.clear();
    notes.Notices.clear();
    role.FLoad = full ? role.GetMaxLoad() : 0;
    if (!full) {
      ASSERT_GT(role.GetMaxLoad(), role.FLoad);
    }
    ResumeBatch(61538, 5);
    EXPECT_EQ(RefineStarts().size(), 1u);
    ASSERT_NE(skills.HighLevelSkill(), nullptr);
    EXPECT_EQ(skills.HighLevelSkill()->CraftRunCount, 5);
    EXPECT_NE(skills.GoldStoveForm(), nullptr);
    EXPECT_EQ(cursor.CurrentCursor, 89);
    for (const auto& n : notes.Notices) EXPECT_NE(n.text, "负重超载,无法合成");
  }
}

}  // namespace scene_changed_test
