// The command panel.
#pragma once
#include <cstdint>

class Tqm_CommandForm {
 public:
  uint8_t HqWarBlocked = 0;   // entering the headquarters war is not open
  uint8_t TeleportDest = 0;   // the chosen teleport destination
};

extern Tqm_CommandForm* qm_CommandForm;
