// The handlers of the characters in view: appearing,
// entering, walks, placements, map changes, leaving, worn items, the group
// move, action states, bodyguards, marks and flag bytes. Every handler reads
// its payload with the checked reader: a short payload ends it with an error
// line, and the records it handled before stay (a record is read whole
// before anything of it is applied).
#include <exception>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "features/lists/lists_module.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_groups.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "handlers/transform_map.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandrules.h"
#include "world/drel_kidmanager.h"
#include "world/qm_car.h"
#include "world/qm_groupmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_manwalk.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

// The sea map of the sea headquarters.
constexpr uint16_t kSeaHeadquartersMap = 9857;

// The worn item that halves the own fighter's move range.
constexpr uint16_t kSlowWornItem = 27173;

// The equipment sets whose effects change the battle's commands: one of
// them put on in a battle rebuilds the command menus.
bool ChangesBattleCommands(uint16_t item) {
  static constexpr std::pair<uint16_t, uint16_t> kRuns[] = {{11180, 11184}, {12181, 12185}, {13105, 13109},
                                                            {14095, 14099}, {15119, 15123}, {15901, 15906},
                                                            {18120, 18124}};
  for (const auto& [first, last] : kRuns)
    if (item >= first && item <= last) return true;
  return false;
}

// The item the man shows in worn slot 1..9 (0 none or another slot).
uint16_t WornItemIn(const Tqm_Man& man, int slot) {
  return slot >= 1 && slot <= Tqm_Man::kWornSlots ? man.Worn[static_cast<size_t>(slot - 1)].ItemId : 0;
}

// The man in view with that id, or null.
Tqm_Man* ManInView(uint32_t id) { return ManManager ? ManManager->FindMan(id) : nullptr; }

// The weapons that martial arts are paired with by their class.
bool IsArtClassWeapon(uint16_t item) { return gamedata::ItemIdGroupA(item) == 3; }

// The scene kind of the scene controller: 0 map view, 1 scene, 2 battle
// field, 6 headquarters, 8 house.
uint8_t SceneKind() { return qm_SceneCtrl ? qm_SceneCtrl->SceneKind : 0; }

// The own character's work posture: 3 to 6 while a work round runs, 0 when
// it ends. A round of the cursor's resource work turns it into repeated
// work; the end re-arms the repeated tool use, or lets the automatic work
// take the next round, or stops it when no tool is left.
void FollowOwnWorkPosture(uint8_t state, uint8_t oldState) {
  Tqm_Role* role = qm_Role1;
  if (state >= 3 && state <= 6) {
    if (qm_Cursor && qm_Cursor->WorkState == 1) qm_Cursor->WorkState = 2;
    return;
  }
  if (state != 0) return;
  if (!role || role->AutoKind == 0) {
    if (qm_Cursor && qm_Cursor->WorkState == 2) qm_Cursor->RepeatToolUse(true);
    return;
  }
  if (oldState == 6 || role->RepeatWork(2)) return;
  role->ContinueAutoWork(false);
  if (qm_Cursor) qm_Cursor->Reset();
  if (MibDraw) MibDraw->WorkPickFlag = 0;
  role->FWorkSelect = 0;
}

// The head of an appearance: the man's id and his map.
struct AppearanceHead {
  uint32_t id;
  uint16_t map;
};
AppearanceHead ReadHead(FieldReader& r) {
  const auto id = static_cast<uint32_t>(r.NonNegativeI32(r.Position(), "man id"));
  r.Skip(4, "man id");
  return {id, r.NextU16("map")};
}

// The man in view with the id, or a new one; null when the table is full.
Tqm_Man* FindOrAddMan(uint32_t id, bool& added) {
  added = false;
  if (!ManManager) return nullptr;
  if (Tqm_Man* man = ManManager->FindMan(id)) return man;
  added = true;
  return ManManager->Items(ManManager->AddMan(id));
}

