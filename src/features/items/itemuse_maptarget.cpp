// The items used on a place or a character the player picks after the
// click: each loads its animated cursor under its number, switches to it
// and puts the cursor into pick mode; the next map click does the rest
// (a pick answer below, or the cursor's own handling of that number).
#include <cstdlib>
#include <string>

#include "base/qm_bytes.h"
#include "features/items/itemuse.h"
#include "features/items/qm_itemuserules.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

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

void MapTargetAnswer(void (*answer)(int32_t, int32_t)) {
  if (!qm_Cursor) return;
  qm_Cursor->SetPickHandler([answer](int, uint32_t, int x, int y) { answer(x, y); });
}

bool MapTargetSceneIsMap() { return !qm_SceneCtrl || qm_SceneCtrl->SceneKind == 0; }

uint16_t MapTargetOwnNumber() {
  const Tqm_Man* own = OwnMan();
  return static_cast<uint16_t>(own ? own->Id : 0);
}

bool MapTargetHasOwnSpot(uint8_t kind) {
  return ItemNpcManager && ItemNpcManager->FindItemNpc(MapTargetOwnNumber(), kind) != -1;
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

// The map place of a click (screen x, y) and whether the own character
// stands within reach of it: a place more than 100 pixels away in both
// directions is too far.
struct MapTargetPlace {
  int32_t X = 0, Y = 0;
};
MapTargetPlace MapTargetPlaceOf(int32_t x, int32_t y) {
  MapTargetPlace p;
  p.X = x + (qm_MapCtrl ? qm_MapCtrl->OriginX : 0);
  p.Y = y + (qm_MapCtrl ? qm_MapCtrl->OriginY : 0);
  return p;
}
// A fire may stand more than 100 pixels off on one axis; a seed may not.
bool MapTargetTooFar(const MapTargetPlace& p, bool eitherAxis) {
  const Tqm_Man* own = OwnMan();
  if (!own) return true;
  const bool farX = std::abs(own->GetX() - p.X) > 100, farY = std::abs(own->GetY() - p.Y) > 100;
  return eitherAxis ? farX || farY : farX && farY;
}
// The ground of the place: its cell and the cells two above and three below
// it in the same column (a cell outside the map counts as blocked).
bool MapTargetBlocked(const MapTargetPlace& p) {
  const uint8_t kind = qm_SceneCtrl ? qm_SceneCtrl->SceneKind : 0;
  static constexpr int32_t kRows[6] = {0, -2, -1, 1, 2, 3};
  for (const int32_t row : kRows)
    if (WalkPointBlocked(kind, p.X, p.Y + 16 * row)) return true;
  return false;
}
// The place lies in the footprint of an object already standing there.
bool MapTargetInFootprint(const MapTargetPlace& p, uint8_t kind) {
  return ItemNpcManager && ItemNpcManager->ItemNpcBlocks(p.X, p.Y, kind);
}

void MapTargetResetCursor() {
  if (qm_Cursor) qm_Cursor->Reset();
}

// A seed's place: free ground within reach outside every other object's
// footprint, then game action 90 with the place. A refusal resets the
// cursor; after the request the cursor stays unless the seed came from a
// quick-use bar entry, which is then emptied.
void SeedPlace(int32_t x, int32_t y, const char* blocked, const char* tooClose, uint8_t kind) {
  const MapTargetPlace p = MapTargetPlaceOf(x, y);
  const char* refusal = MapTargetBlocked(p)                ? blocked
                        : MapTargetInFootprint(p, kind)    ? tooClose
                        : MapTargetTooFar(p, true)         ? "距离太远"
                                                           : nullptr;
  if (refusal) {
    Refuse(refusal);
    return MapTargetResetCursor();
  }
  if (qm_MsgSender)
    qm_MsgSender->SendGameAction(90, PackWord(static_cast<uint16_t>(p.X)) + PackWord(static_cast<uint16_t>(p.Y)));
  if (!qm_Cursor || qm_Cursor->ShortcutSlot == -1) return;
  if (qm_Role1) qm_Role1->ClearShortcut(qm_Cursor->ShortcutSlot);
  MapTargetResetCursor();
}

}  // namespace

namespace ItemUse {

void CampfirePlace(int32_t x, int32_t y) {
  const MapTargetPlace p = MapTargetPlaceOf(x, y);
  if (MapTargetBlocked(p) || MapTargetInFootprint(p, 1)) Refuse("此地不能生火");
  else if (MapTargetTooFar(p, false)) Refuse("距离太远");
  else if (qm_MsgSender)
    qm_MsgSender->SendGameAction(16, PackWord(static_cast<uint16_t>(p.X)) + PackWord(static_cast<uint16_t>(p.Y)));
  MapTargetResetCursor();
}

void PumpkinPlace(int32_t x, int32_t y) { SeedPlace(x, y, "此地不能种南瓜", "南瓜之间不能太靠近", 2); }
void PeaceTreePlace(int32_t x, int32_t y) { SeedPlace(x, y, "此地不能种", "树之间不能太靠近", 5); }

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
    MapTargetAnswer(CampfirePlace);
    return Close(c);
  }
  if (id == 45029) {
    if (!MapTargetFireAllowed()) return;
    Refuse("放置营火堆上即可烤肉");
    Tqm_Cursor::LoadNumbered(51, "cursor\\Cur57_02.ani");
    Tqm_Cursor::LoadNumbered(52, "cursor\\Cur58_02.ani");
    if (qm_Cursor) qm_Cursor->ChangeCursor(51);
    // The roasting is the cursor's own handling of numbers 51 and 52.
    if (qm_Cursor) qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {});
    return Close(c);
  }
  if (id == 44232 || id == 44234) {
    const bool pumpkin = id == 44232;
    if (role.FWorkSkills[7].Level < 5) Refuse("农夫技能等级必须5级以上");
    else if (role.GetOwnOrgId() == 0) Refuse("你不是组织成员");
    else if (MapTargetHasOwnSpot(pumpkin ? 2 : 5)) Refuse(pumpkin ? "只能同时种一株南瓜" : "只能同时种一颗和平树");
    else {
      MapTargetCursor(54, "cursor\\Cur44_01.ani");
      MapTargetAnswer(pumpkin ? PumpkinPlace : PeaceTreePlace);
      if (qm_CommandForm) qm_CommandForm->PendingItemId = id;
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
