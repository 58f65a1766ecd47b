// The per-battle field keys of the battle commands: the fighter ids of a
// hit list and their count, the row and column of an aimed cell and the
// result code of a result report are combined with them by exclusive or.
// Each key is made from the own character's id and the battle's key base
// (the battle id's low 31 bits): their sum plus the key's constant, modulo
// the key's modulus. The constants are protocol constants, the same for
// the client and the server, not secrets.
#pragma once
#include <cstdint>

namespace BattleKeys {

constexpr int64_t KeyOf(int32_t ownId, int32_t keyBase, int64_t add, int64_t modulus) {
  const int64_t v = (int64_t{ownId} + keyBase + add) % modulus;
  return v < 0 ? v + modulus : v;
}

// The battle's key base from its id.
constexpr int32_t KeyBaseOf(uint32_t battleId) { return static_cast<int32_t>(battleId & 0x7FFFFFFF); }

constexpr uint32_t IdKey(int32_t ownId, int32_t keyBase) {
  return static_cast<uint32_t>(KeyOf(ownId, keyBase, 918273, 2147483629));
}
constexpr uint8_t CountKey(int32_t ownId, int32_t keyBase) { return static_cast<uint8_t>(KeyOf(ownId, keyBase, 37, 251)); }
constexpr uint8_t RowKey(int32_t ownId, int32_t keyBase) { return static_cast<uint8_t>(KeyOf(ownId, keyBase, 101, 241)); }
constexpr uint8_t ColKey(int32_t ownId, int32_t keyBase) { return static_cast<uint8_t>(KeyOf(ownId, keyBase, 59, 239)); }
constexpr uint8_t ResultKey(int32_t ownId, int32_t keyBase) {
  return static_cast<uint8_t>(KeyOf(ownId, keyBase, 83, 233));
}

// The check word that goes with a battle's outcome.
constexpr uint16_t CheckWord(int32_t ownId, int32_t keyBase, uint16_t outcome) {
  return static_cast<uint16_t>(KeyOf(ownId, keyBase, 4099 + int64_t{outcome}, 65521));
}

}  // namespace BattleKeys