// A character that just came into view with an escort cart of these kinds
// stays out of sight for a moment.
bool HoldsOnEntering(const Tqm_Man& man) {
  const Tqm_Car* escort = man.Followers[Tqm_Man::kBodyguardCar];
  return escort && cmdrule::InRanges(escort->Kind, {{43001, 43010},
                                                     {47037, 47072},
                                                     {47085, 47090},
                                                     {47115, 47138},
                                                     {47147, 47160},
                                                     {51019, 51054},
                                                     {51204, 51209},
                                                     {51283, 51320}});
}

}  // namespace

// Item 27173 worn by the own character slows the own fighter: the flag
// follows what he wears, whichever way the item came or went (the role's
// record, the server's worn items, the player's own take-off before the
// server's answer). In a running battle the fighter's move range is kept
// and halved when the flag comes on, and given back when it goes.
void ReconcileSlowWornItem(Tqm_ReceivedState& records) {
  const Tqm_Man* man = OwnMan();
  bool wearing = false;
  for (int slot = 1; man && slot <= Tqm_Man::kWornSlots; ++slot) wearing = wearing || WornItemIn(*man, slot) == kSlowWornItem;
  if (wearing == (records.SlowMove != 0)) return;
  Human* own = QoFight ? &QoFight->Players[0] : nullptr;
  if (wearing) {
    records.SlowMove = 1;
    if (own) {
      records.SlowMoveSavedRange = own->MoveRange;
      if (own->MoveRange > 1) own->MoveRange = static_cast<uint8_t>(own->MoveRange / 2);
    }
    return;
  }
  records.SlowMove = 0;
  if (own && records.SlowMoveSavedRange != 0) own->MoveRange = records.SlowMoveSavedRange;
  records.SlowMoveSavedRange = 0;
}

void MarkTransformMap(Tqm_Man* man, uint16_t map) {
  if (!man || map != kTransformMap) return;
  man->TransformFlag = 1;
  man->TransformFigure = 10102;
}

void OnMenAppear(const std::string& p) {
  FieldReader r(p, "men appear (0x02)");
  while (r.Remaining() > 0) {
    const AppearanceHead head = ReadHead(r);
    std::string record(r.NextBytes(Tqm_Man::kRecordSize, "character record"));
    Tqm_Man* man = ManManager ? ManManager->Items(ManManager->AddMan(head.id)) : nullptr;
    if (!man) continue;
    man->SetMapNumber(head.map);
    man->LoadFromRecord(record);
    MarkTransformMap(man, head.map);
  }
}

void OnMenUpdate(const std::string& p) {
  FieldReader r(p, "men update (0x30)");
  while (r.Remaining() > 0) {
    const AppearanceHead head = ReadHead(r);
    std::string record(r.NextBytes(Tqm_Man::kRecordSize, "character record"));
    bool added = false;
    Tqm_Man* man = FindOrAddMan(head.id, added);
    if (!man) continue;
    man->LoadFromRecord(record);
    man->SetMapNumber(head.map);
  }
}

void OnMenEnter(const std::string& p) {
  FieldReader r(p, "men enter (0x61)");
  while (r.Remaining() > 0) {
    const AppearanceHead head = ReadHead(r);
    std::string record(r.NextBytes(Tqm_Man::kAppearanceSize, "appearance record"));
    bool added = false;
    Tqm_Man* man = FindOrAddMan(head.id, added);
    if (!man) continue;
    man->LoadAppearance(record);
    man->SetMapNumber(head.map);
    // A character just come into view with an escort cart stays out of
    // sight until its cart is in place.
    if (added && HoldsOnEntering(*man)) {
      man->AppearHold = 1;
      man->AppearTime = qm_NowTime;
    }
    MarkTransformMap(man, head.map);
    // Every entering man of a party joins its group, except while the scene
    // changes (the groups are made again when the change ends).
    if (qm_GroupManager && !(qm_SceneCtrl && qm_SceneCtrl->SceneWait)) qm_GroupManager->PlaceInPartyGroup(*man);
    // A child walking with the character shows up next to it.
    if (KidManager && ManManager) KidManager->ShowWithParent(head.id, ManManager->IndexOfId(head.id));
  }
}

