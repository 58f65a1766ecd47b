// The five-man team contest's received codes (code 169): sign-up answers,
// the schedule pages of the contest window, the hero choices of the own team
// and the heroes of all players of a hero battle.
#include <string>

#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/competitions/competitions_received.h"
#include "features/competitions/competitions_state.h"
#include "features/competitions/zor_npcraceform.h"
#include "features/competitions/zor_selectnpcrole.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Sub-codes 21 and 24: records {i32 member id (not negative), u8 role}
// from the reader's position into entries 1, 2, ... of the contest team;
// answers how many ids are not 0. An eleventh record ends the message, the
// entries stored before it staying.
int32_t FiveManStoreChoices(FieldReader& r) {
  auto& table = qm_SceneCtrl->HeroChoiceTable;
  int32_t members = 0;
  for (size_t k = 1; r.Remaining() > 0; ++k) {
    if (k >= table.size()) r.BadValue(r.Position(), static_cast<int64_t>(k), "member number");
    const int32_t id = r.NonNegativeI32(r.Position(), "member id");
    r.Skip(4);
    const uint8_t hero = r.NextU8("role number");
    table[k] = {id, hero};
    if (id != 0) ++members;
  }
  return members;
}

}  // namespace

// Sub-code 12: u8 result of the team's sign-up.
void OnTeamContestSignUp(const std::string& rest) {
  static constexpr const char* kLines[] = {nullptr,        "非报名时间",       "报名成功",          "报名额满",
                                           "有队友已报过名", "资格不符小队非五人", "小队名字已有人使用"};
  const uint8_t result = FieldReader(rest, "team sign-up (169/12)").U8(0, "result");
  if (result < std::size(kLines) && kLines[result]) AddNote(kLines[result], 0);
}

// Sub-code 13: u8 result of the team's removal.
void OnTeamContestRemoval(const std::string& rest) {
  static constexpr const char* kLines[] = {nullptr, "非报名时间", "删除成功", "找不到", "人数不对"};
  const uint8_t result = FieldReader(rest, "team removal (169/13)").U8(0, "result");
  if (result < std::size(kLines) && kLines[result]) AddNote(kLines[result], 0);
}

// Sub-codes 14..19: an answer for the open contest query window (ignored
// without it).
void OnTeamContestPage(uint8_t sub, const std::string& rest) {
  if (CompetitionsState::Of(CompetitionsModule::Get()).NpcRaceForm) CompetitionsState::Of(CompetitionsModule::Get()).NpcRaceForm->ShowAnswer(sub, rest);
}

// Sub-code 20: u16 editions held, u16 edition asked, then the best eight
// teams' names to the end.
void OnTeamContestEditions(const std::string& rest) {
  const FieldReader r(rest, "team contest editions (169/20)");
  const uint16_t held = r.U16(0, "editions held");
  const uint16_t edition = r.U16(2, "edition asked");
  if (CompetitionsState::Of(CompetitionsModule::Get()).NpcRaceForm)
    CompetitionsState::Of(CompetitionsModule::Get()).NpcRaceForm->ShowEditions(held, edition, std::string(r.Rest(4, "names")));
}

// Sub-code 21: the own team's hero choices; the choice window opens.
void OnHeroChoiceOpen(const std::string& rest) {
  if (!qm_SceneCtrl) return;
  FieldReader r(rest, "hero choices (169/21)");
  const int32_t members = FiveManStoreChoices(r);
  if (CompetitionsState::Of(CompetitionsModule::Get()).SelectNpcRole) return;
  EnsureManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).SelectNpcRole).Open(members == 1);
}

// Sub-code 22: records {i32 member id, u8 hero}: a member's choice changed.
// A record whose member has no entry is skipped.
void OnHeroChoiceChanged(const std::string& rest) {
  FieldReader r(rest, "hero choice (169/22)");
  while (r.Remaining() > 0) {
    const int32_t id = r.NonNegativeI32(r.Position(), "member id");
    r.Skip(4);
    const uint8_t hero = r.NextU8("hero number");
    if (!qm_SceneCtrl) continue;
    auto& table = qm_SceneCtrl->HeroChoiceTable;
    for (size_t k = 1; k < table.size(); ++k)
      if (table[k].MemberId == id) {
        table[k].Hero = hero;
        break;
      }
  }
}

// Sub-code 23: u8 hero number 1..36 that someone else took.
void OnHeroTaken(const std::string& rest) {
  const FieldReader r(rest, "hero taken (169/23)");
  const uint8_t hero = r.U8(0, "hero number");
  if (hero < 1 || hero > 36) r.BadValue(0, hero, "hero number");
  AddNote("匡拒 " + std::string(gamedata::HeroNames[hero]) + "失败,已有人使用", 2);
}

// Sub-code 24: u8 (not used), then the own team's hero choices anew.
void OnHeroChoiceReplaced(const std::string& rest) {
  FieldReader r(rest, "hero choices (169/24)");
  r.Skip(1, "first byte");
  if (!qm_SceneCtrl) return;
  qm_SceneCtrl->HeroChoiceTable = {};
  FiveManStoreChoices(r);
}

// Sub-code 37: records {i32 player id (not negative), u8 hero, u8 extra 1,
// u8 rank}: the heroes of a hero battle's players and their ranks.
void OnPlayerHeroes(const std::string& rest) {
  FieldReader r(rest, "player heroes (169/37)");
  while (r.Remaining() > 0) {
    const int32_t id = r.NonNegativeI32(r.Position(), "player id");
    r.Skip(4);
    uint8_t hero = r.NextU8("hero number");
    r.Skip(1, "extra 1, not used");
    const uint8_t rank = r.NextU8("rank");
    if (hero == 41) hero = 22;
    else if (hero == 42) hero = 23;
    if (qm_SceneCtrl) {
      auto& table = qm_SceneCtrl->HeroAssignTable;
      size_t slot = 0;
      for (size_t k = 1; k < table.size() && slot == 0; ++k)
        if (id != 0 && table[k].PlayerId == id) slot = k;
      for (size_t k = 1; k < table.size() && slot == 0; ++k)
        if (table[k].PlayerId == 0) slot = k;
      if (slot != 0) table[slot] = {id, hero, rank};
    }
    if (!QoFight || QoFight->BattleMode != 13 || !qm_Role1) continue;
    for (int32_t i = 0; i < QoFight->PlayerCount; ++i) {
      Human& h = QoFight->AllFighters[i];
      if (h.CharId != id) continue;
      h.HeroValue = qm_Role1->HeroValue;
      break;
    }
  }
}

// Sub-code 38: u16, the own hero value, when the own role has a hero.
void OnOwnHeroFigure(const std::string& rest) {
  const uint16_t value = FieldReader(rest, "own hero (169/38)").U16(0, "value");
  const int64_t own = OwnManOrRoleId();
  if (!qm_Role1 || !qm_SceneCtrl || own == 0) return;
  for (size_t k = 1; k < qm_SceneCtrl->HeroAssignTable.size(); ++k)
    if (qm_SceneCtrl->HeroAssignTable[k].PlayerId == own) {
      qm_Role1->HeroValue = value;
      return;
    }
}
