// The real program, headless, in the demo town against the loopback server:
// the lantern riddles start and take their riddles, a press on a lantern is
// granted with its quiz, which is answered with the mouse, and an active
// lantern lights its surroundings; a firework text
// and a cash-gift show are drawn as in their stored pictures and the gifts
// end as ground items on their spots; the zodiac draw shows its band; the
// quiz mini game takes its quiz window away when it ends.
#include <algorithm>
#include <string>
#include <vector>

#include "features/lottery/pya_ballform.h"
#include "features/quiz/drel_guesslight.h"
#include "features/quiz/drel_stitchqa.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/lottery_view.h"
#include "support/views/quiz_view.h"
#include "world/drel_cashgift.h"
#include "world/drel_letcharfire.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_grounditem.h"
#include "world/qm_mapctrl.h"

namespace shelltest {
namespace {

class SeasonalProgramTest : public ProgramLoopbackTest {
 protected:
  bool EnterTownQuietly() {
    return EnterQuietGame() && RunUntil([] {
             return qm_SceneCtrl && !qm_SceneCtrl->SceneWait && qm_SceneCtrl->MapId == loopback::LoopbackServer::kTownMap;
           });
  }
  void ExpectScreen(const TRect& r, const char* name) {
    test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, r),
                                      test_support::SourceDir() + "/tests/shell/pictures/" + name + ".sum", name);
  }
};

TEST_F(SeasonalProgramTest, ALanternPressIsGrantedItsQuizWhichIsAnsweredWithTheMouse) {
  ASSERT_TRUE(EnterTownQuietly());
  server.SendLanternsStart();
  server.SendLanternRiddles();
  ASSERT_TRUE(RunUntil(
      [] {
        return QuizView().LanternEvent() &&
               QuizView().LanternEvent()->Lantern(20)->QuestionNo == 20;
      },
      50));
  TDrel_GuessLight& lantern = *QuizView().LanternEvent()->Lantern(3);
  ASSERT_FALSE(lantern.Riddle.empty());
  // The window manager's press on the hovered lantern.
  lantern.Select();
  ASSERT_TRUE(RunUntil([] { return QuizView().QuizWindow() != nullptr; }, 50));
  const auto& asked = server.Received;
  EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const auto& m) { return m.code == 0x94 && m.payload == std::string("\x0F\x03", 2); }));
  TDrel_StitchQA& quiz = *QuizView().QuizWindow();
  ASSERT_EQ(quiz.Questions.size(), 1u);
  EXPECT_EQ(quiz.Questions[0].Question, lantern.Riddle);
  EXPECT_TRUE(QuizView().LanternEvent()->QuizOpen);
  // The row of the right answer, then the confirm button.
  const uint8_t row = gamedata::DecodeAnswerCode(loopback::LoopbackServer::kLanternAnswerCode, TDrel_StitchQA::AnswerSeed(2));
  ASSERT_GE(row, 1);
  Click(TPoint{quiz.Left + 200, quiz.Top + 160 + 35 * (row - 1)});
  EXPECT_EQ(quiz.Selected, row - 1);
  Click(Centre(quiz.ConfirmButton));
  ASSERT_TRUE(RunUntil([&] { return !server.LanternAnswers.empty(); }, 50));
  EXPECT_EQ(test_support::Hex(server.LanternAnswers[0]), "10 03 0" + std::to_string(row));
  // The right verdict starts the map's fireworks display at the count 70.
  ASSERT_TRUE(RunUntil([] { return QuizView().QuizWindow() == nullptr && qm_MapCtrl->FireStep >= 70; }, 50));
  EXPECT_FALSE(QuizView().LanternEvent()->QuizOpen);
}

// The lantern event runs: an active lantern drawn where the scene shows
// the own character's map lights its surroundings in the light layer; an
// answered one does not.
TEST_F(SeasonalProgramTest, AnActiveLanternLightsItsSurroundingsAndAnAnsweredOneDoesNot) {
  ASSERT_TRUE(EnterTownQuietly());
  server.SendLanternsStart();
  ASSERT_TRUE(RunUntil([] { return QuizView().LanternEvent() != nullptr; }, 50));
  TDrel_GuessLight& lantern = *QuizView().LanternEvent()->Lantern(3);
  // The view that puts the lantern's glow centre at (400, 300).
  const int32_t viewX = lantern.X + 45 - 400, viewY = lantern.Y + 90 - 300;
  const auto brightest = [] {
    uint16_t most = 0;
    for (int32_t y = 290; y < 310; ++y)
      for (int32_t x = 390; x < 410; ++x) most = std::max(most, LightPic.Pic().Pixel(x, y));
    return most;
  };
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active ? "active" : "answered");
    Step();  // the scene fills the light layer afresh
    const uint16_t level = brightest();
    lantern.Active = active;
    lantern.Draw(viewX, viewY, ScreenPic);
    if (active) EXPECT_GT(brightest(), level);
    else EXPECT_EQ(brightest(), level);
  }
}

