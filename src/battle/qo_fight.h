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
  // The battle's mode and its battle map (the scene's light reads them).
  uint8_t BattleMode = 0;
  int32_t BattleMap = 0;
  // The sub-mode of the battle mode (in mode 3, 5609..5708 keep the battle
  // ground's name as given).
  int32_t BattleSubMode = 0;

  // The battle field's event counters (the control panel writes them).
  uint16_t KillCount = 0;
  int32_t EventCount = 0;  // enemies slain, torches picked up, trees remaining
  uint8_t EscortedVillagers = 0;
  uint8_t KilledVillagers = 0;
  int32_t SideScores[3] = {0, 0, 0};

  // Set to 1 after every change of an own-role attribute.
  uint8_t AttributeChanged = 0;
};

// The running battle, null outside a battle.
extern TQo_Fight* QoFight;
