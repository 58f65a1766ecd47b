// The mini-game hub: every game id through start, frames, input and end,
// against a recording message builder, the message log and a map script
// whose win and lose follow-ups queue a marked action.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/building/pelk_homehandle.h"
#include "features/map/b_weather.h"
#include "features/minigames/b_gobang.h"
#include "features/minigames/b_gogame.h"
#include "features/minigames/bavel_finderror.h"
#include "features/minigames/bee.h"
#include "features/minigames/bigeagle.h"
#include "features/minigames/bird.h"
#include "features/minigames/drel_jigsaw.h"
#include "features/minigames/drel_paper.h"
#include "features/minigames/enemyfight.h"
#include "features/minigames/flystone.h"
#include "features/minigames/fruit.h"
#include "features/minigames/hitlight.h"
#include "features/minigames/mib_drinkwine.h"
#include "features/minigames/mib_hos.h"
#include "features/minigames/minigame_effect.h"
#include "features/minigames/nj_flapfly.h"
#include "features/minigames/okr_fastblade.h"
#include "features/minigames/pelk_chessman.h"
#include "features/minigames/pelk_finddirtdollgame.h"
#include "features/minigames/pelk_interforce.h"
#include "features/minigames/pelk_killassassin.h"
#include "features/minigames/pelk_oddevengame.h"
#include "features/minigames/pelk_passriver.h"
#include "features/minigames/player.h"
#include "features/minigames/playerjump.h"
#include "features/minigames/poison.h"
#include "features/minigames/pya_chessmj.h"
#include "features/minigames/pya_poker.h"
#include "features/minigames/pya_sharkgame.h"
#include "features/minigames/pya_sharkrace.h"
#include "features/minigames/pya_trainshark.h"
#include "features/minigames/qm_minigames.h"
#include "features/minigames/rf_carvebee.h"
#include "features/minigames/rf_magicball.h"
#include "features/minigames/wex_catchfishhandle.h"
#include "features/minigames/wex_catchmanhandle.h"
#include "features/minigames/wex_dicehandle.h"
#include "features/minigames/wex_firetoadhandle.h"
#include "features/minigames/wex_multidicehandle.h"
#include "features/minigames/zor_mj.h"
#include "features/minigames/zor_wantcake.h"
#include "features/services/pelk_importantmes.h"
#include "gamedata/const_texts.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/cursor.h"
#include "platform/pointer.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_minigamehub.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/map_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_sysbutton.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

#include "minigame_fixture.h"
#include "support/views/building_view.h"
#include "support/views/minigames_view.h"
#include "support/views/services_view.h"

namespace minigame_hub_test {
namespace {

using test_support::Hex;

// The effect that started the game (its follow-ups are events 1 and 2,
// which queue the marked effects 901 and 902).
constexpr int32_t kGameEffect = 5;
// FollowUp tells a win from a loss by these two codes alone, so they have to stay distinct from
// the code of whatever else a test puts in the queue.
constexpr int32_t kWinMark = 901, kLoseMark = 902;

// A test puts an action at the head of the queue with Head, starts and ends a game on the
// inherited scene, then reads the outcome from three places: Sent for the messages, FollowUp for
// the script's branch and Notes for the lines shown to the player. Head kind 26 plays the script's
// action, whose win and lose events run at the end; kind 18 plays the server-judged one, which
// runs no follow-up.
class MiniGameHubTest : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    // The clock starts at 100000, so an end time of 0 lies 100 seconds back and the 10-second gate
    // on gated results stands open until a test's own end stamps a newer time.
    HookUp(100000);
    globals.Keep(SceneHooks);
    globals.Set(ManManager, &men);
    globals.Set(qm_Cursor, &cursor);
    // Poison is a plain global and not reached through MiniGamesView, so it is kept here for
    // Restore to give back.
    globals.Keep(Poison);
    // The id 5000 lies outside the reserved ids, so RunMiniGameEffect will start games for it; one
    // test changes it to 100 to get the opposite.
    own = men.CreateOwnMan(5000, 0, 0);
    // School 40 has no place in the school lists of effect codes 4, 5 and 8, so a test that wants
    // those games has to choose another school first.
    role.SetOwnSchool(40);
    // The script: the game effect's win and lose events queue a marked text.
    pack.EffectTable.Count = 8;
    // Both counts are one past the highest index used: effects go up to 7 and events up to 2.
    // Entry 0 of the event table is left unused.
    pack.EventTable.Count = 3;
    // A win walks from effect 5 to event 1, from there to effect 6, and leaves kind 14 with code
    // 901 in the queue. A loss takes 5, 2, 7 and leaves 902.
    pack.EffectTable.Items[kGameEffect].War.WinEvent = 1;
    pack.EffectTable.Items[kGameEffect].War.LoseEvent = 2;
    pack.EventTable.Items[1].Effects = {6};
    pack.EventTable.Items[2].Effects = {7};
    pack.EffectTable.Items[6].Kind = 14;
    pack.EffectTable.Items[6].Code = kWinMark;
    pack.EffectTable.Items[7].Kind = 14;
    pack.EffectTable.Items[7].Code = kLoseMark;
  }
  void TearDown() override {
    // The queue is emptied while the globals still point at this fixture's objects. The objects
    // themselves are destroyed after TearDown, when Restore has already put the earlier pointers
    // back.
    scene.ClearActions();
    globals.Restore();
  }

  // The head action of the given kind (0: none).
  void Head(uint8_t kind) {
    // Clearing first leaves exactly one action, or none for kind 0, and also drops a mark from an
    // earlier round that FollowUp would otherwise find.
    scene.ClearActions();
    if (kind == 0) return;
    // The new action is filled in place. Its Index names effect 5 of the pack, and that is how the
    // end of a game gets to the win and lose events set up in SetUp.
    TMib_Effect* e = scene.AddAction(nullptr);
    e->Kind = kind;
    e->Index = kGameEffect;
    scene.ActionBusy = 1;
  }

  // The requests as words: the notices, the reports and the state flag.
  std::string Sent() const {
    std::string out;
    // Known messages become words and the rest become hex, so an unexpected request still shows up
    // in a comparison. A report is seven bytes starting with 6E; byte 5 is the reported game
    // number and byte 6 the value, so 05 and 7F there read "report 5 127". The unsigned cast keeps
    // a value of 255 from printing as -1.
    for (const std::string& m : sent) {
      std::string word;
      if (m == "\x8A\x0F") word = "start";
      else if (m == "\x8A\x13") word = "end";
      else if (m == std::string("\x24\x05\x01", 3)) word = "flag";
      else if (m.size() == 7 && static_cast<uint8_t>(m[0]) == 0x6E)
        word = "report " + std::to_string(static_cast<uint8_t>(m[5])) + " " + std::to_string(static_cast<uint8_t>(m[6]));
      else word = Hex(m);
      // The separator goes in front of a word only once something is there, so two messages give
      // "start|flag" and no messages give an empty string.
      out += (out.empty() ? "" : "|") + word;
    }
    return out;
  }
  // What the script's follow-up queued: "win", "lose" or "none".
  std::string FollowUp() const {
    // The whole queue is searched, not just its head, and the first mark decides. A mark left over
    // from an earlier game would therefore hide the new one, which is why Head clears the queue
    // between rounds.
    for (const auto& a : scene.Actions) {
      if (a->Kind == 14 && a->Code == kWinMark) return "win";
      if (a->Kind == 14 && a->Code == kLoseMark) return "lose";
    }
    return "none";
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> out;
    for (const auto& n : notes.Notices) out.push_back(n.text);
    return out;
  }

