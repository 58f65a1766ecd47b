#pragma once

// The background music choice.
// Depends on: no other feature

// The feature's operations: one object, built by the shell at start-up
// (BuildModules) in the listed order. Its windows and state are its own
// (music_state.h).
class MusicModule {
 public:
  static MusicModule& Get();
  MusicModule();
};
