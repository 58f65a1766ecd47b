// The skills' received codes: the own advanced skills and life-skill levels,
// their practice, restoring items, the hired servant and the crafting run
// (code 189); an item repair between two players (189); prospecting with the
// radar, the resource spots and the players permitted on them (189); camp
// fires, sand castles and the wishing tree on the map, and the festival's
// snowballs (184); the skills removed (code 122); the martial arts on
// record (184/5); the copy of recorded arts (190/1), the skills scaled
// (190/3) and the end of the timed boosts (190/24..29).
#include <algorithm>
#include <string>

#include "features/skills/skills_received.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/crafting/crafting_module.h"
#include "features/sea/sea_module.h"
#include "features/skills/drel_barbecue.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/drel_recordwugon.h"
#include "features/skills/drel_studywugon.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "features/skills/pelk_permitworkerform.h"
#include "features/skills/pelk_radar.h"
#include "features/skills/skills_module.h"
#include "features/skills/skills_state.h"
#include "features/skills/wex_delskillform.h"
#include "gamedata/item_table.h"
#include "gamedata/npc_table.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_cursor.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/estate_names.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"


// Code 189: the own role's advanced skills and life-skill levels, their
// practice, restoring items, the hired servant and the crafting run's steps.

namespace {

// The own essence below which advanced practice stops.
constexpr uint16_t kPracticeEssenceFloor = 40;

// The money a servant's crafting step needs, by grade (1..4) and servant
// kind (1, 2); 0 where there is no threshold.
uint32_t ServantCraftThreshold(uint8_t grade, uint8_t servantKind) {
  static constexpr uint32_t kThresholds[4][2] = {{220, 340}, {220, 370}, {320, 420}, {320, 470}};
  if (grade < 1 || grade > 4 || servantKind < 1 || servantKind > 2) return 0;
  return kThresholds[grade - 1][servantKind - 1];
}

// Ends the crafting run: the window's work-start time (when it is open), the
// plain cursor.
void StopCraftRun() {
  if (SkillsState::Of(SkillsModule::Get()).GoldStoveForm) {
    SkillsState::Of(SkillsModule::Get()).GoldStoveForm->StopRun();
    return;
  }
  if (qm_Cursor) {
    qm_Cursor->ChangeCursor(0);
    qm_Cursor->SetCustomActive(false);
  }
}

}  // namespace

// 189/4: advanced-skill records of 8 bytes (group, kind, points,
// experience) to the end, from the first record on; at most 16.
void OnAdvancedSkillRecords(const std::string& rest) {
  FieldReader r(rest, "advanced skills (189/4)");
  for (size_t i = 0; r.Remaining() > 0; ++i) {
    if (i >= Tqm_Role::kAdvancedSkillCount) r.BadValue(r.Position(), static_cast<int64_t>(i + 1), "record count");
    AdvancedSkillRec record;
    record.Group = r.NextU8("group");
    record.Kind = r.NextU8("kind");
    record.Points = r.NextU16("points");
    record.Exp = r.NextU32("experience");
    if (!qm_Role1) continue;
    AdvancedSkillRec& a = qm_Role1->FAdvancedSkills[i];
    a.Group = record.Group;
    a.Kind = record.Kind;
    a.Points = record.Points;
    a.Exp = record.Exp;
  }
}

// 189/6 and 189/19: a gathering step's and a compose or practice step's
// result, told and stored by the advanced-skill object.
// 189/6: item id, count, group, kind, points, experience.
void OnLifeSkillWorkResult(const std::string& rest) {
  if (!SkillsState::Of(SkillsModule::Get()).HighLevelSkill) return;
  const FieldReader r(rest, "work result (189/6)");
  const uint16_t item = r.U16(0, "item id");
  const uint8_t count = r.U8(2, "count");
  const uint8_t group = r.U8(3, "group");
  const uint8_t kind = r.U8(4, "kind");
  const uint8_t points = r.U8(5, "points");
  const uint32_t experience = r.U32(6, "experience");
  SkillsState::Of(SkillsModule::Get()).HighLevelSkill->OnWorkResult(item, count, group, kind, points, experience);
}