  Tqm_ManManager men;
  // Made by SetUp through men; it is kept so that a test can change the Id that RunMiniGameEffect
  // looks at.
  Tqm_Man* own = nullptr;
  Tqm_Cursor cursor;
  Tqm_PlainPic screen;
};

// One game id: what its object looks like once the frames and the input
// reached it, what to leave for the end, and what the end does with a
// script's action at the head of the queue.
struct GameRow {
  // Not the number seen in a report: game 7 reports as 5 and game 2 as 1.
  int32_t id;
  // Whether the object exists as the table makes it and got its frames and
  // input (the pointer stood at (300, 200) and the keys were 'A').
  std::function<bool()> ran;
  // The result the game leaves (MiniGameResult, or its object's fields).
  std::function<void()> finish;
  // Words as Sent writes them, for a run under a script action. A row whose string ends at once
  // stands for a silent id, for which the main test expects the lone "flag".
  const char* sent;      // the requests of start and end
  const char* followUp;  // "win", "lose" or "none"
};

// kBx and kBy are the same point measured from the board's corner: 300 - 74 = 226 and 200 - 4 =
// 196. Some games store the pointer that way (2, 3, 5, 7) and others in screen coordinates (9, 12,
// 38), so a row has to compare with the right pair.
constexpr int32_t kX = 300, kY = 200, kBx = kX - 74, kBy = kY - 4;

