// The appearance windows: two values chosen with previous and next buttons
// and sliders while an animated preview shows the result, then sent.
//   Trf_FaceOffForm    the own character's face and figure (one instance
//                      while it is open; OK and cancel free it);
//   TZor_FaceOffForm   a child's face and figure (kept, hidden after use);
//   TZor_FaceOffForm2  the portable stall's carpet and character style
//                      (kept, hidden after use).
// Each value stays in its half: values below the base belong to the first
// sex, the others to the second. All three are modal while shown; a battle
// start hides them.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_ScrollButton;

class Tqm_FaceOffBase : public Tqm_Form {
 public:
  static constexpr int32_t kSliderSpan = 51;
  // The lowest and highest value of a half.
  struct Range {
    uint8_t Low = 1, High = 1;
  };

  explicit Tqm_FaceOffBase(int32_t left);

  // The half of `value` for the first (0) or second (1) value.
  virtual Range RangeOf(int which, uint8_t value) const = 0;
  // The figure the preview draws and OK sends.
  virtual int32_t PreviewFigure() const = 0;
  virtual void Confirm() = 0;
  virtual void Cancel() = 0;

  uint8_t& ValueOf(int which) { return which == 0 ? First : Second; }
  uint8_t ValueOf(int which) const { return which == 0 ? First : Second; }
  // One step of the previous (-1) or next (+1) button.
  virtual void Step(int which, int delta);
  // The buttons of a value: at the lowest value of its half previous is
  // disabled, at the highest next; otherwise both are enabled.
  void FollowButtons(int which);
  // The slider placed by the value.
  void PlaceSlider(int which);
  // The value taken from the slider while it is dragged.
  void SliderMoved(int which);
  // The preview's animation step (more than 100 ms since the last).
  void Animate();

  void Draw(Tqm_MenuHandler& handler) override;

  uint8_t First = 1, Second = 1;
  uint8_t Kind = 0;
  uint8_t Action = 2, Frame = 0;
  uint32_t StepTime = 0;
  Tqm_Button* PreviousButtons[2] = {nullptr, nullptr};
  Tqm_Button* NextButtons[2] = {nullptr, nullptr};
  Tqm_ScrollButton* Sliders[2] = {nullptr, nullptr};
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;

 protected:
  // The figure's value skips 5 and 131 (ordinary player figures).
  virtual bool SkipsFigureGap() const { return true; }
  // The long turning of figures 1, 2 and 128.
  virtual bool TurnsLong() const;
  void ShowModal();
  // The face portrait at (65, 142): group 0, or group 4 with its numbers
  // for the special figures.
  void DrawFacePortrait(bool specialGroup) const;
  int32_t Background = -1;

 private:
  static int32_t SliderLimit(int which);
};

class Trf_FaceOffForm : public Tqm_FaceOffBase {
 public:
  // The variants come from the own role and character: the third
  // transformation's longer figure ranges, the special figures' own ranges.
  Trf_FaceOffForm();
  // Kind 0 an NPC service, 1 the item, 3 the third transformation.
  void ShowStyles(uint8_t face, uint8_t figure, uint8_t kind);
  Range RangeOf(int which, uint8_t value) const override;
  int32_t PreviewFigure() const override;
  // The figure sent: with the third transformation 9-14 and 135-140 are
  // sent 11 higher.
  uint8_t FigureToSend() const;
  void Confirm() override;
  void Cancel() override;
  void Paint() override;

  uint8_t Base = 128;
  bool ThirdForm = false;
  bool Special = false;

 protected:
  bool SkipsFigureGap() const override { return !Special; }

 private:
  void Close();
};

class TZor_FaceOffForm : public Tqm_FaceOffBase {
 public:
  TZor_FaceOffForm();
  // The child's face and figure; kind 2.
  void ShowFor(uint8_t face, uint8_t figure, uint8_t kind);
  Range RangeOf(int which, uint8_t value) const override;
  int32_t PreviewFigure() const override { return Second; }
  void Confirm() override;
  void Cancel() override;
  void Paint() override;
};

class TZor_FaceOffForm2 : public Tqm_FaceOffBase {
 public:
  TZor_FaceOffForm2();
  // Carpet 1..10 and character style 1..16.
  void ShowFor(uint8_t carpet, uint8_t style);
  Range RangeOf(int which, uint8_t value) const override;
  // Styles 1-8 are figures 11-18, styles 9-16 figures 138-145.
  int32_t PreviewFigure() const override;
  // At the end of its range a button only disables itself; otherwise it
  // steps and enables the other button.
  void Step(int which, int delta) override;
  void Confirm() override;
  void Cancel() override;
  void Paint() override;

 protected:
  bool SkipsFigureGap() const override { return false; }
  bool TurnsLong() const override { return false; }
};

// The openers: the window made and registered when there is none, then
// shown with the own character's face and figure and the kind (0 NPC
// service, 1 the item, 3 the third transformation).
void OpenAppearanceWindow(uint8_t kind);
// A child's appearance (face and figure of the child, kind 2).
void OpenChildAppearanceWindow(uint8_t face, uint8_t figure);
// The portable stall's carpet and style, before the stall goes up.
void OpenStallStyleWindow();
