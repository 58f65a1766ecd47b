// The cultivated weapons the server keeps for the own character (slots 1..4,
// filled by its messages); the weapon attribute lists read them.
#pragma once
#include <array>
#include <cstdint>

struct CultivatedWeaponRec {
  uint16_t Word = 0;     // the weapon's second word
  uint32_t OwnerId = 0;
  // The class of martial arts paired with the burst attribute: 0 none, 1
  // class 12, any other v class v - 1.
  uint8_t BurstClass = 0;
  uint8_t Kind1 = 0, Value1 = 0;
  uint8_t Kind2 = 0, Value2 = 0;
};

// Slots 1..4 (index 0 unused).
extern std::array<CultivatedWeaponRec, 5> CultivatedWeapons;
