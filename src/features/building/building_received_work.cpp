// The work zones' and farm fields' received codes (codes 100 to 109): work
// results, tool wear, taken fields and the spots that may be worked.
#include <string>

#include "assistant/tform3.h"
#include "base/qm_fieldreader.h"
#include "features/building/building_received.h"
#include "features/building/building_state.h"
#include "features/building/mib_work.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/mib_draw.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// Products of the work result that change nothing.
bool IgnoredWorkProduct(uint16_t id) {
  static constexpr uint16_t kRanges[][2] = {{11180, 11184}, {12181, 12185}, {13105, 13109},
                                            {14095, 14099}, {15119, 15123}, {18120, 18124}};
  for (const auto& r : kRanges) {
    if (id >= r[0] && id <= r[1]) return true;
  }
  return false;
}

// A note of a leading text and an item's name, cut to limit bytes.
void WorkItemNote(const std::string& lead, uint16_t itemId, size_t limit) {
  AddNote((lead + gamedata::ItemRecordOfId(itemId).Name()).substr(0, limit), 0);
}

// The highest spot number of a spot kind (0 for an unknown kind).
int32_t WorkSpotLimit(uint8_t kind) {
  switch (kind) {
    case 1: return TMib_Work::kTreeSpots;
    case 2: return TMib_Work::kFishSpots;
    case 3: return TMib_Work::kMineSpots;
    default: return 0;
  }
}

void CheckWorkSpot(uint8_t kind, uint8_t spot) {
  if (spot < 1 || spot > WorkSpotLimit(kind)) {
    throw TFieldError("work spot " + std::to_string(kind) + "/" + std::to_string(spot) + " is outside its table");
  }
}

void CheckWorkField(int32_t field) {
  if (field < 1 || field > TMib_Work::kFields) {
    throw TFieldError("work field " + std::to_string(field) + " is outside 1..20");
  }
}

// The own work stopped by the server: cursor, work byte and the map view's
// work mark cleared.
void DropOwnWorkMarks() {
  if (qm_Cursor) qm_Cursor->ChangeCursor(0);
  if (qm_Role1) qm_Role1->FWorkSelect = 0;
  if (MibDraw) MibDraw->WorkPickFlag = 0;
}

// The prospecting tools: a broken one hands the work to the next of its kind.
bool IsProspectingTool(uint16_t toolClass) {
  static constexpr uint16_t kTools[] = {45204, 45211, 45251, 45259, 45266, 45302, 45311, 45318, 45354};
  for (uint16_t t : kTools) {
    if (t == toolClass) return true;
  }
  return false;
}

// The tool's work ends: the work zones forget the work, the cursor, the work
// byte and the map view's work mark are cleared.
void EndToolWork() {
  if (BuildingState::Of(BuildingModule::Get()).MibWork) BuildingState::Of(BuildingModule::Get()).MibWork->ResetWork();
  DropOwnWorkMarks();
}

}  // namespace

