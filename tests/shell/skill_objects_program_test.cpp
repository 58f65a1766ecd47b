// The real program, headless, with the skills' map objects of the loopback
// server around the own character at dawn: camp fires (one lighting the
// night), a sand castle with its floating growth, the lit wishing tree, four
// resource zones and a placed stall with its sign, drawn in the map's
// painter's order; the castle under the mouse shows its label. A click with
// an advanced pick on the own ore zone starts the automatic work (A0 04
// action 1), the work steps every 8,000 ms of the clock (action 2), and a
// click beside the objects stops it (action 3). With the names option off, a
// stall names its owner only while Ctrl is held.
#include <algorithm>
#include <string>
#include <vector>

#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/skills_view.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

class SkillMapObjectsProgramTest : public ProgramLoopbackTest {
 protected:
  // The A0 04 work requests' action bytes (after the four-byte serial).
  std::vector<int> WorkActions() const {
    std::vector<int> out;
    for (const auto& m : server.Received)
      if (m.code == 0xA0 && m.payload.size() >= 6 && uint8_t(m.payload[0]) == 0x04) out.push_back(uint8_t(m.payload[5]));
    return out;
  }
  TPoint ScreenOf(int32_t mapX, int32_t mapY) const {
    return TPoint{mapX - qm_MapCtrl->OriginX, mapY - qm_MapCtrl->OriginY};
  }
};

TEST_F(SkillMapObjectsProgramTest, ObjectsAreDrawnAndAZoneIsWorkedUntilAClick) {
  server.DemoClock = 0;  // dawn: the fires light the dark
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait && OwnMan(); }));
  const Tqm_Man& own = *OwnMan();
  const int32_t x = own.X, y = own.Y;
  server.SendSkillMapObjects(own.Id, x, y);
  ASSERT_TRUE(RunUntil(
      [] {
        return SkillsView().ItemNpcManager() &&
               SkillsView().ItemNpcManager()->FindItemNpc(loopback::LoopbackServer::kMapObjectZone + 3, 21) != -1;
      },
      50));
  ASSERT_TRUE(RunUntil(
      [] {
        return SkillsView().ItemNpcManager()->FindItemNpc(loopback::LoopbackServer::kMapObjectFire, 22) != -1;
      },
      50));
  TDrel_ItemNpcManager& objects = *SkillsView().ItemNpcManager();
  EXPECT_EQ(objects.Count, 10);  // and the keeper's stall of the town
  // The castle under the mouse.
  const TDrel_ItemNpc& castle = *objects.Items(objects.FindItemNpc(loopback::LoopbackServer::kMapObjectFire, 6));
  EXPECT_EQ(castle.Value2, 45);
  const TPoint onCastle = ScreenOf(castle.Left + 65, castle.Top + 120);
  program->Input().InjectMouseMove(onCastle.X, onCastle.Y);
  Step(3);
  EXPECT_EQ(qm_MenuHandler->Hover, &castle);
  test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, TRect{0, 0, 800, 490}),
                                    test_support::SourceDir() + "/tests/shell/pictures/skill_objects.sum", "skill_objects");
  // Each object stands in the frame's draw list once, whatever programs ran
  // before this one.
  std::vector<const TObject*> listed;
  for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i)
    if (const auto* o = dynamic_cast<const TDrel_ItemNpc*>(qm_MapCtrl->GetDrawItem(i).Object)) listed.push_back(o);
  std::sort(listed.begin(), listed.end());
  EXPECT_FALSE(listed.empty());
  EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << "an object listed twice";

  // The advanced pick in hand, on the own ore zone.
  qm_Role1->FWorkToolId = 45204;
  qm_Role1->FEssence = 100;
  qm_Cursor->ChangeCursor(63);
  const TDrel_ItemNpc& ore = *objects.Items(objects.FindItemNpc(loopback::LoopbackServer::kMapObjectZone, 21));
  Click(ScreenOf(ore.Left + 48, ore.Top + 28));  // on the ore of the first picture
  ASSERT_TRUE(RunUntil([&] { return !WorkActions().empty(); }, 20));
  EXPECT_EQ(WorkActions(), std::vector<int>{1});
  const auto& start = server.Received.back();
  EXPECT_EQ(test_support::Hex(start.payload.substr(5)), "01 03 46 00 94 B0 00 00 00");
  EXPECT_EQ(SkillsView().HighLevelSkill()->AutoWorkIdle, 0);
  for (int step = 0; step < 3; ++step) {
    clock->Advance(8001);
    Step(2);
  }
  EXPECT_EQ(WorkActions(), (std::vector<int>{1, 2, 2, 2}));
  // A click on the bare ground beside the objects ends the work.
  Click(TPoint{790, 470});
  ASSERT_TRUE(RunUntil([&] { return WorkActions().size() == 5; }, 20));
  EXPECT_EQ(WorkActions().back(), 3);
  EXPECT_EQ(SkillsView().HighLevelSkill()->AutoWorkIdle, 1);
  clock->Advance(16001);
  Step(2);
  EXPECT_EQ(WorkActions().size(), 5u);
}

TEST_F(SkillMapObjectsProgramTest, AStallNamesItsOwnerOnlyWhileCtrlIsHeld) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait && OwnMan(); }));
  server.SendSkillMapObjects(OwnMan()->Id, OwnMan()->X, OwnMan()->Y);
  const auto stallAt = [] {
    return SkillsView().ItemNpcManager()
               ? SkillsView().ItemNpcManager()->FindItemNpc(loopback::LoopbackServer::kMapObjectFire, 22)
               : -1;
  };
  ASSERT_TRUE(RunUntil([&] { return stallAt() != -1; }, 50));
  const TDrel_ItemNpc& stall = *SkillsView().ItemNpcManager()->Items(stallAt());
  ASSERT_NE(qm_GameSet, nullptr);
  qm_GameSet->Options[4] = 0;  // "显示人名" off
  // The yellow (0xFFE0, as the scene's light leaves it) of the owner's
  // label where it stands.
  const TPoint label = ScreenOf(stall.Left + 110, stall.Top - 70);
  const auto yellow = [&] {
    int n = 0;
    for (int32_t y = label.Y; y < label.Y + 15; ++y)
      for (int32_t x = label.X; x < label.X + 8 * static_cast<int32_t>(stall.OwnerName.size() + 7); ++x)
        if (x >= 0 && y >= 0 && x < 800 && y < 600) {
          const uint16_t p = DXDraw->Surface.Pixel(x, y);
          n += (p >> 11) >= 28 && ((p >> 5) & 63) >= 56 && (p & 31) <= 8;
        }
    return n;
  };
  program->Input().InjectMouseMove(790, 590);
  Step(2);
  EXPECT_EQ(yellow(), 0);
  program->Input().InjectKey(SDLK_LCTRL, true);
  Step(2);
  EXPECT_GT(yellow(), 20);
  program->Input().InjectKey(SDLK_LCTRL, false);
  Step(2);
  EXPECT_EQ(yellow(), 0);
}

}  // namespace
}  // namespace shelltest
