// Code 185, master and apprentice: requests, answers, expulsion, warning
// letters, the skill lists behind teaching and studying, the characters'
// status flags and the memory-point teleport.
// Every rest is read with the checked reader: a short one ends its handler
// at the missing field with the effects before it kept.
#include <cmath>
#include <stdexcept>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "battle/qo_fight.h"
#include "features/skills/skills_module.h"
#include "features/skills/skills_received.h"
#include "features/skills/skills_state.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/travel.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_serverwait.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

std::string TeachSkillName(uint16_t skillId) { return RoleHooks.SkillName ? RoleHooks.SkillName(skillId) : ""; }

std::string TeachPlayerName(int32_t id) {
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  return p ? p->GetName() : std::string();
}

// The own player is a member of a player-founded school.
bool InPlayerSchool() { return FactionManager && FactionManager->ApprenticeFlag; }

// The own player has a sect and is not a member of a player-founded school.
bool InNpcSect() {
  return qm_Role1 && qm_Role1->GetOwnSchool() != 0 && !InPlayerSchool();
}

// The master's information window of the offer (with its answer buttons)
// or of a look-up, made and registered when there is none; it takes the
// offering master and the sect features received, which it keeps until it
// closes: the next master's window does not show them.
void ApprenticeInfoWindow() {
  SkillsModule::Get().ShowMasterInfo(qm_CommandForm && qm_CommandForm->ApprenticeFlag, SkillsState::Of(SkillsModule::Get()).TeachPartnerId,
                                     SkillsState::Of(SkillsModule::Get()).TeachPartnerName, SkillsState::Of(SkillsModule::Get()).SchoolTraitsReceived != 0,
                                     SkillsState::Of(SkillsModule::Get()).SchoolTraits);
  SkillsState::Of(SkillsModule::Get()).SchoolTraitsReceived = 0;
}

// A result byte's line from a table of lines 1..n (others: nothing).
template <size_t N>
void ResultNote(const std::string& rest, const char* what, const char* const (&lines)[N]) {
  const uint8_t result = FieldReader(rest, what).U8(0, "result");
  if (result >= 1 && result <= N) AddNote(lines[result - 1], 0);
}

}  // namespace

// ---- skill lists and rules ------------------------------------------------------

void OnTeachSkillList(const std::string& rest) {
  const FieldReader r(rest, "teaching skill list (185/12)");
  const Tqm_CommandForm* panel = qm_CommandForm;
  const bool study = panel && panel->StudyFlag;
  const bool info = !study && panel && (panel->PartnerChoiceFlag || panel->ApprenticeFlag);
  SkillsModule& skills = SkillsModule::Get();
  // The training information window takes the list from its first record.
  if (info) ApprenticeInfoWindow();
  int k = 0;
  // The lists hold 65 skills: a record kept as the 66th addresses outside
  // them and ends the message there, the earlier ones kept and counted.
  for (size_t at = 0; at < rest.size(); at += 4) {
    const uint16_t id = r.U16(at, "skill id");
    const uint16_t level = r.U16(at + 2, "level");
    if (study && qm_Role1 && qm_Role1->GetOwnSchool() != 0 && InPlayerSchool() && id >= 10000 && skills.KnowsSpecialLevelAbove31(id)) continue;
    const Wex_TeachLists::SkillEntry entry = Wex_TeachLists::MakeEntry(id, level, TeachSkillName(id));
    skills.KeepTeachEntry(k, entry, !study && !info);
    ++k;
    if (!study) skills.CountTeachList(k);
  }
  if (study) {
    // The master's list opens the study window (unless one is open).
    skills.OpenStudyWithMaster(k, qm_Role1 ? qm_Role1->MasterName : std::string());
    return;
  }
  skills.CountTeachList(k);
  if (!info) skills.TeachListArrived();
}

void OnTeachRules(const std::string& rest) {
  const Tqm_CommandForm* panel = qm_CommandForm;
  if (panel && panel->StudyFlag) return;
  if (!(panel && (panel->PartnerChoiceFlag || panel->ApprenticeFlag))) {
    SkillsModule::Get().KeepTeachRules(rest);
    return;
  }
  ApprenticeInfoWindow();
  // The offering master, or the one the look-up targeted.
  SkillsModule::Get().FillMasterInfo(rest, panel->ApprenticeFlag ? SkillsState::Of(SkillsModule::Get()).TeachPartnerId : panel->MasterCandidateId);
}

