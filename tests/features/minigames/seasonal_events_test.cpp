// The seasonal events' windows and objects: the quiz contest (questions,
// answers, the summary, quitting), the score inquiry and the prize
// exchange, the riddle lanterns and their quiz, and the zodiac guessing
// (the sign window and the draw band).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "features/lottery/pya_ballform.h"
#include "features/lottery/pya_selballform.h"
#include "features/map/b_weather.h"
#include "features/quiz/drel_guesslight.h"
#include "features/quiz/drel_stitchqa.h"
#include "features/quiz/zor_inquireqa.h"
#include "features/quiz/zor_qaexchange.h"
#include "features/quiz/zor_stitchqa.h"
#include "gamedata/question_file.h"
#include "minigame_fixture.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "shell/qm_stagectrl.h"
#include "support/generated_tree.h"
#include "support/hex.h"
#include "support/views/lottery_view.h"
#include "support/views/map_view.h"
#include "support/views/quiz_view.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace seasonal_events_test {
namespace {


// Drives the seasonal events' windows directly, by frames, presses and clicks, and checks three
// outlets: the bytes in sent, the notices in notes and the windows reached through the views.
// Server messages either pass through a stage controller's Dispatch or are stood in for by the
// function that opens the window. A closed window leaves its view at once or after a delay, and
// menu.ResetForms() then clears up before the next one opens. Time moves only where a test adds to
// qm_NowTime, so delays are exact. Short builds the length-prefixed texts of the contest message:
// one length byte, then the text, so "q2" becomes 02 71 32.
std::string Short(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

// Points the globals at its own settings and men and the program folder at a temporary tree, so
// TearDown must undo both before the members and the tree go.
class SeasonalEvents : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp(200000);
    globals.Set(qm_GameSet, &settings);
    globals.Set(ManManager, &men);
    // The process id in the name keeps test processes running side by side out of each other's
    // tree.
    root = (std::filesystem::temp_directory_path() / ("falrenne_seasonal_" + std::to_string(::getpid()))).string();
    test_support::LinkAllFamilies(root);
    // The old folder has to be read before it is replaced, since TearDown puts this value back.
    savedFolder = platform::ProgramFolder();
    platform::SetProgramFolder(root);
  }
  void TearDown() override {
    // Forms are cleared first, while the globals and the data folder they may use are still in
    // place.
    menu.ResetForms();
    platform::SetProgramFolder(savedFolder);
    globals.Restore();
    std::filesystem::remove_all(root);
  }
  std::string LastSent() const { return sent.empty() ? std::string() : test_support::Hex(sent.back()); }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  // The position goes both to the menu and to the handler, so a window finds the same point
  // whichever of the two it reads.
  void Press(Tqm_GrBasic& w, int32_t x, int32_t y) {
    menu.MouseX = x;
    menu.MouseY = y;
    w.MouseDown({}, x, y);
  }

  Tqm_GameSet settings;
  Tqm_ManManager men;
  std::string root, savedFolder;
};

// ---- the quiz contest -----------------------------------------------------------------

