// The cultivated weapons the server keeps for the own character (slots 1..4,
// filled by its messages); the weapon attribute lists read them.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The fields below are decoded from the record as the server sends it
// (features/items/weapon_records.h): the word at 0, the owner at 2, the
// burst class at 13, the first pair at 14 and 15, the second at 18 and 19.
struct CultivatedWeaponRec {
  uint16_t Word = 0;     // the weapon's second word
  uint32_t OwnerId = 0;
  // The class of martial arts paired with the burst attribute: 0 none, 1
  // class 12, any other v class v - 1.
  uint8_t BurstClass = 0;
  uint8_t Kind1 = 0, Value1 = 0;
  uint8_t Kind2 = 0, Value2 = 0;
  // The record as received, the bytes nothing reads included.
  static constexpr size_t kSize = 24;
  std::array<uint8_t, kSize> Bytes{};
};
