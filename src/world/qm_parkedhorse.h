// The own man's horse as the character table keeps it over a map change:
// entering or leaving the horse stable (map 8119), and through a door to
// another map group where the horse may not be left at a stable.
#pragma once
#include <cstdint>
#include <string>

class Tqm_Man;

struct TParkedHorse {
  uint8_t Parked = 0;  // 1 once a horse was parked
  uint8_t Kind = 0;
  std::string Name;  // at most 10 characters
  uint16_t Health = 0;
  uint32_t KeptValue = 0;
  uint8_t RoleHorse = 0;  // the own role's mount byte
  uint8_t Riding = 0;     // the own man's riding flag
};

// Keeps the man's horse in the characters' manager (KeptHorse; nothing
// without a horse or a manager); roleHorse is the own role's mount byte.
void ParkOwnHorse(const Tqm_Man& own, uint8_t roleHorse);
