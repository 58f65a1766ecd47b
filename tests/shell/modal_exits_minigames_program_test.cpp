// The real program, headless, against the loopback server: every mini game
// started by a map event takes the screen and lets the player go again, by
// its leave button, by Esc, by a wrong answer or by its own end when its
// time has run out. Afterwards the map shows again, the event's action has
// ended and the server has heard that the game is over.
#include <SDL.h>

#include <functional>
#include <string>

#include "features/minigames/hitlight.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/qm_menuhandler.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "scene/mib_effect.h"
#include "scene/qm_minigamehub.h"
#include "scene/qm_scenectrl.h"
#include "support/views/minigames_view.h"
#include "ui/qm_commandform.h"
#include "world/qm_role.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace minigame_exits {

class MiniGameExitsTest;

// How the player gets out of a game.
enum class Out {
  LeaveButton,  // the game's own leave button
  Escape,       // the Esc key
  WrongPoint,   // a wrong acupoint once the sequence has been shown
  TimeUp,       // a press to start, then the game's time runs out
};

// One game: the code of the map effect that starts it, the game id the
// scene then runs and the player's way out.
struct GameCase {
  const char* name;
  int32_t code;
  int32_t game;
  Out out;
};

const GameCase kGames[] = {
    {"drinking contest", 0, 1, Out::TimeUp},
    {"acupoint trial", 46, 46, Out::WrongPoint},
    {"arrow dodging", 2, 3, Out::TimeUp},
    {"light jump", 5, 4, Out::TimeUp},
    {"bird grabbing", 25, 25, Out::TimeUp},
    {"paper cutting", 26, 26, Out::TimeUp},
    {"poison catch", 49, 49, Out::TimeUp},
    {"eagle climb", 9, 8, Out::TimeUp},
    {"needle carving", 10, 9, Out::TimeUp},
    {"acupoint needle", 19, 19, Out::TimeUp},
    {"waterfall fishing", 53, 53, Out::TimeUp},
    {"fruit catching", 54, 54, Out::TimeUp},
    {"bee catching", 13, 13, Out::TimeUp},
    {"catch the falling", 14, 14, Out::TimeUp},
    {"catch the bubbles", 47, 47, Out::TimeUp},
    {"fire toad", 15, 15, Out::TimeUp},
    {"ward defence", 16, 16, Out::TimeUp},
    {"falling ball duel", 20, 20, Out::TimeUp},
    {"odd even", 21, 21, Out::LeaveButton},
    {"find the cake", 22, 22, Out::TimeUp},
    {"find the dolls", 23, 23, Out::TimeUp},
    {"jigsaw", 24, 24, Out::TimeUp},
    {"fly stabbing", 27, 27, Out::Escape},
    {"fly stabbing time up", 27, 27, Out::TimeUp},
    {"quick blade", 28, 28, Out::TimeUp},
    {"inner force", 29, 29, Out::TimeUp},
    {"assassin run", 30, 30, Out::TimeUp},
    {"river crossing", 31, 31, Out::TimeUp},
    {"spot the difference", 32, 32, Out::TimeUp},
};

// "<game with underscores>_<way out>".
std::string GameCaseName(const ::testing::TestParamInfo<size_t>& info) {
  static const char* const kWays[] = {"LeaveButton", "Esc", "WrongPoint", "TimeUp"};
  const GameCase& c = kGames[info.param];
  std::string name = c.name;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name + "_" + kWays[static_cast<int>(c.out)];
}

class MiniGameExitsTest : public modal_exits::ItemUsingTest, public ::testing::WithParamInterface<size_t> {
 public:
  static bool Running() { return qm_SceneCtrl->SceneKind == 3; }
  static bool Live() {
    const auto* hub = dynamic_cast<Tqm_MiniGames*>(MiniGameHub);
    return hub && hub->GameLive();
  }
  // Frames with the game clock running fast, until done() holds.
  bool FastUntil(const std::function<bool()>& done, uint32_t msPerFrame, int frames) {
    for (int i = 0; i < frames && !done() && !program->Ended(); ++i) {
      clock->Advance(msPerFrame);
      Step();
    }
    return done();
  }
  // A press on the acupoint figure that is not the point to hit next.
  void ClickWrongPoint() {
    ASSERT_TRUE(FastUntil([] { return MiniGamesView().AcupointTrial() && MiniGamesView().AcupointTrial()->Playing; },
                          250, 200));
    const THitLight& game = *MiniGamesView().AcupointTrial();
    ASSERT_FALSE(game.Sequence.empty());
    size_t wrong = 0;
    while (wrong == game.Sequence.front()) ++wrong;
    const auto& p = THitLight::kPoints[wrong];
    Click(TPoint{p[0] + Tqm_MiniGames::kBoardX + 8, p[1] + Tqm_MiniGames::kBoardY + 8});
    ASSERT_TRUE(RunUntil([] { return !MiniGamesView().AcupointTrial() || MiniGamesView().AcupointTrial()->Failed; },
                         20));
  }
  size_t Count(uint8_t code, const std::string& payload, size_t from) const {
    size_t n = 0;
    for (size_t i = from; i < server.Received.size(); ++i)
      n += server.Received[i].code == code && server.Received[i].payload == payload;
    return n;
  }
};