// 189/19: item id, item word, count, then group, kind, points, experience;
// a result of fewer than six bytes ends with the items.
void OnSkillPracticeResult(const std::string& rest) {
  if (!SkillsState::Of(SkillsModule::Get()).HighLevelSkill) return;
  FieldReader r(rest, "compose result (189/19)");
  const uint16_t item = r.NextU16("item id");
  const uint16_t word = r.NextU16("item word");
  const uint8_t count = r.NextU8("count");
  SkillsState::Of(SkillsModule::Get()).HighLevelSkill->OnComposedItems(item, word, count);
  if (rest.size() < 6) return;
  const uint8_t group = r.NextU8("group");
  const uint8_t kind = r.NextU8("kind");
  const uint8_t points = r.NextU8("points");
  const uint32_t experience = r.NextU32("experience");
  SkillsState::Of(SkillsModule::Get()).HighLevelSkill->OnComposeSkill(count, group, kind, points, experience);
}

// 189/7: an advanced skill (group, kind) was deleted.
void OnAdvancedSkillDeleted(const std::string& rest) {
  const FieldReader r(rest, "advanced skill deleted (189/7)");
  const uint8_t group = r.U8(0, "group");
  const uint8_t kind = r.U8(1, "kind");
  if (qm_Role1) qm_Role1->RemoveAdvancedSkill(group, kind);
}

// 189/8: practice progress: group, kind, points, experience, essence.
void OnAdvancedSkillPractice(const std::string& rest) {
  const FieldReader r(rest, "advanced practice (189/8)");
  const uint8_t group = r.U8(0, "group");
  const uint8_t kind = r.U8(1, "kind");
  const uint8_t points = r.U8(2, "points");
  const uint32_t exp = r.U32(3, "experience");
  const uint16_t essence = r.U16(7, "essence");
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  for (AdvancedSkillRec& a : role.FAdvancedSkills)
    if (a.Kind == kind && a.Group == group) {
      a.Exp = exp;
      a.Points = points;
      break;
    }
  role.SetAttribute(22, essence);
  if (role.FEssence < kPracticeEssenceFloor) {
    if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->PracticeAt = 0;
    AddNote("精不足 无法修炼", 0);
  }
  if (qm_Cursor && qm_Cursor->CurrentCursor != 0) AddNote("进阶技能 修练中...", 0);
}

// 189/10: the restore result (1 success), then the items given back (5-byte
// records). Either way the selected item leaves the bag.
void OnRestoreResult(const std::string& rest) {
  FieldReader r(rest, "restore result (189/10)");
  const uint8_t result = r.NextU8("result");
  AddNote(result == 1 ? "还原成功" : "还原失败", 0);
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) {
    const TPelk_HighLevelSkill& skill = *SkillsState::Of(SkillsModule::Get()).HighLevelSkill;
    const int32_t index = skill.RestoreChoice;
    if (index < 0 || index > TPelk_HighLevelSkill::kMaxRestoreIndex)
      throw TFieldError("restore result (189/10): restore index " + std::to_string(index) + " out of range");
    const TPelk_HighLevelSkill::RestoreEntry entry =
        static_cast<size_t>(index) < skill.RestoreList.size() ? skill.RestoreList[static_cast<size_t>(index)]
                                                              : TPelk_HighLevelSkill::RestoreEntry{};
    if (qm_Role1 && entry.ItemId != 0 && !qm_Role1->RemoveItem(entry.ItemId, entry.Word, entry.ItemByte, 0))
      qm_Role1->RemoveItem(entry.ItemId, entry.Word, entry.ItemByte, 20);
  }
  while (r.Remaining() > 0) {
    const uint16_t item = r.NextU16("item id");
    const uint16_t word = r.NextU16("item word");
    const uint8_t itemByte = r.NextU8("item byte");
    if (qm_Role1) qm_Role1->AddItem(item, word, itemByte, 0);
  }
}

// 189/34: the hired servant: kind, level (a word that must fit a byte),
// value (not negative).
void OnServantState(const std::string& rest) {
  const FieldReader r(rest, "servant (189/34)");
  const uint8_t kind = r.U8(0, "servant kind");
  if (qm_Role1) qm_Role1->ServantKind = kind;
  const uint16_t level = r.U16(1, "servant level");
  if (level > 255) r.BadValue(1, level, "servant level");
  if (qm_Role1) qm_Role1->ServantLevel = static_cast<uint8_t>(level);
  const int32_t value = r.NonNegativeI32(3, "servant value");
  if (qm_Role1) qm_Role1->ServantValue = value;
}

