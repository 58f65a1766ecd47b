#pragma once

// The background music choice.
// Depends on: no other feature

class TB_SetBackMusicForm;

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class MusicModule {
 public:
  static MusicModule& Get();

  // b_setbackmusicform
  TB_SetBackMusicForm* B_SetBackMusicForm = nullptr;
};
