// The timed quiz window over the sample question files: a question set up
// from its record number and coded answer row, the replies of the seven
// kinds, the ten-question quiz, the time-out, and the payloads and files
// that set up no question.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/quiz/drel_guesslight.h"
#include "features/quiz/drel_stitchqa.h"
#include "gamedata/question_file.h"
#include "minigame_fixture.h"
#include "platform/paths.h"
#include "support/generated_tree.h"
#include "support/hex.h"
#include "support/views/quiz_view.h"

namespace seasonal_quiz_test {
namespace {


// Runs the quiz window on real question files in a temporary program folder. Each test builds a
// server payload, opens the window with OpenStitchQuiz, presses rows or lets time pass, and
// compares the reply bytes in sent. The rows go out in coded form for most kinds, so Payload and
// the tests use the same seed and code functions as the quiz. A second window cannot open while
// one is there, so each quiz is ended and menu.ResetForms() called before the next.
class StitchQuiz : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp(100000);
    root = (std::filesystem::temp_directory_path() / ("falrenne_stitchqa_" + std::to_string(::getpid()))).string();
    test_support::LinkAllFamilies(root);
    savedFolder = platform::ProgramFolder();
    platform::SetProgramFolder(root);
    role.SetAttribute(21, 120);
    role.SetAttribute(25, 35);
    // A fixed seed makes random choices the same in each run; TearDown has to restore the
    // generator for later tests.
    SeedRandom(99);
  }
  void TearDown() override {
    RestoreRandom();
    platform::SetProgramFolder(savedFolder);
    globals.Restore();
    std::filesystem::remove_all(root);
  }
  // The payload of kinds 3 to 7: question number and the code of a row.
  std::string Payload(uint8_t kind, uint16_t question, uint8_t row) const {
    const uint8_t code = kind == 5 ? row : gamedata::AnswerCodeFor(row, TDrel_StitchQA::AnswerSeed(kind));
    return PackWord(question) + std::string(1, static_cast<char>(code));
  }
  // Reads the records with the kind's own file name and key, so that tests compare the window with
  // the file and not with copied texts.
  std::vector<gamedata::QuestionRec> File(uint8_t kind) const {
    std::vector<gamedata::QuestionRec> records;
    gamedata::ReadQuestionFile(platform::ProgramPath(gamedata::QuizKind(kind).File), gamedata::QuizKind(kind).Key,
                               records);
    return records;
  }
  // Presses the option row 0..3 of the window.
  void PressRow(TDrel_StitchQA& w, int32_t row) {
    menu.MouseX = w.Left + 100;
    menu.MouseY = w.Top + 160 + 35 * row;
    w.MouseDown({}, menu.MouseX, menu.MouseY);
  }
  // One frame of the window pass and the window manager's reset.
  void WindowFrame() {
    qm_NowTime += 20;
    if (QuizView().QuizWindow()) QuizView().QuizWindow()->Draw(menu);
    menu.ResetForms();
  }
  std::string LastSent() const { return sent.empty() ? std::string() : test_support::Hex(sent.back()); }

  std::string root, savedFolder;
};

TEST_F(StitchQuiz, AQuestionShowsItsRecordWithTheRightAnswerInTheCodedRow) {
  const auto file = File(3);
  ASSERT_GE(file.size(), 3u);
  // Record 3 counts from 1 and is file[2]. Row 2 also counts from 1 and is Options[1], where the
  // file's first option, the right answer, must appear.
  TDrel_StitchQA* w = OpenStitchQuiz(3, Payload(3, 3, 2));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(QuizView().QuizWindow(), w);
  EXPECT_EQ(menu.ModalRoot, w);
  ASSERT_EQ(w->Questions.size(), 1u);
  EXPECT_EQ(w->Questions[0].Question, file[2].Question);
  EXPECT_EQ(w->Questions[0].Options[1], file[2].Options[0]) << "the right answer in row 2";
  EXPECT_EQ(w->SecondsLeft, 20);
  // The refusal holds across kinds: kind 5 gets null while kind 3 is open, and the first window
  // stays usable.
  EXPECT_EQ(OpenStitchQuiz(5, Payload(5, 1, 1)), nullptr) << "one quiz window at a time";
  PressRow(*w, 1);
  EXPECT_EQ(w->Selected, 1);
  w->SubmitAnswer();
  EXPECT_EQ(LastSent(), "98 5D 02");
  EXPECT_EQ(QuizView().QuizWindow(), nullptr);
  menu.ResetForms();
}

