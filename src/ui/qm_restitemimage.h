// An item picture that shows the item's description once the mouse has
// rested on it for 400 ms: the prize icons and the reward windows' items.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_button.h"

class Tqm_RestItemImage : public Tqm_Image {
 public:
  // drawnWhileDragged: the picture stays drawn while it is dragged.
  Tqm_RestItemImage(Tqm_GrBasic* parent, bool drawnWhileDragged)
      : Tqm_Image(parent), DrawnWhileDragged(drawnWhileDragged) {}
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void DblClick() override {}

  bool Hovering = false;
  uint32_t HoverStart = 0;
  uint32_t Item = 0;  // 0: empty

 private:
  const bool DrawnWhileDragged;
};
