// SDL's dummy video driver in place of a headless run, for the real window
// path, which then needs no display.
#pragma once
#include <cstdlib>

#include "support/saved_environment.h"

namespace test_support {

// Unsets FALRENNE_HEADLESS and sets SDL_VIDEODRIVER=dummy while it lives;
// the environment is put back as it was when the scope ends.
class DummyWindowDriver {
 public:
  DummyWindowDriver() {
    unsetenv("FALRENNE_HEADLESS");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  DummyWindowDriver(const DummyWindowDriver&) = delete;
  DummyWindowDriver& operator=(const DummyWindowDriver&) = delete;

 private:
  SavedEnvironment saved_{"FALRENNE_HEADLESS", "SDL_VIDEODRIVER"};
};

}  // namespace test_support