std::vector<GameRow> Rows() {
  // Builds the step that writes the shared game result. The value is captured by copy because the
  // returned function runs long after r has returned. Games 9, 19, 11, 53, 54 and 20 are judged by
  // fields of their own object, so their rows write those instead.
  auto r = [](int32_t v) { return [v] { MiniGamesView().SetGameResult(v); }; };
  // The usual exchange under a script action; rows that report a score, or stay partly or wholly
  // silent, spell out their own.
  const char* script = "start|end|flag";
  return {
      {1,
       [] {
         // Released at 1 with Held off shows that the press and the release of the left click both
         // arrived. Frames and DrawnFrames prove stepping and drawing apart from each other.
         return MiniGamesView().DrinkingContest() && MiniGamesView().DrinkingContest()->Frames &&
                MiniGamesView().DrinkingContest()->DrawnFrames &&
                MiniGamesView().DrinkingContest()->Released == 1 && !MiniGamesView().DrinkingContest()->Held;
       },
       r(1), script, "win"},
      {62, [] { return MiniGamesView().DrinkingContest() && MiniGamesView().DrinkingContest()->Released == 1; },
       r(1), "", "none"},
      {2,
       [] {
         // Games 2, 18 and 46 share one object and differ in Level, LastN and EventPlan. Game 2
         // reports its score, here 5 as 2, and runs no follow-up even under a script action.
         return MiniGamesView().AcupointTrial() && MiniGamesView().AcupointTrial()->Level == 0 &&
                !MiniGamesView().AcupointTrial()->EventPlan && MiniGamesView().AcupointTrial()->LastN == 11 &&
                MiniGamesView().AcupointTrial()->ClickX == kBx && MiniGamesView().AcupointTrial()->Frames;
       },
       r(5), "start|report 1 2|end|flag", "none"},
      {18,
       [] {
         // Level 3 is what a role without the special items gets;
         // DerivedArgumentsComeFromTheItemsAndSkills reaches level 7 by adding them.
         return MiniGamesView().AcupointTrial() && MiniGamesView().AcupointTrial()->Level == 3 &&
                MiniGamesView().AcupointTrial()->LastN == 3 && MiniGamesView().AcupointTrial()->ClickY == kBy;
       },
       r(1), script, "win"},
      {46,
       [] {
         // The result 7 equals LastN and wins. A later test shows 6 losing, unless the game-master
         // switch is on.
         return MiniGamesView().AcupointTrial() && MiniGamesView().AcupointTrial()->EventPlan == 1 &&
                MiniGamesView().AcupointTrial()->LastN == 7 && MiniGamesView().AcupointTrial()->DrawnFrames;
       },
       r(7), script, "win"},
      {3,
       [] {
         // This game is made of two objects and a list of seven archers, so its end has three
         // things to free.
         return MiniGamesView().ArrowFigure() && MiniGamesView().ArrowGame() &&
                MiniGamesView().ArrowFigure()->PointerX == kBx && MiniGamesView().ArrowGame()->Frames &&
                MiniGamesView().ArrowGame()->DrawnFrames && MiniGamesView().Archers().size() == 7;
       },
       r(1), script, "win"},
      {4,
       [] {
         // The left press sets LeftJump and the right press sets RightJump, so both being set
         // shows that both buttons got through. The result 0 runs the lose event.
         return MiniGamesView().JumpField() && MiniGamesView().JumpFigure() &&
                MiniGamesView().JumpField()->Frames && MiniGamesView().JumpFigure()->Frames &&
                MiniGamesView().JumpFigure()->LeftJump && MiniGamesView().JumpFigure()->RightJump;
       },
       r(0), script, "lose"},
      {5,
       [] {
         // The 18 birds come from BirdCount for a role without skill 2503. Hitting all 18 is
         // reported as 20, so the reported value is not the plain count.
         return MiniGamesView().BirdGame() && MiniGamesView().BirdGame()->Level == 2 &&
                MiniGamesView().Birds().size() == 18 && MiniGamesView().BirdGame()->Count == 18 &&
                MiniGamesView().BirdGame()->PressX == kBx && MiniGamesView().BirdGame()->ReleaseY == kBy &&
                MiniGamesView().BirdGame()->Frames;
       },
       r(18), "start|report 6 20|end|flag", "none"},
      {25,
       [] {
         // Games 25 and 64 play the same board, 15 birds at level 5, whatever the bird skill gives
         // game 5. Under the same result of 3, game 25 runs the win event while game 64 stays
         // silent and runs nothing.
         return MiniGamesView().BirdGame() && MiniGamesView().BirdGame()->Level == 5 &&
                MiniGamesView().Birds().size() == 15;
       },
       r(3), "start|end|flag", "win"},
      {64,
       [] {
         return MiniGamesView().BirdGame() && MiniGamesView().BirdGame()->Level == 5 &&
                MiniGamesView().Birds().size() == 15;
       },
       r(3), "", "none"},
      {6,
       [] {
         // Games 6, 26, 51 and 63 share this object at level 1 under a script action. They part at
         // the notices and the end: 51 sends no start notice, 63 sends just the flag, and neither
         // of those two runs a follow-up.
         return MiniGamesView().PaperCutting() && MiniGamesView().PaperCutting()->Level == 1 &&
                MiniGamesView().PaperCutting()->Frames && !MiniGamesView().PaperCutting()->Held;
       },
       r(3), script, "win"},
      {26, [] { return MiniGamesView().PaperCutting() && MiniGamesView().PaperCutting()->Level == 1; }, r(9),
       script, "lose"},
      {51, [] { return MiniGamesView().PaperCutting() && MiniGamesView().PaperCutting()->Level == 1; }, r(10),
       "end|flag", "none"},
      {63, [] { return MiniGamesView().PaperCutting() && MiniGamesView().PaperCutting()->Level == 1; }, r(10), "",
       "none"},
      {7,
       [] {
         // The result 200 is reported as 127. Game 49 uses the same object but sends no notices or
         // report, and its follow-up still runs.
         return Poison && Poison->PressX == kBx && Poison->ReleaseY == kBy && !Poison->Pressed && Poison->Frames &&
                Poison->DrawnFrames;
       },
       r(200), "start|report 5 127|end|flag", "none"},
      {49, [] { return Poison && Poison->PointerX == kBx; }, r(30), "", "win"},
      {8, [] { return MiniGamesView().EagleClimb() && MiniGamesView().EagleClimb()->Frames; }, r(9), script,
       "win"},
      {9,
       [] {
         // The needle game keeps the pointer in screen coordinates. Its end is judged by State:
         // kCarved wins here, while kOffTrack in game 9 sends a report of 0 and runs no follow-up,
         // and in game 19, which is Mode 1, runs the lose event.
         return MiniGamesView().NeedleGame() && MiniGamesView().NeedleGame()->Mode == 0 &&
                MiniGamesView().NeedleGame()->DesiredX == kX && !MiniGamesView().NeedleGame()->Dragging;
       },
       [] { MiniGamesView().NeedleGame()->State = Trf_CarveBee::kCarved; }, script, "win"},
      {19, [] { return MiniGamesView().NeedleGame() && MiniGamesView().NeedleGame()->Mode == 1; },
       [] { MiniGamesView().NeedleGame()->State = Trf_CarveBee::kOffTrack; }, script, "lose"},
      {11,
       [] {
         // The bar at 0 and Held off show the click is over. The two catch counters, 2 and 1, go
         // out as the single value 5; game 53 uses the same object but turns its counters into a
         // win or a loss.
         return MiniGamesView().Fishing() && MiniGamesView().Fishing()->Bar == 0 &&
                !MiniGamesView().Fishing()->Held;
       },
       [] { MiniGamesView().Fishing()->Catch1 = 2, MiniGamesView().Fishing()->Catch2 = 1; },
       "start|report 10 5|end|flag", "none"},
      {53, [] { return MiniGamesView().Fishing() != nullptr; },
       [] { MiniGamesView().Fishing()->Catch1 = 6, MiniGamesView().Fishing()->Catch2 = 4; }, script,
       "win"},
      {12,
       [] {
         // Game 12 takes its score from the shared result, while game 54 reads Score from the
         // object, where 19 is a loss.
         return MiniGamesView().FruitGame() && MiniGamesView().FruitGame()->Walker.TargetX == kX;
       },
       r(20), "start|report 11 20|end|flag", "none"},
      {54, [] { return MiniGamesView().FruitGame() != nullptr; }, [] { MiniGamesView().FruitGame()->Score = 19; },
       script, "lose"},
      {13, [] { return MiniGamesView().BeeGame() && CBee::CursorNumber() == CBee::kReady; }, r(4),
       "start|report 9 4|end|flag", "none"},
      {14,
       [] {
         // Games 14, 47, 48, 52 and 60 are Kind 0 to 4 of one object. Kind 0 allows three misses
         // and Kind 1 a single one.
         return MiniGamesView().Catching() && MiniGamesView().Catching()->Kind == 0 &&
                MiniGamesView().Catching()->MissesAllowed == 3;
       },
       r(1), script, "win"},
      {47,
       [] {
         return MiniGamesView().Catching() && MiniGamesView().Catching()->Kind == 1 &&
                MiniGamesView().Catching()->MissesAllowed == 1;
       },
       r(0), script, "lose"},
      {48, [] { return MiniGamesView().Catching() && MiniGamesView().Catching()->Kind == 2; }, r(1),
       script, "win"},
      {52, [] { return MiniGamesView().Catching() && MiniGamesView().Catching()->Kind == 3; }, r(1),
       script, "win"},
      {60, [] { return MiniGamesView().Catching() && MiniGamesView().Catching()->Kind == 4; }, r(1),
       script, "win"},
      {15,
       [] {
         return MiniGamesView().FireToad() && MiniGamesView().FireToad()->Action == 0 &&
                MiniGamesView().FireToad()->GameState == 0;
       },
       r(1), script, "win"},
      {16,
       [] {
         return MiniGamesView().WardDefence() && MiniGamesView().WardDefence()->Level == 1 &&
                MiniGamesView().WardDefence()->Tool == 0 && MiniGamesView().WardDefence()->Frames;
       },
       r(0), script, "lose"},
      {17, [] { return true; }, r(1), "start|94 0D|end|flag", "win"},
      {20,
       [] {
         // Result() gives -1 as long as the match is undecided. The row then sets GameState and
         // ResultByte together, which the end reads as a win.
         return MiniGamesView().MagicBall() && MiniGamesView().MagicBall()->ComputerFlag == 1 &&
                MiniGamesView().MagicBall()->Result() == -1;
       },
       [] { MiniGamesView().MagicBall()->GameState = 5, MiniGamesView().MagicBall()->ResultByte = 1; },
       script, "win"},
      {21,
       [] {
         // The two steps ran before the press, and the press puts the counter back to 0. The click
         // at (300, 200) chose neither side, so SideChosen is still off.
         return MiniGamesView().OddEven() && !MiniGamesView().OddEven()->SideChosen &&
                MiniGamesView().OddEven()->StepsSincePress == 0;
       },
       r(1), script, "win"},
      {22,
       [] {
         // Intro is still set and no try is used up, so neither the two frames nor the input
         // skipped the introduction.
         return MiniGamesView().CakeGame() && MiniGamesView().CakeGame()->Intro &&
                MiniGamesView().CakeGame()->TriesLeft == 5;
       },
       r(1), script, "win"},
      {23,
       [] {
         return MiniGamesView().FindDolls() && MiniGamesView().FindDolls()->Intro &&
                MiniGamesView().FindDolls()->Level() == 1;
       },
       r(0), script, "lose"},
      {29, [] { return MiniGamesView().InnerForce() && MiniGamesView().InnerForce()->Started; }, r(1),
       script, "win"},
      {30,
       [] {
         return MiniGamesView().AssassinRun() && MiniGamesView().AssassinRun()->Started &&
                MiniGamesView().AssassinRun()->Swinging;
       },
       r(1), script, "win"},
      {61, [] { return MiniGamesView().AssassinRun() && MiniGamesView().AssassinRun()->Started; },
       r(1), "", "none"},
      {31, [] { return MiniGamesView().RiverCrossing() && MiniGamesView().RiverCrossing()->Started; }, r(1),
       script, "win"},
      {24,
       [] {
         // Games 24, 33, 34 and 35 are Variant 0 to 3. Game 50 plays Variant 1 again, but without
         // a start notice or a follow-up. A negative HeldTray means no piece is held after the
         // click.
         return MiniGamesView().Jigsaw() && MiniGamesView().Jigsaw()->Variant == 0 &&
                MiniGamesView().Jigsaw()->PieceCount == 50 &&
                MiniGamesView().Jigsaw()->HeldTray < 0 && MiniGamesView().Jigsaw()->Frames;
       },
       r(1), script, "win"},
      {33, [] { return MiniGamesView().Jigsaw() && MiniGamesView().Jigsaw()->Variant == 1; }, r(0),
       script, "lose"},
      {34, [] { return MiniGamesView().Jigsaw() && MiniGamesView().Jigsaw()->Variant == 2; }, r(1),
       script, "win"},
      {35, [] { return MiniGamesView().Jigsaw() && MiniGamesView().Jigsaw()->Variant == 3; }, r(1),
       script, "win"},
      {50, [] { return MiniGamesView().Jigsaw() && MiniGamesView().Jigsaw()->Variant == 1; }, r(1),
       "end|flag", "none"},
      {27,
       [] {
         return MiniGamesView().FlyStabbing() && MiniGamesView().FlyStabbing()->Ready &&
                MiniGamesView().FlyStabbing()->FliesLeft == 15;
       },
       r(1), script, "win"},
      {28,
       [] {
         // TypedCount is still 0 although the key 'A' went down and up, so that key did not count
         // as typed at this point.
         return MiniGamesView().QuickBlade() && MiniGamesView().QuickBlade()->Lives == 5 &&
                MiniGamesView().QuickBlade()->TypedCount == 0;
       },
       r(1), script, "win"},
      {32,
       [] {
         return MiniGamesView().FindError() && MiniGamesView().FindError()->State == 1 &&
                MiniGamesView().FindError()->LevelReady && MiniGamesView().FindError()->Frames;
       },
       r(1), script, "win"},
      // The Go board shows its winning conditions; five-in-a-row waits for its start.
      {36,
       [] {
         // The board games send no start or end notice and run no follow-up even with a script
         // action at the head; the shared result set by the row changes nothing here.
         return MiniGamesView().GoGame() && MiniGamesView().GoGame()->Running && SGameMsgForm &&
                SGameMsgForm->Visible;
       },
       r(1), "flag", "none"},
      {39, [] { return MiniGamesView().GoBang() && !MiniGamesView().GoBang()->Running && SGameMsgForm; },
       r(1), "flag", "none"},
      {37,
       [] {
         return MiniGamesView().Chess() && MiniGamesView().Chess()->OwnFirst == 0 &&
                MiniGamesView().Chess()->Selected == 0;
       },
       r(1), "flag", "none"},
      {38,
       [] {
         // 301 and not 300, because the last pointer event of the main test is a move one pixel to
         // the right; this shows the move arrived and not just the clicks.
         return MiniGamesView().Mahjong() && MiniGamesView().Mahjong()->MouseX == kX + 1 &&
                MiniGamesView().Mahjong()->DrawnFrames;
       },
       r(1), "flag", "none"},
      {55, [] { return MiniGamesView().ChessMahjong() && MiniGamesView().ChessMahjong()->State == 0; }, r(1),
       "flag", "none"},
      {56, [] { return MiniGamesView().CardTable() && MiniGamesView().CardTable()->State == 0; }, r(1), "flag",
       "none"},
      {57,
       [] {
         // The shark's target follows the pointer, so it holds the 301 of the last move. Games 57
         // to 59 send no state flag at their end, unlike the other rows.
         return MiniGamesView().TrainingPool() && !MiniGamesView().TrainingPool()->Jumping &&
                MiniGamesView().TrainingPool()->Shark->TargetX == kX + 1;
       },
       r(1), "start|end", "none"},
      {58,
       [] {
         return MiniGamesView().FeedingPool() &&
                MiniGamesView().FeedingPool()->Catcher->TargetX == kX + 1 &&
                !MiniGamesView().FeedingPool()->Over;
       },
       r(1), "start|end", "none"},
      {59, [] { return MiniGamesView().SharkRace() && MiniGamesView().SharkRace()->State == 1; }, r(1),
       "start|end", "none"},
      {10, [] { return true; }, r(1), script, "none"},
      {40, [] { return true; }, r(1), "flag", "none"},
      {45, [] { return true; }, r(1), "flag", "none"},
  };
}

