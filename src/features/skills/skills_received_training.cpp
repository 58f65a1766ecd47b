// The handlers of training and fights on the map: the
// battle mark over a character; the vitals' maxima, a tool's result, the
// internal force; life-skill training, the work tool in use,
// the owl, the furnace servant and the hired masters (code 188).
#include <stdexcept>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/skills/skills_module.h"
#include "features/skills/skills_received.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/home.h"
#include "ui/qm_noteform.h"
#include "world/estate_names.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The own energy below which no training goes on.
constexpr uint16_t kTrainingEnergyFloor = 40;

// Training stops: no target, state 0.
void StopWorkTraining() { SkillsModule::Get().StopTraining(); }

}  // namespace

// Code 126: i32 character id. A character not in view is left alone.
void OnFightMark(const std::string& payload) {
  const FieldReader r(payload, "fight mark (0x7E)");
  const uint32_t id = r.U32(0, "character id");
  if (Tqm_Man* man = ManManager ? ManManager->FindMan(id) : nullptr) man->ShowBattleMark();
}

// Code 99: the maxima of essence, qi and spirit, and attribute 251.
void OnMaxVitals(const std::string& payload) {
  const FieldReader r(payload, "maximum vitals (0x63)");
  const uint16_t essence = r.U16(0, "maximum essence");
  const int32_t qi = r.NonNegativeI32(2, "maximum qi");
  const uint16_t spirit = r.U16(6, "maximum spirit");
  const uint8_t value251 = r.U8(8, "attribute 251");
  if (!qm_Role1) return;
  qm_Role1->SetAttribute(21, essence);
  qm_Role1->SetAttribute(23, qi);
  qm_Role1->SetAttribute(25, spirit);
  qm_Role1->SetAttribute(251, value251);
}

// Code 106: a tool's use; result 2 (the sixth byte) failed.
void OnToolResult(const std::string& payload) {
  if (FieldReader(payload, "tool result (0x6A)").U8(5, "result") == 2) AddNote("使用工具失败", 0);
}

// Code 111: qi, internal force and its maximum, and, when the message goes
// on, status word 4 (at most 32,767). The internal force is told and the
// action cursor shows.
void OnInnerForce(const std::string& payload) {
  const FieldReader r(payload, "internal force (0x6F)");
  const int32_t qi = r.NonNegativeI32(0, "qi");
  const int32_t force = r.NonNegativeI32(4, "internal force");
  const int32_t maxForce = r.NonNegativeI32(8, "maximum internal force");
  if (qm_Role1) {
    qm_Role1->SetAttribute(24, qi);
    qm_Role1->SetAttribute(27, force);
    qm_Role1->SetAttribute(28, maxForce);
  }
  if (payload.size() >= 13) {
    const uint16_t word = r.U16(12, "status word 4");
    if (word > 0x7FFF) r.BadValue(12, word, "status word 4");
    if (qm_Role1) qm_Role1->FStatus[4] = word;
  }
  AddNote("内力:" + std::to_string(force), 0);
  if (qm_Cursor) qm_Cursor->LoadAndSetCursor(2, 15, "cursor\\cur33_02.ani");
}

// 188/54: training progress of a work skill: skill index (0..10), level,
// experience, energy. The sum of the eleven levels may not reach 400; a
// level may not pass 70 (99 with the advanced training); the energy may not
// fall below 40.
void OnWorkSkillTraining(const std::string& rest) {
  const FieldReader r(rest, "work-skill training (188/54)");
  const uint8_t index = r.U8(0, "skill index");
  if (index >= Tqm_Role::kWorkSkillCount) r.BadValue(0, index, "skill index");
  const uint8_t level = r.U8(1, "level");
  const int32_t exp = r.NonNegativeI32(2, "experience");
  const uint16_t energy = r.U16(6, "energy");
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  role.FWorkSkills[index].Level = level;
  role.FWorkSkills[index].Exp = exp;
  role.SetAttribute(22, energy);
  if (qm_Cursor && qm_Cursor->CurrentCursor != 0) AddNote("生活技能 修练中...", 0);
  const bool advanced = SkillsModule::Get().IsAdvancedTraining();
  if (role.GetWorkSkillTotal() >= 400) {
    StopWorkTraining();
    AddNote("已超过技能修练等级", 0);
  } else if (advanced ? level >= 100 : level > 70) {
    StopWorkTraining();
    AddNote("修练技能等级不符", 0);
  }
  if (role.FEssence < kTrainingEnergyFloor) {
    StopWorkTraining();
    AddNote("精不足 无法修炼", 0);
  }
}

