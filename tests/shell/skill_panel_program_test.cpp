// The real program, headless, against the loopback server: the martial-skill
// panel, opened from the side column, follows the server's messages that
// cut the role's skill levels (0xBE sub-code 3, and leaving the sect).
#include <SDL.h>

#include <string>
#include <vector>

#include "features/skills/qm_wugonform.h"
#include "program_loopback_fixture.h"
#include "support/views/skills_view.h"
#include "ui/qm_controlform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class SkillPanelProgramTest : public ProgramLoopbackTest {
 protected:
  static int LevelOf(uint16_t id) {
    for (int s = 0; s < qm_Role1->SkillsInUse(); ++s)
      if (qm_Role1->FSkills[static_cast<size_t>(s)].SkillId == id) return qm_Role1->FSkills[static_cast<size_t>(s)].Level;
    return -1;
  }
  // The levels the panel's rows of the shown category tell.
  static std::vector<std::string> ShownRows(const Tqm_WugonForm& panel) {
    std::vector<std::string> rows;
    const int32_t c = panel.SelectedCategory();
    if (c < 0) return rows;
    for (int j = 0; j < panel.RowCounts[static_cast<size_t>(c)]; ++j) rows.push_back(panel.RowTexts[static_cast<size_t>(j)]);
    return rows;
  }
  // What the rows should tell: each skill with the role's level now.
  static std::vector<std::string> ExpectedRows(const Tqm_WugonForm& panel) {
    std::vector<std::string> rows;
    const int32_t c = panel.SelectedCategory();
    if (c < 0) return rows;
    for (int j = 0; j < panel.RowCounts[static_cast<size_t>(c)]; ++j) {
      const std::string& text = panel.RowTexts[static_cast<size_t>(j)];
      const uint16_t id = panel.Rows[static_cast<size_t>(c)][static_cast<size_t>(j)];
      rows.push_back(text.substr(0, text.find(' ') + 1) + std::to_string(LevelOf(id)) + "级");
    }
    return rows;
  }
};

TEST_F(SkillPanelProgramTest, ThePanelShowsTheLevelsLeftAfterTheServerCutsThem) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(qm_ControlForm, nullptr);
  Click(Centre(&qm_ControlForm->SysButtons[0]));
  Tqm_WugonForm* panel = SkillsView().WugonForm();
  ASSERT_TRUE(RunUntil([&] { return panel && panel->Visible; }, 20));
  const std::vector<std::string> before = ShownRows(*panel);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(before, ExpectedRows(*panel));

  const int firstLevel = LevelOf(panel->Rows[static_cast<size_t>(panel->SelectedCategory())][0]);
  server.SendShort(0xBE, std::string(1, '\x03'));
  ASSERT_TRUE(RunUntil([&] { return LevelOf(panel->Rows[static_cast<size_t>(panel->SelectedCategory())][0]) != firstLevel; }, 50));
  EXPECT_NE(ShownRows(*panel), before);
  EXPECT_EQ(ShownRows(*panel), ExpectedRows(*panel));
}

}  // namespace
}  // namespace shelltest
