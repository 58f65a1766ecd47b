// The quizzes' received codes. Code 50, sub-codes 12 to 17 and 45: the quiz
// contest's questions, verdicts, summary and scores, the items its points
// bought, its sign-up result and the contest flag. Code 181, sub-codes 15
// and 17 to 25: the ten-question quiz and the lantern riddles. Code 188,
// sub-code 77: the wish lights, which also end the lantern riddles.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/quiz/quiz_received.h"
#include "base/qm_fieldreader.h"
#include "base/qm_textutil.h"
#include "features/items/items_module.h"
#include "features/quiz/drel_guesslight.h"
#include "features/quiz/drel_stitchqa.h"
#include "features/quiz/quiz_state.h"
#include "features/quiz/zor_inquireqa.h"
#include "features/quiz/zor_stitchqa.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_table.h"
#include "gamedata/question_file.h"
#include "protocol/requests/combat.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

// 13: the answer was right (1) or wrong (2); 3 asks for the follow-up.
void OnQuizAnswerResult(HandlerContext& ctx, const std::string& rest) {
  const uint8_t result = FieldReader(rest, "quiz answer (50/13)").U8(0, "result");
  if (result == 1) AddNote("答对了", 0);
  else if (result == 2) AddNote("答错了", 0);
  else if (result == 3 && ctx.Sender()) SendTargetAction(*ctx.Sender(), 8184321, 4, 0, {});
}

// 16: the items the points were exchanged for, records of u16 item id, two
// unused fields (u16, u8) and a u8 count to the end; one line per item (at
// most six), the counts of one item added up. The lines follow the whole
// list: a record cut short refuses the message before any line.
void OnQuizPrizeItems(const std::string& rest) {
  FieldReader r(rest, "quiz prize items (50/16)");
  struct Entry {
    uint16_t id = 0;
    int32_t count = 0;
  };
  std::array<Entry, 6> entries{};
  size_t used = 0;
  while (r.Remaining() > 0) {
    const uint16_t id = r.NextU16("item id");
    r.Skip(3, "unused");
    const uint8_t count = r.NextU8("count");
    size_t k = 0;
    while (k < used && entries[k].id != id) ++k;
    if (k == used) {
      if (used == entries.size()) continue;
      entries[used++].id = id;
    }
    entries[k].count += count;
  }
  const std::string opening = "恭喜你兑换到『";
  for (size_t k = 0; k < used; ++k) {
    const std::string name = CutAtCharacter(gamedata::ItemRecordOfId(entries[k].id).Name(), 78 - opening.size());
    AddNote(opening + name + " X" + std::to_string(entries[k].count) + "』！", 0);
  }
}

// 17: the sign-up result, then the money on hand when it follows.
void OnQuizSignUpResult(const std::string& rest) {
  FieldReader r(rest, "quiz sign-up (50/17)");
  const uint8_t result = r.NextU8("result");
  if (result == 1) AddNote("「智力大挑战活动」，报名成功", 0);
  else if (result == 2) AddNote("非报名时间！", 0);
  else if (result == 3) AddNote("已经报名...", 0);
  if (r.Remaining() == 0) return;
  const int32_t money = r.NextI32("money");
  if (qm_Role1) qm_Role1->FMoney = static_cast<uint32_t>(money);
}

// 12: a question and its four options (length byte and text each, cut to
// 100 and 30 bytes); the own character stops where it stands.
void OnQuizQuestion(const std::string& rest) {
  Tzor_StitchQA& window = EnsureContestWindow();
  if (Tqm_Man* own = OwnMan()) own->StopHere();
  FieldReader in(rest, "contest question (50/12)");
  auto text = [&in](size_t most, const char* field) {
    const uint8_t n = in.NextU8(field);
    const std::string_view bytes = in.NextBytes(n, field);
    return std::string(bytes.substr(0, std::min<size_t>(n, most)));
  };
  gamedata::QuestionRec q;
  q.Question = text(gamedata::kQuestionTextSize, "question");
  for (std::string& option : q.Options) option = text(gamedata::kQuestionOptionSize, "option");
  window.SetQuestion(std::move(q));
}

