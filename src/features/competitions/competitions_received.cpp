// The competitions' received codes. Code 50, sub-codes 31..46: the
// famous-schools battle. The match list, the battle window of the own match
// (opening, joining, the camps' members, the field, closing), the battle
// companions and the values the battle keeps on the own role. A message for
// a battle window that is not open changes nothing. Opening a match, or the
// own player joining one, clears the items of the quick-use pages.
// Code 169: the martial tournament and the school contest: sign-up
// answers, the pages of their windows, the history of past editions and the
// prize choice of the top three (the five-man team contest's codes are in
// competitions_received_five_man.cpp).
#include <array>
#include <string>

#include "features/competitions/competitions_received.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/competitions/competitions_state.h"
#include "features/competitions/qm_contestpages.h"
#include "features/competitions/qm_prizeform.h"
#include "features/competitions/qm_wugonraceform.h"
#include "features/competitions/zor_famousfight.h"
#include "features/items/items_module.h"
#include "gamedata/contest_tables.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_gameset.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The name of a character on the current map; "" for one elsewhere.
std::string FamousName(int32_t id) {
  const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
  return man ? man->Name : std::string();
}

int32_t FamousOwnId() { return static_cast<int32_t>(OwnManOrRoleId()); }

// A join button out of sight: hidden and without an area.
void PutAwayButton(Tqm_Button* b) {
  if (!b) return;
  b->SetVisible(false);
  b->SetBounds(0, 0, 0, 0);
}

}  // namespace