TEST_F(SeasonalEvents, ContestQuestionsAreAnsweredAndTheWindowHidesBetweenThem) {
  // The questions come as the server sends them (code 50 sub-code 12): texts
  // cut to 100 and 30 bytes.
  Tqm_StageCtrl stage{&sender};
  // Lasts for this test alone; the fixture does not set a stage controller itself.
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);  // the event sub-codes go through it
  auto question = [&stage](const std::string& rest) { stage.Dispatch(0x32, std::string(1, '\x0C') + rest); };
  // Both oversized texts still fit their length byte (120 and 40), so the message is well formed
  // and the cut to 100 and 30 happens on the receiving side.
  question(Short(std::string(120, 'q')) + Short(std::string(40, 'a')) + Short("b") + Short("c") + Short("d"));
  ASSERT_NE(QuizView().ContestWindow(), nullptr);
  Tzor_StitchQA& w = *QuizView().ContestWindow();
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Question.Question, std::string(100, 'q'));
  EXPECT_EQ(w.Question.Options[0], std::string(30, 'a'));
  EXPECT_EQ(w.Question.Options[3], "d");
  w.Draw(menu);
  EXPECT_EQ(menu.ModalRoot, &w);
  w.SubmitAnswer();
  // The third byte is the row counted from 1; with no row chosen it is 0B, which no real row 1 to
  // 4 can give.
  EXPECT_EQ(LastSent(), "31 09 0B") << "no row chosen";
  EXPECT_FALSE(w.Visible);
  EXPECT_EQ(menu.ModalRoot, nullptr);
  // The same window is used again: the reference w stays good after a confirm, which hides the
  // window and gives up the modal root but does not free it.
  question(Short("q2") + Short("1") + Short("2") + Short("3") + Short("4"));
  EXPECT_TRUE(w.Visible);
  // Option rows are 35 pixels high from Top + 150. Row 2 starts at 220, and 5 more lands inside
  // it.
  Press(w, w.Left + 60, w.Top + 150 + 35 * 2 + 5);
  EXPECT_EQ(w.Selected, 2);
  w.SubmitAnswer();
  // Selected counts from 0 and the reply from 1, so row 2 goes out as 03.
  EXPECT_EQ(LastSent(), "31 09 03");
  gamedata::QuestionRec third;
  third.Question = "q3";
  third.Options = {"1", "2", "3", "4"};
  // Setting a question directly also shows the window again after the confirm has hidden it.
  w.SetQuestion(third);
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Question.Question, "q3");
  EXPECT_EQ(w.Selected, 2) << "the last choice stays highlighted";
  w.CancelClick();
  EXPECT_EQ(LastNote(), "「智力大挑战活动尚未结束」");
  // A question cut short is refused before the window changes.
  w.SetVisible(false);
  // Only one of the four options is present. The reader has to throw before anything is stored, so
  // the old text "q3" and the hidden state both survive.
  try {
    question(Short("q") + Short("1"));
    ADD_FAILURE() << "a short question was taken";
  } catch (const TFieldError& e) {
    // The error names the message and the field it stopped at, which is what makes a bad packet
    // traceable.
    EXPECT_NE(std::string(e.what()).find("contest question (50/12)"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("option"), std::string::npos) << e.what();
  }
  EXPECT_EQ(w.Question.Question, "q3");
  EXPECT_FALSE(w.Visible);
}

// The rate is right * 100 / (right + wrong), cut to a whole number: 3 and 1 give 75, 2 and 1 give
// 66. With no answers at all it is 0 and must not divide by zero. The running total appears in the
// first line and has no part in the rate.
TEST_F(SeasonalEvents, TheSummaryShowsTheCountsAndTheRate) {
  struct Case {
    uint16_t right, wrong;
    uint32_t total;
    const char* rate;
  } cases[] = {{0, 0, 5, "本次活动答对率0_"}, {3, 1, 40, "本次活动答对率75_"}, {2, 1, 2, "本次活动答对率66_"}};
  for (const Case& c : cases) {
    Tzor_StitchQA& w = EnsureContestWindow();
    w.ShowSummary(c.right, c.wrong, c.total);
    EXPECT_EQ(w.Question.Question, "「智力大挑战活动结束」");
    EXPECT_EQ(w.Question.Options[0], "累计答对" + std::to_string(c.total) + "题");
    EXPECT_EQ(w.Question.Options[1], "本次活动一共答对" + std::to_string(c.right) + "题");
    EXPECT_EQ(w.Question.Options[2], "本次活动一共答错" + std::to_string(c.wrong) + "题");
    EXPECT_EQ(w.Question.Options[3], c.rate);
    // Emptied so that a request left from an earlier step cannot hide or fake one from this
    // confirm.
    sent.clear();
    w.SubmitAnswer();
    EXPECT_TRUE(sent.empty()) << "after the summary the confirm only closes";
    EXPECT_EQ(QuizView().ContestWindow(), nullptr);
    menu.ResetForms();
  }
}

