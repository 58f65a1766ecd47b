// The participants of the tournament maps (17011..17090): fourteen records,
// each a player id and the index of his name among the tournament's 52
// participant names. Leaving the tournament maps clears them.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Tzor_ParticipantRec {
  int32_t Id = 0;         // 0: an empty record
  uint8_t NameIndex = 0;  // 0..51
};

inline constexpr int kParticipantCount = 14;
inline constexpr int kParticipantNameCount = 52;

// The participant name of index 0..51 ("" outside).
std::string ParticipantName(int32_t index);
// The record of a player id (an empty record never matches); null for none.
const Tzor_ParticipantRec* FindParticipant(int32_t id);
