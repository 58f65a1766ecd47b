/*
 * Keeps a fixed set of timed effects in numbered slots, counts them down and answers whether an
 * effect's conditions allow its use. Add fills a slot and attaches its table record; Tick takes
 * time off the slots through Elapse, which calls back into the global EffectManager to remove an
 * effect that has run out. Slots are emptied in place and never moved, so slot numbers stay stable
 * and Count marks how far the slots have been used, not how many effects are active.
 */
#include "assistant/effect_manager.h"

#include <algorithm>
#include <string>

#include "base/qm_wextime.h"
#include "gamedata/effect_table.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

TEffectManager* EffectManager = nullptr;
TEffectOperator* EffectProbe = nullptr;
int32_t (*OnlineTimeCounter)() = nullptr;

// ---- one slot ----------------------------------------------------------------------

void TEffectOperator::Reset() {
  EffectRecord = nullptr;
  Data = DataBlock{};
}

void TEffectOperator::Assign(int32_t effectId, uint8_t flag, int64_t remaining, int32_t reservedA, int32_t reservedB,
                             int32_t value1, int32_t value2, int32_t value3, const gamedata::EffectRecord* record) {
  Data.EffectId = effectId;
  Data.Flag = flag;
  Data.Remaining = remaining;
  Data.ReservedA = reservedA;
  Data.ReservedB = reservedB;
  Data.Value1 = value1;
  Data.Value2 = value2;
  Data.Value3 = value3;
  // With neither a record nor a loaded table this stays null, and FindByKind then passes the slot
  // over.
  EffectRecord = record ? record : (gamedata::EffectTB ? gamedata::EffectTB->FindById(effectId) : nullptr);
}

void TEffectOperator::Elapse(int64_t ms) {
  if (Empty()) return;
  Data.Remaining -= ms;
  // Removal during Tick's loop is harmless to the loop, since Remove changes neither Count nor the
  // slot order.
  if (Data.Remaining <= 0 && EffectManager) EffectManager->Remove(Data.EffectId);
}

// ---- the manager -------------------------------------------------------------------

TEffectManager::TEffectManager() {
  for (int32_t i = 0; i < kSlots; ++i) Slots[static_cast<size_t>(i)] = std::make_unique<TEffectOperator>(i + 1);
  Clear();
}

void TEffectManager::Clear() {
  Count = 0;
  for (auto& slot : Slots) slot->Reset();
}

// Returns the slot number, or 0 for id 0 or when no slot is free. An id already present is
// overwritten in its slot, so its remaining time is replaced, not extended. Otherwise the first
// emptied slot below Count is reused before Count grows: with slots 1 to 3 used and 2 removed, the
// next new id gets 2.
int32_t TEffectManager::Add(int32_t effectId, uint8_t flag, int64_t remaining, int32_t reservedA, int32_t reservedB,
                            int32_t value1, int32_t value2, int32_t value3, const gamedata::EffectRecord* record) {
  if (effectId == 0) return 0;
  TEffectOperator* slot = FindById(effectId);
  for (int32_t i = 0; !slot && i < Count; ++i)
    if (Slots[static_cast<size_t>(i)]->Empty()) slot = Slots[static_cast<size_t>(i)].get();
  if (!slot) {
    if (Count >= kSlots) return 0;
    slot = Slots[static_cast<size_t>(Count++)].get();
  }
  slot->Reset();
  slot->Assign(effectId, flag, remaining, reservedA, reservedB, value1, value2, value3, record);
  return slot->SlotNumber;
}

bool TEffectManager::Remove(int32_t effectId) {
  TEffectOperator* slot = FindById(effectId);
  if (!slot) return false;
  slot->Reset();
  return true;
}

TEffectOperator* TEffectManager::FindById(int32_t effectId) {
  if (effectId == 0) return nullptr;
  for (int32_t i = 0; i < Count; ++i)
    if (Slots[static_cast<size_t>(i)]->GetEffectId() == effectId) return Slots[static_cast<size_t>(i)].get();
  return nullptr;
}

