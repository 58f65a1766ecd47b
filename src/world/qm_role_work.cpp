// Gathering work and composing from a bag item: the tool goes into the
// pointer, a click on the map works there (or opens the compose choice at a
// furnace), and automatic work repeats the last work at the same spot until
// the tools run out.
#include <algorithm>
#include <initializer_list>

#include "graphics/widgets/qm_cursor.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"
#include "world/work_pick.h"

namespace {

bool WorkIdIn(uint32_t id, std::initializer_list<uint32_t> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void WorkPointer(int32_t id) {
  if (qm_Cursor) qm_Cursor->ChangeCursor(id);
}

// Without a cursor object this gives 0, which matches none of the pointers tested below.
// WorkAtPickedPoint then returns with the tool still held, while ComposeAtPickedObject releases
// its item.
int32_t WorkPointerNow() { return qm_Cursor ? qm_Cursor->CurrentCursor : 0; }

// The tools that repeat in automatic work (mode 2 of RepeatWork).
bool IsRepeatTool(uint32_t id) {
  return WorkIdIn(id, {45001, 45002, 45007, 45010, 45014, 45018, 45021, 45023, 45026, 45214, 45269, 45321, 45401,
                       45403, 45405, 45408, 45421, 45423, 45425, 45428}) ||
         (id >= 45033 && id <= 45040);
}

// The squared reach (map pixels) of the item in hand; 0 never reaches.
int64_t WorkReachSquared(uint32_t id) {
  // The values are squares so that WithinReach needs no root: 3600 is 60 pixels, 6400 is 80, 22500
  // is 150 and 32400 is 180. An id in none of the lists gets 0, which WithinReach refuses.
  if (Tqm_Role::IsFarmItem(static_cast<uint16_t>(id)) ||
      WorkIdIn(id, {45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428}))
    return 3600;
  if (WorkIdIn(id, {45007, 45010, 45021, 45023, 45034, 45035, 45038, 45039, 45401, 45403, 45421, 45423})) return 6400;
  if (WorkIdIn(id, {45001, 45018, 45033, 45037})) return 22500;
  if (WorkIdIn(id, {45002, 45405, 45425})) return 32400;
  return 0;
}

// The limit itself still counts as reached: with tool 45001 and a point 90 across and 120 down,
// 8100 + 14400 = 22500 passes. The products are taken in 64 bits.
bool WithinReach(int32_t x, int32_t y, int64_t reachSquared) {
  const Tqm_Man* own = OwnMan();
  if (!own || reachSquared <= 0) return false;
  const int64_t dx = x - own->GetX(), dy = y - own->GetY();
  return dx * dx + dy * dy <= reachSquared;
}

}  // namespace

// The result is stored as WorkKind by SetWorkTool, and 0 means the item is no work tool there.
// These numbers are a different set from those of AutoWorkKindOfTool: 45010 is kind 1 here but 4
// there.
uint8_t Tqm_Role::WorkKindOfTool(uint16_t id) {
  if (WorkIdIn(id, {45010, 45023, 45035, 45039})) return 1;
  if (WorkIdIn(id, {45011, 45012, 45024})) return 2;
  if (WorkIdIn(id, {45009, 45022})) return 3;
  if (WorkIdIn(id, {45006, 45020})) return 4;
  if (id == 45008) return 5;
  if (WorkIdIn(id, {45007, 45021, 45034, 45038})) return 6;
  if (WorkIdIn(id, {45013, 45025})) return 7;
  if (WorkIdIn(id, {45014, 45015, 45026, 45027, 45036, 45040})) return 9;
  if (WorkIdIn(id, {45001, 45002, 45018, 45033, 45037})) return 10;
  if (WorkIdIn(id, {45003, 45004, 45019})) return 11;
  if (WorkIdIn(id, {45403, 45423})) return 201;
  if (WorkIdIn(id, {45401, 45421})) return 206;
  if (WorkIdIn(id, {45408, 45428})) return 209;
  if (WorkIdIn(id, {45405, 45425})) return 210;
  return 0;
}

// Kind 1 makes ContinueAutoWork repeat with the farm item, while kinds 2 to 4 repeat with the tool
// itself. 0 means no automatic work.
uint8_t Tqm_Role::AutoWorkKindOfTool(uint16_t id) {
  if (WorkIdIn(id, {45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428})) return 1;
  if (WorkIdIn(id, {45001, 45002, 45018, 45033, 45037, 45405, 45425})) return 2;
  if (WorkIdIn(id, {45007, 45021, 45034, 45038, 45401, 45421})) return 3;
  if (WorkIdIn(id, {45010, 45023, 45035, 45039, 45403, 45423})) return 4;
  return 0;
}

// The hit kinds split the tools just as AutoWorkKindOfTool does, but under other numbers: hit kind
// 1 is automatic kind 4, 4 is 1, and 2 and 3 agree. Hit kind 4 also takes the farm items. A tool
// added to one list belongs in the other too.
bool Tqm_Role::ToolWorksHitKind(uint32_t id, int32_t hitKind) {
  switch (hitKind) {
    case 1: return WorkIdIn(id, {45010, 45023, 45035, 45039, 45403, 45423});
    case 2: return WorkIdIn(id, {45001, 45002, 45018, 45033, 45037, 45405, 45425});
    case 3: return WorkIdIn(id, {45007, 45021, 45034, 45038, 45401, 45421});
    case 4:
      return WorkIdIn(id, {45014, 45026, 45214, 45269, 45321, 45036, 45040, 45408, 45428}) ||
             (id <= 0xFFFF && IsFarmItem(static_cast<uint16_t>(id)));
    default: return false;
  }
}

// Being a farm item changes the flow in several places: the reach is 60 pixels, the release clears
// state 17 instead of 4, and a started work does not become the automatic tool.
bool Tqm_Role::IsFarmItem(uint16_t id) {
  return IdIn(id, 16121, 16125) || IdIn(id, 44201, 44205) || id == 44211 || IdIn(id, 44218, 44222) ||
         IdIn(id, 44226, 44229) || id == 44231 || IdIn(id, 55001, 55003) || IdIn(id, 55028, 55048) ||
         IdIn(id, 59601, 59630) || IdIn(id, 59634, 59663) || IdIn(id, 59667, 59696);
}

// These three hooks may stay empty, so callers test them first. The field hooks work as a pair:
// WorkAtPickedPoint reads the picked field when work starts, and RepeatWork puts it back before
// each repeat.
std::function<void()> ArmWorkPick;
std::function<int32_t()> PickedWorkField;
std::function<void(int32_t field)> RestorePickedWorkField;

void Tqm_Role::SetWorkTool(uint16_t toolItemId) {
  WorkKind = WorkKindOfTool(toolItemId);
  // WorkToolId is zeroed for an item without a work kind. FWorkToolId, set by RestartWork, keeps
  // the id in either case, and the work steps read that one.
  WorkToolId = WorkKind != 0 ? toolItemId : 0;
}

// Shared by the first start and by each automatic repeat, so it leaves the cursor pictures and the
// pick handler alone. It ends with pointer 20, at which a pick only releases the tool. The pointer
// has to become 21 before work can start.
void Tqm_Role::RestartWork(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  SetWorkTool(itemId);
  FWorkToolId = itemId;
  FWorkToolWord = word;
  FWorkToolByte = itemByte;
  WorkPointer(20);
  if (ArmWorkPick) ArmWorkPick();
}

void Tqm_Role::BeginWork(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  RestartWork(itemId, word, itemByte);
  if (!qm_Cursor) return;
  qm_Cursor->LoadWorkCursors(itemId);
  // The handler captures nothing and looks up the role and map control at the click, so it does
  // not depend on the role that armed it. The cursor gives view coordinates, and adding the map
  // origin turns them into the map coordinates WithinReach compares.
  qm_Cursor->SetPickHandler([](int, uint32_t, int x, int y) {
    if (!qm_Role1) return;
    const int32_t ox = qm_MapCtrl ? qm_MapCtrl->OriginX : 0, oy = qm_MapCtrl ? qm_MapCtrl->OriginY : 0;
    qm_Role1->WorkAtPickedPoint(x + ox, y + oy);
  });
}

// The word and byte saved by RestartWork identify the item whose state is cleared. FWorkToolId is
// left as it is, because ContinueAutoWork and RepeatWork still read it after a release.
void Tqm_Role::ReleaseWorkTool() {
  const auto id = static_cast<uint16_t>(FWorkToolId);
  ClearItemState(id, FWorkToolWord, FWorkToolByte, IsFarmItem(id) ? 17 : 4);
  WorkKind = 0;
}

namespace {

// A hoe that does not fit the taken field's work: 2 planting takes only the
// planting hoes, 3 only the two of the kind-34 tools (which end that state).
bool RefusesHoeAt(uint16_t tool, int32_t x, int32_t y) {
  // The plain hoes 45014 and 45026 are refused in both state 2 and state 3. Other tools, fields
  // not taken and unset hooks pass through, so only a hoe on a taken field is judged here.
  const bool hoe = tool == 45014 || tool == 45026 || tool == 45214 || tool == 45269 || tool == 45321 ||
                   tool == 45408 || tool == 45428;
  if (!hoe || !RoleHooks.FieldTakenAt || !RoleHooks.FieldTakenAt(x, y) || !RoleHooks.AdvancedWorkState) return false;
  const int state = RoleHooks.AdvancedWorkState();
  const bool late = tool == 45408 || tool == 45428;
  const bool planting = tool == 45214 || tool == 45269 || tool == 45321;
  if ((state == 3 && !late) || (state == 2 && !planting)) {
    RoleNote("锄头工具不符");
    return true;
  }
  // This click is spent on setting the state to 1 and starts no work. A later click is judged by
  // the state the hook then reports.
  if (state == 3 && late) {
    if (RoleHooks.SetAdvancedWorkState) RoleHooks.SetAdvancedWorkState(1);
    RoleNote("锄头工具不符");
    return true;
  }
  return false;
}

}  // namespace

// The checks run from the ones that keep the tool to the ones that give it back. A click on an
// item NPC or a refused hoe changes no work state, so the player can pick again. A wrong scene
// mode, pointer 20, a point too far off or a start that fails releases the tool.
void Tqm_Role::WorkAtPickedPoint(int32_t x, int32_t y) {
  if (qm_Cursor && qm_Cursor->Hover.npcIsItemNpc) return;
  if (RefusesHoeAt(static_cast<uint16_t>(FWorkToolId), x, y)) return;
  // An unset hook gives -1, which counts as a wrong mode and releases the tool.
  const int mode = RoleHooks.SceneMode ? RoleHooks.SceneMode() : -1;
  if (mode != 0) {
    ReleaseWorkTool();
    return;
  }
  const int32_t pointer = WorkPointerNow();
  if (pointer == 20) {
    ReleaseWorkTool();
    FWorkSelect = 0;
    return;
  }
  // Pointer 22 is shown once work has started, so picks made meanwhile end here and do not disturb
  // it.
  if (pointer != 21) return;
  const bool reachWaived = RoleHooks.SeaZoneWaivesWorkReach && RoleHooks.SeaZoneWaivesWorkReach();
  if (!reachWaived && !WithinReach(x, y, WorkReachSquared(FWorkToolId))) {
    RoleNote("距离太远，无法工作");
    FWorkSelect = 0;
    ReleaseWorkTool();
    return;
  }
  // FWorkSelect 5 marks a work already started. Without this test a second click would send
  // another start.
  if (FWorkSelect == 5) return;
  const auto id = static_cast<uint16_t>(FWorkToolId);
  const bool started = RoleHooks.StartZoneWorkAt && RoleHooks.StartZoneWorkAt(x, y, FWorkToolByte, FWorkToolWord, id);
  if (!started) {
    ReleaseWorkTool();
    FWorkSelect = 0;
    return;
  }
  // A farm item is only remembered for the repeats. The automatic kind, target and tool stay as
  // the last real tool set them, and FWorkSelect is not raised to 5.
  if (IsFarmItem(id)) {
    AutoFarmItem = id;
    return;
  }
  FWorkSelect = 5;
  WorkPointer(22);
  AutoKind = AutoWorkKindOfTool(id);
  // The target is kept in 16 bits, so both map coordinates must lie below 65536 to be found again
  // by AutoWorkStep.
  AutoTargetX = static_cast<uint16_t>(x);
  AutoTargetY = static_cast<uint16_t>(y);
  // The field worked here: later automatic steps work it again wherever the
  // mouse picks meanwhile.
  const int32_t field = PickedWorkField ? PickedWorkField() : 0;
  // RepeatWork hands this byte back to RestorePickedWorkField, so field numbers must fit 0 to 255.
  // FAutoWorkZone keeps the full number.
  AutoZoneByte = static_cast<uint8_t>(field);
  FAutoWorkZone = static_cast<uint32_t>(field);
  AutoTool = id;
  FActivityMode = 2;
  RoleNote("自动做技能启动");
}

// Works the recorded target instead of a picked point, so neither the reach nor the hoe is tested
// again. Scene mode 3 is accepted here as well as 0. RepeatWork must have set pointer 21 and, for
// a tool, cleared FWorkSelect, or the step does nothing.
void Tqm_Role::AutoWorkStep() {
  const int mode = RoleHooks.SceneMode ? RoleHooks.SceneMode() : -1;
  if (mode != 0 && mode != 3) {
    ReleaseWorkTool();
    return;
  }
  const int32_t pointer = WorkPointerNow();
  if (pointer == 20) {
    ReleaseWorkTool();
    FWorkSelect = 0;
    return;
  }
  if (pointer != 21 || FWorkSelect == 5) return;
  const auto id = static_cast<uint16_t>(FWorkToolId);
  if (!(RoleHooks.StartZoneWorkAt && RoleHooks.StartZoneWorkAt(AutoTargetX, AutoTargetY, FWorkToolByte, FWorkToolWord, id))) {
    ReleaseWorkTool();
    FWorkSelect = 0;
    return;
  }
  if (IsFarmItem(id)) return;
  FWorkSelect = 5;
  WorkPointer(22);
}

// Takes the first record with this id, and only from containers 3 and 4. The out values are
// written only on success. Unlike FindToolItem it may change the record it finds.
bool Tqm_Role::FindWorkItem(uint16_t itemId, uint16_t& word, uint8_t& itemByte) {
  const int c = ContainerOfItem(itemId);
  if ((c != 3 && c != 4) || itemId == 0) return false;
  for (int i = 0; i < UsedOf(c); ++i) {
    RoleItemRec& s = Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)];
    if (s.ItemId != itemId) continue;
    word = s.Word;
    itemByte = s.ItemByte;
    // The top bit is kept and the low seven bits become 17, so 0x84 turns into 0x91.
    if (c == 4) s.State = static_cast<uint8_t>((s.State & 0x80) | 17);
    return true;
  }
  return false;
}

