// The six side buttons at the right edge of the game screen: five open the
// martial skills sheet, the attribute sheet, the inventory, the command panel
// and the system menu; the sixth slides the whole column up out of view and
// back. Each is a window of its own (no parent) registered with the window
// manager.
#pragma once
#include <cstdint>
#include <functional>

#include "graphics/widgets/qm_button.h"

class Tqm_SysButton : public Tqm_Button {
 public:
  static constexpr int32_t kRetractedOffset = -309;
  static constexpr int kCount = 6;

  Tqm_SysButton() : Tqm_Button(nullptr) {}

  // Flips Retracted and stamps ToggleTime with the clock; a toggle during a
  // slide reverses it from the current offset.
  void Toggle();
  // Places button `tag` (0..5) and looks up its pictures.
  void Place(int32_t tag);

  void MouseEnter() override;
  void MouseLeave() override;
  // The pressed frame, the refusals, then OnPress (tags 0..4) or the
  // column's toggle (tag 5).
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // PressTick is the paint counter of the pressed frame and Pressed the
  // frame shown: 0 normal, 1 hover (the retract button), 2 pressed, 3..8
  // the hover animation.
  int32_t SlideOffset = 0;      // added to the button's y; 0 .. -309
  uint8_t Retracted = 0;        // 1 while the column is (or moves) out of view
  uint32_t ToggleTime = 0;
  uint8_t Hovering = 0;         // the mouse is over one of buttons 0..4
  uint32_t FrameTime = 0;       // the hover animation's last step
  int32_t SecondPicture = -1;   // drawn under the retract button
  // Opens the button's window once the press passed the refusals; the
  // retract button toggles the column instead (set on SysButtonColumn).
  std::function<void()> OnPress;
  // Toggles the whole column (the retract button's press).
  std::function<void()> OnToggleColumn;
};

// What the side buttons ask of the windows they stand beside (set by the
// game stage; unset ones answer no).
struct Tqm_SysButtonHooks {
  // The quiz contest window exists.
  std::function<bool()> QuizWindowOpen;
};
extern Tqm_SysButtonHooks SysButtonHooks;