TEffectOperator* TEffectManager::FindByKind(int32_t kind) {
  if (kind == 0) return nullptr;
  for (int32_t i = 0; i < Count; ++i) {
    TEffectOperator& s = *Slots[static_cast<size_t>(i)];
    if (!s.Empty() && s.EffectRecord && s.EffectRecord->Kind() == kind) return &s;
  }
  return nullptr;
}

// Numbers start at 1 and run to kSlots, not Count, so the slot returned may be empty.
TEffectOperator* TEffectManager::GetSlot(int32_t n) {
  return n >= 1 && n <= kSlots ? Slots[static_cast<size_t>(n - 1)].get() : nullptr;
}

void TEffectManager::Tick() {
  if (Count == 0) return;
  // The local clock: set back, it holds the countdown until it is a second
  // past the last step again.
  const int64_t now = NowMs64();
  // However long the gap, one call takes off a single second: after 2500 ms, 1000 is charged and
  // the rest is dropped.
  if (now - LastTick < 1000) return;
  LastTick = now;
  for (int32_t i = 0; i < Count; ++i) Slots[static_cast<size_t>(i)]->Elapse(1000);
}

bool TEffectManager::CheckConditions(const gamedata::EffectRecord* record) const {
  if (!record) return true;
  // More than eight conditions are not stored: the eight there are checked.
  const int32_t count = std::min(record->PairCount(0), gamedata::kEffectPairsPerList);
  for (int32_t i = 0; i < count; ++i) {
    const gamedata::EffectPair c = record->Pair(0, i);
    // Only the low byte selects the condition: key 0x011B gives 27. Kind 0 refuses, while kinds
    // other than 27 and 28 pass.
    const uint8_t kind = static_cast<uint8_t>(c.key & 0xFF);
    if (kind == 0) return false;
    if (kind == 27 && c.value > 0 && !OnlineHoursAtLeast(c.value)) {
      ShowOnlineHoursRefusal(27, c.value);
      return false;
    }
    if (kind == 28 && c.value > 0 && !OnlineHoursAtMost(c.value)) {
      ShowOnlineHoursRefusal(28, c.value);
      return false;
    }
  }
  return true;
}

void TEffectManager::SetStateWord(uint8_t kind, int32_t value) {
  if ((kind & 1) && qm_Role1) qm_Role1->EffectStateWord = value;
}

bool TEffectManager::TestStateBit(uint8_t kind, int bit) const {
  if (!(kind & 1) || bit < 0 || bit > 31 || !qm_Role1) return false;
  // The unsigned cast keeps bit 31 from being sign-extended by the shift.
  return (static_cast<uint32_t>(qm_Role1->EffectStateWord) >> bit) & 1u;
}

// ---- online hours ------------------------------------------------------------------

bool OnlineHoursAtLeast(int32_t hours) {
  const int64_t counter = OnlineTimeCounter ? OnlineTimeCounter() : 0;
  // An hour is 48 counter units, so 2 hours need 96; widening first avoids 32-bit overflow.
  // Exactly 96 also satisfies OnlineHoursAtMost(2).
  return counter >= static_cast<int64_t>(hours) * 48;
}

bool OnlineHoursAtMost(int32_t hours) {
  const int64_t counter = OnlineTimeCounter ? OnlineTimeCounter() : 0;
  return counter <= static_cast<int64_t>(hours) * 48;
}

void ShowOnlineHoursRefusal(int32_t result, int32_t hours) {
  if (result == 27)
    AddNote(hours >= 1 ? "上线时间不足，需要" + std::to_string(hours) + "小时" : std::string("上线时间不足"), 0);
  else if (result == 28)
    AddNote(hours >= 1 ? "上线时间高于" + std::to_string(hours) + "小时,不可使用" : std::string("上线时间过高"), 0);
}