// 189/35: the crafting step starts again now.
void RestartCraftTimer(const std::string&) {
  if (SkillsState::Of(SkillsModule::Get()).GoldStoveForm) SkillsState::Of(SkillsModule::Get()).GoldStoveForm->WorkStartTime = qm_NowTime;
}

// 189/36: a crafting step's product (id, word, byte, count). A servant's
// step stops the run when the money falls below the grade's threshold;
// the player's own steps count down the run.
void OnCraftResult(const std::string& rest) {
  const FieldReader r(rest, "craft result (189/36)");
  const uint16_t item = r.U16(0, "product id");
  const uint16_t word = r.U16(2, "product word");
  const uint8_t itemByte = r.U8(4, "product byte");
  const uint8_t count = r.U8(5, "count");
  if (qm_Role1)
    for (int k = 0; k < count; ++k) qm_Role1->AddItem(item, word, itemByte, 0);
  TPelk_HighLevelSkill* skill = SkillsState::Of(SkillsModule::Get()).HighLevelSkill;
  if (skill && skill->ServantCrafting != 0) {
    const uint32_t threshold = ServantCraftThreshold(skill->CraftGrade, qm_Role1 ? qm_Role1->ServantKind : 0);
    if (threshold != 0 && qm_Role1 && qm_Role1->FMoney < threshold) {
      StopCraftRun();
      AddNote("雇用仆人状态下 金钱不足", 0);
      return;
    }
  } else if (skill) {
    --skill->CraftRunCount;
  }
  // Only the next portion's cursor: the window's tick asks for the next one.
  if (skill && skill->CraftRunCount == 0) StopCraftRun();
  else if (skill && SkillsState::Of(SkillsModule::Get()).GoldStoveForm) SkillsState::Of(SkillsModule::Get()).GoldStoveForm->ContinueCraft();
  AddNote(item != 0 ? "得到" + EstateItemName(item) : std::string("合成失败"), 0);
  if (SkillsState::Of(SkillsModule::Get()).GoldStoveForm) SkillsState::Of(SkillsModule::Get()).GoldStoveForm->ProductArrived = 1;
}

// 189/37: the eleven life-skill records (level, experience), all cleared
// first; a short message fills the records it holds whole.
void OnLifeSkillLevels(const std::string& rest) {
  if (qm_Role1) qm_Role1->FWorkSkills.fill(RoleWorkSkillRec{});
  FieldReader r(rest, "life-skill levels (189/37)");
  for (size_t i = 0; i < Tqm_Role::kWorkSkillCount; ++i) {
    RoleWorkSkillRec record;
    r.Skip(5, "life-skill record");
    const size_t at = r.Position() - 5;
    record.Level = r.U8(at, "level");
    record.Exp = r.I32(at + 1, "experience");
    if (qm_Role1) qm_Role1->FWorkSkills[i] = record;
  }
}

// Code 189: an item repair between two players. The server relays each
// step to both sides; they fill the shared repair window, and every end of
// the repair (a cancel, a refusal, a lost partner) clears the two repair
// flags and closes the window.

namespace {

struct RepairItem {
  uint16_t id, word;
  uint8_t itemByte;
};

RepairItem ReadRepairItem(const FieldReader& r, size_t at) {
  return {r.U16(at, "item id"), r.U16(at + 2, "item word"), r.U8(at + 4, "item byte")};
}

bool RepairRequester() {
  return SkillsState::Of(SkillsModule::Get()).HighLevelSkill && SkillsState::Of(SkillsModule::Get()).HighLevelSkill->InviteSent != 0;
}

// The repair ends: both flags clear, the window closes.
void EndRepair() {
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->ClearRepairFlags();
  CloseHighLevelSkillRepair();
}

// The other side cancelled.
void RepairCancelled() {
  AddNote("对方已取消要修复", 0);
  EndRepair();
}

void PlaceRepairItem(TDrel_Grid* grid, const RepairItem& item) {
  TPelk_HighLevelSkillRepair::PlaceItem(grid, item.id, item.word, item.itemByte);
}

void TakeRepairItem(TDrel_Grid* grid, const RepairItem& item) {
  TPelk_HighLevelSkillRepair::TakeItem(grid, item.id, item.word, item.itemByte);
}

}  // namespace

