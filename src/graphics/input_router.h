// The game's part in the input of the window manager and the cursor. The
// window manager (Tqm_MenuHandler) and the cursor (Tqm_Cursor) know windows,
// focus and cursor pictures only; what a press, a key or a pick means in the
// game (the stage, the map, the features' windows and modes) is decided by
// the input router, an upper-layer object behind this interface
// (ui/input/qm_inputrouter.h). The shell makes it and sets qm_InputRouting
// once at start-up (WireGameInput, shell/input_wiring.h); while it is not
// set the entries below do nothing.
#pragma once
#include <cstdint>

#include "platform/input.h"

class Tqm_MenuHandler;
class Tqm_Cursor;

class Tqm_InputRouting {
 public:
  virtual ~Tqm_InputRouting() = default;

  // ---- the window manager's entries (Tqm_MenuHandler::MouseDown, ...) --------
  virtual void MouseDown(Tqm_MenuHandler& handler, platform::TMouseButton button, platform::TShiftState shift,
                         int32_t x, int32_t y) = 0;
  virtual void MouseUp(Tqm_MenuHandler& handler, platform::TMouseButton button, platform::TShiftState shift,
                       int32_t x, int32_t y) = 0;
  // After the window manager and the cursor took the mouse position.
  virtual void MouseMove(Tqm_MenuHandler& handler, platform::TShiftState shift, int32_t x, int32_t y) = 0;
  virtual void DblClick(Tqm_MenuHandler& handler) = 0;
  virtual void KeyDown(Tqm_MenuHandler& handler, uint16_t& key, platform::TShiftState shift) = 0;
  virtual void KeyUp(Tqm_MenuHandler& handler, uint16_t& key, platform::TShiftState shift) = 0;
  virtual void KeyPress(Tqm_MenuHandler& handler, uint16_t ch) = 0;

  // ---- the cursor's game actions (Tqm_Cursor::PickClick, ...) ----------------------
  virtual void PickClick(Tqm_Cursor& cursor, int button, uint32_t shift, int x, int y) = 0;
  virtual void PickCancel(Tqm_Cursor& cursor) = 0;
  virtual void RestorePickCursor(Tqm_Cursor& cursor) = 0;
  virtual void UseResult(Tqm_Cursor& cursor, int code) = 0;
  virtual bool RepeatToolUse(Tqm_Cursor& cursor, bool fromBag) = 0;
  virtual void TimedActionDone(Tqm_Cursor& cursor) = 0;
  virtual void TimedActionProgress(Tqm_Cursor& cursor) = 0;
};

// The router the window manager and the cursor hand their input to; null
// until the shell sets it.
extern Tqm_InputRouting* qm_InputRouting;
