// SDL's dummy video driver in place of a headless run, for the real window
// path, which then needs no display.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace test_support {

// Unsets FALRENNE_HEADLESS and sets SDL_VIDEODRIVER=dummy while it lives;
// the environment is put back as it was when the scope ends.
class DummyWindowDriver {
 public:
  DummyWindowDriver() : headless_(Saved("FALRENNE_HEADLESS")), driver_(Saved("SDL_VIDEODRIVER")) {
    unsetenv("FALRENNE_HEADLESS");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  ~DummyWindowDriver() {
    Restore("SDL_VIDEODRIVER", driver_);
    Restore("FALRENNE_HEADLESS", headless_);
  }
  DummyWindowDriver(const DummyWindowDriver&) = delete;
  DummyWindowDriver& operator=(const DummyWindowDriver&) = delete;

 private:
  static std::optional<std::string> Saved(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> headless_, driver_;
};

}  // namespace test_support
