// Code 50, sub-codes 13 and 17: the quiz challenge's answer result and
// sign-up result. (The question, the end statistics, the score and the prize
// lines need the quiz windows, which the client does not have yet.)
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

// 13: the answer was right (1) or wrong (2); 3 asks for the follow-up.
void Tqm_StageCtrl::OnQuizAnswerResult(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "quiz answer (50/13)").U8(0, "result");
  if (result == 1) AddNote("答对了", 0);
  else if (result == 2) AddNote("答错了", 0);
  else if (result == 3 && Sender) Sender->SendTargetAction(8184321, 4, 0, {});
}

// 17: the sign-up result, then the money on hand when it follows.
void Tqm_StageCtrl::OnQuizSignUpResult(const std::string& rest) {
  FieldReader r(rest, "quiz sign-up (50/17)");
  const uint8_t result = r.NextU8("result");
  if (result == 1) AddNote("「智力大挑战活动」，报名成功", 0);
  else if (result == 2) AddNote("非报名时间！", 0);
  else if (result == 3) AddNote("已经报名...", 0);
  if (r.Remaining() == 0) return;
  const int32_t money = r.NextI32("money");
  if (qm_Role1) qm_Role1->FMoney = static_cast<uint32_t>(money);
}
