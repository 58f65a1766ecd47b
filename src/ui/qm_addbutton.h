// The small step button of the role-creation form: a picture of three frames
// side by side (normal, pressed, disabled), each as wide as the button. A
// press acts at once (no wait for the release) and shows the pressed frame
// for two paints.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_button.h"

class Tqm_AddButton : public Tqm_Button {
 public:
  enum : int32_t { kFrameNormal = 0, kFramePressed = 1, kFrameDisabled = 2 };

  explicit Tqm_AddButton(Tqm_GrBasic* parent = nullptr);

  void Paint() override;
  // Paints, then becomes the hover widget where the frame shown is opaque.
  void Draw(Tqm_MenuHandler& handler) override;
  // Enabled: the pressed frame, then OnPress with the button's value.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Enabled and its look: frame 0 when enabled, 2 when not.
  void SetEnabledLook(bool flag);

  int32_t Frame = kFrameNormal;
  int32_t PressedPaints = 0;  // paints shown in the pressed frame
  TValueEvent OnPress;
};
