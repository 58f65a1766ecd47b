#pragma once

#include <memory>

#include "features/music/music_module.h"
#include "graphics/qm_menuhandler.h"

// The music choice's state (features/music/ only; the module's operations
// are what the rest of the program calls).

class TB_SetBackMusicForm;

// The music choice's window, the feature's own (only the files of
// features/music/ and the tests name it). Made with the module at start-up.
class MusicState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  MusicState(const MusicState&) = delete;
  MusicState& operator=(const MusicState&) = delete;

  static MusicState& Of(MusicModule& module) { return *module.state_; }
  MusicState();

  // b_setbackmusicform
  OwnedForm<TB_SetBackMusicForm> B_SetBackMusicForm;
};
