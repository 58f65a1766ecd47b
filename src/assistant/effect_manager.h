// The own role's timed item effects: up to 50 effects the server says are
// running, counted down a second at a time on the local clock and dropped
// when their time is up, the online-hour conditions an effect's use needs,
// and the role's word of effect states.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

namespace gamedata {
struct EffectRecord;
}

class TEffectOperator {
 public:
  // The values of a slot (copied out whole by CopyData).
  struct DataBlock {
    int64_t Remaining = 0;  // ms still to run
    int32_t ReservedA = 0;
    int32_t ReservedB = 0;
    int32_t EffectId = 0;   // 0: the slot is empty
    uint8_t Flag = 0;
    int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  };

  explicit TEffectOperator(int32_t slotNumber = 0) : SlotNumber(slotNumber) {}
  // Empties the slot.
  void Reset();
  // Stores the values; without a record the effect table's record of the id
  // (or none).
  void Assign(int32_t effectId, uint8_t flag, int64_t remaining, int32_t reservedA, int32_t reservedB,
              int32_t value1, int32_t value2, int32_t value3, const gamedata::EffectRecord* record);
  int32_t GetEffectId() const { return Data.EffectId; }
  int32_t GetSlotNumber() const { return SlotNumber; }
  const gamedata::EffectRecord* GetEffectRecord() const { return EffectRecord; }
  void CopyData(DataBlock& out) const { out = Data; }
  // Takes ms off a running effect; one that reaches 0 leaves the manager.
  void Elapse(int64_t ms);
  bool Empty() const { return Data.EffectId == 0; }

  int32_t SlotNumber = 0;
  const gamedata::EffectRecord* EffectRecord = nullptr;
  DataBlock Data;
};

class TEffectManager {
 public:
  static constexpr int32_t kSlots = 50;

  TEffectManager();
  void Clear();
  // The slot number given the effect (its own when already kept, else the
  // first empty slot, else a new one); 0 for id 0 or when all 50 hold effects.
  int32_t Add(int32_t effectId, uint8_t flag, int64_t remaining, int32_t reservedA, int32_t reservedB, int32_t value1,
              int32_t value2, int32_t value3, const gamedata::EffectRecord* record);
  // Empties the first slot holding the id; false when none does.
  bool Remove(int32_t effectId);
  TEffectOperator* FindById(int32_t effectId);
  // The first running effect whose table record is of the kind.
  TEffectOperator* FindByKind(int32_t kind);
  int32_t GetCount() const { return Count; }
  // Slot 1..50, else null.
  TEffectOperator* GetSlot(int32_t n);
  // Once a frame: every second of the local clock takes one second off each
  // running effect.
  void Tick();
  // True when every online-hour condition of the record holds (a line in the
  // message log for the first that does not).
  bool CheckConditions(const gamedata::EffectRecord* record) const;
  void SetStateWord(uint8_t kind, int32_t value);
  bool TestStateBit(uint8_t kind, int bit) const;

  std::array<std::unique_ptr<TEffectOperator>, kSlots> Slots;
  int32_t Count = 0;
  int64_t LastTick = 0;  // local ms of the last countdown step
};

// The manager (null outside the game); EffectProbe, the operator the item use
// fills before checking an effect's conditions.
extern TEffectManager* EffectManager;
extern TEffectOperator* EffectProbe;

// The online-time counter (48 a hour) the server last sent; set by the shell.
extern int32_t (*OnlineTimeCounter)();
bool OnlineHoursAtLeast(int32_t hours);
bool OnlineHoursAtMost(int32_t hours);
// The message-log line of an online-hour refusal: result 27 (too few hours)
// or 28 (too many); hours 0 or less give the line without a number.
void ShowOnlineHoursRefusal(int32_t result, int32_t hours);
