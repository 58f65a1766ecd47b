// Quizzes, gifts and seasonal notices (code 184): the answers to the timed
// quizzes and the sand-castle count, the cash-gift show and the seasonal
// builds refused.
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "features/quiz/drel_stitchqa.h"
#include "features/quiz/quiz_received.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/drel_cashgift.h"

namespace {

uint8_t QuizResult(const std::string& rest) { return FieldReader(rest, "quiz answer (184)").U8(0, "result"); }

// The line of a quiz answer by result 1..4 (a quiz with two answers has
// only the first two).
void QuizAnswerLine(uint8_t result, int answers) {
  static const char* const kLines[4] = {"答对了", "答错了", "有默契喔", "默契有待加强"};
  if (result >= 1 && result <= answers) AddNote(kLines[result - 1], 0);
}

}  // namespace

// Sub-code 97: byte result; any value but 1 is a wrong answer.
void OnQuizAnswer3(const std::string& rest) { AddNote(QuizResult(rest) == 1 ? "答对了" : "答错了", 0); }

// Sub-code 98: int count of the organisation's sand castles.
void OnSandCastleTotal(const std::string& rest) {
  const int32_t count = FieldReader(rest, "sand castles (184)").NonNegativeI32(0, "count");
  AddNote("目前组织沙堡总数量：" + std::to_string(count) + "个", 0);
}

void OnPairQuizAnswer(const std::string& rest) { QuizAnswerLine(QuizResult(rest), 4); }
void OnQuizAnswer6(const std::string& rest) { QuizAnswerLine(QuizResult(rest), 2); }
void OnQuizAnswer7(const std::string& rest) { QuizAnswerLine(QuizResult(rest), 2); }

// Sub-codes 96, 174, 182 and 184: u16 question number and an answer byte
// open the timed quiz of kind 3, 5, 6 or 7.
void OnQuizKind3(const std::string& rest) { OpenStitchQuiz(3, rest); }
void OnQuizKind5(const std::string& rest) { OpenStitchQuiz(5, rest); }
void OnQuizKind6(const std::string& rest) { OpenStitchQuiz(6, rest); }
void OnQuizKind7(const std::string& rest) { OpenStitchQuiz(7, rest); }

// Sub-code 4: a style byte, then records {u16 item id, u16 x, u16 y} to the
// end: the cash-gift show (ignored while one runs).
void OnCashGift(const std::string& rest) {
  if (LetCashGift) return;
  FieldReader in(rest, "cash gifts (184/4)");
  const uint8_t style = in.NextU8("style");
  std::vector<TDrel_LetCashGift::GiftRecord> records;
  while (in.Remaining() > 0) {
    TDrel_LetCashGift::GiftRecord r;
    r.ItemId = in.NextU16("item id");
    r.X = in.NextU16("x");
    r.Y = in.NextU16("y");
    records.push_back(r);
  }
  StartCashGift(style, records);
}

// Sub-code 99: a seasonal build refused. Result 1 names what the item last
// used would build (only one of each at a time); others: the contest has
// not begun.
void OnSeasonalBuildRefused(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "seasonal build (184)").U8(0, "result");
  if (result != 1) {
    AddNote("比赛未开始", 0);
    return;
  }
  switch (qm_CommandForm ? qm_CommandForm->UseItemId : 0) {
    case 44232: AddNote("只能同时种一株南瓜", 0); break;
    case 58106: AddNote("只能同时堆一雪人", 0); break;
    case 63012: AddNote("只能同时堆一沙堡", 0); break;
    default: break;
  }
}