// Nothing of any game is left once it ended.
bool NoGameLeft() {
  // Looks at the slots of the whole table, not at the game just played, so objects a different
  // game left behind also show. A new game needs its slot added here, or leftovers of it would
  // pass unnoticed.
  return !MiniGamesView().DrinkingContest() && !MiniGamesView().AcupointTrial() &&
         !MiniGamesView().ArrowFigure() && !MiniGamesView().ArrowGame() &&
         !MiniGamesView().JumpField() && !MiniGamesView().JumpFigure() && !MiniGamesView().BirdGame() &&
         !MiniGamesView().PaperCutting() && !Poison && !MiniGamesView().EagleClimb() &&
         !MiniGamesView().NeedleGame() && !MiniGamesView().Fishing() && !MiniGamesView().FruitGame() &&
         !MiniGamesView().BeeGame() && !MiniGamesView().Catching() && !MiniGamesView().FireToad() &&
         !MiniGamesView().WardDefence() && !MiniGamesView().MagicBall() && !MiniGamesView().OddEven() &&
         !MiniGamesView().CakeGame() && !MiniGamesView().FindDolls() &&
         !MiniGamesView().Jigsaw() && !MiniGamesView().FlyStabbing() &&
         !MiniGamesView().QuickBlade() && !MiniGamesView().InnerForce() &&
         !MiniGamesView().AssassinRun() && !MiniGamesView().RiverCrossing() &&
         !MiniGamesView().FindError() && !MiniGamesView().GoGame() && !MiniGamesView().GoBang() &&
         !MiniGamesView().Chess() && !MiniGamesView().Mahjong() && !MiniGamesView().ChessMahjong() &&
         !MiniGamesView().CardTable() && !MiniGamesView().TrainingPool() &&
         !MiniGamesView().FeedingPool() && !MiniGamesView().SharkRace() &&
         MiniGamesView().Archers().empty() && MiniGamesView().Birds().empty();
}

// The rows run one after another on the same scene, so what carries over between games (messages,
// notices, scene kind, end time, queue, result) is set afresh at the top of the loop.
TEST_F(MiniGameHubTest, EveryGameRunsThroughStartFramesInputAndEnd) {
  for (const GameRow& row : Rows()) {
    SCOPED_TRACE("game " + std::to_string(row.id));
    sent.clear();
    notes.Notices.clear();
    scene.SceneKind = 1;
    // The end of a game stamps the time here and the clock stands still in this test. Without the
    // reset, the next row would end 0 ms after the last one and the 10-second gate would swallow a
    // gated result.
    scene.MiniGameEndTime = 0;
    Head(26);
    MiniGamesModule::Get().ClearGameResult();
    scene.StartMiniGame(row.id);
    // Game 17 opens no mini-game scene: its start sends its own request, 94 0D, and the scene kind
    // stays 1. Its end still runs the script's win event.
    EXPECT_EQ(scene.SceneKind, row.id == 17 ? 1 : 3);
    EXPECT_EQ(scene.SavedSceneKind, 1);
    EXPECT_EQ(scene.MiniGameKind, row.id);
    // Two frames with the pointer on the board, a left click, a right
    // click, a move and a key.
    menu.MouseX = kX, menu.MouseY = kY;
    // The steps are called directly and not through Frame, so qm_NowTime does not move and the end
    // time can be compared with it exactly.
    scene.StepMiniGame();
    scene.StepMiniGame();
    scene.DrawMiniGame();
    scene.MiniGameMouseDown(0, 0, kX, kY);
    scene.MiniGameMouseUp(0, 0, kX, kY);
    scene.MiniGameMouseDown(1, 0, kX, kY);
    // One pixel off the click, so a game that stores the last pointer position tells the move
    // apart from the presses.
    scene.MiniGameMouseMove(0, kX + 1, kY);
    uint16_t key = 'A';
    scene.MiniGameKeyDown(key, 0);
    scene.MiniGameKeyUp(key, 0);
    // Has to come before finish and the end: finish overwrites some of the fields checked here,
    // and EndMiniGame frees the objects they belong to.
    EXPECT_TRUE(row.ran());
    row.finish();
    scene.EndMiniGame();
    // The silent ids send no start notice; the script's ids run their
    // follow-up; the notices pair up.
    const std::string expected = row.sent[0] == '\0' ? "flag" : row.sent;
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(FollowUp(), row.followUp);
    EXPECT_EQ(scene.SceneKind, 1);
    EXPECT_TRUE(NoGameLeft());
    if (row.id >= 57 && row.id <= 59) {
      // The head action stays and the end time keeps its old value.
      EXPECT_EQ(scene.MiniGameEndTime, 0u);
      ASSERT_FALSE(scene.Actions.empty());
      EXPECT_EQ(scene.Actions.front()->Kind, 26);
    } else {
      EXPECT_EQ(scene.MiniGameEndTime, qm_NowTime);
      // The script's own action of kind 26 must be gone. What may stand at the head now is the
      // kind 14 text that its win or lose event queued.
      EXPECT_TRUE(scene.Actions.empty() || scene.Actions.front()->Kind == 14);
    }
  }
}

