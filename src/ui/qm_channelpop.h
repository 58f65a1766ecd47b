// The chat channel choice that the control panel's small button pops up:
// the eight channels of the main server, or the three of the alternate
// server's table games (outside its three shared maps).
#pragma once
#include <cstdint>
#include <functional>

#include "graphics/widgets/qm_popform.h"

class Tqm_ChannelPop : public Tqm_PopForm {
 public:
  Tqm_ChannelPop();

  // The three-row layout: on the alternate server outside maps 17334..17336.
  static bool ThreeRows();
  // The row (0..7, or 0..2 in the three-row layout) under a screen point; -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The battle mode 19 window takes the choice while it exists and the
  // control panel is hidden: true when it took it.
  std::function<bool(int32_t row)> OtherChatWindowTakes;
};

// The channel choice of the game stage (null outside it).
extern Tqm_ChannelPop* qm_ChannelPop;
