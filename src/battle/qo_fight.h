// The battle object: the whole client-side state of one turn-based battle.
// It exists only while a battle lasts; QoFight holds it and is null outside
// a battle, so every subsystem that behaves differently in a battle tests it.
#pragma once
#include <cstdint>

class TQo_Fight {
 public:
  TQo_Fight() = default;
  uint8_t WarKind = 0;     // 19: the war-kind-19 battle
  uint8_t BattleKind = 0;  // 6: battles whose GM screenshots get a folder
  int32_t BattleNo = 0;
};

// The running battle, null outside a battle.
extern TQo_Fight* QoFight;
