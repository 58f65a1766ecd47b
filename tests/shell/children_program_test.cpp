// The real program, headless, against the loopback game server: the own
// child's record (191/68) and its skills (191/73) open the child care window
// on its skills page, and its close box closes it.
#include "features/children/drel_childmenu.h"
#include "graphics/widgets/qm_button.h"
#include "program_loopback_fixture.h"
#include "world/drel_childmanager.h"

namespace shelltest {
namespace {

class ChildrenProgramTest : public ProgramLoopbackTest {};

TEST_F(ChildrenProgramTest, TheOwnChildsRecordAndSkillsOpenTheCareWindow) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(ChildManager, nullptr);
  EXPECT_EQ(ChildMenu, nullptr);
  server.SendOwnChild(static_cast<int32_t>(qm_Role1->FCharacterId));
  ASSERT_TRUE(RunUntil([] { return ChildMenu != nullptr; }, 50));
  TDrel_ChildMenu& menu = *ChildMenu;
  EXPECT_EQ(menu.Mode, 2);
  EXPECT_EQ(menu.StatusPage, 1);
  EXPECT_TRUE(menu.Visible);
  ASSERT_NE(ChildManager->OwnChild, nullptr);
  EXPECT_EQ(ChildManager->OwnChild->GetName(), "Bao");
  EXPECT_EQ(ChildManager->OwnChild->Id, 30000000 + qm_Role1->FCharacterId);
  EXPECT_EQ(ChildManager->FatherName, "Papa");
  EXPECT_EQ(ChildManager->Skills[0].Level, 12);
  EXPECT_EQ(ChildManager->Skills[3].Proficiency, 75u);
  Step(5);
  Click(Centre(menu.CloseButton));
  ASSERT_TRUE(RunUntil([] { return ChildMenu == nullptr; }, 50));
}

}  // namespace
}  // namespace shelltest
