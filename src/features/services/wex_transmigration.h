// The attribute window of the rebirth and attribute pills: the seven
// attributes shown and their base values, the mode the pill opened it in
// and its flag.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TWexTransmigration : public Tqm_Form {
 public:
  std::array<uint8_t, 7> ShownValues{};
  std::array<uint8_t, 7> BaseValues{};
  uint8_t Mode = 0;
  uint32_t Flag = 0;
};

// The window while a pill keeps it open (null otherwise).
extern TWexTransmigration* WexTransmigration;
