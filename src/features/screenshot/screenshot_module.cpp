#include "features/screenshot/screenshot_module.h"

ScreenshotModule& ScreenshotModule::Get() {
  static ScreenshotModule module;
  return module;
}