// The conditions go to the first free record, which takes the art. With all
// 16 records held by other arts they are dropped (they would otherwise
// overwrite another art's conditions); an index outside 0..25 ends the
// message at that record, the earlier ones kept.
void OnTeachConditions(const std::string& rest) {
  const FieldReader r(rest, "teaching conditions (185/24)");
  const uint16_t skillId = r.U16(0, "skill id");
  const int row = SkillsModule::Get().ClaimTeachConditions(skillId);
  for (size_t at = 2; at < rest.size(); at += 5) {
    const uint8_t index = r.U8(at, "condition index");
    const int32_t value = r.NonNegativeI32(at + 1, "condition value");
    if (index >= Wex_TeachLists::kConditionValues) r.BadValue(at, index, "condition index");
    if (row < 0) continue;
    SkillsModule::Get().SetTeachCondition(row, index, static_cast<uint32_t>(value));
  }
  if (row < 0) LogWarning("code 185 sub-code 24: every learning-condition record is taken; the conditions are dropped");
}

void OnSpecialSkillLevels(const std::string& rest) {
  const FieldReader r(rest, "special skill levels (185/27)");
  size_t k = 0;
  for (size_t at = 0; at < rest.size(); at += 3, ++k) {
    const uint16_t id = r.U16(at, "skill id");
    const uint8_t level = r.U8(at + 2, "level");
    if (k >= SkillsModule::Get().SpecialLevelPlaces())
      throw std::out_of_range("special skill levels (185/27): invalid index");
    SkillsModule::Get().SetSpecialLevel(k, id, level);
  }
}

void OnStudyResult(const std::string& rest) {
  const FieldReader r(rest, "study result (185/30)");
  const uint16_t a = r.U16(0, "a"), b = r.U16(2, "b");
  const uint32_t c = r.U32(4, "c");
  const uint16_t d = r.U16(8, "d"), e = r.U16(10, "e");
  // The result is the study window's (it comes only while the player
  // studies there); without the window it is dropped.
  if (!SkillsModule::Get().IsStudyWindowOpen()) return;
  SkillsModule::Get().TakeStudyResult(std::to_string(a) + "@" + std::to_string(b) + "@" + std::to_string(c) + "@" +
                                      std::to_string(d) + "@" + std::to_string(e) + "@");
}

// ---- master and apprentice ---------------------------------------------------------

void OnMasterAnswer(const std::string& rest) {
  static const char* const kLines[] = {"对方愿意收你为徒", "对方不愿意收你为徒", "对方师徒关系未打开 不能收徒",
                                       "对方尚未达到收徒资格", "对方已经达到收徒上限"};
  ResultNote(rest, "master answer (185/13)", kLines);
}

void OnApprenticeAnswer(const std::string& rest) {
  static const char* const kLines[] = {"对方愿意拜你为师", "对方不愿意拜你为师", "对方师徒关系未打开 不能拜师",
                                       "对方已经有门派或师承", "你已经达到收徒上限"};
  ResultNote(rest, "apprentice answer (185/14)", kLines);
}

// The question keeps the requester it was asked for: a later request does
// not redirect its answer.
void OnApprenticeRequest(HandlerContext& ctx, const std::string& rest) {
  const int32_t requester = FieldReader(rest, "apprentice request (185/16)").NonNegativeI32(0, "requester id");
  SkillsState::Of(SkillsModule::Get()).TeachPartnerId = requester;
  if (!qm_PlayerManager || qm_PlayerManager->IndexOfId(requester) < 0) return;
  AskOkCancel(0, TeachPlayerName(requester) + "要拜你为师", [&ctx, requester](uint8_t answer, int32_t) {
    if (ctx.Sender()) SendApprenticeAnswer(*ctx.Sender(), requester, answer == 1);
  });
}

void OnTeachPartner(const std::string& rest) {
  if (qm_CommandForm) qm_CommandForm->ApprenticeFlag = 1;
  const int32_t id = FieldReader(rest, "teaching partner (185/17)").NonNegativeI32(0, "partner id");
  SkillsState::Of(SkillsModule::Get()).TeachPartnerId = id;
  if (qm_PlayerManager && qm_PlayerManager->IndexOfId(id) >= 0) SkillsState::Of(SkillsModule::Get()).TeachPartnerName = TeachPlayerName(id);
}

