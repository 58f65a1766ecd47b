// The real program, headless, in the demo town at dawn with the names
// turned off: the NPC under the mouse shows his title and name over the lit
// frame, exactly as he draws them (not dimmed by the light); with the mouse
// away he shows no name.
#include <functional>

#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_man.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

namespace shelltest {
namespace hover_labels_test {

class HoverLabelsProgramTest : public ProgramLoopbackTest {
 protected:
  // A screen point where the frame finds the object under the mouse,
  // searched over the box (x0, y0)-(x1, y1) in steps; (-1, -1) when there is
  // none.
  TPoint HoverPoint(const TObject* object, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t step) {
    for (int32_t y = y0; y < y1; y += step)
      for (int32_t x = x0; x < x1; x += step) {
        if (x < 0 || y < 0 || x >= 800 || y >= 440) continue;
        program->Input().InjectMouseMove(x, y);
        Step();
        if (qm_MenuHandler->Hover == object) return TPoint{x, y};
      }
    return TPoint{-1, -1};
  }
  // The pixels the label drawer puts into an empty picture, above the
  // control panel: (inked, the ones the shown frame holds as drawn).
  static std::pair<int, int> LabelOnFrame(const std::function<void(Tqm_MemSur&)>& draw) {
    Tqm_MemSur label;
    label.SetSize(800, 600);
    draw(label);
    int inked = 0, shown = 0;
    for (int32_t y = 0; y < 440; ++y)
      for (int32_t x = 0; x < 800; ++x) {
        if (label.Pixel(x, y) == 0) continue;
        ++inked;
        shown += DXDraw->Surface.Pixel(x, y) == label.Pixel(x, y);
      }
    return {inked, shown};
  }
};

TEST_F(HoverLabelsProgramTest, TheNpcUnderTheMouseShowsItsNameOverTheLitFrameWithTheNamesOff) {
  server.DemoClock = 0;  // dawn: the scene is lit below full light
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_LT(qm_SceneCtrl->Light, 64);
  Tqm_NPC* npc = NPCManager->FindByMapId(1);
  ASSERT_NE(npc, nullptr);
  ASSERT_FALSE(Tqm_MapCtrl::NamesShown());
  const auto ox = [] { return qm_MapCtrl->OriginX; };
  const auto oy = [] { return qm_MapCtrl->OriginY; };
  const auto labels = [&](Tqm_MemSur& dest) { npc->DrawLabels(ox(), oy(), dest); };
  // The mouse on his figure (off his name line, which the names would take).
  const int32_t sx = npc->X - ox(), sy = npc->Y - oy();
  const TPoint at = HoverPoint(npc, sx, sy - 64, sx + 1, sy, 4);
  ASSERT_GE(at.X, 0);
  Step(2);
  ASSERT_EQ(qm_MenuHandler->Hover, npc);
  {
    const auto [inked, shown] = LabelOnFrame(labels);
    ASSERT_GT(inked, 20);
    EXPECT_EQ(shown, inked);
  }
  // The mouse off the NPC: his name is not on the frame.
  program->Input().InjectMouseMove(790, 430);
  Step(2);
  ASSERT_NE(qm_MenuHandler->Hover, npc);
  const auto [inked, shown] = LabelOnFrame(labels);
  EXPECT_LT(shown, inked / 2);
}

}  // namespace hover_labels_test
}  // namespace shelltest