// The contest counts as running while its flag is set, even with no window open. Quitting
// therefore has to clear the flag as well as free the window, or the contest would still seem to
// run.
TEST_F(SeasonalEvents, QuittingTheContestClearsTheFlagAndFreesThePanel) {
  role.QuizEntered = 1;
  EXPECT_TRUE(QuizContestRuns());
  Tzor_StitchQA& w = EnsureContestWindow();
  w.QuitContest();
  EXPECT_EQ(LastSent(), "31 20");
  EXPECT_EQ(LastNote(), "结束「智力大挑战活动」");
  EXPECT_EQ(role.QuizEntered, 0);
  EXPECT_EQ(QuizView().ContestWindow(), nullptr);
  EXPECT_FALSE(QuizContestRuns());
  role.QuizEntered = 1;
  EXPECT_TRUE(QuizContestRuns()) << "the flag alone holds the panel";
}

TEST_F(SeasonalEvents, TheInquiryAsksShowsTheScoresAndOpensTheExchange) {
  QuizView quiz;
  OpenScoreInquiry();
  ASSERT_NE(quiz.InquiryWindow(), nullptr);
  EXPECT_EQ(LastSent(), "31 0A");
  EXPECT_EQ(menu.ModalRoot, quiz.InquiryWindow());
  OpenScoreInquiry();
  // The second call neither opens another window nor repeats the request, so the count stays at
  // one.
  EXPECT_EQ(sent.size(), 1u) << "once while open";
  quiz.InquiryWindow()->SetScores(12, 250);
  Tzor_Inquire_QA& w = *quiz.InquiryWindow();
  Press(w, w.Left + 30, w.Top + 50);
  EXPECT_EQ(w.Page, 1);
  EXPECT_EQ(w.RightLine, "目前累计答对题数：12题");
  EXPECT_EQ(w.PointsLine, "目前累计积分：250分");
  // Put back to the first page by hand, because the next press is meant for that page's second
  // entry.
  w.Page = 0;
  Press(w, w.Left + 30, w.Top + 75);
  EXPECT_EQ(quiz.InquiryWindow(), nullptr);
  ASSERT_NE(quiz.ExchangeWindow(), nullptr);
  // The 250 points given to SetScores travel on to the exchange, so it needs no request of its own
  // for them.
  EXPECT_EQ(quiz.ExchangeWindow()->Points, 250);
}

TEST_F(SeasonalEvents, TheExchangeQuantityStaysWithinThePoints) {
  OpenPrizeExchange(250);
  Tzor_QA_Exchange& w = *QuizView().ExchangeWindow();
  // The arrows are pressed at fixed screen coordinates, while the page tabs below are reached from
  // the window's corner.
  auto up = [&] { Press(w, 325, 425); };
  auto down = [&] { Press(w, 325, 437); };
  // A unit costs 100 here, so 250 points allow two and the third press changes nothing.
  up(), up(), up();
  EXPECT_EQ(w.Quantity, 2) << "three units would cost 300";
  EXPECT_EQ(w.QuantityEditor->Text, "2");
  w.Paint();
  EXPECT_EQ(w.TotalCost, 200) << "remaining 50";
  down();
  EXPECT_EQ(w.Quantity, 1);
  // Letters in the editor are set back to 0 at the next frame.
  w.QuantityEditor->SetText("ab");
  // Painting is what brings the editor's text into Quantity, so the check needs a frame after
  // SetText.
  w.Paint();
  EXPECT_EQ(w.Quantity, 0);
  EXPECT_EQ(w.QuantityEditor->Text, "0");
  // A page the points cannot pay.
  Press(w, w.Left + 30 + 75 * 1 + 2, w.Top + 40 + 2);
  EXPECT_EQ(w.Page, 1);
  up();
  EXPECT_EQ(w.Quantity, 0);
  w.SubmitExchange();
  EXPECT_EQ(LastNote(), "未选择需兑换的数量！");
  // A refused exchange leaves the window open, so a quantity can still be picked.
  EXPECT_NE(QuizView().ExchangeWindow(), nullptr);
  Press(w, w.Left + 31, w.Top + 41);
  up();
  w.SubmitExchange();
  // After 31 0B come two words, low byte first: 64 00 is 100 and 01 00 is the quantity 1.
  EXPECT_EQ(LastSent(), "31 0B 64 00 01 00");
  EXPECT_EQ(QuizView().ExchangeWindow(), nullptr);
}

