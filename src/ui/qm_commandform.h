// The command panel.
#pragma once
#include <array>
#include <cstdint>

#include "base/qm_wextime.h"

class Tqm_CommandForm {
 public:
  // The skill ids of the automatic practice (code 169 sub-code 116; the
  // practice windows read and write them).
  std::array<uint16_t, 3> PracticeSkills{};
  uint8_t HqWarBlocked = 0;   // entering the headquarters war is not open
  uint8_t TeleportDest = 0;   // the chosen teleport destination
  int32_t PendingValue = 0;   // value of the command waiting for its timed action
  // The item whose use waits for the server's prompt (58204 asks the slot
  // to be spent when the prompt is confirmed) and its bag slot.
  int32_t PendingItemId = 0;
  uint8_t PendingItemSlot = 0;
  // The quick point reset is on; its reminder comes once a minute.
  uint8_t QuickResetActive = 0;
  WexTime QuickResetTimer;
  // The spar invitation waiting for its answer: its kind (0 single, 1
  // party) and the flag the battle start reads and clears.
  int32_t SparringKey = 0;
  uint8_t SparringPending = 0;
};

extern Tqm_CommandForm* qm_CommandForm;
