// The background music the player chose in the music window, kept for the
// whole run and stored in the per-account music-choice file.
#pragma once
#include <cstdint>
#include <string>

struct TMusicChoice {
  static constexpr size_t kNameCapacity = 20;
  uint8_t Custom = 0;  // 1: play Name instead of the scene's music
  std::string Name;    // at most 20 bytes
};

extern TMusicChoice MusicChoice;
