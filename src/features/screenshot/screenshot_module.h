#pragma once

// The screenshot companion file.
// Depends on: no other feature

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class ScreenshotModule {
 public:
  static ScreenshotModule& Get();
};