// Server-judged ends (the head action of kind 18), with their lines.
TEST_F(MiniGameHubTest, ServerJudgedEndsReportAndShowTheGain) {
  // With a server-judged action at the head the "end" notice is missing from the messages. The
  // byte sent and the line shown are worked out apart: game 12 with 300 sends 255 but shows 300,
  // game 13 with -4 sends 0 but shows -40, and game 6 with 12 sends 0 but shows 120.
  struct Case {
    int32_t id;
    int32_t result;
    uint16_t school;
    const char* sent;
    std::vector<std::string> notes;
  };
  // The name table begins with school 10, so the name of school 19 is entry 9.
  const std::string footwork19 = std::string(gamedata::SchoolNames[9]) + "步法熟练度加";
  // Game 2 reports 9 as 4 and 11 as 5, half rounded down, while 4 goes out as 0 with a line of
  // failure. Game 8 cuts 12 to 9 both in the report and in the gain, 9 times 10 being 90. Game 7
  // with 0 sends no report.
  const std::vector<Case> cases = {
      {1, 1, 40, "start|report 4 1|flag", {"基本内功熟练度加10，酒醉度加最大的一半"}},
      {1, 0, 40, "start|report 4 0|flag", {"酒量尚需练习"}},
      {2, 4, 19, "start|report 1 0|flag", {"能力太差尚待加强"}},
      {2, 11, 19, "start|report 1 5|flag", {footwork19 + "25"}},
      {2, 9, 25, "start|report 1 4|flag", {"基本暗器熟练度加17"}},
      {4, 1, 19, "start|report 3 1|flag", {"基本轻功熟练度加12"}},
      {4, 0, 33, "start|report 3 0|flag", {"基本身法熟练度加2"}},
      {6, 12, 40, "start|report 2 0|flag", {"剪纸术熟练度加120"}},
      {6, 4, 40, "start|report 2 4|flag", {"剪纸术熟练度加40"}},
      {7, 3, 40, "start|report 5 3|flag", {"毒术熟练度加5"}},
      {7, 0, 40, "start|flag", {std::string(gamedata::SchoolNames[23]) + "弟子都为你的表现感到羞愧"}},
      {8, 12, 10, "start|report 7 9|flag", {"翻腾术熟练度加90"}},
      {12, 300, 40, "start|report 11 255|flag", {"基本身法熟练度加300", "门派技能熟练度加50"}},
      {13, -4, 40, "start|report 9 0|flag", {"暗器射术熟练度加-40", "门派技能熟练度加50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("game " + std::to_string(c.id) + " result " + std::to_string(c.result));
    sent.clear();
    notes.Notices.clear();
    // The school chooses the wording and the amount of the line, so it has to be set before the
    // end: game 4 names one skill for school 19 and another for school 33.
    role.SetOwnSchool(c.school);
    scene.MiniGameEndTime = 0;
    Head(18);
    scene.StartMiniGame(c.id);
    MiniGamesView().SetGameResult(c.result);
    scene.EndMiniGame();
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(Notes(), c.notes);
    EXPECT_EQ(FollowUp(), "none");
    // The server-judged action is taken off the queue and nothing replaces it, since the server
    // and not the script decides what follows.
    EXPECT_TRUE(scene.Actions.empty());
  }
}

TEST_F(MiniGameHubTest, ServerJudgedBeeAndEagleAndTheScriptsOwnRules) {
  // Game 9 with a script action and a mark other than "X" reports a loss.
  Head(26);
  scene.StartMiniGame(9);
  MiniGamesView().NeedleGame()->State = Trf_CarveBee::kOffTrack;
  scene.EndMiniGame();
  EXPECT_EQ(Sent(), "start|report 8 0|end|flag");
  EXPECT_EQ(FollowUp(), "none");
  // Game 49 under a server-judged action: no follow-up, no end notice.
  sent.clear();
  // The end just above stamped the current time; 20 seconds more take the next end out of the
  // 10-second gate, so the missing follow-up can't be put down to it.
  qm_NowTime += 20000;
  Head(18);
  scene.StartMiniGame(49);
  MiniGamesView().SetGameResult(40);
  scene.EndMiniGame();
  EXPECT_EQ(Sent(), "flag");
  EXPECT_EQ(FollowUp(), "none");
  // Game 46: 6 loses, and the debug switch makes it 7, a win.
  for (const auto& [debug, expected] : std::vector<std::pair<uint8_t, std::string>>{{0, "lose"}, {1, "win"}}) {
    GmFlag = debug;
    // Also removes the "lose" mark of the first round, which FollowUp would otherwise find before
    // the new "win". The clock is not moved between the rounds, so game 46 runs its follow-up even
    // right after another end.
    Head(26);
    scene.StartMiniGame(46);
    MiniGamesView().SetGameResult(6);
    scene.EndMiniGame();
    EXPECT_EQ(FollowUp(), expected);
  }
}

TEST_F(MiniGameHubTest, AnEndWithin10SecondsClosesButAppliesNoGatedResult) {
  Head(18);
  // The last end was 5000 ms ago, half of the gate's length.
  scene.MiniGameEndTime = qm_NowTime - 5000;
  scene.StartMiniGame(12);
  MiniGamesView().SetGameResult(20);
  scene.EndMiniGame();
  EXPECT_EQ(MiniGamesView().FruitGame(), nullptr);
  EXPECT_EQ(Sent(), "start|flag");
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_TRUE(scene.Actions.empty());
  // The time is stamped even though the result was dropped, so an end that came too early starts
  // the 10 seconds over again.
  EXPECT_EQ(scene.MiniGameEndTime, qm_NowTime);
  // Game 18 has no gate: its follow-up runs all the same.
  Head(26);
  // The previous end was stamped at this very time, so the distance is 0 ms, the hardest case for
  // a gate.
  scene.StartMiniGame(18);
  MiniGamesView().SetGameResult(1);
  scene.EndMiniGame();
  EXPECT_EQ(FollowUp(), "win");
}

TEST_F(MiniGameHubTest, AGameStartedWithoutAnActionEndsWithoutFollowUp) {
  // With the queue empty the end has no effect to look up events from. It must still close the
  // game, send its notices and put back scene kind 0.
  Head(0);
  scene.SceneKind = 0;
  scene.StartMiniGame(14);
  MiniGamesView().SetGameResult(1);
  scene.EndMiniGame();
  EXPECT_EQ(Sent(), "start|end|flag");
  EXPECT_TRUE(scene.Actions.empty());
  EXPECT_EQ(scene.SceneKind, 0);
  // A reporting game still reports.
  sent.clear();
  // Game 14 has just stamped its end; without the 20 seconds the gate would hold back the report
  // of game 13.
  qm_NowTime += 20000;
  scene.StartMiniGame(13);
  MiniGamesView().SetGameResult(2);
  scene.EndMiniGame();
  EXPECT_EQ(Sent(), "start|report 9 2|end|flag");
}

// A game's end gives back the cursor by the mode the game list kept and
// clears that mode: the automatic work's 22, the book's 47; a tool's 65 and
// the advanced practice's 88 come back only when the game list or the
// lobby closes, not at a game's end; the tool mark stays.
TEST_F(MiniGameHubTest, AGamesEndGivesBackTheCursorOfTheSavedMode) {
  platform::ScreenCursors().SetWindowless(true);
  role.FWorkSelect = 5;  // automatic work runs
  role.AutoKind = 1;
  // The saved mode picks the rule and the current cursor the picture: mode 2 gives 22 whatever
  // stood there, here 10, and mode 3 gives 47 back but not 65 or 88. With mode 0 nothing is
  // restored, even though the current cursor is 47.
  const struct {
    uint8_t savedMode;
    int32_t current;
    uint8_t toolMark;
    int shown;  // the screen cursor afterwards (0: left as it was)
  } cases[] = {
      {2, 10, 0, 22}, {3, 47, 0, 47}, {3, 65, 2, 0}, {3, 88, 0, 0}, {0, 47, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.savedMode * 100 + c.current);
    // Puts the screen cursor to 0, so that a 0 afterwards means the end left it alone and a 22 or
    // 47 cannot come from the case before.
    platform::ScreenCursors().Show(0, 0);
    cursor.CursorMode = c.savedMode;
    cursor.CurrentCursor = c.current;
    cursor.PracticeKind = c.toolMark;
    Head(0);
    // Game 10 makes no object, so no game of its own takes part in setting the cursor.
    Start(10);
    scene.EndMiniGame();
    EXPECT_EQ(platform::ScreenCursors().Shown(), c.shown);
    EXPECT_EQ(cursor.CursorMode, 0);
    EXPECT_EQ(cursor.PracticeKind, c.toolMark);
  }
  // The fixture's saved globals do not include the screen cursor, so the test sets it back to 0
  // itself.
  platform::ScreenCursors().Show(0, 0);
}

TEST_F(MiniGameHubTest, AnItemsGameIsAbandonedAndTheWeatherFreed) {
  Tqm_CommandForm commands;
  // Declared after commands and so destroyed before it: the global gets its old pointer back while
  // the form still exists. Swapping the two lines would leave it pointing at a dead object for a
  // moment.
  test_support::ScopedGlobal keepCommands(qm_CommandForm, &commands);
  for (const bool byItem : {true, false}) {
    SCOPED_TRACE(byItem ? "item game" : "home board game");
    // The building state owns the home; it goes at the round's end.
    BuildingView().PlaceHomeHandle(std::make_unique<TPelk_homeHandle>());
    // Valid until FreeHomeHandle at the bottom of the loop; the next round places a new home.
    TPelk_homeHandle& home = *BuildingView().HomeHandle();
    sent.clear();
    Head(26);
    scene.SceneKind = 1;
    scene.StartMiniGame(14);
    MapView().PlaceWeather(std::make_unique<TB_WeatherManager>());
    // One of the two flags is enough to make the end a quiet one. They are set after the start, so
    // the game itself began in the ordinary way.
    if (byItem) commands.ItemMiniGame = 1;
    else home.GameBoardOpen = 1;
    // A result of 1 wins game 14 in an ordinary end, so finding no follow-up below shows that the
    // quiet end ignores the result.
    MiniGamesView().SetGameResult(1);
    scene.EndMiniGame();
    EXPECT_EQ(MiniGamesView().Catching(), nullptr);
    EXPECT_EQ(MapView().Weather(), nullptr);
    EXPECT_EQ(scene.SceneKind, 1);
    EXPECT_EQ(FollowUp(), "none");
    ASSERT_EQ(scene.Actions.size(), 1u);  // no NextAction
    // The item's flag is cleared without the state flag; the home's board
    // game sends it and is closed.
    EXPECT_EQ(Sent(), byItem ? "start" : "start|flag");
    EXPECT_EQ(commands.ItemMiniGame, 0);
    EXPECT_EQ(home.GameBoardOpen, 0);
    BuildingView().FreeHomeHandle();
  }
}

// The quiet end (an item's game, a game of the home's board) frees every
// game's objects as the end with a result does, message boxes and the hidden
// pointer included.
TEST_F(MiniGameHubTest, AQuietEndLeavesNothingOfAnyGame) {
  Tqm_CommandForm commands;
  test_support::ScopedGlobal keepCommands(qm_CommandForm, &commands);
  BuildingView().PlaceHomeHandle(std::make_unique<TPelk_homeHandle>());
  TPelk_homeHandle& home = *BuildingView().HomeHandle();
  for (const GameRow& row : Rows()) {
    for (const bool byItem : {true, false}) {
      SCOPED_TRACE("game " + std::to_string(row.id) + (byItem ? ", item" : ", home board"));
      scene.SceneKind = 1;
      Head(26);
      scene.StartMiniGame(row.id);
      scene.StepMiniGame();
      scene.DrawMiniGame();
      // These four ids create no object. Comparing with NoGameLeft before the end proves that the
      // other games did have something to free, without which the check after the end would say
      // nothing.
      const bool makesNothing = row.id == 10 || row.id == 17 || row.id == 40 || row.id == 45;
      ASSERT_EQ(NoGameLeft(), makesNothing);
      if (byItem) commands.ItemMiniGame = 1;
      else home.GameBoardOpen = 1;
      scene.EndMiniGame();
      EXPECT_EQ(scene.SceneKind, 1);
      // An assert and not an expect: a leftover object would go into the next start and make the
      // following rows fail for the wrong reason.
      ASSERT_TRUE(NoGameLeft());
      EXPECT_EQ(SGameMsgForm, nullptr);
      EXPECT_FALSE(platform::PointerHidden());
    }
  }
  BuildingView().FreeHomeHandle();
}

TEST_F(MiniGameHubTest, StartingAgainReusesOnlyTheGamesThatGoOn) {
  MiniGamesView games;
  // Game 38 keeps its table; an abandoned board (36, 39) goes with its
  // message box, and the next start makes a new board.
  scene.StartMiniGame(38);
  TZOR_Mj* first = games.Mahjong();
  // Starts again without an end in between, which is how the test tells a table that goes on from
  // one that is rebuilt.
  scene.StartMiniGame(38);
  EXPECT_EQ(games.Mahjong(), first);
  scene.EndMiniGame();
  for (int32_t id : {36, 39}) {
    SCOPED_TRACE(id);
    scene.StartMiniGame(id);
    TB_BoardMatch* board =
        id == 36 ? static_cast<TB_BoardMatch*>(games.GoGame()) : games.GoBang();
    ASSERT_NE(board, nullptr);
    // Serves as a mark on this board. A new board may get the same address as the freed one, so
    // comparing pointers could not prove that it is new; DrawAsked back at 0 does.
    board->DrawAsked = 2;
    scene.AbandonMiniGame();
    EXPECT_EQ(id == 36 ? static_cast<TB_BoardMatch*>(games.GoGame()) : games.GoBang(),
              nullptr);
    EXPECT_EQ(SGameMsgForm, nullptr);
    scene.StartMiniGame(id);
    TB_BoardMatch* next =
        id == 36 ? static_cast<TB_BoardMatch*>(games.GoGame()) : games.GoBang();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->DrawAsked, 0);  // a fresh board, not the abandoned one
    scene.EndMiniGame();
    EXPECT_EQ(id == 36 ? static_cast<TB_BoardMatch*>(games.GoGame()) : games.GoBang(),
              nullptr);
    EXPECT_EQ(SGameMsgForm, nullptr);
  }
  // Game 19 goes on with the bee game of game 9.
  scene.StartMiniGame(9);
  // Lives is set as a mark that survives only if the start of game 19 keeps the object. Mode
  // changes to 1 all the same, so the start adjusts the running game and does not replace it.
  games.NeedleGame()->Lives = 4;
  scene.StartMiniGame(19);
  EXPECT_EQ(games.NeedleGame()->Lives, 4);
  EXPECT_EQ(games.NeedleGame()->Mode, 1);
  scene.EndMiniGame();
}

TEST_F(MiniGameHubTest, DerivedArgumentsComeFromTheItemsAndSkills) {
  // Game 18 with one item 50658 and two items 50659 plays level 7.
  ASSERT_TRUE(role.AddItem(50658, 0, 0, 0));
  ASSERT_TRUE(role.AddItem(50659, 0, 0, 0));
  ASSERT_TRUE(role.AddItem(50659, 0, 0, 0));
  EXPECT_EQ(Tqm_MiniGames::HitLightLevel(), 7);
  // The bird count by the level of skill 2503; the paper game by 3202.
  struct Case {
    uint16_t level;
    int32_t birds, paper;
  };
  // The levels sit on the edges of the steps: 45 and 46 fall on either side of one, from 18 to 27
  // birds and from 5 to 6 for the paper game. Past 300 the two part ways, since the bird count
  // drops back to its unlearnt value of 18 while the paper skill stays at 9.
  for (const Case& c : {Case{0, 18, 0}, Case{1, 9, 1}, Case{45, 18, 5}, Case{46, 27, 6}, Case{300, 36, 9},
                        Case{301, 18, 9}}) {
    // Both skills get the same level, so one row checks both functions. The count has to cover the
    // two slots filled here.
    role.FSkillCount = 2;
    role.FSkills[0].SkillId = 2503;
    role.FSkills[0].Level = c.level;
    role.FSkills[1].SkillId = 3202;
    role.FSkills[1].Level = c.level;
    EXPECT_EQ(Tqm_MiniGames::BirdCount(), c.birds) << c.level;
    EXPECT_EQ(Tqm_MiniGames::PaperSkill(), c.paper) << c.level;
  }
}

TEST_F(MiniGameHubTest, TheButtonsReachTheirGames) {
  MiniGamesView games;
  // With the control panel shown, the press at y 585 is tried under the condition in which the
  // panel could claim it.
  panel.Visible = true;
  scene.StartMiniGame(21);
  // A left press in the chat strip reaches the game first.
  games.OddEven()->StepsSincePress = 5;
  scene.MiniGameMouseDown(0, 0, 300, 585);
  EXPECT_EQ(games.OddEven()->StepsSincePress, 0);
  // A right click in game 4 asks for a right jump and nothing else.
  scene.EndMiniGame();
  scene.StartMiniGame(4);
  scene.MiniGameMouseDown(1, 0, 10, 10);
  EXPECT_EQ(games.JumpFigure()->RightJump, 1);
  EXPECT_EQ(games.JumpFigure()->LeftJump, 0);
  scene.EndMiniGame();
}

TEST_F(MiniGameHubTest, TheDiceTablesFollowTheirMode) {
  // Both tables are placed at the same time, their owner taking them over and handing back a
  // reference. With both present, DiceMode alone decides which one gets the input and the drawing,
  // 1 for multi and 0 for single.
  Wex_DiceHandle& single = MiniGamesView().PlaceHouseTable(std::make_unique<Wex_DiceHandle>());
  Wex_MultiDiceHandle& multi = MiniGamesView().PlacePartyTable(std::make_unique<Wex_MultiDiceHandle>());
  multi.State = 8;  // its frame arms the result timer
  // Set by hand so that the release further down has something to clear. The same is done with
  // ThrowButton for the other table.
  multi.ConfirmButton.Pressed = 1;
  scene.DiceMode = 1;
  scene.GameModeMouseDown(0, 0, 5, 6);
  scene.GameModeMouseMove(0, 7, 8);
  scene.DrawDiceTable();
  EXPECT_FALSE(multi.ResultTimer.Idle);
  // Checks the table that must stay untouched: its timer was not armed by the drawing, and its
  // MouseX is still 0 although the pointer moved to 7.
  EXPECT_TRUE(single.ShakeTimer.Idle);
  EXPECT_EQ(single.MouseX, 0);
  scene.GameModeMouseUp(0, 0, 9, 9);
  EXPECT_EQ(multi.ConfirmButton.Pressed, 0);
  // Changing the mode is enough to switch tables; no new start or seat is needed.
  scene.DiceMode = 0;
  single.ThrowButton.Pressed = 1;
  scene.GameModeMouseMove(0, 9, 9);
  scene.GameModeMouseUp(0, 0, 9, 9);
  EXPECT_EQ(single.MouseX, 9);
  EXPECT_EQ(single.ThrowButton.Pressed, 0);
  scene.DrawDiceTable();
  EXPECT_FALSE(single.ShakeTimer.Idle);
}

}  // namespace
}  // namespace minigame_hub_test

