// The maze map overlay: the maze picture with the rooms 1..18 the server
// revealed (the control panel's maze areas). It has no controls and no
// size: the maze map item shows it on top of everything, and the next key
// or mouse press hides it.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class Tzor_ShowMap : public Tqm_Form {
 public:
  Tzor_ShowMap();
  void Draw(Tqm_MenuHandler& handler) override;
  // The screen place of room n (1..18).
  TPoint RoomPlace(int n) const;
  // Raises the overlay (the window manager's overlay flag on, on top).
  void Open();

 private:
  std::array<int32_t, 19> Rooms_{};  // 1..18
};
