// The real program, headless, in the demo town against the loopback server:
// the map view follows the own character. A far walk keeps it inside the
// screen's inner band and drawn, the view moving only when the character
// leaves the band (a pointer that has left the window scrolls nothing), and
// a held arrow key scrolls the view until it is released.
#include <array>
#include <string>

#include "graphics/qm_menuhandler.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace shelltest {
namespace {

using Point = std::array<int32_t, 2>;

class ViewProgramTest : public ProgramLoopbackTest {
 protected:
  // The own character's place on the screen.
  static Point OnScreen(const Tqm_Man& own) { return Point{own.X - qm_MapCtrl->OriginX, own.Y - qm_MapCtrl->OriginY}; }
  // Inside the band where the character walks without the view moving.
  static bool InBand(Point p) { return p[0] >= 40 && p[0] <= 760 && p[1] >= 100 && p[1] <= 440; }
  // The own character is in the draw list of the last frame.
  static bool Drawn(const Tqm_Man& own) {
    for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i)
      if (qm_MapCtrl->GetDrawItem(i).Object == &own) return true;
    return false;
  }
  static Point Origin() { return Point{qm_MapCtrl->OriginX, qm_MapCtrl->OriginY}; }
};

TEST_F(ViewProgramTest, AFarWalkKeepsTheOwnCharacterInViewAndTheViewMovesOnlyAtTheBand) {
  ASSERT_TRUE(EnterTownQuietly());
  // "人物置中" off: the view follows with the band; then the pointer leaves
  // the window.
  ASSERT_TRUE(SwitchOptions({Tqm_SpecialForm::kCentredRole}));
  SDL_Event gone{};
  gone.type = SDL_WINDOWEVENT;
  gone.window.event = SDL_WINDOWEVENT_LEAVE;
  program->Input().Inject(gone);
  Step();
  Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(qm_MapCtrl, nullptr);
  ASSERT_GT(qm_MapCtrl->MapWidth, 800);
  ASSERT_GT(qm_MapCtrl->MapHeight, 600);
  // Entering centred the view on the own character, and it stays there
  // (through the server's refusal of early walks): a pointer outside the
  // window rests at no edge.
  Step(40);
  EXPECT_EQ(OnScreen(*own), (Point{400, 300}));

  // A click on the ground low on the right, just above the control panel,
  // then the pointer leaves the window over its right edge.
  const Point start = Origin();
  Click(TPoint{658, 456});
  program->Input().InjectMouseMove(799, 456);
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  program->Input().Inject(leave);
  ASSERT_TRUE(RunUntil([&] { return own->Action == 1; }, 20)) << "the own character walks";
  ASSERT_FALSE(qm_MenuHandler->MouseInWindow);
  int jumps = 0;
  for (int frame = 0; frame < 400 && own->Action == 1; ++frame) {
    const Point origin = Origin();
    Step();
    const Point now = OnScreen(*own);
    ASSERT_TRUE(InBand(now)) << "frame " << frame << ": at " << now[0] << "," << now[1];
    ASSERT_TRUE(Drawn(*own)) << "frame " << frame;
    if (Origin() != origin) {
      // The view moved: the step took the character out of the band.
      const Point stepped{own->X - origin[0], own->Y - origin[1]};
      EXPECT_FALSE(InBand(stepped)) << "frame " << frame << ": the view moved with the character at " << stepped[0]
                                    << "," << stepped[1];
      ++jumps;
    }
  }
  EXPECT_EQ(own->Action, 0) << "the walk ended";
  EXPECT_GT(jumps, 0) << "the walk went past the band";
  // Only the walk's way down left the band.
  EXPECT_EQ(qm_MapCtrl->OriginX, start[0]);
  EXPECT_GT(qm_MapCtrl->OriginY, start[1]);
  // Standing, the view stays.
  const Point rest = Origin();
  Step(10);
  EXPECT_EQ(Origin(), rest);
}

TEST_F(ViewProgramTest, AHeldArrowKeyScrollsTheViewUntilItIsReleased) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_TRUE(SwitchOptions({Tqm_SpecialForm::kCentredRole}));  // "人物置中" off
  Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(qm_MapCtrl, nullptr);
  program->Input().InjectMouseMove(400, 200);
  Step(2);
  struct Case {
    SDL_Keycode key;
    Point move;  // of the view per frame
  };
  const std::array<Case, 4> cases{
      {{SDLK_RIGHT, {32, 0}}, {SDLK_LEFT, {-32, 0}}, {SDLK_DOWN, {0, 32}}, {SDLK_UP, {0, -32}}}};
  for (const Case& c : cases) {
    const Point from = Origin();
    // Held down: the key's first press, two frames, the system's repeat,
    // two more frames.
    program->Input().InjectKey(c.key, true);
    Step(2);
    program->Input().InjectKey(c.key, true, true);
    Step(2);
    EXPECT_EQ(Origin(), (Point{from[0] + 4 * c.move[0], from[1] + 4 * c.move[1]})) << SDL_GetKeyName(c.key);
    EXPECT_TRUE(InBand(OnScreen(*own)));
    // Released: the view stays.
    program->Input().InjectKey(c.key, false);
    Step();
    const Point released = Origin();
    Step(3);
    EXPECT_EQ(Origin(), released) << SDL_GetKeyName(c.key);
  }
  EXPECT_EQ(own->Action, 0);  // the character stood still all along
}

// The log drawn over the map moves nothing of the view: a walk under its
// lines at the screen's left stops short of the 40-pixel edge, so the view
// stays where it was.
TEST_F(ViewProgramTest, AWalkUnderTheMessageLogScrollsOnlyAtTheScreensEdge) {
  ASSERT_TRUE(EnterTownQuietly());
  // The view follows by its band, not centred on the character.
  ASSERT_TRUE(SwitchOptions({Tqm_SpecialForm::kCentredRole}));
  Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(qm_NoteForm, nullptr);
  // A full log over the map's left side, as in the demo's busy square.
  for (int i = 0; i < 20; ++i) AddTalkLine("城外有山贼，小心。", 10, 0, false);
  program->Input().InjectMouseMove(400, 200);
  Step(5);
  // A click on the ground seen through the log, at the screen's left.
  const Point start = Origin();
  Click(TPoint{60, 300});
  program->Input().InjectMouseMove(400, 200);
  ASSERT_TRUE(RunUntil([&] { return own->Action == 1; }, 20)) << "the own character walks";
  ASSERT_TRUE(RunUntil([&] { return own->Action == 0; }, 600)) << "the own character arrives";
  Step(5);
  EXPECT_EQ(Origin(), start) << "the view stayed";
  EXPECT_LT(OnScreen(*own)[0], 100) << "the own character stands under the log";
  EXPECT_GE(OnScreen(*own)[0], 40);
  EXPECT_TRUE(Drawn(*own));
}

}  // namespace
}  // namespace shelltest
