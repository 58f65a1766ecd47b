// The real program, headless, against the loopback game server: the own
// child's record (191/68) and its skills (191/73) open the child care window
// on its skills page, and its close box closes it; the demo role's child
// stands beside it on the map, walks with it and opens the children's menu
// when clicked; the work menu's pick makes the map's decorations pickable
// until the map click comes back; a player home draws the child and its
// parent at three quarters of their size.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "features/building/mib_work.h"
#include "features/children/drel_childmenu.h"
#include "features/children/drel_kidsmenu.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "program_loopback_fixture.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/views/building_view.h"
#include "support/views/children_view.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "ui/qm_noteform.h"
#include "world/drel_childmanager.h"
#include "world/figure_canvas.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace shelltest {
namespace {

class ChildrenProgramTest : public ProgramLoopbackTest {
 protected:
  // The line is in the message log or among its notices.
  static bool NoteSeen(const std::string& line) {
    if (!qm_NoteForm) return false;
    for (int32_t i = 0; i < qm_NoteForm->FullTextCount; ++i)
      if (qm_NoteForm->FullTexts[static_cast<size_t>(i)] == line) return true;
    for (const auto& n : qm_NoteForm->Notices)
      if (n.text == line) return true;
    return std::find(qm_NoteForm->Lines.begin(), qm_NoteForm->Lines.end(), line) != qm_NoteForm->Lines.end();
  }
  // Waits for the demo child beside the role on the town.
  bool EnterWithTheDemoChild() {
    server.GiveDemoChild = true;
    return EnterTownQuietly() && RunUntil([] { return ChildManager && ChildManager->OwnChild; }, 200);
  }
};

// The composed figures the frames draw: where, and in which size.
class SizedFigures : public Tqm_FigureCanvas {
 public:
  void Composite(bool small, int32_t x, int32_t y, int32_t figure, int32_t pose, int32_t dir, int32_t frame,
                 std::array<uint16_t, 3> items, int32_t marker, Tqm_MemSur& dest) override {
    drawn.push_back({x, y, small});
    Tqm_FigureCanvas::Composite(small, x, y, figure, pose, dir, frame, items, marker, dest);
  }
  struct Drawn {
    int32_t x = 0, y = 0;
    bool small = false;
  };
  // The sizes of the figures drawn at a screen point.
  std::vector<bool> At(int32_t x, int32_t y) const {
    std::vector<bool> sizes;
    for (const Drawn& d : drawn)
      if (d.x == x && d.y == y) sizes.push_back(d.small);
    return sizes;
  }
  std::vector<Drawn> drawn;
};

TEST_F(ChildrenProgramTest, TheOwnChildsRecordAndSkillsOpenTheCareWindow) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(ChildManager, nullptr);
  EXPECT_EQ(ChildrenView().CareWindow(), nullptr);
  server.SendOwnChild(static_cast<int32_t>(qm_Role1->FCharacterId));
  ASSERT_TRUE(RunUntil([] { return ChildrenView().CareWindow() != nullptr; }, 50));
  TDrel_ChildMenu& menu = *ChildrenView().CareWindow();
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
  ASSERT_TRUE(RunUntil([] { return ChildrenView().CareWindow() == nullptr; }, 50));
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
  EXPECT_EQ(ChildrenView().ChildrenMenu(), nullptr);
  Click(TPoint{child.X - qm_MapCtrl->OriginX, child.Y - qm_MapCtrl->OriginY - 20});
  ASSERT_TRUE(RunUntil([] { return ChildrenView().ChildrenMenu() != nullptr; }, 20));
  // The menu goes with the game: the next game makes its own.
  program->Shutdown();
  EXPECT_EQ(ChildrenView().ChildrenMenu(), nullptr);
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

// The children's menu, its work page, a work skill: the cursor waits for
// the target and the map's decorations become pickable for the child; the
// click on the map brings the pick back to the child, which has no tool for
// the skill, and the decorations are no longer pickable.
TEST_F(ChildrenProgramTest, TheWorkPickWaitsForTheMapClickWithTheDecorationsPickable) {
  ASSERT_TRUE(EnterWithTheDemoChild());
  ASSERT_NE(MibDraw, nullptr);
  const TDrel_ChildMan& child = *ChildManager->OwnChild;
  Click(TPoint{child.X - qm_MapCtrl->OriginX, child.Y - qm_MapCtrl->OriginY - 20});
  ASSERT_TRUE(RunUntil([] { return ChildrenView().ChildrenMenu() != nullptr; }, 20));
  TDrel_KidsMenu& kids = *ChildrenView().ChildrenMenu();
  // The fourth button of the first column: the work skills (pressed on the
  // menu itself: windows the earlier programs of this process left behind
  // may lie over it).
  kids.MouseDown(0, kids.Left + 90, kids.Top + 250);
  ASSERT_TRUE(RunUntil(
      [] {
        return NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->Shown() &&
               NpcTalkView().TextWindow()->Title() == "选择技能";
      },
      50));
  EXPECT_EQ(MibDraw->ChildPickFlag, 0);
  MibDraw->PickedValue = 3;  // left over from an earlier pick
  const TRect row = NpcTalkView().TextWindow()->DrawnRowRect(0);
  Click(TPoint{row.Left + 4, (row.Top + row.Bottom) / 2});
  ASSERT_TRUE(RunUntil([] { return ChildManager->ChosenSkill == 1; }, 20));
  EXPECT_EQ(MibDraw->ChildPickFlag, 1);
  EXPECT_EQ(MibDraw->PickedValue, -1);
  ASSERT_NE(qm_Cursor, nullptr);
  EXPECT_EQ(qm_Cursor->PickMode, 1);
  // The click on the ground.
  const Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  Click(TPoint{own->X - qm_MapCtrl->OriginX + 120, own->Y - qm_MapCtrl->OriginY + 60});
  ASSERT_TRUE(RunUntil([] { return NoteSeen("小孩身上没有此技能的工具"); }, 20));
  EXPECT_EQ(ChildManager->ChosenSkill, 0);
  EXPECT_EQ(MibDraw->ChildPickFlag, 0);
  EXPECT_EQ(qm_Cursor->PickMode, 0);
  EXPECT_NE(qm_Cursor->CurrentCursor, 64);
}

// In a scene the child and its parent are drawn at full size; in a player
// home (maps 21xxx and 22xxx) at three quarters.
TEST_F(ChildrenProgramTest, APlayerHomeDrawsTheChildAndItsParentAtThreeQuarters) {
  ASSERT_TRUE(EnterWithTheDemoChild());
  SizedFigures figures;
  test_support::ScopedGlobal canvas(FigureCanvas, static_cast<Tqm_FigureCanvas*>(&figures));
  struct Case {
    uint16_t map;
    bool small;
  } cases[] = {{loopback::LoopbackServer::kHouseMap, false}, {21003, true}, {22001, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    server.MoveOwnTo(c.map, 400, 400, 4);
    ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl->MapId == c.map && !qm_SceneCtrl->SceneWait; }, 300));
    Step(10);
    ASSERT_NE(ChildManager->OwnChild, nullptr);
    const TDrel_ChildMan& child = *ChildManager->OwnChild;
    const Tqm_Man& own = *OwnMan();
    figures.drawn.clear();
    Step(2);
    const std::vector<bool> childSizes = figures.At(child.X - qm_MapCtrl->OriginX, child.Y - qm_MapCtrl->OriginY);
    const std::vector<bool> ownSizes = figures.At(own.X - qm_MapCtrl->OriginX, own.Y - qm_MapCtrl->OriginY);
    ASSERT_FALSE(childSizes.empty());
    ASSERT_FALSE(ownSizes.empty());
    EXPECT_EQ(childSizes.front(), c.small);
    EXPECT_EQ(ownSizes.front(), c.small);
  }
}

// The server sets the own child to work (191/76 state 4) in the zone it
// was sent to: the zone is taken at once, and the round's first step,
// 3.2 seconds on, starts the zone's growth.
TEST_F(ChildrenProgramTest, AWorkRoundsFirstStepStartsTheZonesGrowth) {
  ASSERT_TRUE(EnterWithTheDemoChild());
  TMib_Work* work = BuildingView().MibWork();
  ASSERT_NE(work, nullptr);
  TDrel_ChildMan& child = *ChildManager->OwnChild;
  child.WorkZone = 3;  // the zone its work request named
  std::string payload{static_cast<char>(76)};
  for (int i = 0; i < 4; ++i) payload.push_back(static_cast<char>((child.Id >> (8 * i)) & 0xFF));
  payload.push_back(4);
  server.SendShort(0xBF, payload);
  ASSERT_TRUE(RunUntil([&] { return child.Working == 1; }, 50));
  EXPECT_EQ(work->Field(3)->Stage, 1);
  EXPECT_EQ(work->Field(3)->Timer, 0u);
  ASSERT_TRUE(RunUntil([&] { return child.WorkStep == 1; }, 400));
  EXPECT_EQ(work->Field(3)->Timer, 1u);
}

}  // namespace
}  // namespace shelltest