// 14: u16 right and u16 wrong answers of this contest, u32 all right
// answers (a last u32 is not read): the summary.
void OnQuizStatistics(const std::string& rest) {
  const FieldReader r(rest, "contest summary (50/14)");
  const uint16_t right = r.U16(0, "right answers");
  const uint16_t wrong = r.U16(2, "wrong answers");
  const uint32_t total = r.U32(4, "total right answers");
  EnsureContestWindow().ShowSummary(right, wrong, total);
}

// 15: u32 right answers, u32 points, for the open score inquiry.
void OnQuizScore(const std::string& rest) {
  if (!QuizState::Of(QuizModule::Get()).ZorInquireQA) return;
  const FieldReader r(rest, "contest scores (50/15)");
  QuizState::Of(QuizModule::Get()).ZorInquireQA->SetScores(r.I32(0, "right answers"), r.I32(4, "points"));
}

// 45: the contest starts on its maps (1) or ends (2) for the role; the
// role's event participation is the same flag. At the start every running
// activity stops and the windows that belong to it close.
void OnQuizContestFlag(const std::string& rest) {
  const uint8_t mode = FieldReader(rest, "contest flag (50/45)").U8(0, "mode");
  Tqm_Man* own = OwnMan();
  if (mode == 1) {
    const uint16_t map = own ? own->MapNo : 0;
    if ((map == 1300 || map == 2800 || map == 3300 || map == 8100) && qm_Role1) {
      qm_Role1->QuizEntered = 1;
      qm_Role1->EventParticipation = 1;
      if (own) own->StopHere();
      ItemsModule::Get().CancelActivities();
    }
  } else if (mode == 2 && qm_Role1) {
    qm_Role1->QuizEntered = 0;
    qm_Role1->EventParticipation = 0;
  }
}

// Sub-code 15: ten answer codes of the ten-question quiz.
void OnStitchQuiz(const std::string& rest) { OpenStitchQuiz(1, rest); }

// Sub-codes 17 to 25: the lantern event (17 starts it, 18 ends it with its
// quiz); 19 to 25 are ignored while no event runs.
void OnQuizAndLanterns(uint8_t sub, const std::string& rest) {
  if (sub == 17) return OpenGuessLights();
  if (sub == 18) {
    if (QuizState::Of(QuizModule::Get()).DrelStitchQA) QuizState::Of(QuizModule::Get()).DrelStitchQA->Close();
    return CloseGuessLights();
  }
  TDrel_GuessLightHandler* h = QuizState::Of(QuizModule::Get()).DrelGuessLightHandler.get();
  if (!h) return;
  FieldReader in(rest, "lantern riddles (181)");
  switch (sub) {
    case 19:
    case 25: {
      // The question numbers (u16 each) to the end.
      FieldReader numbers(rest, "lantern riddles");
      std::vector<uint16_t> questions;
      while (numbers.Has(2)) questions.push_back(numbers.NextU16("question number"));
      return h->SetRiddles(questions);
    }
    case 20:
      for (char n : rest) h->HideLantern(static_cast<uint8_t>(n));
      return;
    case 21: {
      const uint8_t n = in.U8(0, "lantern");
      return h->SetRiddle(n, in.U16(1, "question number"));
    }
    case 22: {
      const uint8_t n = in.U8(0, "lantern");
      if (h->QuizOpen || QuizState::Of(QuizModule::Get()).DrelStitchQA || n != h->Current) return;
      OpenStitchQuiz(2, std::string(in.Rest(1, "answer code")));
      return;
    }
    case 23: {
      const uint8_t n = in.U8(0, "lantern");
      return h->Solved(n, in.U32(1, "player id"), in.U16(5, "item id"));
    }
    case 24:
      if (in.U8(0, "verdict") == 1) {
        if (qm_MapCtrl) {
          qm_MapCtrl->FireActive = 1;
          qm_MapCtrl->FireStep = 70;
        }
        return;
      }
      return AddNote("你猜错了！", 0);
    default:
      return;
  }
}

// Sub-code 77: u8 mode: 1 lights the wishes, 2 ends the lantern riddles
// (kept by their own feature), others light them anew.
void OnWishLights(const std::string& rest) {
  const uint8_t mode = FieldReader(rest, "wish lights (188/77)").U8(0, "mode");
  // Mode 2 also ends the lantern riddles.
  if (mode == 2) return CloseGuessLights();
  SkillsModule::Get().LightWishes(mode);
}
