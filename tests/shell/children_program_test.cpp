// The real program, headless, against the loopback game server: the own
// child's record (191/68) and its skills (191/73) open the child care window
// on its skills page, and its close box closes it; the demo role's child
// stands beside it on the map, walks with it and opens the children's menu
// when clicked.
#include <cstdlib>

#include "features/children/drel_childmenu.h"
#include "features/children/drel_kidsmenu.h"
#include "graphics/widgets/qm_button.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "world/drel_childmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "features/children/children_module.h"

namespace shelltest {
namespace {

class ChildrenProgramTest : public ProgramLoopbackTest {};

TEST_F(ChildrenProgramTest, TheOwnChildsRecordAndSkillsOpenTheCareWindow) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(ChildManager, nullptr);
  EXPECT_EQ(ChildrenModule::Get().ChildMenu, nullptr);
  server.SendOwnChild(static_cast<int32_t>(qm_Role1->FCharacterId));
  ASSERT_TRUE(RunUntil([] { return ChildrenModule::Get().ChildMenu != nullptr; }, 50));
  TDrel_ChildMenu& menu = *ChildrenModule::Get().ChildMenu;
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
  ASSERT_TRUE(RunUntil([] { return ChildrenModule::Get().ChildMenu == nullptr; }, 50));
}

TEST_F(ChildrenProgramTest, TheDemoChildWalksBesideItsParentAndOpensItsMenu) {
  server.GiveDemoChild = true;
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_TRUE(RunUntil([] { return ChildManager && ChildManager->OwnChild; }, 200));
  TDrel_ChildMan& child = *ChildManager->OwnChild;
  Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->HasChild, 1);
  EXPECT_EQ(child.NowMap, qm_SceneCtrl->MapId);
  const auto inDrawList = [&child] {
    for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i)
      if (qm_MapCtrl->GetDrawItem(i).Object == &child) return true;
    return false;
  };
  Step(2);
  EXPECT_TRUE(inDrawList());
  // A click on the ground: the child walks along and stops beside the role.
  const int32_t fromX = own->X;
  Click(TPoint{own->X - qm_MapCtrl->OriginX + 160, own->Y - qm_MapCtrl->OriginY + 40});
  ASSERT_TRUE(RunUntil([&] { return child.Action == 1; }, 50));
  ASSERT_TRUE(RunUntil([&] { return own->Action == 0 && child.Action == 0 && own->X != fromX; }, 600));
  EXPECT_LE(std::abs(child.X - own->X), 70);
  EXPECT_LE(std::abs(child.Y - own->Y), 70);
  Step(2);
  EXPECT_TRUE(inDrawList());
  // A click on the child opens the children's menu.
  EXPECT_EQ(ChildrenModule::Get().KidsMenu, nullptr);
  Click(TPoint{child.X - qm_MapCtrl->OriginX, child.Y - qm_MapCtrl->OriginY - 20});
  ASSERT_TRUE(RunUntil([] { return ChildrenModule::Get().KidsMenu != nullptr; }, 20));
}

TEST_F(ChildrenProgramTest, TheDemoChildGoesAlongIntoTheCountry) {
  server.GiveDemoChild = true;
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_TRUE(RunUntil([] { return ChildManager && ChildManager->OwnChild; }, 200));
  server.MoveOwnTo(loopback::LoopbackServer::kCountryMap, 168, 1464, 4);
  ASSERT_TRUE(RunUntil(
      [] { return qm_SceneCtrl->MapId == loopback::LoopbackServer::kCountryMap && !qm_SceneCtrl->SceneWait; }, 300));
  Step(10);
  ASSERT_NE(ChildManager->OwnChild, nullptr);
  const TDrel_ChildMan& child = *ChildManager->OwnChild;
  EXPECT_EQ(child.NowMap, loopback::LoopbackServer::kCountryMap);
  EXPECT_LE(std::abs(child.X - OwnMan()->X), 70);
  EXPECT_LE(std::abs(child.Y - OwnMan()->Y), 70);
  bool drawn = false;
  for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i) drawn = drawn || qm_MapCtrl->GetDrawItem(i).Object == &child;
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace shelltest
