#include "features/screenshot/screenshot_module.h"

#include "base/module_check.h"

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
