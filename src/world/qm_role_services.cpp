// Small services of the own role that windows and the cursor call: the
// healing-skill pick, the drop position and the compose order's tool test.
#include <cstdint>
#include <initializer_list>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "protocol/requests/skill.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace {

// Finds what the cursor is over and acts on it for healing and for the compose tool, and works out
// a random drop position around the own man. StartHealingPick only arms the cursor; the request
// goes out later from HealPicked. HealPicked and the tool test read the hovered object at the
// moment they run, so no target is kept in between.
bool OneOf(uint32_t v, std::initializer_list<uint32_t> list) {
  for (uint32_t x : list)
    if (x == v) return true;
  return false;
}

}  // namespace

void Tqm_Role::StartHealingPick() {
  bool equipped = false;
  for (uint16_t s : FSpecialSkills) equipped = equipped || s == 1906 || s == 1322;
  if (!equipped) return RoleNote("需要装备疗伤的特殊武功（1906 或 1322）才能为人疗伤");
  if (FSpirit == 0) return RoleNote("神不足");
  if (FEssence == 0) return RoleNote("精不足");
  if (!qm_Cursor) return;
  qm_Cursor->ChangeCursor(6);
  // The pick's own arguments are ignored and HealPicked looks at Hover instead. The handler holds
  // this role by pointer, so the role must outlive it.
  qm_Cursor->SetPickHandler([this](int, uint32_t, int, int) { HealPicked(); });
}

void Tqm_Role::HealPicked() {
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (man && qm_MsgSender) SendUseForce(*qm_MsgSender, 9, man->Id);
}

void Tqm_Role::GetDropPosition(uint16_t& x, uint16_t& y) const {
  const Tqm_Man* own = OwnMan();
  const int32_t ox = own ? own->GetX() : 0;
  const int32_t oy = own ? own->GetY() : 0;
  x = static_cast<uint16_t>(ox + platform::Random(20) - 10);
  y = static_cast<uint16_t>(oy + platform::Random(20) - 10);
}

bool Tqm_Role::IsToolRightForNpc() const {
  const auto* npc = dynamic_cast<const Tqm_NPC*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (!npc) return false;
  const uint32_t item = FComposeItem;
  const uint16_t kind = npc->Number;
  // Each NPC number accepts its own small set of tools: 41010 with item 45019 passes, 41010 with
  // 45013 fails, and an unlisted number accepts nothing.
  if (OneOf(kind, {41001, 41002, 41007, 41008, 41025, 41026})) return OneOf(item, {45013, 45025});
  if (OneOf(kind, {41010, 41055})) return OneOf(item, {45003, 45004, 45019});
  if (OneOf(kind, {41011, 41029})) return OneOf(item, {45009, 45022});
  if (kind == 41037) return item == 45012;
  return false;
}