// Reads only: no state is marked, so it suits a mere question whether the tool is there. The loop
// is also capped at the slot count.
bool Tqm_Role::FindToolItem(uint16_t itemId, uint16_t& word, uint8_t& itemByte) const {
  const int c = ContainerOfItem(itemId);
  if ((c != 3 && c != 4) || itemId == 0) return false;
  for (int i = 0; i < std::min(UsedOf(c), kContainerSlots); ++i) {
    const RoleItemRec& s = Slot(c, i);
    if (s.ItemId != itemId) continue;
    word = s.Word;
    itemByte = s.ItemByte;
    return true;
  }
  return false;
}

// The need starts at 30 and falls by one for each full 8 points of the two attributes together.
// With 40 and 40 it is 30 - 80 / 8 = 20, and at a sum of 240 it reaches 0.
bool Tqm_Role::HasWorkEnergy() const {
  return int32_t{FEssence} >= 30 - (int32_t{FArmStrength} + int32_t{FConstitution}) / 8;
}

// Mode 1 repeats with the farm item, mode 2 with the tool. True means that a step was tried, not
// that work started, because AutoWorkStep reports nothing back. When the item has run out,
// automatic work is ended here.
bool Tqm_Role::RepeatWork(int mode) {
  if (AutoKind < 1 || AutoKind > 4) return false;
  uint16_t word = 0;
  uint8_t itemByte = 0;
  if (mode == 1) {
    // Read before RestartWork, which puts the farm item into FWorkToolId.
    AutoTool = static_cast<uint16_t>(FWorkToolId);
    if (!FindWorkItem(AutoFarmItem, word, itemByte)) {
      ContinueAutoWork(false);
      return false;
    }
    RestartWork(AutoFarmItem, word, itemByte);
    if (RestorePickedWorkField) RestorePickedWorkField(AutoZoneByte);
  } else if (mode == 2) {
    // Another item in hand does not replace the remembered tool, so the repeat goes on with the
    // last real one.
    if (IsRepeatTool(FWorkToolId)) AutoTool = static_cast<uint16_t>(FWorkToolId);
    if (!FindWorkItem(AutoTool, word, itemByte)) {
      ContinueAutoWork(false);
      return false;
    }
    // The last step left this at 5, and AutoWorkStep would return at once on it.
    FWorkSelect = 0;
    RestartWork(AutoTool, word, itemByte);
    if (RestorePickedWorkField) RestorePickedWorkField(AutoZoneByte);
  } else {
    return false;
  }
  // RestartWork has just set pointer 20, which AutoWorkStep answers by releasing the tool, so 21
  // must be set between the two calls.
  WorkPointer(21);
  AutoWorkStep();
  return true;
}

