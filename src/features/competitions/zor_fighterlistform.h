// What the fighter choice windows share (the clan battle's fighter hire and
// the eminent fight's role choice): the "merc02" frame at (100, 60), 599 by
// 422, the OK and cancel buttons, the two page arrows with the page number,
// and the chosen fighter's figure, a frame further every 150 ms.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tzor_FighterListForm : public Tqm_Form {
 public:
  Tzor_FighterListForm();
  bool ClosesItself() const override { return true; }
  // The OK and cancel buttons' actions.
  virtual void OkClick() = 0;
  virtual void Close() = 0;

  Tqm_Button* OkButton = nullptr;  // children: freed with the window
  Tqm_Button* CancelButton = nullptr;
  uint8_t Page = 1;
  uint8_t Chosen = 1;
  int32_t Frame = 0;
  uint32_t FrameClock = 0;

 protected:
  // The frame picture, the arrows (screen pixels) and the page text.
  void PaintFrame(const std::string& pageText);
  // An arrow press at (x, y) turns the page among 1..pages (round); false
  // when no arrow was hit.
  bool TurnPageAt(int32_t x, int32_t y, uint8_t pages);
  // The figure at (525, 300), its frame stepped every 150 ms.
  void DrawFigure(int32_t figure);

 private:
  int32_t UpArrow_ = -1, DownArrow_ = -1;
};
