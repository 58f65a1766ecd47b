// The real program, headless, in the game against the loopback server: a
// scripted click on the ground walks the own character round a wall leg by
// leg, and the server receives walk requests at least 600 ms apart whose
// targets follow the planned path.
#include <algorithm>
#include <array>
#include <vector>

#include "base/qm_bytes.h"
#include "platform/clock.h"
#include "program_loopback_fixture.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "world/qm_manmanager.h"
#include "world/qm_manwalk.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using Point = std::array<int32_t, 2>;

class WalkProgramTest : public ProgramLoopbackTest {
 protected:
  // One frame: the program's tick, the characters' frame step (the scene's
  // per-frame step runs it in the game), then the server's turn; walk
  // requests that arrived get the time they arrived at.
  void Frame() {
    program->RunTicks(1);
    if (ManManager) ManManager->Tick();
    server.Poll();
    for (; seen < server.Received.size(); ++seen) {
      const loopback::Message& m = server.Received[seen];
      if (m.code != 0x06 || m.payload.size() < 8) continue;
      walks.push_back({WordAt(m.payload, 1), WordAt(m.payload, 3), WordAt(m.payload, 5), WordAt(m.payload, 7)});
      arrived.push_back(platform::MonotonicMs());
    }
  }
  void Click(int32_t x, int32_t y) {
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, x, y);
    Frame();
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, x, y);
    Frame();
  }

  size_t seen = 0;
  std::vector<std::array<uint16_t, 4>> walks;  // from x, from y, to x, to y
  std::vector<uint64_t> arrived;
};

TEST_F(WalkProgramTest, AGroundClickWalksRoundTheWallWithThrottledRequests) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(ManWalk, nullptr);  // the game stage made the planner
  ASSERT_NE(qm_SceneCtrl, nullptr);
  // The server's map change has arrived and the scene is settled.
  ASSERT_TRUE(RunUntil([&] {
    return qm_SceneCtrl->MapId == loopback::LoopbackServer::kTownMap && qm_SceneCtrl->SceneWait == 0;
  }));
  ASSERT_EQ(qm_SceneCtrl->SceneKind, 0);
  // The map view's ground: 40 x 30 map cells (120 x 90 block cells), a wall
  // at block column 20 from row 0 to row 16, the own character at block
  // (10, 10) on it, the view at the map's corner.
  auto draw = std::make_unique<TMib_Draw>();
  draw->MapWidth = 40;
  draw->MapHeight = 30;
  for (int32_t row = 0; row <= 16; ++row) draw->SetBlocked(20 * 16, row * 16, true);
  Tqm_ManManager men;
  Tqm_MapCtrl view;
  view.SetMapSize(draw->MapWidth * 48, draw->MapHeight * 48);  // the camera stays at the corner
  test_support::SavedGlobals globals;
  globals.Set(MibDraw, draw.get());
  globals.Set(ManManager, &men);
  globals.Set(qm_MapCtrl, &view);
  Tqm_Man& own = *men.CreateOwnMan(qm_Role1->FCharacterId, 10 * 16 + 8, 10 * 16 + 8);
  for (int i = 0; i < 40; ++i) Frame();  // past the enter-game refusal interval
  const size_t before = walks.size();

  const Point goal{30 * 16 + 8, 10 * 16 + 8};
  Click(goal[0], goal[1]);
  ASSERT_EQ(men.WalkState, 1) << "the straight way is blocked: a walk with turns";
  // The plan: the centre of each turning cell after the start, then the
  // clicked point.
  const Tqm_FindPath& f = ManWalk->MapFinder;
  std::vector<Point> planned;
  for (int32_t i = 1; i < f.GetTurnCount(); ++i)
    planned.push_back({f.PathAt(f.TurnAt(i)).X * 16 + 8, f.PathAt(f.TurnAt(i)).Y * 16 + 8});
  planned.push_back(goal);
  ASSERT_GE(planned.size(), 3u);

  const bool arrivedThere = test_support::PumpUntil(
      [&] { return men.WalkState == -1 && own.Action == 0 && own.X == goal[0] && own.Y == goal[1] && !qm_StageCtrl->MovePending; },
      [&] { Frame(); }, {}, 2000, 0);
  ASSERT_TRUE(arrivedThere) << "own at " << own.X << "," << own.Y;
  for (int i = 0; i < 5; ++i) Frame();

  // What the server received: the targets follow the plan in order and end
  // at the clicked point; every request left at least 600 ms after the one
  // before (a leg shorter than that has its request held, then sent from
  // where the character stands).
  const std::vector<std::array<uint16_t, 4>> got(walks.begin() + static_cast<long>(before), walks.end());
  const std::vector<uint64_t> times(arrived.begin() + static_cast<long>(before), arrived.end());
  ASSERT_GE(got.size(), 2u);
  size_t at = 0;
  for (const auto& w : got) {
    const Point target{w[2], w[3]};
    while (at < planned.size() && planned[at] != target) ++at;
    ASSERT_LT(at, planned.size()) << "a target off the plan: " << target[0] << "," << target[1];
  }
  EXPECT_EQ((Point{got.back()[2], got.back()[3]}), goal);
  EXPECT_EQ((Point{got.front()[0], got.front()[1]}), (Point{10 * 16 + 8, 10 * 16 + 8}));
  for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 600u) << i;
  // No target crosses the wall: every leg's end lies off its cells.
  for (const auto& w : got) EXPECT_FALSE(draw->IsBlocked(w[2] / 16, w[3] / 16));
}

}  // namespace
}  // namespace shelltest
