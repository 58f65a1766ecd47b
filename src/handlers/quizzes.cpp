// Quizzes, gifts and seasonal notices (code 184): the answers to the timed
// quizzes and the sand-castle count.
#include <string>

#include "base/qm_fieldreader.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"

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
void Tqm_StageCtrl::OnQuizAnswer3(const std::string& rest) { AddNote(QuizResult(rest) == 1 ? "答对了" : "答错了", 0); }

// Sub-code 98: int count of the organisation's sand castles.
void Tqm_StageCtrl::OnSandCastleTotal(const std::string& rest) {
  const int32_t count = FieldReader(rest, "sand castles (184)").NonNegativeI32(0, "count");
  AddNote("目前组织沙堡总数量：" + std::to_string(count) + "个", 0);
}

void Tqm_StageCtrl::OnPairQuizAnswer(const std::string& rest) { QuizAnswerLine(QuizResult(rest), 4); }
void Tqm_StageCtrl::OnQuizAnswer6(const std::string& rest) { QuizAnswerLine(QuizResult(rest), 2); }
void Tqm_StageCtrl::OnQuizAnswer7(const std::string& rest) { QuizAnswerLine(QuizResult(rest), 2); }