TEST_P(MiniGameExitsTest, TheGameLetsThePlayerGoAndEndsTheEventsAction) {
  const GameCase& c = kGames[GetParam()];
  SCOPED_TRACE(c.name);
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->SceneWait == 0 && OwnMan(); }));
  const uint8_t mapKind = qm_SceneCtrl->SceneKind;
  const size_t mark = server.Received.size();
  // The map event's effect, as the event queues it (no follow-up events).
  TMib_Effect* e = qm_SceneCtrl->AddAction(nullptr);
  e->Kind = 26;
  e->Code = c.code;
  e->Index = -1;
  ASSERT_TRUE(RunUntil([] { return Running() && Live(); }, 50));
  EXPECT_EQ(qm_SceneCtrl->MiniGameKind, c.game);
  // The messages reach the server a few frames later.
  EXPECT_TRUE(RunUntil([&] { return Count(0x24, std::string{5, 2}, mark) == 1; }, 20));
  const size_t started = server.Received.size();

  switch (c.out) {
    case Out::LeaveButton:
      Step(5);
      Click(TPoint{549, 441});
      break;
    case Out::Escape:
      // Stabs (and Esc) count from half a second into the game.
      clock->Advance(600);
      Step();
      program->Input().InjectKey(SDLK_ESCAPE, true);
      Step();
      program->Input().InjectKey(SDLK_ESCAPE, false);
      Step();
      break;
    case Out::WrongPoint:
      ClickWrongPoint();
      break;
    case Out::TimeUp:
      // A press where no game has anything to take clears an instruction
      // screen; the game goes on.
      Step(5);
      Click(TPoint{400, 300});
      Step(5);
      EXPECT_TRUE(Running() && Live());
      break;
  }
  if (c.out == Out::TimeUp)
    ASSERT_TRUE(FastUntil([] { return !Running(); }, 500, 2400)) << "still in game " << qm_SceneCtrl->MiniGameKind;
  else  // at once, or after the failure shows for a few seconds
    ASSERT_TRUE(RunUntil([] { return !Running(); }, 300)) << "still in game " << qm_SceneCtrl->MiniGameKind;
  EXPECT_FALSE(Live());
  EXPECT_EQ(qm_SceneCtrl->SceneKind, mapKind);
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->ActionCount == 0 && !qm_SceneCtrl->ActionBusy; }, 50));
  // Game 49 neither announces its start nor its end.
  const size_t notices = c.game == 49 ? 0u : 1u;
  EXPECT_TRUE(RunUntil([&] { return Count(0x24, std::string{5, 1}, started) == 1; }, 20));
  EXPECT_EQ(Count(0x8A, std::string{0x0F}, mark), notices);
  EXPECT_EQ(Count(0x8A, std::string{0x13}, started), notices);
  // The map takes the player's presses again.
  EXPECT_FALSE(qm_MenuHandler->Modal);
  EXPECT_FALSE(program->Ended());
}

INSTANTIATE_TEST_SUITE_P(Games, MiniGameExitsTest, ::testing::Range<size_t>(0, std::size(kGames)), GameCaseName);

// The jigsaw the contest item starts: it ends quietly, as a game of an item
// does. The server hears neither its start nor its end, and a lost puzzle
// keeps the item.
class ItemGameExitTest : public MiniGameExitsTest {};

TEST_F(ItemGameExitTest, TheItemsJigsawEndsWithoutNoticesAndKeepsTheItemWhenLost) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->SceneWait == 0 && OwnMan(); }));
  const uint8_t mapKind = qm_SceneCtrl->SceneKind;
  Step(20);  // what entering sent has reached the server
  const size_t mark = server.Received.size();
  UseItem(58464);
  ASSERT_TRUE(RunUntil([] { return Running() && Live(); }, 50));
  EXPECT_EQ(qm_SceneCtrl->MiniGameKind, 50);
  EXPECT_EQ(qm_CommandForm->ItemMiniGame, 1);
  ASSERT_TRUE(FastUntil([] { return !Running(); }, 500, 2400));
  EXPECT_FALSE(Live());
  EXPECT_EQ(qm_SceneCtrl->SceneKind, mapKind);
  EXPECT_EQ(qm_CommandForm->ItemMiniGame, 0);
  Step(20);
  EXPECT_EQ(Count(0x8A, std::string{0x0F}, mark), 0u);
  EXPECT_EQ(Count(0x8A, std::string{0x13}, mark), 0u);
  EXPECT_EQ(Count(0x24, std::string{5, 1}, mark), 0u);
  EXPECT_EQ(qm_Role1->CountItem(58464), 1);
  EXPECT_FALSE(qm_MenuHandler->Modal);
}

}  // namespace minigame_exits
}  // namespace shelltest
