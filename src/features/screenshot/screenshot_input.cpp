// The screenshot companion's step in the game's input: a screenshot (Alt+P) gets the
// camera's companion file beside it.
#include "features/screenshot/screenshot_module.h"
#include "features/screenshot/zor_phcamera.h"
#include "ui/input/qm_inputregistry.h"

void ScreenshotModule::WireInput(Tqm_InputRegistry& input) {
  input.Screenshots.Add(0, [](const std::string& name, uint8_t mode, double when) {
    WriteSnapshotCompanion(name, mode, when);
  });
}
