// Code 169: the martial tournament and the school contest: sign-up
// answers, the pages of their windows, the history of past editions and
// the prize choice of the top three.
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/competitions/qm_contestpages.h"
#include "features/competitions/qm_prizeform.h"
#include "features/competitions/qm_wugonraceform.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "features/competitions/competitions_module.h"

namespace {

constexpr const char* kNoContest = "目前未办比赛或报名结束";
constexpr const char* kEditionNotHeld = "欲查询届数尚未举办";

// The editions held and asked: a line and false when there is no history
// to show.
bool ContestHistoryHeld(uint16_t held, uint16_t asked) {
  if (held == 0) {
    AddNote(kNoContest, 0);
    return false;
  }
  if (held < asked) {
    AddNote(kEditionNotHeld, 0);
    return false;
  }
  return true;
}

}  // namespace

// Sub-code 3: u8 (not used), u8 sign-up result.
void OnTournamentSignUp(HandlerContext&, const std::string& rest) {
  static constexpr const char* kLines[] = {"您的实战不满足要求, 报名失败", kNoContest, "报名成功", "参赛名额已满",
                                           "已经报名过"};
  const uint8_t result = FieldReader(rest, "tournament sign-up (169/3)").U8(1, "result");
  if (result < std::size(kLines)) AddNote(kLines[result], 0);
}

// Sub-code 4: u8 (not used), u8 cancellation result.
void OnTournamentCancel(HandlerContext&, const std::string& rest) {
  static constexpr const char* kLines[] = {nullptr, kNoContest, "取消报名成功", "你未参加比赛"};
  const uint8_t result = FieldReader(rest, "tournament cancellation (169/4)").U8(1, "result");
  if (result < std::size(kLines) && kLines[result]) AddNote(kLines[result], 0);
}

// Sub-code 5: u8 (not used), u8 kind, then the kind's body: the open
// tournament query window's lines (ignored without the window).
void OnTournamentSchedule(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "tournament answer (169/5)");
  const uint8_t kind = r.U8(1, "kind");
  if (kind == 0) {
    AddNote(kNoContest, 0);
    return;
  }
  if (!CompetitionsModule::Get().WugonRaceForm) return;
  const std::string body(r.Rest(2, "body"));
  switch (kind) {
    case 1:
      CompetitionsModule::Get().WugonRaceForm->ShowOwnSchedule(body);
      return;
    case 2:
      CompetitionsModule::Get().WugonRaceForm->ShowPlayerSchedule(body);
      return;
    case 3:
      CompetitionsModule::Get().WugonRaceForm->ShowTopEight(body);
      return;
    case 4:
      CompetitionsModule::Get().WugonRaceForm->ShowResult(body);
      return;
    default: return;
  }
}

// Sub-code 6: u16 editions held, u16 edition asked, then the champions'
// names.
void OnTournamentHistory(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "tournament history (169/6)");
  const uint16_t held = r.U16(0, "editions held");
  const uint16_t asked = r.U16(2, "edition asked");
  if (!ContestHistoryHeld(held, asked)) return;
  EnsureManagedForm(CompetitionsModule::Get().WugonHistoryForm)
      .ShowHistory(held, asked, std::string(r.Rest(4, "names")));
}

// Sub-code 7: u8 prize kind (1..3; another drops the answer), u8 status,
// then the ids already chosen (u16 each; the first eight are read, a last
// odd byte is not an id).
void OnTournamentPrizeChoice(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "prize choice (169/7)");
  const uint8_t kind = r.NextU8("prize kind");
  const uint8_t status = r.NextU8("status");
  if (status == 9) {
    AddNote("选择奖品之时限已过", 0);
    return;
  }
  if (status == 10) {
    AddNote("你不是前三名", 0);
    return;
  }
  if (kind < 1 || kind > 3) return;
  std::array<uint16_t, Tqm_PrizeForm::kMaxIds> ids{};
  uint16_t count = 0;
  while (count < ids.size() && r.Remaining() >= 2) ids[count++] = r.NextU16("item id");
  Tqm_PrizeForm& form = EnsureManagedForm(CompetitionsModule::Get().PrizeForm);
  form.Clear();
  form.Fill(count, ids, kind);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(&form);
}

// Sub-code 8: u16 school, u8 kind, then the kind's body: the open school
// query window's lines when it shows that school.
void OnSchoolContestSchedule(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "school contest answer (169/8)");
  const uint16_t school = r.U16(0, "school");
  const uint8_t kind = r.U8(2, "kind");
  if (kind == 0) {
    AddNote("未有比赛或查无此人", 0);
    return;
  }
  if (!CompetitionsModule::Get().FactionRaceForm || CompetitionsModule::Get().FactionRaceForm->School != school) return;
  const std::string body(r.Rest(3, "body"));
  switch (kind) {
    case 1:
      CompetitionsModule::Get().FactionRaceForm->ShowOwnSchedule(body);
      return;
    case 2:
      CompetitionsModule::Get().FactionRaceForm->ShowPlayerSchedule(body);
      return;
    case 3:
      CompetitionsModule::Get().FactionRaceForm->ShowResult(body);
      return;
    default: return;
  }
}

// Sub-code 9: u16 school, u16 editions held, u16 edition asked, then the
// names of the honour roll.
void OnSchoolContestHistory(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "school honour roll (169/9)");
  const uint16_t school = r.U16(0, "school");
  const uint16_t held = r.U16(2, "editions held");
  const uint16_t asked = r.U16(4, "edition asked");
  if (!ContestHistoryHeld(held, asked)) return;
  EnsureManagedForm(CompetitionsModule::Get().FactionHistoryForm)
      .ShowHistory(school, held, asked, std::string(r.Rest(6, "names")));
}
