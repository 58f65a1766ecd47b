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
};

// The battle field object (nil outside the game stage).
extern TQo* qm_Qo;