// ---- the riddle lanterns --------------------------------------------------------------

TEST_F(SeasonalEvents, LanternsTakeTheirRiddlesAndAPressAsksToAnswer) {
  OpenGuessLights();
  TDrel_GuessLightHandler& h = *QuizView().LanternEvent();
  ASSERT_GE(h.Riddles.size(), 20u);
  // Lanterns are numbered 1 to 20, and the numbers just outside, 0 and 21, give null instead of
  // reading past the list.
  EXPECT_EQ(h.Lantern(1)->X, 103);
  EXPECT_EQ(h.Lantern(20)->Y, 945);
  EXPECT_EQ(h.Lantern(0), nullptr);
  EXPECT_EQ(h.Lantern(21), nullptr);
  h.SetRiddle(4, 9);
  const std::string before = h.Lantern(4)->Riddle;
  // Entry n goes to lantern n + 1. A number is a record counted from 1, so 3 shows Riddles[2]; 0
  // marks a riddle already answered and makes the lantern inactive.
  h.SetRiddles({3, 0, 500});
  EXPECT_EQ(h.Lantern(1)->Riddle, h.Riddles[2].Question);
  EXPECT_TRUE(h.Lantern(1)->Active);
  EXPECT_EQ(h.Lantern(2)->Riddle, "已被答过！");
  EXPECT_FALSE(h.Lantern(2)->Active);
  EXPECT_EQ(h.Lantern(3)->Riddle, "") << "a number past the file shows nothing";
  EXPECT_EQ(h.Lantern(4)->Riddle, before) << "the lanterns after the numbers stay";
  // As the server sends them (code 181 sub-code 19): u16 numbers, a byte
  // past the last whole one left.
  Tqm_StageCtrl stage{&sender};
  // Five bytes follow the sub-code: two whole words for lanterns 1 and 2, and a single 07 that
  // makes no number, so lantern 3 keeps its empty text.
  stage.Dispatch(0xB5, std::string(1, '\x13') + PackWord(0) + PackWord(3) + std::string(1, '\x07'));
  EXPECT_EQ(h.Lantern(1)->Riddle, "已被答过！");
  EXPECT_FALSE(h.Lantern(1)->Active);
  EXPECT_EQ(h.Lantern(2)->Riddle, h.Riddles[2].Question);
  EXPECT_TRUE(h.Lantern(2)->Active);
  EXPECT_EQ(h.Lantern(3)->Riddle, "");
  // Makes lantern 1 active and lantern 2 answered again, the reverse of what the message left, for
  // the presses below.
  h.SetRiddles({3, 0});
  // Presses: an active lantern asks; an inactive one or one during a quiz not.
  h.Lantern(2)->Select();
  EXPECT_TRUE(sent.empty());
  h.Lantern(1)->Select();
  EXPECT_EQ(LastSent(), "94 0F 01");
  EXPECT_EQ(h.Current, 1);
  // Set by hand in place of an opened quiz. While it is true a press neither sends a request nor
  // moves Current.
  h.QuizOpen = true;
  h.Lantern(3)->Select();
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(h.Current, 1);
}

