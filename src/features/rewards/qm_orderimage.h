// An item picture of the reward windows: it draws the item of its id
// (nothing for 0), also while it is dragged, and shows the item's
// description once the mouse has rested on it for 400 ms.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_button.h"

class Tqm_OrderImage : public Tqm_Image {
 public:
  explicit Tqm_OrderImage(Tqm_GrBasic* parent = nullptr) : Tqm_Image(parent) {}
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void DblClick() override {}

  bool Hovering = false;
  uint32_t HoverStart = 0;
  uint32_t Item = 0;  // 0: empty
};