void OnFamousSchoolsMessage(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "famous-schools battle (50/31..44)");
  switch (sub) {
    case 31:  // the match list, only when its window is not open
      if (CompetitionsState::Of(CompetitionsModule::Get()).SelFamousFightNum) return;
      EnsureManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).SelFamousFightNum);
      CompetitionsState::Of(CompetitionsModule::Get()).SelFamousFightNum->LoadMatches(rest);
      return;
    case 32: {  // the result of opening a match
      const uint8_t result = r.NextU8("result");
      if (result == 1) {
        if (CompetitionsState::Of(CompetitionsModule::Get()).FamousFight) return;
        AddNote("名门之战成功开启", 0);
        EnsureManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight);
        CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->OpenerId = FamousOwnId();
        CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->MatchNumber = r.NextU8("match number");
        CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Countdown = r.NextU16("countdown");
        CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->OpenedTime = qm_NowTime;
        CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Show();
        ItemsModule::Get().PurgeShortcutPages();
      } else if (result == 2) {
        AddNote("名门之战场次已满", 0);
      } else if (result == 3) {
        AddNote("不合法", 0);
      }
      return;
    }
    case 33: {  // joining a match
      if (CompetitionsState::Of(CompetitionsModule::Get()).FamousFight) return;
      AddNote("请选择欲加入的阵营", 0);
      EnsureManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight);
      CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->MatchNumber = r.NextU8("match number");
      CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->OpenedTime = qm_NowTime;
      CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Countdown = r.NextU16("countdown");
      // A cut entry, a negative id or a camp outside 1..3 ends the list.
      while (r.Remaining() >= 5) {
        const int32_t id = r.NextI32("member id");
        const uint8_t camp = r.NextU8("camp");
        if (id < 0 || camp < 1 || camp > 3) break;
        CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->AddMember(camp, id, FamousName(id));
      }
      CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Show();
      return;
    }
    case 34: {  // the result of joining
      if (!CompetitionsState::Of(CompetitionsModule::Get()).FamousFight) return;
      const uint8_t result = r.U8(0, "result");
      if (result == 1) {
        const int32_t id = r.I32(1, "member id");
        const uint8_t camp = r.U8(5, "camp");
        if (id < 0 || camp < 1 || camp > 3) return;
        const int slot = CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->AddMember(camp, id, FamousName(id));
        if (slot > 0) {
          const auto& member = CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Camps[camp][static_cast<size_t>(slot)];
          AddNote(member.Name + "已加入", 0);
        }
        if (id == FamousOwnId()) {
          for (int c = 1; c <= 3; ++c) {
            if (c != camp) PutAwayButton(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Choices[static_cast<size_t>(c - 1)]);
          }
          PutAwayButton(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->JoinButton);
          ItemsModule::Get().PurgeShortcutPages();
        }
      } else if (result == 2) {
        AddNote("此阵营人数已满", 0);
      } else if (result == 3) {
        AddNote("此场次已开战", 0);
      }
      return;
    }
    case 35: {  // a member left
      const int32_t id = r.I32(0, "member id");
      if (!CompetitionsState::Of(CompetitionsModule::Get()).FamousFight) return;
      for (int c = 1; c <= Tzor_FamousFight::kCamps; ++c) {
        for (int s = 1; s <= Tzor_FamousFight::kCampSlots; ++s) {
          auto& m = CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Camps[static_cast<size_t>(c)][static_cast<size_t>(s)];
          if (m.Id != id) continue;
          AddNote(m.Name + "已离开", 0);
          m = {};
          break;
        }
      }
      return;
    }
    case 36: {  // the field changed
      const uint16_t field = r.U16(0, "field code");
      if (!CompetitionsState::Of(CompetitionsModule::Get()).FamousFight) return;
      if (field == 1750) {
        AddNote("开启人将战场变更为三叉林", 0);
        CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Field = 1;
      } else if (field == 1751) {
        AddNote("开启人将战场变更为冰 原", 0);
        CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Field = 2;
      }
      return;
    }
    case 37:  // the match closed
      AddNote("场次关闭", 0);
      // The normal close: the opener's cancel or a member's leave goes out.
      if (CompetitionsState::Of(CompetitionsModule::Get()).FamousFight) CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Close();
      return;
    case 38: {  // the battle companions
      while (r.Remaining() > 0) {
        const int32_t id = r.NextI32("companion id");
        const uint16_t value = r.NextU16("companion value");
        if (!qm_Role1) continue;
        auto& list = qm_Role1->BattleCompanions;
        Tqm_Role::BattleCompanion* entry = nullptr;
        for (size_t i = 1; i < list.size() && !entry; ++i) {
          if (list[i].Id == id) entry = &list[i];
        }
        for (size_t i = 1; i < list.size() && !entry; ++i) {
          if (list[i].Id == 0) entry = &list[i];
        }
        if (!entry) continue;
        entry->Id = id;
        entry->Value = value;
        if (const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr)
          entry->Name = man->Name;
      }
      return;
    }
    case 39: {
      const uint16_t balance = r.U16(0, "spoils balance");
      if (qm_Role1) qm_Role1->SpoilsBalance = balance;
      return;
    }
    case 40: {
      const int32_t id = r.I32(0, "character id");
      if (ManManager && ManManager->FindMan(static_cast<uint32_t>(id))) AddNote(FamousName(id) + "离开战斗", 0);
      return;
    }
    case 41:
      AddNote("人数不足，或不合理", 0);
      return;
    case 42:
      if (qm_Role1) qm_Role1->CommandTimingFlag = 1;
      return;
    case 43: {
      // The five special-art values are the points given to the five
      // resistances, which the special-skill window shows.
      std::array<uint8_t, 5> values{};
      for (uint8_t& v : values) v = r.NextU8("special-art value");
      if (qm_Role1) qm_Role1->FFlagBytes = values;
      return;
    }
    case 44: {
      const uint16_t left = r.U16(0, "special-art points left");
      if (qm_Role1) qm_Role1->ResistPointsLeft = left;
      return;
    }
    default:
      return;
  }
}

// Sub-code 46: u8 result: 1 the battle is full, 2 it has begun.
void OnSchoolsBattleFull(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "schools battle entry (50/46)").U8(0, "result");
  if (result == 1) AddNote("此战役上限人数已满", 0);
  else if (result == 2) AddNote("此场次已开战", 0);
}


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
void OnTournamentSignUp(const std::string& rest) {
  static constexpr const char* kLines[] = {"您的实战不满足要求, 报名失败", kNoContest, "报名成功", "参赛名额已满",
                                           "已经报名过"};
  const uint8_t result = FieldReader(rest, "tournament sign-up (169/3)").U8(1, "result");
  if (result < std::size(kLines)) AddNote(kLines[result], 0);
}

// Sub-code 4: u8 (not used), u8 cancellation result.
void OnTournamentCancel(const std::string& rest) {
  static constexpr const char* kLines[] = {nullptr, kNoContest, "取消报名成功", "你未参加比赛"};
  const uint8_t result = FieldReader(rest, "tournament cancellation (169/4)").U8(1, "result");
  if (result < std::size(kLines) && kLines[result]) AddNote(kLines[result], 0);
}

