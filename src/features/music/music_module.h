#pragma once

#include <functional>
#include <memory>

#include "base/module_slot.h"

// The background music choice.
// Depends on: no other feature

// The feature's operations: one object, built by the shell at start-up
// (BuildModules) in the listed order. Its windows and state are its own
// (music_state.h).
class MusicState;
class MusicModule : public ModuleSlot<MusicModule> {
 public:
  MusicModule();
  ~MusicModule();

  // The music kind of the current scene the music window reads (the one the
  // scene controller last started, set at the game stage); unwired, it reads
  // 0 and the default row plays nothing.
  void WireMusicKind(std::function<int()> musicKind);
  void UnwireMusicKind();
  // The background music window opens and takes the input; it closes.
  void OpenMusicChoice();
  void CloseMusicChoice();
 private:
  friend class MusicState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<MusicState> state_;
};
