// The real program, headless, in the game against the loopback server: the
// side column's martial-skill button opens the skill panel, a click on a
// skill row sends the skill-select request and the server's switch marks the
// row again when the panel rebuilds itself from the role.
#include "features/skills/qm_wugonform.h"
#include "program_loopback_fixture.h"
#include "shell/qm_stagectrl.h"
#include "support/views/skills_view.h"
#include "ui/qm_controlform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using SkillSwitchProgramTest = ProgramLoopbackTest;

TEST_F(SkillSwitchProgramTest, AClickedSkillIsSwitchedAndMarkedByTheServersAnswer) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(qm_ControlForm, nullptr);
  Click(Centre(&qm_ControlForm->SysButtons[0]));
  ASSERT_TRUE(RunUntil([] { return SkillsView().WugonForm() && SkillsView().WugonForm()->Visible; }));
  Tqm_WugonForm& panel = *SkillsView().WugonForm();
  // The demo role's fist skill heads the first category (搏击格斗, slot 11).
  ASSERT_EQ(panel.SelectedCategory(), 11);
  ASSERT_EQ(panel.SkillAt(11, 0), 1001);
  ASSERT_TRUE(panel.SkillLabels[0]->Visible);
  EXPECT_FALSE(panel.SkillLabels[0]->Marked);

  const size_t before = server.Received.size();
  Click(Centre(panel.SkillLabels[0]));
  ASSERT_TRUE(RunUntil([&] { return qm_Role1->FSpecialSkills[11] == 1001; }));
  std::vector<std::string> selects;
  for (size_t i = before; i < server.Received.size(); ++i)
    if (server.Received[i].code == 0x61) selects.push_back(server.Received[i].payload);
  EXPECT_EQ(selects, (std::vector<std::string>{std::string("\x0B\xE9\x03", 3)}));
  EXPECT_EQ(server.SkillSwitches, 1);
  EXPECT_EQ(panel.ChosenSkills[11], 1001);
  EXPECT_TRUE(panel.SkillLabels[0]->Marked);

  // A second click clears the slot; the server's answer unmarks the row.
  Click(Centre(panel.SkillLabels[0]));
  ASSERT_TRUE(RunUntil([&] { return qm_Role1->FSpecialSkills[11] == 0; }));
  EXPECT_FALSE(panel.SkillLabels[0]->Marked);
  EXPECT_EQ(panel.ChosenSkills[11], 0);
}

}  // namespace
}  // namespace shelltest
