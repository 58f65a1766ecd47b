// A slot of the control panel's shortcut bar (Alt+1 to Alt+8): shows the
// icon of its own-role entry, the item's description when the mouse rests
// on it, asks on a double click how many of its item to take off the bar,
// uses its item on a right press or its key, and is dragged with the left
// button.
#pragma once
#include <cstdint>
#include <functional>

#include "ui/qm_hoverslot.h"

class Tqm_ShortCutImage : public Tqm_HoverSlot {
 public:
  using Tqm_HoverSlot::Tqm_HoverSlot;

  // The slot's entry 0..7 (the widget's Value).
  int32_t Index = 0;

  void Paint() override;
  void DblClick() override;
  // The left release ends the drag: OnDrop with the widget under the mouse
  // (the slot itself when released where it was pressed).
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The use of the entry (the use registered in ui_registry).
  void UseShortcut(int32_t button, int32_t x, int32_t y);

  // The end of a drag: this slot and the widget or map object under the
  // mouse (null none).
  std::function<void(Tqm_ShortCutImage& slot, TObject* under)> OnDrop;
};

// The slot index is inside the bar.
bool ShortcutIndexValid(int index);

// The maps where the quantity prompt of a slot does nothing.
bool ShortcutPromptBlockedOnMap(uint16_t map);