TEST_F(SeasonalEvents, TheRiddleQuizAnswersForTheCurrentLantern) {
  OpenGuessLights();
  TDrel_GuessLightHandler& h = *QuizView().LanternEvent();
  h.SetRiddle(5, 7);
  h.Lantern(5)->Select();
  const int64_t seed = TDrel_StitchQA::AnswerSeed(2);
  // The payload is one byte, the code of row 3 under the seed of kind 2. The riddle itself is not
  // sent: it comes from the lantern selected just before.
  TDrel_StitchQA* w = OpenStitchQuiz(2, std::string(1, static_cast<char>(gamedata::AnswerCodeFor(3, seed))));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(h.QuizOpen);
  ASSERT_EQ(w->Questions.size(), 1u);
  EXPECT_EQ(w->Questions[0].Question, h.Riddles[6].Question);
  // The file keeps the right answer as its first option; the window moves it to the coded row,
  // here row 3, index 2.
  EXPECT_EQ(w->Questions[0].Options[2], h.Riddles[6].Options[0]);
  EXPECT_EQ(w->SecondsLeft, 10);
  menu.MouseX = w->Left + 100;
  menu.MouseY = w->Top + 160 + 70;
  w->MouseDown({}, menu.MouseX, menu.MouseY);
  w->SubmitAnswer();
  // The reply carries lantern 5 and row 3, both counted from 1.
  EXPECT_EQ(LastSent(), "94 10 05 03");
  EXPECT_FALSE(h.QuizOpen);
  menu.ResetForms();
  // Current is still lantern 5 after the first quiz closed, so the give-up names it too, with 00
  // as the row.
  OpenStitchQuiz(2, std::string(1, '\x01'))->GiveUp();
  EXPECT_EQ(LastSent(), "94 10 05 00");
}

TEST_F(SeasonalEvents, ASolvedRiddleShowsItsAnswerAndTellsOnlyTheWinner) {
  OpenGuessLights();
  TDrel_GuessLightHandler& h = *QuizView().LanternEvent();
  h.SetRiddle(2, 1);
  Tqm_Man* own = men.RecreateOwnMan(4711, 100, 100);
  ASSERT_NE(own, nullptr);
  // The second argument is the winner's id. It matches the own man's 4711, so the prize notice
  // appears; 99 below does not, and no notice comes.
  h.Solved(2, 4711, 0);
  EXPECT_FALSE(h.Lantern(2)->Active);
  EXPECT_EQ(h.Lantern(2)->Answer, h.Riddles[0].Options[0]);
  EXPECT_EQ(LastNote(), "获得奖品：");
  notes.Notices.clear();
  h.SetRiddle(3, 2);
  h.Solved(3, 99, 0);
  EXPECT_TRUE(notes.Notices.empty());
  // A riddle of 33 bytes takes three lines.
  h.Lantern(3)->Riddle = std::string(33, 'r');
  EXPECT_EQ(h.Lantern(3)->RiddleLines(), 3);
}

// ---- the zodiac guessing --------------------------------------------------------------

TEST_F(SeasonalEvents, TheSignWindowNeedsMoneyAndSendsTheChosenSign) {
  LotteryView lottery;
  // One short of the 20000 that opening takes, to pin the limit from both sides.
  role.FMoney = 19999;
  OpenZodiacSignWindow();
  EXPECT_EQ(lottery.SignWindow(), nullptr);
  EXPECT_EQ(LastNote(), "金钱不足");
  role.FMoney = 20000;
  OpenZodiacSignWindow();
  ASSERT_NE(lottery.SignWindow(), nullptr);
  TPya_SelBallForm& w = *lottery.SignWindow();
  EXPECT_EQ(menu.ModalRoot, &w);
  EXPECT_EQ(w.Scroll->FirstIndex, 0);
  EXPECT_EQ(w.Scroll->LastIndex, 7);
  // Hovering row 2 (sign 3), then a press chooses it.
  menu.MouseX = w.Left + 80;
  // Rows are 30 pixels high from Top + 85, so row 2 starts at 145 and this is 5 pixels inside it.
  menu.MouseY = w.Top + 85 + 30 * 2 + 5;
  // The hovered row is worked out while drawing, so a frame has to come between moving the mouse
  // and pressing.
  w.Draw(menu);
  EXPECT_EQ(w.Hovered, 2);
  w.MouseDown({}, menu.MouseX, menu.MouseY);
  EXPECT_EQ(w.Selected, 2);
  menu.MouseX = w.Left + 5;
  w.Draw(menu);
  w.MouseDown({}, menu.MouseX, menu.MouseY);
  EXPECT_EQ(w.Selected, 2) << "a press on no row keeps the choice";
  // Scrolled to 4 the rows are signs 5 to 12.
  for (int i = 0; i < 4; ++i) w.Scroll->ScrollDown();
  EXPECT_EQ(w.Scroll->FirstIndex, 4);
  EXPECT_EQ(w.Scroll->LastIndex, 11);
  // A close, then OK within the delay: the sign still goes, and the window
  // is freed 250 ms after the later request.
  w.RequestClose();
  qm_NowTime += 200;
  w.OkClick();
  // Sign 3 is still sent although the list has scrolled by four, so the choice belongs to the sign
  // and not to the row on screen.
  EXPECT_EQ(LastSent(), "31 C0 01 03");
  // Now 400 ms after the close but 200 after OK, so the window must still be there; 60 ms more
  // makes 260 and frees it.
  qm_NowTime += 200;
  w.Draw(menu);
  EXPECT_NE(lottery.SignWindow(), nullptr);
  qm_NowTime += 60;
  w.Draw(menu);
  EXPECT_EQ(lottery.SignWindow(), nullptr);
  menu.ResetForms();
  OpenZodiacSignWindow();
  lottery.SignWindow()->OkClick();
  EXPECT_EQ(LastSent(), "31 C0 01 00") << "no sign chosen";
}