// Code 100: the result of one work cycle: u16 product, u8 count, u8 a, u8 b,
// i32 value.
void OnWorkResult(const std::string& payload) {
  FieldReader r(payload, "work result");
  const uint16_t product = r.NextU16("product");
  const uint8_t count = r.NextU8("count");
  const uint8_t a = r.NextU8("value a");
  const uint8_t b = r.NextU8("value b");
  const int32_t value = r.NextI32("value");
  if (IgnoredWorkProduct(product)) return;
  if (count > 0) {
    WorkItemNote("得到 ", product, 69);
    if (BuildingState::Of(BuildingModule::Get()).MibWork) BuildingState::Of(BuildingModule::Get()).MibWork->ReceiveHarvest(product, count, a, b, value);
    if (qm_Role1 && qm_Cursor && qm_Cursor->CurrentCursor == 0) qm_Role1->RefreshShortcut(qm_Cursor->ShortcutSlot);
    if (qm_Role1 && qm_Role1->AutoKind == 1 && qm_Role1->FWorkSelect == 0) qm_Role1->RepeatWork(1);
    return;
  }
  switch (BuildingState::Of(BuildingModule::Get()).MibWork ? BuildingState::Of(BuildingModule::Get()).MibWork->WorkPicture : 0) {
    case 1: AddNote("好硬的木头,手都长水泡了...", 0); break;
    case 2: AddNote("鱼都不吃饵,等到快睡着...", 0); break;
    case 3: AddNote("好难挖,手都长水泡了...", 0); break;
    case 4:
      if (qm_Cursor && qm_Cursor->WorkKind == 4) {
        AddNote("采集种子失败", 0);
      } else {
        AddNote("耕种失败", 0);
        if (qm_Role1) {
          if (product == 44201) qm_Role1->ContinueAutoWork(true);
          else qm_Role1->RepeatWork(1);
        }
      }
      break;
    default:
      AddNote("工作失败", 0);
      if (Form3) Form3->ComposeResult(-1);
      break;
  }
  if (BuildingState::Of(BuildingModule::Get()).MibWork) BuildingState::Of(BuildingModule::Get()).MibWork->ReceiveHarvest(0, 0, a, b, value);
}

// Code 101: records of u8 spot kind, u8 spot number, i32 value (0..65535).
// A value of 0 takes the spot the player was using away.
void OnWorkSpotStates(const std::string& payload) {
  FieldReader r(payload, "work spot states");
  while (r.Remaining() > 0) {
    const uint8_t kind = r.NextU8("spot kind");
    const uint8_t spot = r.NextU8("spot number");
    const int32_t value = r.NextI32("spot value");
    if (value < 0 || value > 0xFFFF) throw TFieldError("work spot value " + std::to_string(value) + " is too large");
    CheckWorkSpot(kind, spot);
    if (BuildingState::Of(BuildingModule::Get()).MibWork) BuildingState::Of(BuildingModule::Get()).MibWork->SetSpotBusy(kind, spot, value);
    if (value != 0) continue;
    DropOwnWorkMarks();
    if (BuildingState::Of(BuildingModule::Get()).MibWork) BuildingState::Of(BuildingModule::Get()).MibWork->StopWork();
    if (qm_Role1) {
      if (qm_Role1->AutoKind != 0) qm_Role1->ContinueAutoWork(true);
      if (qm_Cursor) qm_Role1->RefreshShortcut(qm_Cursor->ShortcutSlot);
    }
  }
}

// Code 102: i32 player, u8 field, u16 item (the seed or tool), u8
// operation: 1 sown, 3 growing; anything else: the sowing failed.
void OnWorkZoneTaken(const std::string& payload) {
  FieldReader r(payload, "work field taken");
  const int32_t player = r.NextI32("player id");
  const uint8_t field = r.NextU8("field");
  const uint16_t item = r.NextU16("item id");
  const uint8_t operation = r.NextU8("operation");
  if (operation == 1) {
    CheckWorkField(field);
    if (BuildingState::Of(BuildingModule::Get()).MibWork) BuildingState::Of(BuildingModule::Get()).MibWork->OccupyZone(player, field, item);
    if (qm_Role1 && static_cast<uint32_t>(player) == qm_Role1->FCharacterId) {
      qm_Role1->RepeatWork(2);
      WorkItemNote("种下", item, 68);
    }
  } else if (operation == 3) {
    CheckWorkField(field);
    if (BuildingState::Of(BuildingModule::Get()).MibWork) BuildingState::Of(BuildingModule::Get()).MibWork->StartGrowth(field);
  } else {
    AddNote("播种失败!", 0);
  }
}

// Code 103: records of u8 field, u8 stage.
void OnWorkZoneStates(const std::string& payload) {
  FieldReader r(payload, "work field states");
  while (r.Remaining() > 0) {
    const uint8_t field = r.NextU8("field");
    const uint8_t stage = r.NextU8("stage");
    CheckWorkField(field);
    if (BuildingState::Of(BuildingModule::Get()).MibWork) BuildingState::Of(BuildingModule::Get()).MibWork->SetZoneState(field, stage);
  }
}