// 188/55: the work tool in use (0 none).
void OnWorkToolInUse(const std::string& rest) {
  const uint16_t item = FieldReader(rest, "work tool (188/55)").U16(0, "item id");
  if (item == 0) {
    SkillsModule::Get().PutWorkToolAway();
    return;
  }
  const std::string name = EstateItemName(item);
  SkillsModule::Get().UseWorkTool(name, qm_NowTime);
  AddNote(name + " 使用中", 0);
}

// 188/56: the hired owl found items: item id, two fields not used, count.
void OnOwlFound(const std::string& rest) {
  const FieldReader r(rest, "owl found (188/56)");
  const uint16_t item = r.U16(0, "item id");
  const uint8_t count = r.U8(5, "count");
  AddNote("你的枭找到了" + std::to_string(count) + "个" + EstateItemName(item), 0);
}

// 188/57: the furnace servant was dismissed for want of money.
void OnStoveServantDismissed(const std::string&) {
  AddNote("钱不够 仆人已解雇, 需重设炼炉状态", 0);
  SkillsModule::Get().DismissFurnaceServant();
  if (qm_Cursor) {
    qm_Cursor->ChangeCursor(0);
    qm_Cursor->SetCustomActive(false);
  }
}

// 188/58: owl marks removed: character ids to the end (a remainder of one
// to three bytes is an error).
void OnOwlMarksCleared(const std::string& rest) {
  const FieldReader r(rest, "owl marks removed (188/58)");
  for (size_t at = 0; at < rest.size(); at += 4) {
    const int32_t id = r.NonNegativeI32(at, "character id");
    if (Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr) man->OwlMark = 0;
  }
}

// 188/59: owl marks set: whole character ids (a remainder is ignored);
// then the own role's owl flag.
void OnOwlMarksSet(const std::string& rest) {
  const FieldReader r(rest, "owl marks set (188/59)");
  for (size_t at = 0; at + 4 <= rest.size(); at += 4) {
    const int32_t id = r.NonNegativeI32(at, "character id");
    if (Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr) man->OwlMark = 1;
  }
  if (qm_Role1) qm_Role1->OwlFlag = 1;
}

// 188/60: the hired owl flew away.
void OnOwlFlownAway(const std::string&) {
  AddNote("你雇用的枭已经飞走了", 0);
  if (qm_Role1) qm_Role1->OwlFlag = 1;
}

// 188/62: hired masters following characters: 8-byte records (character
// id, kind 0..65535). Kinds 59000..59999 walk as the second master
// (FollowerC), other kinds as the first (FollowerD); 0 sends both away.
void OnMasterCompanions(const std::string& rest) {
  const FieldReader r(rest, "hired masters (188/62)");
  for (size_t at = 0; at < rest.size(); at += 8) {
    const int32_t id = r.NonNegativeI32(at, "character id");
    const int32_t figure = r.NonNegativeI32(at + 4, "figure");
    if (figure > 0xFFFF) r.BadValue(at + 4, figure, "figure");
    Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
    if (!man) continue;
    if (figure >= 59000 && figure <= 59999) {
      man->SetFollowerC(figure);
    } else if (figure > 0) {
      man->SetFollowerD(figure);
    } else {
      if (id == OwnManOrRoleId()) AddNote("高手已离开, 从此要自食其力练功了", 0);
      man->FreeFollowerD();
      man->FreeFollowerC();
    }
  }
}
