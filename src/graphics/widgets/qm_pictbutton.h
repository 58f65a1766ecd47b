// A picture widget that acts as a button and can carry a line of text, and a
// window the user moves by pressing on it and dragging.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class TB_Image : public Tqm_GrBasic {
 public:
  explicit TB_Image(Tqm_GrBasic* parent = nullptr);

  void Paint() override {}
  // Picture, text and the hover test over the whole rectangle.
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

  void SetAlignment(uint8_t alignment) { Alignment = alignment; }
  // Stores the text and computes its screen position once, from the
  // parent's outer position.
  void SetText(std::string_view text);

  uint8_t Alignment = 1;
  std::string Text;
  int32_t TextX = 0;
  int32_t TextY = 0;
  int32_t TextWidth = 0;
  int32_t TextHeight = 16;
  TValueEvent OnMouseDown;
  TValueEvent OnMouseUp;
  TRect SourceRect;
};

class TPelk_FloatForm : public Tqm_Form {
 public:
  explicit TPelk_FloatForm(bool floatable = true) { Floatable = floatable ? 1 : 0; }

  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;

  uint8_t Floatable = 0;
  uint8_t Dragging = 0;
  int32_t GrabX = 0;
  int32_t GrabY = 0;
};