// Code 108: the fields of the city in order: records of u8 stage, u16 crop,
// u8 seconds grown.
void OnWorkZoneList(const std::string& payload) {
  FieldReader r(payload, "work field list");
  for (int32_t field = 1; r.Remaining() > 0; ++field) {
    const uint8_t stage = r.NextU8("stage");
    const uint16_t crop = r.NextU16("crop");
    const uint8_t seconds = r.NextU8("seconds");
    CheckWorkField(field);
    if (BuildingState::Of(BuildingModule::Get()).MibWork) BuildingState::Of(BuildingModule::Get()).MibWork->SetFieldGrowth(field, stage, crop, seconds);
  }
}

// Code 109: groups of u8 spot kind, u8 n, then n pairs of u8 spot number,
// u8 value.
void OnWorkSpotGroups(const std::string& payload) {
  FieldReader r(payload, "work spot groups");
  while (r.Remaining() > 0) {
    const uint8_t kind = r.NextU8("spot kind");
    const uint8_t n = r.NextU8("pair count");
    for (int i = 0; i < n; ++i) {
      const uint8_t spot = r.NextU8("spot number");
      const uint8_t value = r.NextU8("spot value");
      CheckWorkSpot(kind, spot);
      if (BuildingState::Of(BuildingModule::Get()).MibWork) BuildingState::Of(BuildingModule::Get()).MibWork->SetSpotBusy(kind, spot, value);
    }
  }
}

// Code 105: a tool wears: u16 tool id, u16 item word, u8 item byte (the old
// one), u8 new byte (0 = broken).
void OnToolWear(const std::string& payload) {
  FieldReader r(payload, "tool wear");
  const uint16_t tool = r.NextU16("tool id");
  const uint16_t word = r.NextU16("item word");
  const uint8_t oldByte = r.NextU8("item byte");
  const uint8_t newByte = r.NextU8("new wear");
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  if (newByte != 0) {
    role.ChangeToolByte(tool, word, newByte, oldByte);
    role.UpdateShortcutByte(tool, word, newByte, oldByte);
    return;
  }
  if (tool == 48036) {
    role.RemoveItem(tool, word, oldByte, qm_Cursor && qm_Cursor->ShortcutSlot != -1 ? 20 : 0);
    if (qm_Cursor) {
      qm_Cursor->Reset();
      qm_Cursor->ShortcutSlot = -1;
    }
    return;
  }
  const gamedata::ItemDataRec& record = gamedata::ItemRecordOfId(tool);
  AddNote((record.Name() + " 坏掉了!").substr(0, 72), 0);
  if (!role.RemoveItem(tool, word, oldByte, 4) && !role.RemoveItem(tool, word, oldByte, 0)) {
    role.RemoveItem(tool, word, oldByte, 20);
  }
  role.FWorkSelect = 0;
  const uint16_t toolClass = record.ItemId();
  if (record.Kind() == 35 && toolClass != 45005 && qm_Cursor && qm_Cursor->RepeatUse == 0) {
    qm_Cursor->Reset();
    qm_Cursor->ShortcutSlot = -1;
  }
  if (IsProspectingTool(toolClass)) {
    // Another of the same tool carries the prospecting on; without one the
    // prospecting ends.
    if (SkillsModule::Get().WorkToolBroke(tool)) return;
    EndToolWork();
    return;
  }
  if (qm_Cursor && qm_Cursor->RepeatUse != 0) {
    // A repeated use carries on with the next tool of the kind.
    if (!qm_Cursor->RepeatToolUse(true)) qm_Cursor->RepeatUse = 0;
    return;
  }
  if (!role.RepeatWork(2)) EndToolWork();
}