// 189/11: a repair is asked for (requester id, a second value not used).
void OnRepairRequest(const std::string& rest) {
  const FieldReader r(rest, "repair request (189/11)");
  const int32_t requester = r.NonNegativeI32(0, "requester id");
  r.NonNegativeI32(4, "second value");
  if (requester != OwnManOrRoleId()) AddNote(EstatePlayerName(requester) + "要修复你的物品", 0);
  EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair).ShowModal(RepairRequester());
}

// 189/12: the item to repair (id, word, byte, ok); ok other than 1 cancels.
// The item's crafting recipe is copied from the recipe table (none: zero).
void OnRepairItemOffered(const std::string& rest) {
  const FieldReader r(rest, "repair item (189/12)");
  const RepairItem item = ReadRepairItem(r, 0);
  if (r.U8(5, "ok") != 1) return RepairCancelled();
  if (!SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair) return;
  PlaceRepairItem(SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair->ItemGrid, item);
  const uint16_t recipe = TPelk_HighLevelSkillRepair::RecipeNumberOf(item.id);
  SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair->RepairRecipe =
      recipe != 0 ? CraftingModule::Get().RecipeTable().Record(recipe) : ComPosRecipe{};
}

// 189/13: a needed repair item is placed; ok other than 1 cancels.
void OnRepairNeedItem(const std::string& rest) {
  const FieldReader r(rest, "repair need item (189/13)");
  const RepairItem item = ReadRepairItem(r, 0);
  if (r.U8(5, "ok") != 1) return RepairCancelled();
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair)
    PlaceRepairItem(SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair->NeedGrid, item);
}

// 189/14: a needed repair item is taken back.
void OnRepairNeedItemRemoved(const std::string& rest) {
  const RepairItem item = ReadRepairItem(FieldReader(rest, "repair need item removed (189/14)"), 0);
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair)
    TakeRepairItem(SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair->NeedGrid, item);
}

// 189/15: a given item is placed (operation 1) or taken back (2); ok other
// than 1 cancels.
void OnRepairGivenItem(const std::string& rest) {
  const FieldReader r(rest, "repair given item (189/15)");
  const uint8_t operation = r.U8(0, "operation");
  const RepairItem item = ReadRepairItem(r, 1);
  if (r.U8(6, "ok") != 1) return RepairCancelled();
  if (!SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair) return;
  if (operation == 1) PlaceRepairItem(SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair->GivenGrid, item);
  if (operation == 2) TakeRepairItem(SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair->GivenGrid, item);
}

// 189/16: the fee offered.
void OnRepairFee(const std::string& rest) {
  const int32_t fee = FieldReader(rest, "repair fee (189/16)").NonNegativeI32(0, "fee");
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair && SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair->FeeBox)
    SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair->FeeBox->SetText(std::to_string(fee));
}

// 189/17: the repair's state for a player (1 agreed, 2 refused or
// cancelled, 3 the partner is gone).
void OnRepairState(const std::string& rest) {
  const FieldReader r(rest, "repair state (189/17)");
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint8_t state = r.U8(4, "state");
  const bool requester = RepairRequester();
  const bool own = id == OwnManOrRoleId();
  switch (state) {
    case 1:
      if (requester) {
        AddNote("对方已同意要你修复", 0);
      } else {
        AddNote("对方已同意要修复", 0);
        if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->ClearRepairFlags();
      }
      break;
    case 2:
      if (!requester) return RepairCancelled();
      if (!own) AddNote("对方已拒绝要你修复", 0);
      EndRepair();
      break;
    case 3:
      if (!own) AddNote("对方断线 停止修复", 0);
      EndRepair();
      break;
    default: break;
  }
}

// Code 189: prospecting with the radar, the resource spots on the map and
// the players permitted to work on them.

