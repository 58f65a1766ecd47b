// The lists feature's records: its own files (and the tests) reach them;
// other code calls the operations of ListsModule.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/lists/list_answers.h"
#include "features/lists/lists_module.h"
#include "features/lists/prompt_answers.h"
#include "world/weapon_record.h"

// One object, made with the module at start-up (BuildModules).
class ListsState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  static ListsState& Of(ListsModule& module) { return *module.state_; }

  ListsState();
  ListsState(const ListsState&) = delete;
  ListsState& operator=(const ListsState&) = delete;

  // choice_lists_weapons
  // Slots 1..4 (index 0 unused).
  std::array<WeaponRecord, 5> CultivatedWeapons{};

  // list_answers
  TStorageBox StorageBox{};

  // prompt_answers
  // The two slots (slot s at index s - 1), written by the deity messages, and
  // the slot whose deity window was opened last (1 or 2).
  std::array<DeitySlotRec, 2> DeitySlots{};
  uint8_t CurrentDeitySlot = 1;
  // The own player's two guardian gods, 24 bytes each as received (code 169
  // sub-code 186), which the deity slots are read from.
  std::array<std::array<uint8_t, 24>, 2> GuardianGods{};
  // The tips read once (dat\tip.dat beside the program); a missing file gives
  // none and is tried again next time.
  std::vector<TipRec> CommandTips{};
  // ---- light-shadows, pills and effects ----------------------------------------------
  // The ids of the light-shadows of rows 1..3 (at 0..2), 0 none.
  std::array<uint32_t, 3> LightShadowIds{};

  // lists_received_storage
  // ---- storage lists -----------------------------------------------------------
  // One stored item: item id, the item's own word and byte, count and name.
  struct StoredItemRow {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t Byte = 0;
    uint16_t Count = 0;
    std::string Name;
  };
  static constexpr size_t kStrongBoxRowMax = 5000;
  static constexpr size_t kStorageBoxRowMax = 100;
  std::vector<StoredItemRow> StrongBoxRows;   // row k at k - 1
  std::vector<StoredItemRow> StorageBoxRows;  // ascending item ids
  // The 1-based row the player chose in the strongbox (or logistics) list
  // and in the storage box list; written by the lists' choice.
  int32_t ChosenStorageRow = 0;
  int32_t ChosenBoxRow = 0;
  // 1 when the last logistics-user request authorised, else a withdrawal.
  uint8_t AuthoriseAction = 0;
};