void OnManChangesMap(const std::string& p) {
  const FieldReader r(p, "man changes map (0x71)");
  const auto id = static_cast<uint32_t>(r.U32(0, "man id"));
  const uint16_t map = r.U16(4, "map");
  const uint16_t x = r.U16(6, "x");
  const uint16_t y = r.U16(8, "y");
  const uint8_t dir = r.U8(10, "direction");
  // The own character leaves the battle field it is moved from.
  if (SceneKind() == 2 && static_cast<int64_t>(id) == OwnManOrRoleId()) qm_SceneCtrl->LeaveBattleField();
  Tqm_Man* man = ManInView(id);
  if (!man) return;
  man->PlaceAt(x, y, dir);
  man->SetMapNumber(map);
  if (man != OwnMan()) return;
  ManManager->ActiveIndex = -1;
  ManManager->WalkState = -1;
  if (qm_SceneCtrl) {
    qm_SceneCtrl->CancelActions();
    qm_SceneCtrl->LoadScene(map);
  }
  if (qm_MenuHandler) {
    qm_MenuHandler->Hover = nullptr;
    qm_MenuHandler->LastMoveTime = qm_NowTime;
  }
}

void OnWornItems(HandlerContext& ctx, const std::string& p) {
  FieldReader r(p, "worn items (0x17)");
  const auto id = static_cast<uint32_t>(r.NextU32("man id"));
  Tqm_Man* man = ManInView(id);
  bool classWeapon = false;
  while (r.Remaining() > 0) {
    const uint8_t slot = r.NextU8("slot");
    const uint16_t item = r.NextU16("item");
    const uint16_t value = r.NextU16("value");
    const uint8_t extra = r.NextU8("extra");
    // Slot 255 hands a used item back to the own role; nothing for another man.
    const bool own = man && man == OwnMan();
    if (own && slot != 255 && IsArtClassWeapon(item)) classWeapon = true;
    if (own && qm_Role1) {
      if (slot == 255) qm_Role1->TakeOffUsedItem(item, value, extra);
      else if (IsUniformEquipment(item)) qm_Role1->PlaceUniformEquipment(item, value, extra, slot);
      else qm_Role1->ConfirmEquip(slot, item, value, extra);
    }
    if (!man || slot == 255) continue;
    man->SetWornItem(slot, item, value, extra);
    if (own && QoFight && ChangesBattleCommands(item)) QoFight->RebuildCommandTable();
  }
  if (man && man == OwnMan()) ReconcileSlowWornItem(ctx.Records);
  // A weapon of an art class put on: the weapon in hand with a burst
  // attribute still unpaired asks for its art.
  if (classWeapon) ListsModule::Get().OfferBurstArtChoice();
}

void OnWornItemsRemoved(HandlerContext& ctx, const std::string& p) {
  FieldReader r(p, "worn items removed (0x18)");
  const auto id = static_cast<uint32_t>(r.NextU32("man id"));
  Tqm_Man* man = ManInView(id);
  const bool own = man && man == OwnMan();
  while (r.Remaining() > 0) {
    const uint8_t slot = r.NextU8("slot");
    if (!man) continue;
    if (own) {
      if (qm_Role1) qm_Role1->ServerTakeOff(slot);
      if (slot < 10) man->ClearWornItem(slot);
    } else if (slot == 10) {
      man->ClearWornItems();
    } else if (slot < 21) {
      man->ClearWornItem(slot);
    } else {
      man->ClearWornItem(slot - 20);
    }
  }
  if (own) ReconcileSlowWornItem(ctx.Records);
}

void OnGroupMove(const std::string& p) {
  const FieldReader r(p, "group move (0x1C)");
  int32_t x = r.U16(0, "x");
  const int32_t y = r.U16(2, "y");
  if ((x + y) % 2 != 0) x += 1;
  const Tqm_Man* own = OwnMan();
  if (!own || !own->GroupFollower()) return;
  // The member walks after its leader, planned round the obstacles.
  switch (SceneKind()) {
    case 0:
      ManManager->WalkTo(x, y);
      if (ManWalk) ManWalk->FollowOnMap(x, y);
      break;
    case 1:
      ManManager->WalkInScene(x, y);
      if (ManWalk) ManWalk->FollowOnScene(x, y);
      break;
    case 6:
    case 8:
      ManManager->WalkInBase(x, y);
      if (ManWalk) ManWalk->FollowInBuilding(x, y);
      break;
    default: break;
  }
}

