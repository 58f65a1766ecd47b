// The real program, headless, in the game against the loopback server: Ctrl+M
// opens the world map and asks the server for its marks (0x7A); the server's
// answer (149) puts the marks on the frame the player sees, blinking; the
// arrows move the view and a key closes the map again.
#include <SDL.h>

#include <array>
#include <optional>

#include "features/map/mib_mapform.h"
#include "gendata/pictures_worldmap.h"
#include "program_loopback_fixture.h"
#include "shell/qm_stagectrl.h"
#include "support/views/map_view.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

// The fill of the mark picture's dot, as the sample data paints it.
constexpr uint16_t kMarkFill = (250 >> 3) << 11 | (220 >> 2) << 5 | (30 >> 3);

class WorldMapProgramTest : public ProgramLoopbackTest {
 protected:
  // The screen point of a mark's dot centre in the map's current view, or
  // none when the mark lies outside the screen.
  static std::optional<TPoint> MarkCentre(const TMib_MapForm::Mark& m) {
    const auto p = worldmap::MarkPoint(m.Id, m.A, m.B);
    if (!p) return std::nullopt;
    const TWorldPoint o = worldmap::ViewOrigin(MapView().WorldMap()->ViewColumn, MapView().WorldMap()->ViewRow);
    const TPoint c{p->X - o.X + 6, p->Y - o.Y + 6};
    if (c.X < 0 || c.Y < 0 || c.X >= 800 || c.Y >= 600) return std::nullopt;
    return c;
  }
};

TEST_F(WorldMapProgramTest, CtrlMAsksForTheMarksAndTheAnswerBlinksOnTheShownFrame) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return OwnMan() != nullptr; }));
  ASSERT_NE(MapView().WorldMap(), nullptr);
  EXPECT_FALSE(MapView().WorldMap()->Visible);
  const size_t before = server.Received.size();

  CtrlKey(SDLK_m);
  ASSERT_TRUE(
      RunUntil([] { return MapView().WorldMap()->Visible && MapView().WorldMap()->MarkCount == 2; }, 50));
  bool asked = false;
  for (size_t i = before; i < server.Received.size(); ++i)
    asked = asked || (server.Received[i].code == 0x7A && server.Received[i].payload.empty());
  EXPECT_TRUE(asked);
  EXPECT_EQ(MapView().WorldMap()->Marks[0].Id, loopback::LoopbackServer::kTownMap);
  EXPECT_EQ(MapView().WorldMap()->Marks[1].Id, loopback::LoopbackServer::kCountryMap);

  // The town's mark lies in the view that follows the town; it shows on
  // every other frame.
  const auto centre = MarkCentre(MapView().WorldMap()->Marks[0]);
  ASSERT_TRUE(centre.has_value());
  int on = 0, off = 0;
  for (int i = 0; i < 6; ++i) {
    Step();
    const uint16_t shown = program->Display().LastPixel(centre->X, centre->Y);
    if (MapView().WorldMap()->Blink) {
      EXPECT_EQ(shown, kMarkFill) << "frame " << i;
      ++on;
    } else {
      EXPECT_NE(shown, kMarkFill) << "frame " << i;
      ++off;
    }
  }
  EXPECT_GT(on, 0);
  EXPECT_GT(off, 0);

  // A press on an arrow moves the view at once and leaves the map open.
  const int32_t row = MapView().WorldMap()->ViewRow;
  const TRect up = MapView().WorldMap()->UpButton->ScreenRect();
  program->Input().InjectMouseMove(up.Left + 12, up.Top + 12);
  Step(2);
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, up.Left + 12, up.Top + 12);
  Step();
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, up.Left + 12, up.Top + 12);
  Step(2);
  EXPECT_TRUE(MapView().WorldMap()->Visible);
  EXPECT_EQ(MapView().WorldMap()->ViewChosen, 1);
  EXPECT_EQ(MapView().WorldMap()->ViewRow, row - 1);

  // Any key closes it, without asking again.
  const size_t asked_before = server.Received.size();
  program->Input().InjectKey(SDLK_a, true);
  Step();
  program->Input().InjectKey(SDLK_a, false);
  ASSERT_TRUE(RunUntil([] { return !MapView().WorldMap()->Visible; }, 10));
  for (size_t i = asked_before; i < server.Received.size(); ++i) EXPECT_NE(server.Received[i].code, 0x7A);
  Step();
  EXPECT_NE(program->Display().LastPixel(centre->X, centre->Y), kMarkFill);
}

// The view the right arrow leads to from the town's is the world's painting
// over the whole screen: each point shows the pixel of the last of the
// view's sheets that covers it, down to the screen's foot, and nothing of
// the town under it.
TEST_F(WorldMapProgramTest, TheViewEastOfTheTownsIsThePaintingOverTheWholeScreen) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return OwnMan() != nullptr; }));
  TMib_MapForm* map = MapView().WorldMap();
  ASSERT_NE(map, nullptr);
  CtrlKey(SDLK_m);
  ASSERT_TRUE(RunUntil([&] { return map->Visible; }, 50));
  Step(2);
  const int32_t column = map->ViewColumn;
  const TRect r = map->RightButton->ScreenRect();
  program->Input().InjectMouseMove(r.Left + 12, r.Top + 12);
  Step(2);
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, r.Left + 12, r.Top + 12);
  Step();
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, r.Left + 12, r.Top + 12);
  Step(2);
  ASSERT_TRUE(map->Visible);
  ASSERT_EQ(map->ViewColumn, column + 1);
  // The sheets' sizes as the sample data paints them.
  std::vector<gendata::SamplePicture> pictures;
  gendata::AddWorldMapPictures(pictures);
  std::array<worldmap::Sheet, 3> sheets{};
  const int32_t n = worldmap::ViewSheets(map->ViewColumn, map->ViewRow, sheets);
  // Points clear of the place labels, the marks and the arrows.
  for (const int y : {20, 290, 310, 590})
    for (const int x : {20, 390, 410, 700}) {
      SCOPED_TRACE(::testing::Message() << "view " << map->ViewColumn << "," << map->ViewRow << " at " << x << ","
                                        << y);
      std::optional<uint16_t> painted;
      for (int32_t i = 0; i < n; ++i) {
        const worldmap::Sheet& sheet = sheets[static_cast<size_t>(i)];
        for (const gendata::SamplePicture& p : pictures) {
          if (p.name != sheet.Name || x < sheet.X || y < sheet.Y || x >= sheet.X + p.width ||
              y >= sheet.Y + p.height)
            continue;
          painted = gendata::DrawWorldMapPicture(p.name, p.width,
                                                 p.height)[static_cast<size_t>((y - sheet.Y) * p.width + (x - sheet.X))];
        }
      }
      ASSERT_TRUE(painted.has_value()) << "no sheet covers the point";
      EXPECT_EQ(program->Display().LastPixel(x, y), *painted);
    }
}

}  // namespace
}  // namespace shelltest