// The last byte is the pressed row counted from 1, 0B for a confirm with no row, and 05 for a
// give-up. A row pressed before giving up is not sent: kind 3 with row 2 still ends in 05.
TEST_F(StitchQuiz, EachKindSendsItsReply) {
  struct Case {
    uint8_t kind;
    bool confirm;
    int32_t row;  // -1: none pressed
    const char* bytes;
  } cases[] = {
      {3, true, -1, "98 5D 0B"}, {3, false, 2, "98 5D 05"}, {4, true, 3, "98 AB 04"}, {4, false, -1, "98 AB 05"},
      {5, true, 0, "98 AC 01"},  {6, true, 1, "98 B2 02"},  {6, false, 1, "98 B2 05"}, {7, true, 2, "98 B4 03"},
      {7, false, 0, "98 B4 05"},
  };
  for (const Case& c : cases) {
    sent.clear();
    TDrel_StitchQA* w = OpenStitchQuiz(c.kind, Payload(c.kind, 1, 1));
    ASSERT_NE(w, nullptr) << int(c.kind);
    // The -1 cases skip the press and so leave the window with no choice.
    if (c.row >= 0) PressRow(*w, c.row);
    if (c.confirm) w->SubmitAnswer();
    else w->GiveUp();
    EXPECT_EQ(LastSent(), c.bytes) << int(c.kind) << (c.confirm ? " confirm" : " give up");
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(QuizView().QuizWindow(), nullptr);
    menu.ResetForms();
  }
}

// The right answer, o[0], goes to row 2 and the others follow it in file order, wrapping round at
// the end: o[1] and o[2] fill rows 3 and 4, and o[3] lands in row 1.
TEST_F(StitchQuiz, ThePairQuizTakesItsRowUncodedAndAFixedOrder) {
  const auto file = File(5);
  TDrel_StitchQA* w = OpenStitchQuiz(5, PackWord(4) + std::string(1, '\x02'));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Questions.size(), 1u);
  const auto& o = file[3].Options;
  EXPECT_EQ(w->Questions[0].Options, (std::array<std::string, 4>{o[3], o[0], o[1], o[2]}));
  w->Close();
  menu.ResetForms();
}

TEST_F(StitchQuiz, TenQuestionsGoOnWhileRightAndSendWhatWasAnswered) {
  const std::vector<uint8_t> rows = {1, 2, 3, 4, 4, 3, 2, 1, 2, 3};
  const int64_t seed = TDrel_StitchQA::AnswerSeed(1);
  std::string codes;
  // One code for each question, all under the seed of kind 1; the payload is these ten bytes with
  // no record numbers.
  for (uint8_t r : rows) codes.push_back(static_cast<char>(gamedata::AnswerCodeFor(r, seed)));
  // All right: ten rows in question order.
  TDrel_StitchQA* w = OpenStitchQuiz(1, codes);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Questions.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(w->Current, i);
    // The list holds rows from 1 and PressRow takes them from 0.
    PressRow(*w, rows[i] - 1);
    // Four seconds pass before each confirm, and the next question must still begin with its full
    // 15 seconds.
    qm_NowTime += 4000;
    w->SubmitAnswer();
    if (i < 9) {
      EXPECT_EQ(w->Selected, TDrel_StitchQA::kNoRow);
      EXPECT_EQ(w->SecondsLeft, 15);
      // A right answer sends nothing before the tenth; the whole quiz goes out as one message.
      EXPECT_TRUE(sent.empty());
    }
  }
  EXPECT_EQ(LastSent(), "94 0E 01 02 03 04 04 03 02 01 02 03");
  menu.ResetForms();
  // Two right, then a wrong one: the two rows and zeros.
  sent.clear();
  w = OpenStitchQuiz(1, codes);
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < 2; ++i) {
    PressRow(*w, rows[static_cast<size_t>(i)] - 1);
    w->SubmitAnswer();
  }
  w->SubmitAnswer();  // no row chosen counts as wrong
  // The third place is 00 and not the missing row, so the message tells how far the answers were
  // right; the quiz ends at once.
  EXPECT_EQ(LastSent(), "94 0E 01 02 00 00 00 00 00 00 00 00");
  EXPECT_EQ(QuizView().QuizWindow(), nullptr);
  menu.ResetForms();
  // A give-up: ten zeros.
  sent.clear();
  OpenStitchQuiz(1, codes)->GiveUp();
  // Giving up sends the same twelve bytes in length, so the receiver always gets ten places.
  EXPECT_EQ(LastSent(), "94 0E 00 00 00 00 00 00 00 00 00 00");
  menu.ResetForms();
}

