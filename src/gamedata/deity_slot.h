// The own guardian gods' records (two slots) and their names.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct DeitySlotRec {
  uint8_t Kind = 0;  // 1..6; 0 = empty slot
  uint8_t Level = 0;
  uint8_t Devotion = 0;  // 0..100
  uint8_t Flowers = 0;   // flower offerings made
  double Entrusted = 0;  // above 0 while the deity is with a temple keeper (its end time)
  std::array<uint8_t, 6> Attributes{};  // levels of the six attributes
  uint8_t Experience = 0;               // 0..100
  uint8_t Points = 0;                   // points to allocate
  uint32_t PossessionTime = 0;          // 0: no possession running
  // The 24-byte record as received: kind, level, six attribute levels,
  // experience, devotion, points, flowers, f64 end time, u32 possession.
  static DeitySlotRec FromRecord(std::string_view record);
};
inline constexpr uint16_t kDeityFlower = 37185;

// The deity's name (6 bytes); "" for a kind outside 1..6.
std::string DeityName(uint8_t kind);