// 189/1: the prospecting result; 1 found a resource (strength, direction,
// spot number) and aims the radar.
void OnProspectResult(const std::string& rest) {
  const FieldReader r(rest, "prospecting (189/1)");
  const uint8_t result = r.U8(0, "result");
  if (result == 1) {
    const uint8_t level = r.U8(1, "strength");
    const uint8_t direction = r.U8(2, "direction");
    const uint16_t spot = r.U16(3, "spot number");
    EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).PelkRadar).Report(qm_NowTime, level, direction, spot);
  }
  if (result == 2) AddNote("已经没有资源可探勘了", 0);
  if (result == 3) AddNote("你目前的资源区已经有3个了 不能在探勘了", 0);
}

// 189/2: resource spots added and withdrawn.
void OnResourceSpotList(const std::string& rest) {
  if (!SkillsState::Of(SkillsModule::Get()).ItemNpcManager) SkillsState::Of(SkillsModule::Get()).ItemNpcManager.reset(new TDrel_ItemNpcManager());
  SkillsState::Of(SkillsModule::Get()).ItemNpcManager->ResourceZoneMessage(rest);
}

// 189/3: a work permit's result for a player (1 granted, 2 full, 3 the
// skill too low, 4 permitted elsewhere).
void OnZonePermitResult(const std::string& rest) {
  const FieldReader r(rest, "work permit (189/3)");
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint8_t result = r.U8(4, "result");
  const uint16_t spot = r.U16(5, "spot number");
  switch (result) {
    case 1:
      if (id == OwnManOrRoleId()) {
        if (qm_Role1) qm_Role1->PermittedSpot = spot;
        AddNote("你已被授权在此资源区工作", 0);
      } else {
        AddNote(EstatePlayerName(id) + "已被授权使用此资源区", 0);
      }
      break;
    case 2: AddNote("人数已满 授权失败", 0); break;
    case 3: AddNote("被授权人技能不足 授权失败", 0); break;
    case 4: AddNote("对方在别的资源区已被授权 一个人只能被授权一个工作区", 0); break;
    default: break;
  }
}

// 189/5: the radar's signal strength (no radar: nothing to show it on).
void OnRadarSignal(const std::string& rest) {
  const uint8_t strength = FieldReader(rest, "radar signal (189/5)").U8(0, "strength");
  if (SkillsState::Of(SkillsModule::Get()).PelkRadar) SkillsState::Of(SkillsModule::Get()).PelkRadar->Strength = std::min<uint8_t>(strength, 5);
}

// 189/9: the players permitted on a spot: the spot number, then player ids
// as its workers 2..5 (a fifth id is an error and the window is not
// raised). Known players are listed by name, in place of an earlier list. A spot not on the map keeps
// no ids; the names are still listed.
void OnZoneWorkerList(const std::string& rest) {
  FieldReader r(rest, "permitted workers (189/9)");
  const uint16_t number = r.NextU16("spot number");
  const int32_t slot = SkillsState::Of(SkillsModule::Get()).ItemNpcManager ? SkillsState::Of(SkillsModule::Get()).ItemNpcManager->FindItemNpc(
                                                                number, TDrel_ItemNpcManager::kResourceSpot)
                                                          : -1;
  TPelk_PermitWorkerForm& window = EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).PermitWorkerForm);
  window.ClearNames();  // the list of this spot only
  for (size_t worker = 2; r.Remaining() > 0; ++worker) {
    const size_t at = r.Position();
    const int32_t id = r.NextI32("player id");
    if (id < 0) r.BadValue(at, id, "player id");
    if (worker > 5) r.BadValue(at, static_cast<int64_t>(worker), "worker");
    if (TDrel_ItemNpc* zone =
            SkillsState::Of(SkillsModule::Get()).ItemNpcManager ? SkillsState::Of(SkillsModule::Get()).ItemNpcManager->Items(slot) : nullptr)
      zone->Workers[worker - 1] = id;
    const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
    if (player) window.AddName(player->GetName());
  }
  window.ShowModal();
}

// Code 184: camp fires, sand castles and the wishing tree on the map, all
// kept by the map-object manager (made by the first of them on a map; each
// kind's pictures are loaded once); and the festival's snowballs.