TEST_F(StitchQuiz, TheTimeOutGivesUpOnceAndTheWindowGoesAtTheNextFrame) {
  OpenStitchQuiz(6, Payload(6, 2, 4));
  int frames = 0;
  while (QuizView().QuizWindow() && frames < 2000) WindowFrame(), ++frames;
  EXPECT_EQ(QuizView().QuizWindow(), nullptr);
  // Kind 6 has 20 seconds. At 20 ms a frame the window must outlast them and be gone within
  // another 1200 ms.
  EXPECT_GT(frames * 20, 20000);
  EXPECT_LT(frames * 20, 21200);
  ASSERT_EQ(sent.size(), 1u);
  // Running out of time sends the same bytes as giving up, and sends them once.
  EXPECT_EQ(test_support::Hex(sent[0]), "98 B2 05");
  int lines = 0;
  for (const auto& n : notes.Notices) lines += n.text == "时间到！请多加练习..." ? 1 : 0;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(menu.ModalRoot, nullptr);
}

TEST_F(StitchQuiz, PayloadsAndFilesThatSetUpNoQuestionLeaveAnEmptyWindow) {
  // Kind 7 reads this file, so it has to go before the last case opens its window.
  std::filesystem::remove(platform::ProgramPath("dat\\GuestQA.dat"));
  struct Case {
    const char* name;
    uint8_t kind;
    std::string payload;
  } cases[] = {
      {"a record past the file", 3, Payload(3, 500, 1)},
      {"record 0", 3, Payload(3, 0, 1)},
      {"a short payload", 6, PackWord(1)},
      {"a long payload", 6, Payload(6, 1, 1) + "x"},
      {"code 0 stands for no row", 4, PackWord(1) + std::string(1, '\0')},
      {"a pair row outside 1 to 4", 5, PackWord(1) + std::string(1, '\x07')},
      {"nine codes", 1, std::string(9, '\x01')},
      {"a missing file", 7, Payload(7, 1, 1)},
  };
  for (const Case& c : cases) {
    sent.clear();
    TDrel_StitchQA* w = OpenStitchQuiz(c.kind, c.payload);
    ASSERT_NE(w, nullptr) << c.name;
    // The window still opens and takes the modal root, but holds no questions, so Draw and
    // SubmitAnswer must not index into the list.
    EXPECT_TRUE(w->Questions.empty()) << c.name;
    EXPECT_EQ(menu.ModalRoot, w) << c.name;
    w->Draw(menu);  // shows its note, reads no question
    w->SubmitAnswer();
    // A confirm still sends one reply, even with no question to answer.
    EXPECT_EQ(sent.size(), 1u) << c.name;
    menu.ResetForms();
  }
}

}  // namespace
}  // namespace seasonal_quiz_test
