// The skill-practice window (one global instance while it is open): four
// buttons; while it is open, presses elsewhere are kept from the map.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TDrel_DrillWugon : public Tqm_Form {
 public:
  TDrel_DrillWugon();

  uint8_t OfflineFlag = 0;   // 1: practise offline
  uint16_t Partner = 0;      // practice partner, 0 when practising alone
  uint8_t StopRequest = 0;   // the player asked the practice to stop
  uint8_t Stopped = 0;
  std::array<Tqm_Button*, 4> Buttons{};  // children: freed with the window

  // Ends the practice.
  void Stop() { Stopped = 1; }
  // One of the window's four buttons.
  bool IsButton(const TObject* object) const;
};

extern TDrel_DrillWugon* DrillWugon;