namespace {

// The manager with the pictures of a kind loaded.
TDrel_ItemNpcManager& MapObjectsWith(uint8_t kind) {
  if (!SkillsState::Of(SkillsModule::Get()).ItemNpcManager) SkillsState::Of(SkillsModule::Get()).ItemNpcManager.reset(new TDrel_ItemNpcManager());
  if (!SkillsState::Of(SkillsModule::Get()).ItemNpcManager->Loaded(kind)) SkillsState::Of(SkillsModule::Get()).ItemNpcManager->LoadPictures(kind);
  return *SkillsState::Of(SkillsModule::Get()).ItemNpcManager;
}

// The int id of a map object at the offset, taken as it comes: an id with
// its top bit set names its object like any other.
uint32_t MapObjectId(const FieldReader& r, size_t at) { return static_cast<uint32_t>(r.I32(at, "id")); }

// Removes one carried item, free (state 0) when there is one, else one on
// the quick-use bar (state 20).
void RemoveGrillItem(uint16_t id, uint16_t word, uint8_t itemByte) {
  if (qm_Role1 && !qm_Role1->RemoveItem(id, word, itemByte, 0)) qm_Role1->RemoveItem(id, word, itemByte, 20);
}

}  // namespace

// 184/20: camp fires (records of id, x, y, grill, fire size; a grill of 0
// is none); 184/21: one new fire (id, x, y). Fires already on the map stay
// as they are. A record cut short ends the list after the whole ones.
void OnResourceSpotsPlaced(uint8_t subCode, const std::string& rest) {
  TDrel_ItemNpcManager& objects = MapObjectsWith(TDrel_ItemNpc::kCampFire);
  const FieldReader r(rest, subCode == 20 ? "camp fires (184/20)" : "camp fire (184/21)");
  const auto add = [&objects](uint32_t id, int32_t x, int32_t y, uint8_t grill, uint8_t size) {
    if (objects.FindItemNpc(id, TDrel_ItemNpc::kCampFire) == -1)
      objects.AddItemNpc(id, TDrel_ItemNpc::kCampFire, x, y, grill == 0 ? 255 : grill, size);
  };
  if (subCode == 21) {
    add(MapObjectId(r, 0), r.U16(4, "x"), r.U16(6, "y"), 255, 0);
    return;
  }
  for (size_t at = 0; at < rest.size(); at += 10)
    add(MapObjectId(r, at), r.U16(at + 4, "x"), r.U16(at + 6, "y"), r.U8(at + 8, "grill"), r.U8(at + 9, "fire size"));
}

// 184/22: a grill is put on the fire (id).
void OnResourceSpotTaken(const std::string& rest) {
  if (SkillsState::Of(SkillsModule::Get()).ItemNpcManager)
    SkillsState::Of(SkillsModule::Get()).ItemNpcManager->SetGrillContent(MapObjectId(FieldReader(rest, "grill (184/22)"), 0), 1);
}

// 184/23: the fire's size (id, size).
void OnResourceSpotState(const std::string& rest) {
  if (!SkillsState::Of(SkillsModule::Get()).ItemNpcManager) return;
  const FieldReader r(rest, "fire size (184/23)");
  SkillsState::Of(SkillsModule::Get()).ItemNpcManager->SetFireSize(MapObjectId(r, 0), r.U8(4, "size"));
}

// 184/24: what lies on the grill (id, content; 0 nothing).
void OnResourceSpotValue(const std::string& rest) {
  if (!SkillsState::Of(SkillsModule::Get()).ItemNpcManager) return;
  const FieldReader r(rest, "grill content (184/24)");
  SkillsState::Of(SkillsModule::Get()).ItemNpcManager->SetGrillContent(MapObjectId(r, 0), r.U8(4, "content"));
}

// 184/25: the fire went out (id).
void OnResourceSpotRemoved(const std::string& rest) {
  if (SkillsState::Of(SkillsModule::Get()).ItemNpcManager)
    SkillsState::Of(SkillsModule::Get()).ItemNpcManager->RemoveItemNpc(MapObjectId(FieldReader(rest, "fire out (184/25)"), 0), 1);
}

// 184/26: the grill's items (u16 each): opens the barbecue window, or
// refills the open one.
void OnBarbecueRack(const std::string& rest) { OpenBarbecue(rest); }

