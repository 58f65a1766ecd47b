// An item picture of the reward windows: it draws the item of its id
// (nothing for 0), also while it is dragged, never locked for dragging, and
// shows the item's description once the mouse has rested on it for 400 ms.
#pragma once

#include "ui/qm_restitemimage.h"

class Tqm_OrderImage : public Tqm_RestItemImage {
 public:
  explicit Tqm_OrderImage(Tqm_GrBasic* parent = nullptr) : Tqm_RestItemImage(parent, true) {}
  void Paint() override {
    if (Item != 0) DragLocked = 0;
    Tqm_RestItemImage::Paint();
  }
};
