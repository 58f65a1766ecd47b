// What a test looks at of the music choice module in use (the test's
// fresh one, or a whole program's while the test runs one).
#pragma once

#include "features/music/music_module.h"
#include "features/music/music_state.h"

class MusicView {
 public:
  explicit MusicView(MusicModule& module = MusicModule::Get()) : state_(MusicState::Of(module)) {}

  // ---- what a test looks at ----
  // The background music choice while it is open, else null.
  TB_SetBackMusicForm* MusicChoiceWindow() const { return state_.B_SetBackMusicForm.get(); }

 private:
  MusicState& state_;
};
