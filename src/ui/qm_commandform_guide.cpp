// The command panel's command that waited for the sect guide goes on.
#include <utility>

#include "ui/qm_commandform.h"
#include "ui/registries.h"

void Tqm_CommandForm::ContinueCommand() {
  // Step and continuation are moved out and cleared before the call, so a continuation that calls
  // WaitForSectGuide again keeps its new wait.
  const uint8_t step = GuideStep;
  std::function<void(uint8_t)> then = std::move(GuideContinuation);
  GuideStep = 0;
  GuideContinuation = nullptr;
  if (step >= 1 && step <= 3 && then) then(step);
}

// A second wait replaces the pending one, whose continuation then never runs.
void Tqm_CommandForm::WaitForSectGuide(uint8_t step, std::function<void(uint8_t step)> then) {
  GuideStep = step;
  GuideContinuation = std::move(then);
  ui_registry::OpenWindow(ui_registry::FeatureWindow::SectGuide);
}

void Tqm_CommandForm::DropGuideCommand() {
  GuideStep = 0;
  GuideContinuation = nullptr;
}
