// What the mall's draw windows share: a wheel of slots that spins to the
// slot the server's result names. The window's drawing runs the animation
// from the two times to the target slot.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TLabaSpinForm : public Tqm_Form {
 public:
  static constexpr uint8_t kSpinning = 1, kStopped = 3;
  // Starts the spin to a slot (1-based): state spinning, both times now,
  // and the wheel's sound.
  void SpinTo(int32_t slot);

  uint8_t State = 0;
  int32_t Target = 0;
  int32_t SpinCount = 0;
  uint32_t SpinStart = 0;
  uint32_t StepTime = 0;
};