// The riddle lanterns stand on their own map, which is a scene: the scene's
// drawing takes them among its objects, a map view's does not.
TEST_F(SeasonalProgramTest, TheLanternsAreAmongTheObjectsOfTheirScene) {
  ASSERT_TRUE(EnterTownQuietly());
  server.SendLanternsStart();
  ASSERT_TRUE(RunUntil([] { return QuizView().LanternEvent() != nullptr; }, 50));
  const TDrel_GuessLight* lantern = QuizView().LanternEvent()->Lantern(3);
  const auto drawn = [&] {
    for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i)
      if (qm_MapCtrl->GetDrawItem(i).Object == lantern) return true;
    return false;
  };
  struct Case {
    const char* what;
    uint16_t map;
    uint8_t kind;
    bool drawn;
  };
  const Case cases[] = {
      {"their scene", TDrel_GuessLightHandler::kMap, 1, true},
      {"their map as a map view", TDrel_GuessLightHandler::kMap, 0, false},
      {"another scene", 2809, 1, false},
  };
  const uint16_t map = qm_SceneCtrl->MapId;
  const uint8_t kind = qm_SceneCtrl->SceneKind;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qm_SceneCtrl->MapId = c.map;
    qm_SceneCtrl->SceneKind = c.kind;
    qm_MapCtrl->OriginX = lantern->X - 300;
    qm_MapCtrl->OriginY = lantern->Y - 200;
    qm_MapCtrl->Draw(ScreenPic);
    EXPECT_EQ(drawn(), c.drawn);
  }
  qm_SceneCtrl->MapId = map;
  qm_SceneCtrl->SceneKind = kind;
}

// Mini game 17 is a timed quiz: the server opens the quiz window while the
// game runs, and the game's end takes the window off the screen without
// answering for the player.
TEST_F(SeasonalProgramTest, TheEndOfTheQuizMiniGameClosesItsQuizWindow) {
  ASSERT_TRUE(EnterTownQuietly());
  const size_t start = server.Received.size();
  qm_SceneCtrl->StartMiniGame(17);
  server.SendShort(0xB8, std::string(1, '\x60'));
  ASSERT_TRUE(RunUntil([&] { return QuizView().QuizWindow() != nullptr && !ReceivedOf(0x94, start).empty(); }, 50));
  EXPECT_EQ(ReceivedOf(0x94, start), std::vector<std::string>{"94 0D"});  // the game asks for its quiz
  const size_t mark = server.Received.size();
  qm_SceneCtrl->EndMiniGame();
  Step(3);
  EXPECT_EQ(QuizView().QuizWindow(), nullptr);
  EXPECT_EQ(qm_MenuHandler->ModalRoot, nullptr);
  EXPECT_TRUE(ReceivedOf(0x94, mark).empty());  // no answer
  EXPECT_TRUE(ReceivedOf(0x98, mark).empty());  // no give-up
}

TEST_F(SeasonalProgramTest, ACashGiftShowAndAFireworkTextAreDrawnAndTheGiftsLieOnTheGround) {
  ASSERT_TRUE(EnterTownQuietly());
  const uint16_t x = server.OwnX, y = server.OwnY;
  program->Input().InjectMouseMove(790, 590);
  const int32_t sx = x - qm_MapCtrl->OriginX, sy = y - qm_MapCtrl->OriginY;
  const std::vector<std::array<uint16_t, 3>> gifts = {{1001, static_cast<uint16_t>(x - 100), static_cast<uint16_t>(y + 40)},
                                                      {1002, static_cast<uint16_t>(x + 100), static_cast<uint16_t>(y + 40)},
                                                      {1001, x, static_cast<uint16_t>(y + 80)}};
  server.SendCashGifts(1, gifts);
  ASSERT_TRUE(RunUntil([] { return LetCashGift != nullptr; }, 50));
  Step(300);
  ExpectScreen(TRect{sx - 200, sy - 300, sx + 200, sy + 100}, "cash_gift_town");
  ASSERT_TRUE(RunUntil([] { return LetCashGift == nullptr; }, 3000));
  for (const auto& g : gifts) {
    bool found = false;
    for (int32_t i = 0; i < GdItemManager->GetHighWater(); ++i)
      if (const Tqm_GroundItem* item = GdItemManager->Items(i))
        found = found || (item->ItemId == g[0] && item->X == g[1] && item->Y == g[2] && item->ItemByte == 200);
    EXPECT_TRUE(found) << g[0] << " at " << g[1] << "," << g[2];
  }
  server.SendFireText(x, y, 3, "新年快乐");
  ASSERT_TRUE(RunUntil([] { return FireTextRegistry.Shows[0] && FireTextRegistry.Shows[0]->Landed; }, 1000));
  Step(1);
  ExpectScreen(TRect{sx - 200, sy - 280, sx + 200, sy - 160}, "fire_text_town");
}

TEST_F(SeasonalProgramTest, TheZodiacDrawShowsItsBand) {
  ASSERT_TRUE(EnterTownQuietly());
  qm_GameSet->EffectsOn = 1;
  server.SendZodiacDraw(5);
  ASSERT_TRUE(
      RunUntil([] { return LotteryView().BandWindow() && LotteryView().BandWindow()->Visible; }, 50));
  Step(160);
  ASSERT_NE(LotteryView().BandWindow()->SignPicture, -1);
  program->Input().InjectMouseMove(790, 590);
  Step(1);
  ExpectScreen(TRect{0, 0, 800, 170}, "zodiac_band");
  ASSERT_TRUE(RunUntil([] { return !LotteryView().BandWindow()->Visible; }, 400));
}

}  // namespace
}  // namespace shelltest
