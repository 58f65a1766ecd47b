// The own role's received small state changes: timed item effects
// on the own role and on other characters, role notices, the
// conversation page text and the inn rest. Payloads are read with the checked reader: a short one ends its
// handler with an error, and what the handler did before stays.
#include <string_view>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/role/role_received.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_hunter.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

void OnStatusEffect(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "status effect (0x99)");
  const uint8_t sub = r.U8(0, "sub-code");
  switch (sub) {
    case 1:
      if (qm_Role1) qm_Role1->FDisplayFlag = 1;
      AddNote("使用守护者之烟", 0);
      break;
    case 2:
      if (qm_Role1) qm_Role1->FDisplayFlag = 0;
      AddNote("守护者之烟失效了", 0);
      break;
    case 3: ctx.MarkInContest(); break;
    case 4: return;
    case 5:
    case 6: {
      const auto id = static_cast<uint32_t>(r.NonNegativeI32(1, "character id"));
      const uint8_t level = r.U8(5, "speed level");
      if (sub == 5 && qm_Role1 && id == qm_Role1->FCharacterId) {
        if (level > 20) AddNote("你感到身轻如燕...", 1);
        else if (level == 20) AddNote("轻功效果已结束", 1);
      }
      if (ManManager)
        if (Tqm_Man* man = ManManager->FindMan(id)) {
          man->RebaseMove();
          man->SetSpeed(level);
        }
      return;
    }
    default: break;
  }
  if (qm_Role1 && OwnMan()) qm_Role1->SyncStatusToOwnMan();
}

void OnRoleNotice(const std::string& p) {
  const FieldReader r(p, "role notice (0x9D)");
  const uint8_t sub = r.U8(0, "sub-code");
  switch (sub) {
    case 3:
      if (qm_Role1) qm_Role1->FDrinkExempt = 1;
      break;
    case 4:
      if (qm_Role1) qm_Role1->FDrinkExempt = 0;
      break;
    case 5: AddNote("你已服用过千年灵蛇胆", 0); break;
    case 6:
      // The organisations holding the headquarters.
      if (qm_OrgManager) qm_OrgManager->LoadHqHolders(std::string_view(p).substr(1));
      break;
    default: break;
  }
}

void OnRest(const std::string& p) {
  const FieldReader r(p, "rest (0x5F)");
  const uint8_t sub = r.U8(0, "sub-code");
  const uint8_t result = r.U8(1, "result");
  if (sub == 1) {
    if (result == 2) {
      AddNote("休息失败", 0);
      if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
      return;
    }
    AddNote("过夜休息...", 0);
    if (qm_SceneCtrl) qm_SceneCtrl->BeginOvernightRest();
    if (qm_Cursor) qm_Cursor->LoadAndSetCursor(1, 15, "cursor\\cur40_02.ani");
    if (qm_ControlForm && qm_ControlForm->Visible && qm_MenuHandler && qm_MenuHandler->ChatLine)
      qm_MenuHandler->SetActive(qm_MenuHandler->ChatLine);
    return;
  }
  if (sub != 2) return;
  // The money comes with both results (0 when the field is missing).
  const int32_t money = p.size() >= 6 ? r.I32(2, "money") : 0;
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
  if (result == 2) {
    AddNote("休息失败", 0);
    if (qm_Cursor) qm_Cursor->SetCustomActive(false);
    if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
    return;
  }
  if (qm_Role1) {
    Tqm_Role& role = *qm_Role1;
    role.SetAttribute(52, 100);
    role.SetAttribute(54, 100);
    role.SetAttribute(22, role.FMaxEssence);
    role.SetAttribute(24, role.FMaxQi);
    role.SetAttribute(26, role.FMaxSpirit);
    role.SetAttribute(27, role.FMaxForce);
  }
  if (qm_Cursor) qm_Cursor->SetCustomActive(false);
  AddNote("结束休息,你感到精神饱满.", 0);
  if (qm_SceneCtrl) qm_SceneCtrl->EndOvernightRest();
  if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
}

void OnHunterStates(const std::string& p) {
  // Records of 7 bytes: the monster's id, its state and the target character's id.
  FieldReader r(p, "hunter states (0xA1)");
  while (r.Remaining() >= 7) {
    const uint16_t id = r.NextU16("monster id");
    const uint8_t state = r.NextU8("state");
    const int32_t target = r.NextI32("target id");
    if (HunterManager) HunterManager->SetHunterState(id, state, static_cast<uint32_t>(target));
  }
}

void OnHuntersChaseMe(const std::string& p) {
  // Records of 2 bytes: the ids of the monsters that chase the own character.
  FieldReader r(p, "hunters chasing (0xA2)");
  const uint32_t own = qm_Role1 ? qm_Role1->FCharacterId : 0;
  while (r.Remaining() >= 2) {
    const uint16_t id = r.NextU16("monster id");
    if (HunterManager) HunterManager->SetHunterState(id, 1, own);
  }
}

