// The battle field scene object of the game stage.
#pragma once
#include <array>
#include <cstdint>

class TQo {
 public:
  virtual ~TQo() = default;
  // The battle screen's mouse input.
  virtual void BattleMouseDown(int32_t x, int32_t y, uint8_t button) { (void)x, (void)y, (void)button; }
  virtual void BattleMouseUp(int32_t x, int32_t y, uint8_t button) { (void)x, (void)y, (void)button; }
  virtual void BattleMouseMove(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void BattleDblClick() {}
  // Reply slots of request 0x96, one per sub-code 0..10.
  std::array<uint32_t, 11> ArtsValues{};

  // The battle screen's keys: the last key down (and its flag: 1 for
  // Shift+A), the last key up, and the function key last assigned to the
  // chosen martial skill (Ctrl+F1..F12).
  uint16_t LastKeyDown = 0;
  uint8_t LastKeyFlag = 0;
  uint16_t LastKeyUp = 0;
  uint16_t AssignedHotkey = 0;
  void BattleKeyDown(uint16_t key, uint8_t flag);
  void BattleKeyUp(uint16_t key);
  void BattleKeyPress() {}
  void BattleHotkeyAssign(uint16_t key);
  // Alt+F1..F12: the martial skill kept on that key (the key last chosen).
  uint16_t SelectedHotkey = 0;
};

// The battle field object (null outside the game stage).
extern TQo* qm_Qo;

// Alt+F1..F12 in a battle: chooses the martial skill kept on the key.
void SelectWugonByHotkey(uint16_t key, int32_t mode);