TEST_F(SeasonalEvents, TheDrawTurnsTheBallIntoTheSignAndEnds) {
  // Signs run from 1 to 12; the values just outside start no draw. The cast prints the value as a
  // number, as a uint8_t would print as a character.
  for (uint8_t bad : {0, 13}) {
    StartZodiacDraw(bad);
    EXPECT_EQ(LotteryView().BandWindow(), nullptr) << int(bad);
  }
  Tqm_Man* own = men.RecreateOwnMan(4711, 100, 100);
  ASSERT_NE(own, nullptr);
  struct Case {
    bool effects, prize;
    std::vector<std::string> notes;
  } cases[] = {
      {false, true, {"元宵生肖猜猜乐:【祥『龙』献瑞】！", "恭喜获得"}},  // no item table: no name
      {true, false, {}},
  };
  for (const Case& c : cases) {
    settings.EffectsOn = c.effects ? 1 : 0;
    // Bit 0 of the own man's flags marks a prize. The draw clears it once the result is shown, so
    // each case sets it anew.
    own->FestivalFlags = c.prize ? 1 : 0;
    notes.Notices.clear();
    StartZodiacDraw(5);
    ASSERT_NE(LotteryView().BandWindow(), nullptr);
    menu.ResetForms();
    TPya_BallForm& band = *LotteryView().BandWindow();
    EXPECT_TRUE(band.Visible);
    EXPECT_EQ(band.BallPicture, band.LuckyBallPicture);
    EXPECT_EQ(MapView().ZodiacWeather() != nullptr, true);
    // The result needs more than 3000 ms, so the exact value still shows the lucky ball and the
    // next 20 ms turn it.
    qm_NowTime += 3000;
    band.Draw(menu);
    EXPECT_EQ(band.ResultTime, 0u) << "3000 ms are not more than 3000";
    qm_NowTime += 20;
    band.Draw(menu);
    EXPECT_NE(band.ResultTime, 0u);
    // Sign 5 is at index 4, since pictures count from 0.
    EXPECT_EQ(band.SignPicture, band.SignPictures[4]);
    std::vector<std::string> seen;
    for (const auto& n : notes.Notices) seen.push_back(n.text);
    EXPECT_EQ(seen, c.notes);
    EXPECT_EQ(own->FestivalFlags & 1, 0);
    EXPECT_EQ(MapView().ZodiacWeather() != nullptr, c.effects) << "no effects: the pieces go";
    // Counted from the result, not from the start: 3020 ms later the band closes and takes the
    // remaining weather pieces with it.
    qm_NowTime += 3020;
    band.Draw(menu);
    menu.ResetForms();
    EXPECT_FALSE(band.Visible);
    EXPECT_EQ(MapView().ZodiacWeather(), nullptr);
  }
}

}  // namespace
}  // namespace seasonal_events_test
