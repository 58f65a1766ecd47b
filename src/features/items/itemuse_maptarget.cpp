// The items used on a place or a character the player picks after the
// click: each loads its animated cursor under its number, switches to it
// and puts the cursor into pick mode; the next map click does the rest
// (a pick answer below, or the cursor's own handling of that number).
#include <cstdlib>
#include <string>

#include "base/qm_bytes.h"
#include "features/items/itemuse.h"
#include "features/items/qm_itemuserules.h"
#include "features/skills/skills_module.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"
#include "world/qm_role_levels.h"

namespace {

using ItemUse::Click;
using ItemUse::Refuse;

// Loads "cursor\..." of the program folder as screen cursor n (replacing
// what n held) and shows it.
void MapTargetCursor(int32_t n, const char* file) {
  Tqm_Cursor::LoadNumbered(n, file);
  if (qm_Cursor) qm_Cursor->ChangeCursor(n);
}

// Pick mode with only the flag: the cursor's own handling of its number
// acts on the click.
void MapTargetFlag() {
  if (!qm_Cursor) return;
  qm_Cursor->PickMode = 1;
  qm_Cursor->PickHandler = nullptr;
}

// Pick mode with an empty pick answer.
void MapTargetEmptyPick() {
  if (qm_Cursor) qm_Cursor->SetPickHandler(nullptr);
}

// Pick mode whose click the command panel's place pick answers.
void MapTargetAnswer(void (Tqm_CommandForm::*answer)()) {
  if (!qm_Cursor) return;
  qm_Cursor->SetPickHandler([answer](int, uint32_t, int, int) {
    if (qm_CommandForm) (qm_CommandForm->*answer)();
  });
}

bool MapTargetSceneIsMap() { return !qm_SceneCtrl || qm_SceneCtrl->SceneKind == 0; }

uint32_t MapTargetOwnNumber() {
  const Tqm_Man* own = OwnMan();
  return own ? static_cast<uint32_t>(own->Id) : 0u;
}

bool MapTargetHasOwnSpot(uint8_t kind) {
  return SkillsModule::Get().HasOwnMapObject(MapTargetOwnNumber(), kind);
}

// The campfire and the roasting meat: a map scene, not in a carriage or aboard.
bool MapTargetFireAllowed() {
  if (!MapTargetSceneIsMap()) return Refuse("此地不能生火"), false;
  const Tqm_Role& role = *qm_Role1;
  if (role.FCarriageId != 0 || role.FShipId != 0) return Refuse("目前状态无法生火"), false;
  return true;
}

const char* ThrowRefusal(uint16_t id, uint8_t reason) {
  static const char* const kSnow[4] = {"骑马不能进行雪球pk", "坐马车不能进行雪球pk", "航海不能进行雪球pk",
                                       "目前状态不能进行雪球pk"};
  static const char* const kCracker[4] = {"骑马不能放鞭炮", "坐马车不能放鞭炮", "航海不能放鞭炮", "目前状态不能放鞭炮"};
  static const char* const kBalloon[4] = {"骑马不能丢水球", "坐马车不能丢水球", "航海不能丢水球", "目前状态不能丢水球"};
  const char* const* texts = id == 58107 ? kSnow : id == 58109 ? kCracker : kBalloon;
  return texts[reason - 1];
}

const char* ThrowCursorFile(uint16_t id) {
  if (id == 58107) return "cursor\\cur60_02.ani";
  if (id == 58109) return "cursor\\cur63_02.ani";
  return "cursor\\cur68_02.ani";
}

}  // namespace

namespace ItemUse {

void MapTargetFamily(Click& c) {
  const uint16_t id = c.Id;
  Tqm_Role& role = *qm_Role1;
  if ((id >= 37007 && id <= 37011) || (id >= 37013 && id <= 37015)) {
    if (InBattle()) return;
    Tqm_Cursor::LoadNumbered(44, "cursor\\cur46_01.ani");
    if (qm_Cursor) {
      qm_Cursor->SetUseSlot(c.Id, c.Word, c.Byte);
      qm_Cursor->Reset();
      qm_Cursor->ChangeCursor(44);
    }
    MapTargetFlag();
    return Close(c);
  }
  if (id == 45028) {
    if (!MapTargetFireAllowed()) return;
    if (MapTargetHasOwnSpot(1)) return RefuseAndClose(c, "你已经有一个营火堆");
    Refuse("找个好地方，起个火烤肉去罗");
    MapTargetCursor(51, "cursor\\Cur56_02.ani");
    MapTargetAnswer(&Tqm_CommandForm::PickFirePlace);
    c.Started = true;
    return Close(c);
  }
  if (id == 45029) {
    if (!MapTargetFireAllowed()) return;
    Refuse("放置营火堆上即可烤肉");
    Tqm_Cursor::LoadNumbered(51, "cursor\\Cur57_02.ani");
    Tqm_Cursor::LoadNumbered(52, "cursor\\Cur58_02.ani");
    if (qm_Cursor) qm_Cursor->ChangeCursor(51);
    // The roasting is the cursor's own handling of numbers 51 and 52.
    MapTargetAnswer(&Tqm_CommandForm::PickNothing);
    c.Started = true;
    return Close(c);
  }
  if (id == 44232 || id == 44234) {
    const bool pumpkin = id == 44232;
    if (FarmingLevel(role) < 5) Refuse("农夫技能等级必须5级以上");
    else if (role.GetOwnOrgId() == 0) Refuse("你不是组织成员");
    else if (MapTargetHasOwnSpot(pumpkin ? 2 : 5)) Refuse(pumpkin ? "只能同时种一株南瓜" : "只能同时种一颗和平树");
    else {
      MapTargetCursor(54, "cursor\\Cur44_01.ani");
      MapTargetAnswer(pumpkin ? &Tqm_CommandForm::PlacePumpkin : &Tqm_CommandForm::PlaceTree);
      // The seed is the command panel's item in use: the server's refusal
      // of a second plant names it.
      if (qm_CommandForm) qm_CommandForm->UseItemId = id;
      c.Started = true;
    }
    return Close(c);
  }
  if (id == 40992 || id == 58215) {
    MapTargetCursor(56, "cursor\\Cur59_02.ani");
    MapTargetFlag();
    return Close(c);
  }
  if (id == 58107 || id == 58109 || id == 58465) {
    const uint8_t reason = GetBusyReason(1);
    if (reason >= 1 && reason <= 4) return RefuseAndClose(c, ThrowRefusal(id, reason));
    MapTargetCursor(57, ThrowCursorFile(id));
    MapTargetEmptyPick();
    return Close(c);
  }
  if (id == 58106 || id == 63012) {
    const bool snowman = id == 58106;
    if (role.GetOwnOrgId() == 0) Refuse("你不是组织成员");
    else if (!MapTargetSceneIsMap()) Refuse(snowman ? "此地不能堆雪人" : "此地不能堆沙堡");
    else {
      MapTargetCursor(snowman ? 59 : 102, "cursor\\Cur61_02.ani");
      MapTargetEmptyPick();
    }
    return Close(c);
  }
  if (id == 37380 || id == 58590) {
    if (id == 37380) MapTargetCursor(71, "cursor\\cur24_02.ani");
    else MapTargetCursor(70, "cursor\\cur62_02.ani");
    if (qm_Cursor) qm_Cursor->UseItemId = id;
    MapTargetEmptyPick();
    return Close(c);
  }
  ByKind(c);
}

}  // namespace ItemUse
