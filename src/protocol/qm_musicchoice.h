// The background music the player chose in the music window, kept with the
// settings for the whole run (the music switch plays it instead of the
// scene's music) and stored in the per-account music-choice file.
#pragma once
#include <cstdint>
#include <string>

struct TMusicChoice {
  static constexpr size_t kNameCapacity = 20;
  uint8_t Custom = 0;  // 1: play Name instead of the scene's music
  std::string Name;    // at most 20 bytes
};

extern TMusicChoice MusicChoice;
