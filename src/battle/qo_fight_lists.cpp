// The three cell entry lists of the battle object, the mines, the end of the own
// fighter's turn, the menu use mask, the facing message and the
// neighbourhood test of the action at a chosen cell.
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "battle/qo_battlelink.h"
#include "battle/qo_connectunit.h"
#include "battle/qo_fight.h"
#include "protocol/qm_gameset.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

struct EntryListRef {
  FixedTable<MarkEntry, 100>* list;
  int32_t* count;
};

EntryListRef ListOf(TQo_Fight& f, uint8_t list) {
  switch (list) {
    case 1: return {&f.MarkList1, &f.MarkCount1};
    case 2: return {&f.MarkList2, &f.MarkCount2};
    case 3: return {&f.MarkList3, &f.MarkCount3};
    default: return {nullptr, nullptr};
  }
}

}  // namespace

int32_t TQo_Fight::IndexOfListEntry(uint8_t list, int32_t key1, int32_t key2) const {
  const EntryListRef ref = ListOf(const_cast<TQo_Fight&>(*this), list);
  if (!ref.list) return -1;
  // Every entry, in use or not: a cleared entry matches the keys (0, 0),
  // and the callers look at its Used byte.
  for (int32_t i = 0; i < kListEntries; ++i) {
    const MarkEntry& e = (*ref.list)[i];
    if (e.Key1 == key1 && e.Key2 == key2) return i;
  }
  return -1;
}

void TQo_Fight::EditEntryList(uint8_t col, uint8_t row, bool remove, uint16_t value, uint8_t list) {
  const EntryListRef ref = ListOf(*this, list);
  if (!ref.list) return;
  int32_t& count = *ref.count;
  count = std::clamp<int32_t>(count, 0, kListEntries);
  if (!remove) {
    if (count >= kListEntries) return;  // full: the server's entry is dropped
    (*ref.list)[count] = MarkEntry{1, value, col, row};
    ++count;
    return;
  }
  const int32_t i = IndexOfListEntry(list, col, row);
  // An entry not in the list (a cleared one past the count) is no entry to remove.
  if (i < 0 || i >= count || !(*ref.list)[i].Used) return;
  (*ref.list)[i] = (*ref.list)[count - 1];
  (*ref.list)[count - 1] = MarkEntry{};
  --count;
}

void TQo_Fight::AddMine(uint8_t row, uint8_t col, uint16_t mine) {
  CellRecord& cell = CellAt(row, col);
  cell.GroundItemId = mine;
  cell.CellItemCamp = Players[0].Camp;
  PlacedItem entry;
  entry.Col = col;
  entry.Row = row;
  PlacedItems.push_back(entry);
}

void TQo_Fight::RemoveMine(uint8_t row, uint8_t col) {
  CellRecord& cell = CellAt(row, col);
  cell.GroundItemId = 0;
  cell.CellItemCamp = 0;
  for (PlacedItem& e : PlacedItems)
    if (e.Row == row && e.Col == col) {
      e.Row = 0;
      e.Col = 0;
      break;
    }
}

void TQo_Fight::MarkSteppedOnMine(int32_t id) {
  for (int i = 0; i < PlayerCount && i < 250; ++i) {
    Human& h = Players[i];
    if (h.Present && h.CharId == id) {
      h.SteppedOnMine = 1;
      break;
    }
  }
}

void TQo_Fight::FinishOwnCommand(bool repeat) {
  Human& own = Players[0];
  const Tqm_Man* man = OwnMan();
  if (man && man->Id == own.CharId && own.CharId < 100000000 && own.WeaponId >= 14901 && own.WeaponId <= 14911 &&
      own.ShotTimer && own.ShotTimer->EffectOn == 1 && CurCommand.Kind == 3)
    return;  // a firearm shot runs: the turn goes on
  // Without a repeat only the command ends: the gauge stays as it is.
  if (!repeat) {
    CurCommand.Kind = 0;
    return;
  }
  const uint8_t k = CurCommand.Kind;
  const bool repeatable = (k >= 1 && k <= 6) || (k >= 17 && k <= 20) || (k >= 22 && k <= 25) || k == 27;
  if (qm_GameSet && qm_GameSet->AutoRepeatCommand() && repeatable) {
    CurCommand.QueuedCommand[0] = CurCommand.Stage;
    CurCommand.QueuedCommand[1] = k;
    CurCommand.QueuedCommand[2] = CurCommand.Stage == 1 ? k : CurCommand.SubKind;
    // After a command that opened an item or skill window the command is
    // kept, but it does not wait to be run again.
    if (!CurCommand.PanelOpened) CurCommand.QueuedCommand[3] = 1;
  }
  // The battle clock (TurnTimer) runs on: the outcome rules' start gate
  // and time limits are measured from the battle's start.
  own.LeadValue = 0;
  CurCommand.Kind = 0;
}

bool TQo_Fight::MenuUseAllowed(uint8_t n, uint8_t mask) {
  if (n < 1 || n > 8) return false;
  return (mask >> (n - 1)) & 1;
}

void TQo_Fight::ApplyFacingMessage(uint8_t side, uint8_t kind, std::string_view text, int32_t slot) {
  if (kind != 11) return;
  if (side > 1) return;
  if (slot < 0 || slot >= kSideSlots) return;
  // The id stands in bytes 6..9 of the text; a shorter text names nobody
  // (the own fighter still reports its facing).
  const bool named = text.size() >= 9;
  const int32_t id = named ? Qo_ConnectUnit::BytesToInteger(text.substr(5)) : 0;
  auto& records = side == 0 ? Players : Npcs;
  const int32_t used = side == 0 ? PlayerCount : NpcCount;
  bool turned = false;
  for (int32_t i = 0; named && i < used && i < kSideSlots; ++i) {
    const Human& found = records[i];
    if (!found.Present || found.CharId != id) continue;
    Human& turning = records[slot];
    turning.Direction = DirectionTo(found.PixelX, found.PixelY, turning.PixelX, turning.PixelY, turning.Direction);
    turned = true;
    break;
  }
  // The own fighter always reports its facing; a side-2 fighter that this
  // client drives reports its own record's facing once it has turned.
  if (side == 0 && slot == 0) SendBattleCommand(0xE7, 0, 0);
  else if (side == 1 && turned && DrivesNpcs) SendBattleCommand(0xE7, 1, slot);
}

bool TQo_Fight::IsNextToOwnFighter(uint8_t row, uint8_t col) const {
  const Human& own = Players[0];
  return std::abs(row - own.Row) <= 1 && std::abs(col - own.Col) <= 1;
}
