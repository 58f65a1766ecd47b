#include "features/screenshot/screenshot_module.h"

#include <utility>

#include "base/module_check.h"
#include "features/screenshot/zor_phcamera.h"

namespace {
// The module in use: the last one made that still lives.
ScreenshotModule* BuiltScreenshotModule = nullptr;
}  // namespace

ScreenshotModule& ScreenshotModule::Get() {
  if (!BuiltScreenshotModule) ModuleNotBuilt("ScreenshotModule");
  return *BuiltScreenshotModule;
}

ScreenshotModule::ScreenshotModule() : previous_(BuiltScreenshotModule) { BuiltScreenshotModule = this; }

ScreenshotModule::~ScreenshotModule() { BuiltScreenshotModule = previous_; }

void ScreenshotModule::WireCompanionTexts(std::function<std::string()> localAddresses,
                                          std::function<std::string()> serverTimeText) {
  PhCameraHooks.LocalAddresses = std::move(localAddresses);
  PhCameraHooks.ServerTimeText = std::move(serverTimeText);
}

void ScreenshotModule::UnwireCompanionTexts() { PhCameraHooks = TPhCameraHooks{}; }
