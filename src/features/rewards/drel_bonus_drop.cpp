// The item action menu's dropping and system recycling: the count answer,
// the drop records of the matching slots and the grouped recycle records.
#include <algorithm>
#include <array>
#include <tuple>

#include "features/items/items_module.h"
#include "features/rewards/drel_bonus.h"
#include "features/rewards/rewards_state.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "protocol/requests/itemactions.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"
#include "world/role_item_lock.h"

namespace {

// Dropping this item is followed by a SmallInventoryLayout call, and the recycling branch of
// CountAnswer skips it.
constexpr uint16_t kDropBeltBag = 40943;
constexpr int32_t kMostDroppedAtOnce = 50;

struct DropSelection {
  uint16_t Id = 0, Word = 0;
  uint8_t Byte = 0;
  int Page = 0;
};

// Without a pending item the result has Page 0, which ForEachCandidate turns away, so callers need
// no check of their own for an empty selection.
DropSelection SelectedOfItemForm() {
  const std::optional<ItemsModule::PendingItem> pending = ItemsModule::Get().InventoryPending();
  if (!pending) return {};
  return {pending->Id, pending->Word, pending->Byte, pending->Page};
}

// Both ends of a run count: 11184 is inside the first one, 11185 is not.
bool IsWeaponKindRun(uint16_t id) {
  static constexpr std::pair<uint16_t, uint16_t> kRuns[] = {{11180, 11184}, {12181, 12185}, {13105, 13109},
                                                            {14095, 14099}, {15119, 15123}, {15901, 15906},
                                                            {18120, 18124}};
  return std::any_of(std::begin(kRuns), std::end(kRuns), [id](const auto& r) { return id >= r.first && id <= r.second; });
}

bool SameFull(const DropSelection& sel, const RoleItemRec& s) {
  return s.ItemId == sel.Id && s.Word == sel.Word && s.ItemByte == sel.Byte;
}

// Only the low seven bits of State must be zero, so a slot with State 0x80 still matches while
// 0x04 does not. For group 1 on pages 1 and 2, word and byte must match too; elsewhere the id
// alone decides.
bool DropMatches(const DropSelection& sel, const RoleItemRec& s) {
  if ((s.State & 0x7F) != 0 || s.ItemId == 0) return false;
  if ((sel.Page == 1 || sel.Page == 2) && gamedata::ItemIdGroupA(sel.Id) == 1) return SameFull(sel, s);
  return s.ItemId == sel.Id;
}

// Wider than DropMatches: a state of 4 is accepted as well as 0. How much of the item must agree
// depends on page and group, falling back to the id alone.
bool RecycleMatches(const DropSelection& sel, const RoleItemRec& s) {
  const uint8_t state = s.State & 0x7F;
  if ((state != 0 && state != 4) || s.ItemId == 0) return false;
  const int group = gamedata::ItemIdGroupA(sel.Id);
  if (sel.Page == 1) {
    if (group == 1 || group == 2) return SameFull(sel, s);
    // For these ids the word must agree but the byte may differ, so one selection can yield
    // several keys in BuildRecycleList.
    if (IsWeaponKindRun(sel.Id)) return s.ItemId == sel.Id && s.Word == sel.Word;
  } else if (sel.Page == 2 && group == 1) {
    return SameFull(sel, s);
  }
  return s.ItemId == sel.Id;
}

// The candidate slots: the container of the selected page, in slot order.
template <class Visit>
void ForEachCandidate(const DropSelection& sel, Visit visit) {
  // Pages count from 1 and Bags from 0, so the range test also protects the index Page - 1. The
  // visitor returns false to end the walk early.
  if (!qm_Role1 || sel.Page < 1 || sel.Page > 4) return;
  const int used = qm_Role1->UsedOf(sel.Page);
  for (int i = 0; i < used; ++i)
    if (!visit(qm_Role1->Bags[static_cast<size_t>(sel.Page - 1)][static_cast<size_t>(i)])) return;
}

}  // namespace