void OnManState(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "man state (0x82)");
  const auto id = static_cast<uint32_t>(r.NonNegativeI32(0, "man id"));
  const uint8_t state = r.U8(4, "state");
  const uint8_t sub = r.U8(5, "sub-state");
  Tqm_Man* man = ManInView(id);
  if (!man) return;
  man->OldState = man->State;
  man->State = state;
  man->SubState = sub;
  if (man != OwnMan()) return;
  FollowOwnWorkPosture(state, man->OldState);
  SkillsModule::Get().RestockWorkSupplies(state, WorkSupplyCheck::Both, ctx.Sender());
}

void OnMenWalk(const std::string& p) {
  FieldReader r(p, "men walk (0x06)");
  while (r.Remaining() > 0) {
    const auto id = static_cast<uint32_t>(r.NextI32("man id"));
    const uint16_t x = r.NextU16("x");
    const uint16_t y = r.NextU16("y");
    const uint16_t tx = r.NextU16("target x");
    const uint16_t ty = r.NextU16("target y");
    Tqm_Man* man = ManInView(id);
    if (!man || man == OwnMan()) continue;
    // A walk that cannot start (a follower's place off the map) stays this
    // character's alone: the records after it are still walked.
    try {
      man->WalkFromTo(x, y, tx, ty);
    } catch (const std::exception& e) {
      LogWarning(std::string("men walk: ") + e.what());
    }
  }
}

void OnManPlaced(const std::string& p) {
  const FieldReader r(p, "man placed (0x07)");
  const auto id = static_cast<uint32_t>(r.U32(0, "man id"));
  const uint16_t x = r.U16(4, "x");
  const uint16_t y = r.U16(6, "y");
  const uint8_t dir = r.U8(8, "direction");
  if (Tqm_Man* man = ManInView(id)) man->PlaceAt(x, y, dir);
  // On the sea headquarters map the ship of that id stands at the point.
  if (qm_SceneCtrl && qm_SceneCtrl->MapId == kSeaHeadquartersMap) SeaModule::Get().PlaceShip(id, x, y);
  if (static_cast<int64_t>(id) == OwnManOrRoleId()) {
    if (ManManager) {
      ManManager->ActiveIndex = -1;
      ManManager->WalkState = -1;
    }
    if (qm_MapCtrl) qm_MapCtrl->CenterOn(x, y);
  }
}

void OnManLeaves(const std::string& p) {
  const FieldReader r(p, "man leaves (0x62)");
  const auto id = static_cast<uint32_t>(r.U32(0, "man id"));
  if (!ManInView(id)) return;
  // The group the character leads goes with him.
  if (qm_GroupManager) qm_GroupManager->DeleteGroup(id);
  ManManager->RemoveMan(id);
}

void OnBodyguard(const std::string& p) {
  const FieldReader r(p, "bodyguard (0x86)");
  const auto id = static_cast<uint32_t>(r.U32(0, "man id"));
  const uint16_t kind = r.U16(4, "kind");
  Tqm_Man* man = ManInView(id);
  if (!man) return;
  if (kind != 0) man->SetBodyguard(kind);
  else man->ClearBodyguard();
}

void OnManMark(const std::string& p) {
  const FieldReader r(p, "man mark (0x87)");
  const auto id = static_cast<uint32_t>(r.U32(0, "man id"));
  const uint8_t level = r.U8(4, "level");
  Tqm_Man* man = ManInView(id);
  if (!man) return;
  if (level != 0) man->SetAuraByLevel(level);
  else man->ClearAura();
}

void OnManFlags(const std::string& p) {
  const FieldReader r(p, "man flags (0xA7)");
  const auto id = static_cast<uint32_t>(r.U32(0, "man id"));
  const uint8_t selector = r.U8(4, "selector");
  const uint8_t value = r.U8(5, "value");
  Tqm_Man* man = ManInView(id);
  if (!man) return;
  if (selector == 1) man->StatusFlags1 = value;
  else if (selector == 2) man->StatusFlags2 = value;
}