// 184/27: an item was put on the grill; 184/28: one was taken off (item id).
void OnBarbecueFood(uint8_t subCode, const std::string& rest) {
  const uint16_t id = FieldReader(rest, subCode == 27 ? "grill item added (184/27)" : "grill item taken (184/28)").U16(0, "item id");
  if (!SkillsState::Of(SkillsModule::Get()).Barbecue) return;
  if (subCode == 27)
    SkillsState::Of(SkillsModule::Get()).Barbecue->AddGrillItem(id);
  else
    SkillsState::Of(SkillsModule::Get()).Barbecue->RemoveGrillItem(id);
}

// 184/29: the own food lies on the grill (it leaves the bag); 184/30: the
// roasted food comes back (its line once for the same food in a row).
void OnBarbecueRoast(uint8_t subCode, const std::string& rest) {
  const FieldReader r(rest, subCode == 29 ? "food on the grill (184/29)" : "roasted food (184/30)");
  const uint16_t id = r.U16(0, "item id");
  const uint16_t word = r.U16(2, "item word");
  const uint8_t itemByte = r.U8(4, "item byte");
  const bool known = gamedata::ItemIndexOfId(id) != 0;
  const std::string name = known ? gamedata::ItemRecordOfId(id).Name() : std::string();
  if (subCode == 29) {
    if (known) AddNote((name + "已经置入烤肉架").substr(0, 78), 0);
    RemoveGrillItem(id, word, itemByte);
    return;
  }
  if (known && (!qm_CommandForm || qm_CommandForm->UseItemId != id)) {
    AddNote((("香喷喷，热腾腾的" + name).substr(0, 80) + "，好烫哦！趁热吃吧！").substr(0, 100), 0);
    if (qm_CommandForm) qm_CommandForm->UseItemId = id;
  }
  if (qm_Role1) qm_Role1->AddItem(id, word, itemByte, 0);
}

// 184/31: the result of placing a camp fire (kind 1) or a barbecue rack
// (kind 2): 1 uses up the placed item.
void OnPlacementResult(const std::string& rest) {
  const FieldReader r(rest, "placement result (184/31)");
  const uint8_t kind = r.U8(0, "kind");
  const uint8_t result = r.U8(1, "result");
  if (kind != 1 && kind != 2) return;
  if (result == 1) RemoveGrillItem(kind == 1 ? 45028 : 45029, 0, 200);
  else AddNote(kind == 1 ? "造营火数量客满，请稍待..." : "放置烤肉架失败", 0);
}

// 184/90..95: the sand castles.
void OnSandCastle(uint8_t subCode, const std::string& rest) {
  MapObjectsWith(TDrel_ItemNpc::kSandCastle).SandCastleMessage(subCode, rest);
}

// 184/162: the wishing tree of the map.
void OnWishTree(const std::string& rest) {
  MapObjectsWith(TDrel_ItemNpc::kWishingTree).AddWishingTree(rest);
}

// 184/163: a wish hung on the tree.
void OnShowWish(const std::string& rest) {
  if (SkillsState::Of(SkillsModule::Get()).ItemNpcManager) SkillsState::Of(SkillsModule::Get()).ItemNpcManager->WishMessage(rest);
}

// 184/160: a snowball thrown by a player flies to its target point: u32
// thrower, u16 shot id, u16 target x, u16 target y.
void OnSnowballThrow(const std::string& rest) {
  FieldReader r(rest, "snowball throw");
  const uint32_t thrower = r.NextU32("thrower");
  const uint16_t shotId = r.NextU16("shot id");
  const int32_t tx = r.NextU16("target x");
  const int32_t ty = r.NextU16("target y");
  SeaModule::Get().ThrowSnowball(thrower, shotId, tx, ty);
}

// 184/161: a snowball landed, on a character or on the ground: u16 shot
// id, u16 x + 30000, u16 y + 30000, u32 hit id.
void OnSnowballLanding(const std::string& rest) {
  FieldReader r(rest, "snowball landing");
  const uint16_t shotId = r.NextU16("shot id");
  const int32_t x = r.NextU16("x") - 30000;
  const int32_t y = r.NextU16("y") - 30000;
  const uint32_t hit = r.NextU32("hit id");
  SeaModule::Get().LandSnowball(shotId, x, y, hit);
}

