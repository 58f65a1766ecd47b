// Code 191's sub-codes of the own child and the child windows: the visit
// list and its last visits, the own-child record, equipment put on and
// taken off, and the life skills (which open the child care window).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/children/drel_childmenu.h"
#include "features/children/drel_viewchild.h"
#include "features/npctalk/drel_form.h"
#include "shell/qm_stagectrl.h"
#include "world/drel_childmanager.h"
#include "world/qm_role.h"

namespace {
constexpr uint32_t kChildIdOffset = 30000000;
}  // namespace

// 67: the children in care; the shared text window's tag says visit (1) or
// take home (2). A second list while the window is open is ignored.
void Tqm_StageCtrl::OnChildVisitList(const std::string& rest) {
  const uint8_t mode = DrelForm ? static_cast<uint8_t>(DrelForm->Tag) : 0;
  OpenChildVisit(mode, rest);
}

// 68: the own child's whole record.
void Tqm_StageCtrl::OnOwnChildRecord(const std::string& rest) {
  if (ChildManager) ChildManager->LoadOwnChild(rest);
}

// 71 and 72: an item put on or taken off a child: u32 child, u16 item,
// u16 count, u8 kind, u8 slot 1..9.
void Tqm_StageCtrl::OnChildEquipment(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "child equipment (191/71, 72)");
  const uint32_t child = r.U32(0, "child id");
  const uint16_t item = r.U16(4, "item id");
  const uint16_t count = r.U16(6, "count");
  const uint8_t kind = r.U8(8, "kind");
  const uint8_t slot = r.U8(9, "slot");
  const bool own = qm_Role1 && child - kChildIdOffset == qm_Role1->FCharacterId;
  if (own) {
    if (ChildManager) {
      if (sub == 71) ChildManager->EquipOwnChild(child, item, slot, kind, count);
      else ChildManager->UnequipOwnChild(child, item, slot, kind, count);
    }
    if (ChildMenu && ChildMenu->Mode == 3 && slot >= 1) {
      if (sub == 71) ChildMenu->EquipDone(item, count, kind, slot - 1);
      else ChildMenu->UnequipDone(item, count, kind, slot - 1);
    }
    return;
  }
  if (!ChildManager) return;
  if (sub == 71) ChildManager->SetChildWornItem(child, item, slot, kind, count);
  else if (slot == 1 || slot == 3 || slot == 6) ChildManager->SetChildWornItem(child, 0, slot, 0, 0);
}

// 73: the child's life skills; the child care window opens on them.
void Tqm_StageCtrl::OnChildSkills(const std::string& rest) {
  if (ChildManager) ChildManager->SetSkills(rest);
  TDrel_ChildMenu::Open(2);
}

// 84: the last visits, for an open visit window.
void Tqm_StageCtrl::OnChildVisitTimes(const std::string& rest) {
  if (ViewChild) ViewChild->SetVisitTimes(rest);
}