void OnDiscipleExpelled(const std::string& rest) {
  static const char* const kLines[] = {"开除徒弟成功", "寄给该徒弟的警告函未达3封,开除徒弟失败"};
  ResultNote(rest, "disciple expelled (185/18)", kLines);
}

void OnExpelledByMaster(const std::string&) {
  AddNote("你的师父已经把你开除了", 0);
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  role.MasterId = 0;
  role.MasterName.clear();
  if (!InNpcSect()) return;
  const auto scaled = [](uint16_t level) { return static_cast<uint16_t>(std::lround(level * 0.8)); };
  for (RoleSecondSkillRec& s : role.FSecondSkills) s.Level = scaled(s.Level);
  for (RoleSkillRec& s : role.FSkills) s.Level = scaled(s.Level);
}

void OnWarningLetterSent(const std::string& rest) {
  static const char* const kLines[] = {"寄发警告函成功", "你今天已经寄过警告函给该徒弟了,寄发警告函失败",
                                       "你今天已经寄过3封警告函了,寄发警告函失败",
                                       "你已经寄过3封警告函给该徒弟 寄发警告函失败", "对方物品已满 寄发警告函失败"};
  ResultNote(rest, "warning letter sent (185/20)", kLines);
}

void OnWarningLetterReceived(const std::string& rest) {
  const uint8_t count = FieldReader(rest, "warning letter received (185/21)").U8(0, "count");
  AddNote("你的师父寄警告函给你  目前你已经收到" + std::to_string(count) + "封警告函了", 0);
}

// The master's dismissal of an apprentice: 1 done, 2 failed, 3 the player
// is no apprentice; other results say nothing.
void OnApprenticeDismissed(const std::string& rest) {
  const FieldReader r(rest, "apprentice dismissed (185/47)");
  const std::string name = TeachPlayerName(r.NonNegativeI32(0, "player id"));
  switch (r.U8(4, "result")) {
    case 1: return AddNote("开除" + name + "成功", 0);
    case 2: return AddNote("开除失败", 0);
    case 3: return AddNote(name + "不是见习生", 0);
    default: return;
  }
}

void OnWarningLetterCancelled(const std::string&) { AddNote("取消警告函成功", 0); }

void OnWarningLetterWithdrawn(const std::string&) { AddNote("你的师父寄取消警告函给你", 0); }

void OnMasterSet(const std::string& rest) {
  const int32_t id = FieldReader(rest, "master set (185/25)").NonNegativeI32(0, "master id");
  if (!qm_Role1) return;
  qm_Role1->FMaster = 0;
  qm_Role1->MasterId = static_cast<uint32_t>(id);
  qm_Role1->MasterName = rest.substr(4, 16);
}

void OnDiscipleList(const std::string& rest) {
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  role.FDisciples.fill(0);
  for (std::string& name : role.FDiscipleNames) name.clear();
  const FieldReader r(rest, "disciple list (185/26)");
  size_t k = 0;
  for (size_t at = 0; at < rest.size(); ++k) {
    const int32_t id = r.NonNegativeI32(at, "disciple id");
    const uint8_t length = r.U8(at + 4, "name length");
    const std::string name(r.Span(at + 5, length, "name"));
    if (k >= role.FDisciples.size()) throw std::out_of_range("disciple list (185/26): invalid index");
    role.FDisciples[k] = static_cast<uint32_t>(id);
    role.FDiscipleNames[k] = name.substr(0, 16);
    at += 5 + length;
  }
}

void OnSchoolTraits(const std::string& rest) {
  SkillsState::Of(SkillsModule::Get()).SchoolTraitsReceived = 1;
  for (size_t k = 0; k < rest.size(); ++k) {
    if (k >= SkillsState::Of(SkillsModule::Get()).SchoolTraits.size()) throw std::out_of_range("school traits (185/28): invalid index");
    SkillsState::Of(SkillsModule::Get()).SchoolTraits[k] = static_cast<int16_t>(static_cast<uint8_t>(rest[k]) - 100);
  }
  // An open master's window keeps them; else they wait for the next one.
  if (SkillsModule::Get().SetMasterInfoTraits(SkillsState::Of(SkillsModule::Get()).SchoolTraits)) SkillsState::Of(SkillsModule::Get()).SchoolTraitsReceived = 0;
}

