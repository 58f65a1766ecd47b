// One weapon record the server keeps, as the items and the lists read it:
// a cultivated weapon (24 bytes) or an attribute weapon (25 bytes).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

enum class WeaponTable : uint8_t { Cultivated, Attribute };

// One record of either table, decoded from the bytes as the server sent
// them; the writers and every reader use these fields. Where they stand:
//
//   field            cultivated (24)   attribute (25)
//   Word                   0                 0
//   OwnerId                2                 2
//   Form                   6                 -
//   ItemId                 -                 6
//   Flags                  7                 8
//   Kind1 Value1        8, 9             9, 10
//   Kind2 Value2       10, 11            11, 12
//   UpdateByte            13                14
//   Durability            14                15
//   MaxDurability         16                17
//   UpdateWord            18                19
//   BaseStrength          20                21
//   SkillId               22                23
//
// The update of the weapon in hand writes UpdateByte, Durability (its value
// A) and UpdateWord (its value B); the other bytes come only with a whole
// record. A special weapon's UpdateByte is the attribute points it has
// left to spend and its UpdateWord its proficiency.
struct WeaponRecord {
  // The second word of the piece (0: a free slot).
  uint16_t Word = 0;
  uint32_t OwnerId = 0;
  // The attribute weapons: the weapon's item id (0 in the other table).
  uint16_t ItemId = 0;
  // The cultivated weapons: the weapon's form 1..6 (claw, saber, long
  // spear, sword, whip, staff), which names it and gives the class of the
  // martial arts its burst attribute pairs with (1 class 12, any other v
  // class v - 1; 0 none). 0 in the other table.
  uint8_t Form = 0;
  // Bit 1 (2): restoring powder was used on a cultivated weapon; bit 0
  // (1): the indestructible-crystal effect is on an attribute weapon.
  uint8_t Flags = 0;
  // The two attributes, kind and value (the level: 0 not set, 10 the
  // highest).
  uint8_t Kind1 = 0, Value1 = 0;
  uint8_t Kind2 = 0, Value2 = 0;
  uint8_t UpdateByte = 0;
  uint16_t Durability = 0, MaxDurability = 0;
  uint16_t UpdateWord = 0;
  uint16_t BaseStrength = 0;
  // The martial art paired with the burst attribute (kind 11); 0 none.
  uint16_t SkillId = 0;
  // The record as received (a cultivated weapon's first 24 bytes), the
  // bytes nothing reads included.
  static constexpr size_t kMaxSize = 25;
  std::array<uint8_t, kMaxSize> Bytes{};
};