// Sub-code 5: u8 (not used), u8 kind, then the kind's body: the open
// tournament query window's lines (ignored without the window).
void OnTournamentSchedule(const std::string& rest) {
  const FieldReader r(rest, "tournament answer (169/5)");
  const uint8_t kind = r.U8(1, "kind");
  if (kind == 0) {
    AddNote(kNoContest, 0);
    return;
  }
  if (!CompetitionsState::Of(CompetitionsModule::Get()).WugonRaceForm) return;
  const std::string body(r.Rest(2, "body"));
  switch (kind) {
    case 1:
      CompetitionsState::Of(CompetitionsModule::Get()).WugonRaceForm->ShowOwnSchedule(body);
      return;
    case 2:
      CompetitionsState::Of(CompetitionsModule::Get()).WugonRaceForm->ShowPlayerSchedule(body);
      return;
    case 3:
      CompetitionsState::Of(CompetitionsModule::Get()).WugonRaceForm->ShowTopEight(body);
      return;
    case 4:
      CompetitionsState::Of(CompetitionsModule::Get()).WugonRaceForm->ShowResult(body);
      return;
    default: return;
  }
}

// Sub-code 6: u16 editions held, u16 edition asked, then the champions'
// names.
void OnTournamentHistory(const std::string& rest) {
  const FieldReader r(rest, "tournament history (169/6)");
  const uint16_t held = r.U16(0, "editions held");
  const uint16_t asked = r.U16(2, "edition asked");
  if (!ContestHistoryHeld(held, asked)) return;
  EnsureManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).WugonHistoryForm)
      .ShowHistory(held, asked, std::string(r.Rest(4, "names")));
}

// Sub-code 7: u8 place (1..3), u8 status, then the ids already chosen
// (u16 each, at most eight). The prize window is made and reset before the
// ids are read: a ninth id, a last odd byte or a place outside 1..3 ends
// the message with the window reset and not raised.
void OnTournamentPrizeChoice(const std::string& rest) {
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
  Tqm_PrizeForm& form = EnsureManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).PrizeForm);
  form.Clear();
  std::array<uint16_t, Tqm_PrizeForm::kMaxIds> ids{};
  uint16_t count = 0;
  while (r.Remaining() > 0) {
    if (count >= ids.size()) r.BadValue(r.Position(), count + 1, "prize number");
    ids[count++] = r.NextU16("item id");
  }
  if (kind < 1 || kind > gamedata::kPrizeKinds) r.BadValue(0, kind, "place");
  form.Fill(count, ids, kind);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(&form);
}

// Sub-code 8: u16 school, u8 kind, then the kind's body: the open school
// query window's lines when it shows that school.
void OnSchoolContestSchedule(const std::string& rest) {
  const FieldReader r(rest, "school contest answer (169/8)");
  const uint16_t school = r.U16(0, "school");
  const uint8_t kind = r.U8(2, "kind");
  if (kind == 0) {
    AddNote("未有比赛或查无此人", 0);
    return;
  }
  if (!CompetitionsState::Of(CompetitionsModule::Get()).FactionRaceForm || CompetitionsState::Of(CompetitionsModule::Get()).FactionRaceForm->School != school) return;
  const std::string body(r.Rest(3, "body"));
  switch (kind) {
    case 1:
      CompetitionsState::Of(CompetitionsModule::Get()).FactionRaceForm->ShowOwnSchedule(body);
      return;
    case 2:
      CompetitionsState::Of(CompetitionsModule::Get()).FactionRaceForm->ShowPlayerSchedule(body);
      return;
    case 3:
      CompetitionsState::Of(CompetitionsModule::Get()).FactionRaceForm->ShowResult(body);
      return;
    default: return;
  }
}

// Sub-code 9: u16 school, u16 editions held, u16 edition asked, then the
// names of the honour roll.
void OnSchoolContestHistory(const std::string& rest) {
  const FieldReader r(rest, "school honour roll (169/9)");
  const uint16_t school = r.U16(0, "school");
  const uint16_t held = r.U16(2, "editions held");
  const uint16_t asked = r.U16(4, "edition asked");
  if (!ContestHistoryHeld(held, asked)) return;
  EnsureManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).FactionHistoryForm)
      .ShowHistory(school, held, asked, std::string(r.Rest(6, "names")));
}