// 0x7A: the mode (3 life skills: u16 index, u8 new level each; 2 martial
// skills: u16 id each; another mode ends the list), the records to the end.
void OnSkillsRemoved(const std::string& payload) {
  FieldReader r(payload, "skills removed (0x7A)");
  const uint8_t mode = r.NextU8("mode");
  while (r.Remaining() > 0) {
    if (mode == 3) {
      const uint16_t index = r.NextU16("life skill");
      // Entries 0..10: another number ends the list, nothing noted.
      if (index >= Tqm_Role::kWorkSkillCount) r.BadValue(r.Position() - 2, index, "life skill");
      const uint8_t level = r.NextU8("new level");
      ApplyLifeSkillLowered(index, level);
    } else if (mode == 2) {
      ApplyMartialSkillRemoved(r.NextU16("skill id"));
    } else {
      break;
    }
  }
  FinishSkillsRemoved();
}

// 184/5: the martial arts the server keeps on record (u16 skill id, u16 level
// each); nothing while the window is open. A record cut short is refused
// before anything is listed.
void OnSkillRecordList(const std::string& rest) {
  if (SkillsModule::Get().IsArtRecordsOpen()) return;
  const FieldReader r(rest, "martial art records");
  if (const size_t cut = rest.size() % 4; cut != 0) r.Span(rest.size() - cut, 4, "art record");
  std::vector<TDrel_RecordWugon::ArtRecord> records;
  for (size_t at = 0; at + 4 <= rest.size(); at += 4) records.push_back({r.U16(at, "skill id"), r.U16(at + 2, "level")});
  ShowSkillRecords(records);
}

// 190/1: the skills recorded in a copy of arts, each taught up to level 100
// in the study window (opened when none is open).
void OnSkillCopyBook(const std::string& rest) {
  if (rest.empty()) {
    AddNote("未记录武功无法开启抄本", 0);
    return;
  }
  const FieldReader r(rest, "copy of recorded arts (190/1)");
  std::vector<PracticeSkillRecord> offered;
  for (size_t at = 0; at < rest.size(); at += 2) {
    const uint16_t id = r.U16(at, "skill id");
    offered.push_back({id, 100, 0, KFManager ? KFManager->GetSkillName(id, 0) : std::string()});
  }
  if (StudyWugon) return;
  std::string teacher;
  const int32_t npc = qm_CommandForm ? qm_CommandForm->TalkNpcId : 0;
  if (npc > 0 && npc <= 65535) {
    const int16_t at = gamedata::FindNpcRecord(static_cast<uint16_t>(npc));
    if (at > 0) teacher = gamedata::NpcTable[static_cast<size_t>(at)].Name();
  }
  OpenStudyWindow(2, npc, teacher, offered);
}

// 190/3: the learnt skills and inner powers keep four fifths of their
// levels; the martial-skill panel shows what is left.
void OnSkillsScaled(const std::string&) {
  if (qm_Role1) qm_Role1->ScaleSkillLevels(4, 5);
  SkillsModule::Get().RefreshSkillPanel();
}

// 190/24..29: a timed boost ended.
void OnBoostExpired(uint8_t sub, const std::string&) {
  if (sub == 27) {
    SkillsModule::Get().SetBreadEffect(false);
    AddNote("法国面包饱食度时效已过", 0);
  } else if (sub == 28) {
    SkillsModule::Get().SetWaterEffect(false);
    AddNote("矿泉水饮水度时效已过", 0);
  } else {
    SkillsModule::Get().BoostProficiency(0);
    AddNote("你的熟练度加倍加成状态 已经结束了", 0);
  }
}

// Code 194, the sea headquarters: the grades of the advanced skills.
// Sub-code 6: the defence levels, pairs {u8 grade 1..4, u8 value} to the
// end; other grades are skipped. The whole pairs are taken; a grade
// without its value is then reported.
void OnSeaHqGrades(const std::string& rest) {
  if (!SkillsModule::Get().HasAdvancedSkills()) return;
  const size_t whole = rest.size() / 2 * 2;
  SkillsModule::Get().SetDefenceLevels(std::string_view(rest).substr(0, whole));
  if (whole < rest.size()) FieldReader(rest, "advanced-skill grades (194/6)").U8(rest.size(), "value");
}
