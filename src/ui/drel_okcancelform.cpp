/*
 * Adds a countdown to the common dialog. Ask records the start time and the length, and each Draw
 * of the visible dialog runs CountdownStep before painting; at zero the step presses Cancel
 * through the button itself, so a timeout takes the same path as a click.
 */
#include "ui/drel_okcancelform.h"

#include "base/qm_frameclock.h"
#include "graphics/widgets/qm_canvas.h"

TDrel_OKCancelForm* DrelOKCancelForm = nullptr;

TDrel_OKCancelForm::TDrel_OKCancelForm() {
  Layout(300, 200, 194, 133, "add009", 25, 107, 85);
  LoadBorder();
}

void TDrel_OKCancelForm::Ask(int32_t key, const std::string& prompt, int32_t seconds, IntCallback callback) {
  Tqm_DialogForm::Ask(key, prompt, std::move(callback));
  Remaining = seconds;
  Seconds = seconds;
  StartTime = qm_NowTime;
  CountdownTicks = 0;
}

void TDrel_OKCancelForm::CountdownStep() {
  // Zero also marks a countdown that has run out, so Cancel is pressed once.
  if (Remaining == 0) return;
  const uint32_t elapsed = qm_NowTime - StartTime;
  if (elapsed > static_cast<uint32_t>(CountdownTicks) * 1000u && Remaining > 0) {
    // Taken from the elapsed time rather than counted down, so slow frames lose nothing: of 10
    // seconds, 1001 ms leave 9 and 10001 ms leave 0.
    const int64_t left = static_cast<int64_t>(Seconds) - elapsed / 1000;
    Remaining = left > 0 ? static_cast<int32_t>(left) : 0;
    ++CountdownTicks;
    if (Remaining == 0) {
      CountdownShown = 0;
      CancelButton->MouseDown(0, 0, 0);
    }
  }
}

void TDrel_OKCancelForm::Paint() {
  Tqm_DialogForm::Paint();
  if (CountdownShown)
    WidgetCanvas().DrawText(0, Left + 166, Top + 10, 0, 0xF800, PromptBackColor, PromptWidth * 8, 18,
                            std::to_string(Remaining), true);
}

void TDrel_OKCancelForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  CountdownStep();
  Tqm_DialogForm::Draw(handler);
}