// ---- status flags of characters -------------------------------------------------------

namespace {

// The status a battle gives a first-side fighter (flag 3). Tournament,
// school contest and sparring battles refuse it with a line.
void SetFighterStatus(int32_t id, uint8_t value) {
  if (!QoFight) return;
  switch (QoFight->BattleMode) {
    case 6:
    case 18: AddNote("武林大会,无法使用", 0); return;
    case 10: AddNote("门派比武,无法使用", 0); return;
    case 32: AddNote("模拟比武,无法使用", 0); return;
    default: break;
  }
  const int32_t index = QoFight->FindSide1ById(id);
  if (index < 0 || index >= TQo_Fight::kSideSlots) return;
  QoFight->Players[static_cast<size_t>(index)].Status[Human::Paralysed] = value == 2 ? 0 : value;
}

// Mark 21..27 of a first-side fighter.
void SetFighterMark(int32_t id, uint8_t value, int mark) {
  if (!QoFight) return;
  const int32_t index = QoFight->FindSide1ById(id);
  if (index < 0 || index >= TQo_Fight::kSideSlots) return;
  QoFight->Players[static_cast<size_t>(index)].Status.at(static_cast<size_t>(mark)) = value == 1 ? 1 : 0;
}

}  // namespace

void OnManStatusFlags(const std::string& rest) {
  const FieldReader r(rest, "status flags (185/29)");
  for (size_t at = 0; at < rest.size(); at += 6) {
    const int32_t id = r.NonNegativeI32(at, "character id");
    const uint8_t flag = r.U8(at + 4, "flag");
    const uint8_t value = r.U8(at + 5, "value");
    Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
    if (!man) continue;
    const uint8_t on = value == 1 ? 1 : 0;
    const bool own = man == OwnMan();
    if (flag == 1) man->StatusFlags1 = on;
    else if (flag == 2) man->StatusFlags2 = on;
    else if (flag == 3) {
      if (!own) man->ServerStatusFlags[3] = on;
      SetFighterStatus(id, value);
    } else if (flag >= 4 && flag <= 10) {
      man->ServerStatusFlags[flag] = on;
      if (!own) SetFighterMark(id, value, flag + 17);
    }
  }
}

// ---- memory points ------------------------------------------------------------------

void OnMemoryPoint(uint8_t sub, const std::string& rest) {
  if (sub == 31) {
    const uint8_t result = FieldReader(rest, "memory point (185/31)").U8(0, "result");
    if (result == 1) AddNote("已成功记忆这个地点", 0);
    if (result == 2) AddNote("无法记忆这个地点", 0);
    return;
  }
  if (sub == 32) {
    if (rest.size() < 6) return;
    const uint16_t map = FieldReader(rest, "memory teleport (185/32)").U16(0, "map");
    if (map == 0) {
      AddNote("无记忆任何点", 0);
      return;
    }
    const std::string name = Tqm_SceneCtrl::GetSceneName(map);
    const std::string prompt = name.empty() ? "确定要传送到上一个记忆点吗？" : "确定要传送到〈" + name + "〉";
    AskOkCancel(2, prompt, [](uint8_t answer, int32_t) {
      if (qm_Role1) qm_Role1->OnMemoryPointAnswer(answer == 1, 2);
    });
    return;
  }
  if (sub == 33) {
    if (rest.size() != 5) return;
    const FieldReader r(rest, "teleport effect (185/33)");
    const int32_t id = r.NonNegativeI32(0, "character id");
    const uint8_t effect = r.U8(4, "effect");
    Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
    if (!man) return;
    static constexpr int8_t kCastOfEffect[] = {3, 0, 1, 2};
    if (!man->Casting && effect < 4) man->LoadKongfuEffect(true, static_cast<uint8_t>(kCastOfEffect[effect]));
    // Nothing takes input while the own character teleports; the map change
    // ends the wait. A server that does not move the character gives the
    // input back (Esc or the wait's limit).
    if (qm_Role1 && static_cast<uint32_t>(id) == qm_Role1->FCharacterId && qm_MenuHandler)
      qm_ServerWait.Start([] {
        AddErrorLog("teleport (185/33): the server did not move the own character; the input is given back");
        AddNote("服务器没有回应", 0);
      });
  }
}
