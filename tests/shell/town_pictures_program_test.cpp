// The real program, headless, against the loopback game server: the map
// view keeps the town's decoration pictures. Drawn once, they are not loaded
// again by the frames that follow nor by the town's second load (the server
// places the own character on the town again).
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

using TownPicturesProgramTest = ProgramLoopbackTest;

TEST_F(TownPicturesProgramTest, TheTownsDecorationPicturesAreLoadedOnceForBothLoadsOfTheTown) {
  ASSERT_TRUE(EnterTownQuietly());
  Step(10);
  ASSERT_NE(MibDraw, nullptr);
  const int32_t loaded = MibDraw->PicturesLoaded;
  EXPECT_GT(loaded, 1) << "the town in view shows decorations";
  Step(10);
  EXPECT_EQ(MibDraw->PicturesLoaded, loaded) << "frames of the same view";
  const Tqm_Man* own = ManManager->OwnMan;
  ASSERT_NE(own, nullptr);
  const int32_t x = own->X, y = own->Y;
  const auto firstLoad = qm_SceneCtrl->SceneLoadTime;
  server.MoveOwnTo(loopback::LoopbackServer::kTownMap, static_cast<uint16_t>(x), static_cast<uint16_t>(y), 4);
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl->SceneLoadTime != firstLoad && !qm_SceneCtrl->SceneWait; }, 200))
      << "the town is loaded again";
  Step(10);
  EXPECT_EQ(MibDraw->PicturesLoaded, loaded) << "the town loaded again";
}

}  // namespace
}  // namespace shelltest
