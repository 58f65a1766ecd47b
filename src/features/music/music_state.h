#pragma once

// The music choice's state (features/music/ only; the module's operations
// are what the rest of the program calls).

class TB_SetBackMusicForm;

// The music choice's window, the feature's own (only the files of
// features/music/ and the tests name it). Made with the module at start-up.
class MusicState {
 public:
  static MusicState& Get();
  MusicState();

  // b_setbackmusicform
  TB_SetBackMusicForm* B_SetBackMusicForm = nullptr;
};
