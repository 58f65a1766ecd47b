// Code 169: the martial tournament and the school contest: sign-up
// answers, the pages of their windows, the history of past editions and
// the prize choice of the top three.
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/competitions/qm_contestpages.h"
#include "features/competitions/qm_wugonraceform.h"
#include "graphics/qm_menuhandler.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"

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
void Tqm_StageCtrl::OnTournamentSignUp(const std::string& rest) {
  static constexpr const char* kLines[] = {"您的实战不满足要求, 报名失败", kNoContest, "报名成功", "参赛名额已满",
                                           "已经报名过"};
  const uint8_t result = FieldReader(rest, "tournament sign-up (169/3)").U8(1, "result");
  if (result < std::size(kLines)) AddNote(kLines[result], 0);
}

// Sub-code 4: u8 (not used), u8 cancellation result.
void Tqm_StageCtrl::OnTournamentCancel(const std::string& rest) {
  static constexpr const char* kLines[] = {nullptr, kNoContest, "取消报名成功", "你未参加比赛"};
  const uint8_t result = FieldReader(rest, "tournament cancellation (169/4)").U8(1, "result");
  if (result < std::size(kLines) && kLines[result]) AddNote(kLines[result], 0);
}

// Sub-code 5: u8 (not used), u8 page, then the page: the open tournament
// window's pages 1..4.
void Tqm_StageCtrl::OnTournamentSchedule(const std::string& rest) {
  const FieldReader r(rest, "tournament page (169/5)");
  const uint8_t page = r.U8(1, "page");
  if (page == 0) {
    AddNote(kNoContest, 0);
    return;
  }
  if (!WugonRaceForm) return;
  const std::string data(r.Rest(2, "page data"));
  switch (page) {
    case 1: WugonRaceForm->ShowOwnSchedule(data); return;
    case 2: WugonRaceForm->ShowPlayerSchedule(data); return;
    case 3: WugonRaceForm->ShowTopEight(data); return;
    case 4: WugonRaceForm->ShowResults(data); return;
    default: return;
  }
}

// Sub-code 6: u16 editions held, u16 edition asked, then the history.
void Tqm_StageCtrl::OnTournamentHistory(const std::string& rest) {
  const FieldReader r(rest, "tournament history (169/6)");
  const uint16_t held = r.U16(0, "editions held");
  const uint16_t asked = r.U16(2, "edition asked");
  if (!ContestHistoryHeld(held, asked)) return;
  EnsureManagedForm(WugonHistoryForm).ShowHistory(held, asked, std::string(r.Rest(4, "history")));
}

// Sub-code 7: u8 place (1..3), u8 state, then up to eight u16 prize
// numbers: the prize choice of the top three.
void Tqm_StageCtrl::OnTournamentPrizeChoice(const std::string& rest) {
  FieldReader r(rest, "prize choice (169/7)");
  const uint8_t place = r.NextU8("place");
  const uint8_t state = r.NextU8("state");
  if (state == 9) {
    AddNote("选择奖品之时限已过", 0);
    return;
  }
  if (state == 10) {
    AddNote("你不是前三名", 0);
    return;
  }
  Tqm_PrizeForm& form = EnsureManagedForm(PrizeForm);
  form.Reset();
  std::array<uint16_t, Tqm_PrizeForm::kPrizes> prizes{};
  size_t count = 0;
  while (r.Remaining() > 0) {
    const uint16_t prize = r.NextU16("prize number");
    if (count >= prizes.size()) r.BadValue(r.Position() - 2, static_cast<int64_t>(count + 1), "prize");
    prizes[count++] = prize;
  }
  form.SetPrizes(static_cast<int32_t>(count), prizes, place);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(&form);
}

// Sub-code 8: u16 school, u8 page, then the page: the school contest
// window's pages 1..3 when it shows that school.
void Tqm_StageCtrl::OnSchoolContestSchedule(const std::string& rest) {
  const FieldReader r(rest, "school contest page (169/8)");
  const uint16_t school = r.U16(0, "school");
  const uint8_t page = r.U8(2, "page");
  if (page == 0) {
    AddNote("未有比赛或查无此人", 0);
    return;
  }
  if (!FactionRaceForm || FactionRaceForm->School != school) return;
  const std::string data(r.Rest(3, "page data"));
  switch (page) {
    case 1: FactionRaceForm->ShowOwnSchedule(data); return;
    case 2: FactionRaceForm->ShowPlayerSchedule(data); return;
    case 3: FactionRaceForm->ShowResults(data); return;
    default: return;
  }
}

// Sub-code 9: u16 school, u16 editions held, u16 edition asked, then the
// history.
void Tqm_StageCtrl::OnSchoolContestHistory(const std::string& rest) {
  const FieldReader r(rest, "school contest history (169/9)");
  const uint16_t school = r.U16(0, "school");
  const uint16_t held = r.U16(2, "editions held");
  const uint16_t asked = r.U16(4, "edition asked");
  if (!ContestHistoryHeld(held, asked)) return;
  EnsureManagedForm(FactionHistoryForm).ShowHistory(school, held, std::string(r.Rest(6, "history")), asked);
}