// False cancels with a note, true goes on with the next repeat. RepeatWork calls back with false
// when an item is gone. That path ends without calling RepeatWork again, so the two do not loop.
void Tqm_Role::ContinueAutoWork(bool flag) {
  const auto end = [this] {
    AutoKind = 0;
    AutoTargetX = AutoTargetY = 0;
    AutoFarmItem = 0;
    AutoTool = 0;
    FAutoWorkZone = 0;
    FActivityMode = 0;
    AutoWork = 0;
    WorkKind = 0;
    // Order 3 is sent only from cursor work state 1 or 2. The state is zeroed first, so ending
    // twice does not send it twice.
    if (qm_Cursor && (qm_Cursor->WorkState == 1 || qm_Cursor->WorkState == 2)) {
      qm_Cursor->WorkState = 0;
      SendWorkOrder(3);
    }
  };
  if (AutoKind == 0) return end();
  if (!flag) {
    RoleNote("取消自动");
    return end();
  }
  AutoWork = 1;
  if (AutoKind == 1) {
    if (CountItem(AutoFarmItem) <= 0) return end();
    // Kind 1 needs both the farm item and the tool in the bag. Kinds 2 to 4 need only the tool in
    // hand.
    if (AutoTool == 0 || CountItem(AutoTool) <= 0) {
      RoleNote("取消自动");
      return end();
    }
    RepeatWork(1);
  } else if (AutoKind <= 4) {
    if (FWorkToolId == 0 || CountItem(static_cast<uint16_t>(FWorkToolId)) <= 0) return end();
    RepeatWork(2);
  } else {
    end();
  }
}

