// The input router: what the game makes of the window manager's mouse and
// key events and of the cursor's picks and timed actions. It implements the
// graphics layer's Tqm_InputRouting (graphics/input_router.h); the shell
// makes one, has every feature register its steps with its Registry, and
// hands it to the window manager and the cursor (WireGameInput,
// shell/input_wiring.h).
//
// A press passes, in this order, the stage (news pages), the running mini
// game, the open pop-ups, the modal window, the second widget set, the
// cursor's custom and pick modes, the windows that keep the mouse to
// themselves, the work cursor, the windows, and last the map: the object
// under the mouse or the ground. A key passes the hot keys, then the second
// widget set, the modal window, the mini game, the battle screen, the
// focused editor, the scene's editing modes and the chat line.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/input_router.h"
#include "ui/input/qm_inputregistry.h"

class Tqm_InputRouter final : public Tqm_InputRouting {
 public:
  // Adds the router's own steps to the lists they share with the features.
  Tqm_InputRouter();

  // What the features registered (and the router's own steps among them).
  Tqm_InputRegistry Registry;

  // ---- Tqm_InputRouting ---------------------------------------------------------
  void MouseDown(Tqm_MenuHandler& h, platform::TMouseButton button, platform::TShiftState shift, int32_t x,
                 int32_t y) override;
  void MouseUp(Tqm_MenuHandler& h, platform::TMouseButton button, platform::TShiftState shift, int32_t x,
               int32_t y) override;
  void MouseMove(Tqm_MenuHandler& h, platform::TShiftState shift, int32_t x, int32_t y) override;
  void DblClick(Tqm_MenuHandler& h) override;
  void KeyDown(Tqm_MenuHandler& h, uint16_t& key, platform::TShiftState shift) override;
  void KeyUp(Tqm_MenuHandler& h, uint16_t& key, platform::TShiftState shift) override;
  void KeyPress(Tqm_MenuHandler& h, uint16_t ch) override;
  void PickClick(Tqm_Cursor& c, int button, uint32_t shift, int x, int y) override;
  void PickCancel(Tqm_Cursor& c) override;
  void RestorePickCursor(Tqm_Cursor& c) override;
  void UseResult(Tqm_Cursor& c, int code) override;
  bool RepeatToolUse(Tqm_Cursor& c, bool fromBag) override;
  void TimedActionDone(Tqm_Cursor& c) override;
  void TimedActionProgress(Tqm_Cursor& c) override;

  // ---- the steps -------------------------------------------------------------------
  // The press while the cursor is in a custom mode; true when handled.
  bool CursorModeClick(Tqm_MenuHandler& h, platform::TMouseButton button, platform::TShiftState shift, int32_t x,
                       int32_t y);
  // The game's hot keys, the first steps of KeyDown; true when the key
  // stops there.
  bool HotKeyDown(Tqm_MenuHandler& h, uint16_t& key, platform::TShiftState shift);
  // Alt+Z: sends the last game-master command (GmKind, GmTarget, ...) again.
  void RepeatGmCommand(Tqm_MenuHandler& h);
  // Alt+P: writes the screen as a screenshot; the file written or "".
  std::string SaveScreenshotNow();

 private:
  void AddOwnHotKeys();
  // The steps of a left press on a map object, of the ground click and the
  // closing sequence of a press (qm_inputrouter_mouse.cpp).
  TMapPressEnd MapObjectPress(Tqm_MenuHandler& h, platform::TMouseButton button, platform::TShiftState shift,
                              int32_t x, int32_t y);
  void GroundClick(Tqm_MenuHandler& h, platform::TMouseButton button, platform::TShiftState shift, int32_t x,
                   int32_t y);
  void ClosePress(Tqm_MenuHandler& h, platform::TMouseButton button, platform::TShiftState shift, int32_t x,
                  int32_t y);
  bool WorkCursorPress(Tqm_MenuHandler& h, platform::TMouseButton button, platform::TShiftState shift, int32_t x,
                       int32_t y);
  void PickTail(Tqm_Cursor& c);
};

// The common end of a cursor's timed action: unless the cursor's work goes
// on, the scene's work ends, the custom cursor goes and the scene's queue
// moves on.
void FinishCursorAction(Tqm_Cursor& c);
// One round of the cursor's resource work: start true begins the work
// (step 1, cursor 22, WorkState 1), false asks the server to go on
// (step 2). Too little energy or no work tool in the bag (the kind 4 work
// needs none) stops it on the server, says why and resets the cursor;
// false then.
bool WorkRound(Tqm_Cursor& c, bool start);

// The game's router (WireGameInput makes it); null before.
extern Tqm_InputRouter* qm_InputRouter;
