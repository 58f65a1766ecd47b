/*
 * Connects the companion's text sources: wiring moves two callbacks into the shared PhCameraHooks,
 * which BuildTable reads for every shot, and unwiring puts empty ones back.
 */
#include "features/screenshot/screenshot_module.h"

#include <utility>

#include "features/screenshot/zor_phcamera.h"

ScreenshotModule::ScreenshotModule() = default;

ScreenshotModule::~ScreenshotModule() = default;

void ScreenshotModule::WireCompanionTexts(std::function<std::string()> localAddresses,
                                          std::function<std::string()> serverTimeText) {
  PhCameraHooks.LocalAddresses = std::move(localAddresses);
  PhCameraHooks.ServerTimeText = std::move(serverTimeText);
}

void ScreenshotModule::UnwireCompanionTexts() { PhCameraHooks = TPhCameraHooks{}; }
