// The battle screen as the shared windows see it: the figures the control
// panel's gauges and counters show, and the keys and presses the input
// router hands to the battle screen. The battle screen sets these hooks
// (battle/qo_fight.cpp) when the program starts; unset, no battle runs.
// Function pointers, so that the table holds them from before any
// initialiser runs.
#pragma once
#include <cstdint>

// What the shared windows read of the running battle.
struct TBattleFigures {
  uint8_t BattleMode = 0;
  int32_t BattleMap = 0;
  uint8_t ViewMode = 0;  // how the own character takes part; 6 = spectator
  uint8_t FightKind = 0;
  uint16_t KillCount = 0;
  int32_t EventCount = 0;
  uint8_t EscortedVillagers = 0;
  uint8_t KilledVillagers = 0;
  int32_t SideScores[3] = {0, 0, 0};
  int32_t ShownQi = 0, ShownQiMax = 0, ShownForce = 0;
};

struct TBattleViewHooks {
  // Whether a battle runs.
  bool (*Running)();
  // The running battle's figures into `out`; false while none runs.
  bool (*Figures)(TBattleFigures& out);
  // The battle screen's number (0 without the screen).
  uint16_t (*ScreenNumber)();
  // The keys and presses the battle screen takes while a battle runs; each
  // does nothing without the battle screen.
  void (*HotkeyAssign)(uint16_t key);
  void (*SelectSchoolSkill)(uint16_t key);  // Alt+F1..F12
  void (*KeyDown)(uint16_t key, uint8_t flag);
  void (*KeyUp)(uint16_t key);
  void (*KeyPress)();
  void (*MouseDown)(int32_t x, int32_t y, uint8_t button);
  void (*MouseUp)(int32_t x, int32_t y, uint8_t button);
  void (*MouseMove)(int32_t x, int32_t y);
  void (*DblClick)();
};
extern TBattleViewHooks BattleViewHooks;

// The hooks' answers, false or nothing while unset.
bool BattleRunning();
bool ReadBattleFigures(TBattleFigures& out);
