// The command panel's command that waited for the sect guide goes on.
#include <utility>

#include "ui/qm_commandform.h"

void Tqm_CommandForm::ContinueCommand() {
  const uint8_t step = GuideStep;
  std::function<void(uint8_t)> then = std::move(GuideContinuation);
  GuideStep = 0;
  GuideContinuation = nullptr;
  if (step >= 1 && step <= 3 && then) then(step);
}
