// Text labels. Tqm_Label measures its caption with the bitmap font, can size
// itself to the text, align itself and blink; Tqm_FixedLabel counts its text
// width as bytes times a fixed advance and never takes the mouse; TDrel_Label
// is a fixed label that does, and shows its hint in a yellow box.
// A label's caption offsets (CaptionX, CaptionY) are relative to its own
// Left and Top.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

// The blink colour of a text colour: the channels rotated (red from green,
// green from blue, blue from red), or for a colour that is its own rotation
// a brightened variant.
uint16_t LabelShadeColor(uint16_t c);

class Tqm_Label : public Tqm_GrBasic {
 public:
  explicit Tqm_Label(Tqm_GrBasic* parent = nullptr);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void SetCaption(std::string_view text);
  void SetFontSize(uint8_t kind);
  void SetAutoSize(bool flag);
  void MoveTo(int32_t x, int32_t y);
  void SetLeft(int32_t value);
  void SetTop(int32_t value);
  void SetTextColor(uint16_t value);
  void SetBackColor(uint16_t value);
  // 0 left, 1 centred in the parent's client area, 2 right.
  void SetAlignment(uint8_t align);

  uint8_t AutoSize = 1;
  uint8_t BlinkOn = 0;
  int32_t BlinkTick = 0;
  // The measure and draw mode: 0 plain, 1 outlined, 2 shadowed.
  int32_t DrawMode = 0;
  uint8_t Alignment = 0;
  uint8_t FontSizeKind = 0;
  int32_t TextWidth = 0;
  int32_t TextHeight = 0;
  // While set the text alternates with ShadeColor every 250 ms.
  uint8_t Blink = 0;
  uint16_t ShadeColor = 0;

 private:
  void Measure();
};

class Tqm_FixedLabel : public Tqm_GrBasic {
 public:
  explicit Tqm_FixedLabel(Tqm_GrBasic* parent = nullptr);

  void Paint() override;
  // Paints; never takes the hover.
  void Draw(Tqm_MenuHandler& handler) override;

  void SetFontSize(uint8_t kind);
  void SetCaption(std::string_view text);
  void SetLeft(int32_t value);
  void SetTop(int32_t value);
  void SetTextColor(uint16_t value);
  void SetBackColor(uint16_t value);
  void SetAlignment(uint8_t align);

  uint8_t AutoAlign = 1;
  uint8_t BlinkOn = 0;
  int32_t BlinkTick = 0;
  uint8_t Alignment = 0;
  uint8_t FontSizeKind = 0;
  int32_t CharWidth = 8;
  int32_t LineHeight = 15;
  uint8_t Blink = 0;
  uint16_t ShadeColor = 0;

 private:
  uint16_t BlinkColour();
};

class TDrel_Label : public Tqm_FixedLabel {
 public:
  using Tqm_FixedLabel::Tqm_FixedLabel;
  void Draw(Tqm_MenuHandler& handler) override;
  void DrawHint() override;
};
