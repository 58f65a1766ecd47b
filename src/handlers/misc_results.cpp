// Code 190: assorted results. The family dispatcher takes the sub-code
// off; built here so far: the lifelong NPC school (20, 21, 52), the end of
// timed boosts (24..29) and the inlay result (50).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/skills/pelk_highlevelskill.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

// Sub-codes 1..52 (0, 6..8 and 30..49 have no handler).
void Tqm_StageCtrl::OnFamily190(const std::string& payload) { RouteFamily(0xBE, payload, 1, 52); }

void Tqm_StageCtrl::OnLifelongSchool(uint8_t sub, const std::string& rest) {
  if (sub == 21) {
    if (qm_Role1) qm_Role1->LifelongNpcSchool = 1;
    return;
  }
  if (rest.empty()) return;  // sub-code 20 without its result
  const uint8_t result = FieldReader(rest, "lifelong NPC school (190/20)").U8(0, "result");
  if (result == 1) {
    if (qm_Role1) qm_Role1->LifelongNpcSchool = 1;
    AddNote("设定终身NPC门派成功", 0);
  } else if (result == 2) {
    AddNote("设定终身NPC门派失败", 0);
  }
}

void Tqm_StageCtrl::OnLifelongSchoolCleared(const std::string&) {
  if (qm_Role1) qm_Role1->LifelongNpcSchool = 0;
}

void Tqm_StageCtrl::OnBoostExpired(uint8_t sub, const std::string&) {
  if (sub == 27) {
    if (HighLevelSkill) HighLevelSkill->BreadEffect = 0;
    AddNote("法国面包饱食度时效已过", 0);
  } else if (sub == 28) {
    if (HighLevelSkill) HighLevelSkill->WaterEffect = 0;
    AddNote("矿泉水饮水度时效已过", 0);
  } else {
    if (HighLevelSkill) HighLevelSkill->ProficiencyBoost = 0;
    AddNote("你的熟练度加倍加成状态 已经结束了", 0);
  }
}

// The inlaid item comes back to the bag (a full bag refuses it); the line
// comes either way.
void Tqm_StageCtrl::OnInlayDone(const std::string& rest) {
  const FieldReader r(rest, "inlay done (190/50)");
  const uint16_t item = r.U16(0, "item id");
  const uint16_t word = r.U16(2, "item word");
  const uint8_t itemByte = r.U8(4, "item byte");
  if (qm_Role1) qm_Role1->AddItem(item, word, itemByte, 0);
  AddNote("武防镶嵌成功", 0);
}