namespace minigame_hub_test {
namespace {

TEST_F(MiniGameHubTest, TheEffectCodesNameTheirGamesForTheRightSchools) {
  // A game of 0 means that the code starts nothing. That comes with a line of refusal if the
  // school or the skill is at fault, and with no line for codes that name no game, such as 1, 36,
  // 50 and 61.
  struct Case {
    int32_t code;
    bool serverJudged;
    uint16_t school;
    uint16_t skill, level;  // a learnt skill (0: none)
    int32_t game;
    std::string refusal;
  };
  // Takes an index of the name table, which is the school's number less 10: school 33, which may
  // play code 8, is entry 23 in the refusal.
  const auto school = [](int32_t entry) { return std::string(gamedata::SchoolNames[static_cast<size_t>(entry)]); };
  // Codes 5 to 10 name the game one lower, and 11, 17, 18, 49, 54 and 60 name their own number.
  // The school counts only for server-judged actions: code 5 lets school 40 play without one and
  // refuses it with one. For skill 3202 the levels 0, 45 and 90 pass, 39 is too low, and 60 and 91
  // do not match.
  const std::vector<Case> cases = {
      {0, true, 40, 0, 0, 1, ""},
      {1, true, 40, 0, 0, 0, ""},
      {2, true, 40, 0, 0, 3, ""},
      {4, true, 19, 0, 0, 0, "你没有1904武功"},
      {4, true, 19, 1904, 1, 2, ""},
      {4, true, 36, 0, 0, 2, ""},
      {4, true, 40, 0, 0, 0, "你不是" + school(9) + "或" + school(26) + "或" + school(15) + "弟子"},
      {5, false, 40, 0, 0, 4, ""},
      {5, true, 12, 0, 0, 0, "你没有1208武功"},
      {5, true, 26, 0, 0, 4, ""},
      {5, true, 40, 0, 0, 0,
       "你不是" + school(9) + "或" + school(5) + "或" + school(22) + "或" + school(2) + "或" + school(1) + "或" +
           school(23) + "或" + school(26) + "弟子"},
      {6, true, 25, 2503, 3, 5, ""},
      {6, true, 33, 0, 0, 0, "你不是" + school(15) + "弟子"},
      {7, true, 32, 3202, 45, 6, ""},
      {7, true, 32, 3202, 0, 6, ""},
      {7, true, 32, 3202, 90, 6, ""},
      {7, true, 32, 3202, 60, 0, "3202等级不符"},
      {7, true, 32, 3202, 91, 0, "3202等级不符"},
      {7, true, 32, 3202, 39, 0, "3202等级不足"},
      {7, true, 32, 0, 0, 0, "你没有3202武功"},
      {8, true, 33, 0, 0, 7, ""},
      {9, true, 40, 0, 0, 8, ""},
      {10, true, 40, 0, 0, 9, ""},
      {11, true, 40, 0, 0, 11, ""},
      {17, true, 40, 0, 0, 17, ""},
      {18, true, 40, 0, 0, 18, ""},
      {36, true, 40, 0, 0, 0, ""},
      {49, true, 40, 0, 0, 49, ""},
      {50, true, 40, 0, 0, 0, ""},
      {54, true, 40, 0, 0, 54, ""},
      {60, true, 40, 0, 0, 60, ""},
      {61, true, 40, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " school " + std::to_string(c.school));
    role.SetOwnSchool(c.school);
    // A count of 0 makes the role unskilled, whatever slot 0 holds afterwards.
    role.FSkillCount = c.skill ? 1 : 0;
    role.FSkills[0].SkillId = c.skill;
    role.FSkills[0].Level = c.level;
    // Filled in beforehand, so a code that is accepted has to empty the string and not just leave
    // it as it was.
    std::string refusal = "stale";
    EXPECT_EQ(MiniGameOfCode(c.code, c.serverJudged, refusal), c.game);
    EXPECT_EQ(refusal, c.refusal);
  }
  // Exactly one item 50660 closes game 18.
  ASSERT_TRUE(role.AddItem(50660, 0, 0, 0));
  std::string refusal;
  EXPECT_EQ(MiniGameOfCode(18, true, refusal), 0);
}

TEST_F(MiniGameHubTest, TheRefusalsNameTheSkillFromTheSkillTable) {
  Wex_KFManager kf;
  // With the skill's name in the table the refusal shows the name; the test before this one
  // expects the bare number 3202 in the same place.
  kf.Names.push_back({3202, "流云剑"});
  test_support::ScopedGlobal kfGuard(KFManager, &kf);
  role.SetOwnSchool(32);
  const struct {
    uint16_t level;  // 0: not learnt
    const char* refusal;
  } cases[] = {{0, "你没有流云剑武功"}, {20, "流云剑等级不足"}, {70, "流云剑等级不符"}};
  // Level 0 stands here for a skill not learnt, with the count at 0. That differs from the row
  // above where 3202 is learnt at level 0, which is let in.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    role.FSkillCount = c.level ? 1 : 0;
    role.FSkills[0].SkillId = 3202;
    role.FSkills[0].Level = c.level;
    std::string refusal;
    EXPECT_EQ(MiniGameOfCode(7, true, refusal), 0);
    EXPECT_EQ(refusal, c.refusal);
  }
}

TEST_F(MiniGameHubTest, TheEffectStartsItsGameAndWaits) {
  MiniGamesView games;
  Head(18);
  TMib_Effect effect;
  effect.Kind = 18;
  effect.Code = 10;
  // A leftover result from an earlier game. The start must clear it, or a game ended at once would
  // be judged by it.
  games.SetGameResult(5);
  // True means the effect has started its game and the script has to wait for the end. Code 10
  // names game 9.
  EXPECT_TRUE(RunMiniGameEffect(effect, nullptr));
  EXPECT_EQ(scene.MiniGameKind, 9);
  EXPECT_EQ(scene.SceneKind, 3);
  EXPECT_EQ(games.GameResult(), 0);
  ASSERT_NE(games.NeedleGame(), nullptr);
  // Sent has a word for 24 05 01 alone, so the opening counterpart with 02 shows as hex. It goes
  // out ahead of the start notice.
  EXPECT_EQ(Sent(), "24 05 02|start");
  scene.EndMiniGame();
  // A refusal ends at once with its line; a reserved id runs nothing.
  notes.Notices.clear();
  sent.clear();
  role.SetOwnSchool(40);
  effect.Code = 8;
  EXPECT_FALSE(RunMiniGameEffect(effect, nullptr));
  EXPECT_EQ(Notes(), std::vector<std::string>{"你不是" + std::string(gamedata::SchoolNames[23]) + "弟子"});
  // Code 0 asks for no school or skill, so with the id at 100 a false can come only from the
  // reserved id. Nothing may be sent or created in that case, and no exception is made for the
  // script.
  own->Id = 100;
  effect.Code = 0;
  EXPECT_FALSE(RunMiniGameEffect(effect, nullptr));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(games.DrinkingContest(), nullptr);
}

// The six side buttons of the game screen stand where a game or a table is
// drawn: every opening hides them with the important messages, every end
// shows them again.
TEST_F(MiniGameHubTest, GamesAndTablesHideTheSideButtonsUntilTheyEnd) {
  // The services state owns the messages window and frees it.
  ServicesView().PlacePelkImportantMes(std::make_unique<TPelk_ImportantMes>());
  // A borrowed reference; the form stays registered with the menu until the end of the test.
  TPelk_ImportantMes& messages = *ServicesView().PelkImportantMes();
  // Registered as the game stage registers them.
  for (Tqm_SysButton& b : panel.SysButtons) menu.AddForm(&b);
  menu.AddForm(&messages);
  // A game's end also brings the message log back to its first mode; a
  // table leaves it as it is.
  const struct {
    const char* what;
    // The pair that opens and closes the table or game. They are functions so that the loop can
    // set the starting state first and check between the two calls.
    std::function<void()> open, close;
    uint8_t logMode;
  } openers[] = {
      {"a mini game", [this] { scene.StartMiniGame(1); }, [this] { scene.EndMiniGame(); }, 1},
      {"an abandoned mini game", [this] { scene.StartMiniGame(1); }, [this] { scene.AbandonMiniGame(); }, 1},
      {"a dice table", [this] { SitAtDiceTable(scene.SavedSceneKind, 0); },
       [this] { LeaveDiceTable(scene.SavedSceneKind); }, 2},
  };
  for (const auto& o : openers) {
    SCOPED_TRACE(o.what);
    scene.SceneKind = 1;
    for (Tqm_SysButton& b : panel.SysButtons) b.Visible = true;
    messages.Visible = true;
    o.open();
    // Set after the opening and moved on by one step, so the log stands in mode 2 when the close
    // comes. A game's end takes it back to 1, while the dice table leaves the 2.
    notes.DisplayMode = 1;
    notes.StepDisplayMode();
    // The buttons are looked at after the menu has reset its forms, both here and after the close,
    // so the hiding and the showing have to outlast that reset.
    menu.ResetForms();
    for (const Tqm_SysButton& b : panel.SysButtons) EXPECT_FALSE(b.Visible);
    EXPECT_FALSE(messages.Visible);
    o.close();
    menu.ResetForms();
    for (const Tqm_SysButton& b : panel.SysButtons) EXPECT_TRUE(b.Visible);
    EXPECT_TRUE(messages.Visible);
    EXPECT_EQ(scene.SceneKind, 1);
    EXPECT_EQ(notes.DisplayMode, o.logMode);
  }
  // The menu was given the addresses of the panel's buttons. The panel is declared after the menu
  // in the fixture and so is destroyed first, which would leave the menu with addresses of dead
  // buttons.
  for (Tqm_SysButton& b : panel.SysButtons) menu.RemoveForm(&b);
  menu.RemoveForm(&messages);
}

}  // namespace
}  // namespace minigame_hub_test