void TDrel_Bonus::CountAnswer(bool ok, int32_t count) {
  const std::optional<ItemsModule::PendingItem> pending = ItemsModule::Get().InventoryPending();
  if (ok && pending && qm_Role1) {
    const DropSelection sel = SelectedOfItemForm();
    // While the server holds the item lock the drop sends nothing and writes no line.
    if (Selected == 2 && !(RoleItemLocked && RoleItemLocked())) {
      // The limit is tested on the typed number, before it is cut to the pending count: typing 60
      // with 10 pending shows the note and drops nothing.
      if (count > kMostDroppedAtOnce) {
        AddNote("一次最多只能丢弃50个", 0);
      } else if (count > 0) {
        count = std::min(count, pending->Count);
        if (!ItemsModule::Get().CanDropMore(count)) {
          AddNote("地上物太多，暂时无法丢弃", 0);
        } else {
          DropItems(count);
          if (sel.Id == kDropBeltBag) ItemsModule::Get().SmallInventoryLayout();
        }
      }
    } else if (Selected == 3 && sel.Id != kDropBeltBag && count > 0) {
      count = std::min(count, pending->Count);
      // The count is stored with the pending item because RecycleAnswer is static and runs after
      // this popup has closed; it reads the number back from there.
      ItemsModule::Get().SetPendingCount(count);
      const std::string name =
          gamedata::ItemIndexOfId(sel.Id) != 0 ? gamedata::ItemRecordOfId(sel.Id).Name() : std::string();
      AskOkCancel(0, "确定要系统回收「" + name + "」物品" + std::to_string(count) + "个",
                  [](uint8_t answer, int32_t) { TDrel_Bonus::RecycleAnswer(answer == 1); });
    }
  }
  Close();
}

// Takes matching slots in slot order, one record per slot, and stops once count records exist. The
// role's bag is not changed here.
void TDrel_Bonus::DropItems(int32_t count) {
  const DropSelection sel = SelectedOfItemForm();
  std::vector<DroppedItemEntry> records;
  ForEachCandidate(sel, [&](const RoleItemRec& s) {
    if (static_cast<int32_t>(records.size()) >= count) return false;
    if (!DropMatches(sel, s)) return true;
    DroppedItemEntry d{s.ItemId, s.Word, s.ItemByte, 0, 0};
    qm_Role1->GetDropPosition(d.X, d.Y);
    records.push_back(d);
    return true;
  });
  if (qm_MsgSender) SendDropItems(*qm_MsgSender, records);
}

// All matching slots are collected and sorted before count cuts them, so the lowest word and byte
// go first, whatever their slot order.
std::vector<CountedItemEntry> TDrel_Bonus::BuildRecycleList(int32_t count) {
  const DropSelection sel = SelectedOfItemForm();
  using Key = std::tuple<uint16_t, uint16_t, uint8_t>;
  std::vector<Key> keys;
  ForEachCandidate(sel, [&](const RoleItemRec& s) {
    if (RecycleMatches(sel, s)) keys.emplace_back(s.ItemId, s.Word, s.ItemByte);
    return true;
  });
  // Ordered as the keys' texts "%.5d%.5d%.3d" sort: by id, word, byte.
  std::sort(keys.begin(), keys.end());
  count = std::min(count, static_cast<int32_t>(keys.size()));
  std::vector<CountedItemEntry> records;
  auto record = [&](const Key& k, int32_t n) {
    records.push_back({{std::get<0>(k), std::get<1>(k), std::get<2>(k)}, static_cast<uint16_t>(n)});
  };
  // This also covers an empty key list, which would make keys.front() below invalid.
  if (count <= 0) return records;
  if (keys.size() == 1 || count == 1) {
    record(keys.front(), 1);
  } else {
    // Equal keys are neighbours after sorting, so each run becomes one record. With keys A A B and
    // count 3, B closes the run A x 2, then taken reaches 3 and B x 1 is recorded. Since count
    // never exceeds the number of keys, the last run is always written before the loop ends.
    Key current = keys.front();
    int32_t run = 1, taken = 1;
    for (size_t i = 1; i < keys.size(); ++i) {
      ++taken;
      if (keys[i] == current) {
        ++run;
      } else {
        record(current, run);
        current = keys[i];
        run = 1;
      }
      if (taken >= count) {
        record(current, run);
        break;
      }
    }
  }
  if (qm_Role1)
    for (const CountedItemEntry& r : records)
      qm_Role1->RemoveItemCount(r.Item.Id, r.Item.Word, r.Item.Byte, 0, r.Count);
  return records;
}

void TDrel_Bonus::RecycleAnswer(bool yes) {
  const std::optional<ItemsModule::PendingItem> pending = ItemsModule::Get().InventoryPending();
  if (!yes || !pending) return;
  const uint16_t id = pending->Id;
  const std::vector<CountedItemEntry> records = BuildRecycleList(pending->Count);
  if (qm_MsgSender) SendRecycleItems(*qm_MsgSender, records);
  static constexpr std::array<uint16_t, 4> kBonusTools{58396, 58397, 58398, 37147};
  const auto tool = std::find(kBonusTools.begin(), kBonusTools.end(), id);
  // This must follow BuildRecycleList, which has already taken the items out: the bonus is lowered
  // only when not one of the tool is left. The position in the array is the tool's index, so 58398
  // gives 2.
  if (tool != kBonusTools.end() && SkillsModule::Get().HasAdvancedSkills() && qm_Role1 &&
      !qm_Role1->CompareItemCount(id, 0, 1))
    SkillsModule::Get().LowerToolBonus(static_cast<size_t>(tool - kBonusTools.begin()), 100);
}
