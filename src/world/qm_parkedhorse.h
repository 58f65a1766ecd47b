// The own man's horse as the character table parks it when he enters or
// leaves the horse stable (map 8119) riding.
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

// The parked horse of the character table (Parked 0 while none was parked).
extern TParkedHorse ParkedHorse;

// Parks the horse the man rides (nothing on foot); roleHorse is the own
// role's mount byte.
void ParkOwnHorse(const Tqm_Man& own, uint8_t roleHorse);