// Follows the pattern of BeginWork with its own item fields: pointer 23 is the waiting one, and
// ComposeAtPickedObject accepts a click only at 24.
void Tqm_Role::BeginCompose(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  FComposeItem = itemId;
  FComposeWord = word;
  FComposeByte = itemByte;
  WorkPointer(23);
  if (!qm_Cursor) return;
  qm_Cursor->LoadComposeCursors(itemId);
  qm_Cursor->SetPickHandler([](int, uint32_t, int x, int y) {
    if (!qm_Role1) return;
    const int32_t ox = qm_MapCtrl ? qm_MapCtrl->OriginX : 0, oy = qm_MapCtrl ? qm_MapCtrl->OriginY : 0;
    const uint16_t object = qm_Cursor ? qm_Cursor->Hover.npcKind : 0;
    qm_Role1->ComposeAtPickedObject(x + ox, y + oy, object);
  });
}

void Tqm_Role::ReleaseComposeItem() {
  ClearItemState(static_cast<uint16_t>(FComposeItem), FComposeWord, FComposeByte, 4);
}

// Returns the recipe number opened, or 0 after giving the item back. On success the item is not
// released here, so ReleaseComposeItem is still due later.
uint16_t Tqm_Role::ComposeAtPickedObject(int32_t pointerX, int32_t pointerY, uint16_t objectNo) {
  if (WorkPointerNow() != 24) {
    ReleaseComposeItem();
    return 0;
  }
  const uint32_t item = FComposeItem;
  // An item outside this list is turned away with the same note as a point beyond 160 pixels
  // (25600 squared).
  const bool reaches = WorkIdIn(item, {45003, 45004, 45009, 45012, 45013, 45019, 45022, 45025});
  if (!reaches || !WithinReach(pointerX, pointerY, 25600)) {
    ReleaseComposeItem();
    RoleNote("距离太远，无法合成物品");
    return 0;
  }
  uint16_t recipe = 0;
  // The object matters only for 45013 and 45025: at 41002, 41008 or 41026 they open recipe 41002,
  // elsewhere 41001. This test must therefore come before the plain one.
  if (WorkIdIn(item, {45013, 45025}) && WorkIdIn(objectNo, {41002, 41008, 41026})) recipe = 41002;
  else if (WorkIdIn(item, {45013, 45025})) recipe = 41001;
  else if (WorkIdIn(item, {45003, 45004, 45019})) recipe = 41010;
  else if (WorkIdIn(item, {45009, 45022})) recipe = 41011;
  else if (item == 45012) recipe = 41037;
  if (recipe != 0 && RoleHooks.OpenCompose) RoleHooks.OpenCompose(recipe);
  return recipe;
}
