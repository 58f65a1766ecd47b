// The set-up of the small games' tests: the mini-game fixture with the
// games' sample pictures, a fake clock that steps with the frame clock and a
// seeded random sequence.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "minigame_fixture.h"
#include "platform/clock.h"
#include "support/generated_tree.h"

namespace small_games_fixture {

class SmallGameTest : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp(100000);
    globals.Keep(ShareFolder);
    root = (std::filesystem::temp_directory_path() / ("falrenne_smallgames_" + std::to_string(::getpid()))).string();
    test_support::LinkAllFamilies(root);
    ShareFolder = root + "/";
    SeedRandom(4321);
    if (ScreenPic.Width != 800) ScreenPic.SetSize(800, 600);
  }
  void TearDown() override {
    EndIfRunning();
    RestoreRandom();
    globals.Restore();
    std::filesystem::remove_all(root);
  }
  // One 20 ms frame on both clocks.
  void Tick() {
    clock.Advance(20);
    Frame();
  }
  void Ticks(int n) {
    for (int i = 0; i < n && scene.SceneKind == 3; ++i) Tick();
  }
  // Frames until `done` holds (at most `limit`); whether it holds.
  template <class Done>
  bool TicksUntil(Done done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Tick();
    }
    return done();
  }
  void Key(uint16_t key, uint16_t shift = 0) { scene.MiniGameKeyDown(key, shift); }
  void KeyUp(uint16_t key) { scene.MiniGameKeyUp(key, 0); }
  bool Running() const { return scene.SceneKind == 3; }

  platform::FakeClock clock{5000000};
  std::string root;
};

}  // namespace small_games_fixture
