// The scroll thumb (a picture dragged along one axis between two
// coordinates) and the vertical scroll bar that maps Min..Max onto a thumb
// travelling along a track. The bar draws only the thumb and the pressed
// arrows; the track and the unpressed arrows belong to the window's picture.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_ScrollButton : public Tqm_GrBasic {
 public:
  explicit Tqm_ScrollButton(Tqm_GrBasic* parent = nullptr);

  void Paint() override;
  // Paints; hit on the picture's opaque pixels.
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;

  void SetMinPos(int32_t v);
  void SetMaxPos(int32_t v);
  // Moves the thumb to p - GrabOffset within MinPos..MaxPos, then OnMove.
  void Track(int32_t p);

  int32_t MinPos = 0;
  int32_t MaxPos = 0;
  int32_t GrabOffset = 0;
  TSimpleEvent OnMove;
  TSimpleEvent OnRelease;
  uint8_t Tracking = 0;
  uint8_t Orientation = 0;  // 0 horizontal (Left), 1 vertical (Top)

 private:
  int32_t& Coordinate() { return Orientation == 0 ? Left : Top; }
};

class Tqm_ScrollBar : public Tqm_GrBasic {
 public:
  explicit Tqm_ScrollBar(Tqm_GrBasic* parent = nullptr);

  void Paint() override;
  // Paints; while enabled, hit over its whole rectangle.
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;

  // Enabled exactly when min < max; places the thumb.
  void SetRange(int32_t min, int32_t max, int32_t position);
  // Clamps; does not move the thumb.
  void SetPosition(int32_t v);
  void SetMax(int32_t v);
  // The thumb at the place of Position (at the top when disabled or when the
  // range or the travel is empty).
  void UpdateThumb();
  void Track(int32_t y);
  // Pixels the thumb travels (never negative).
  int32_t Travel() const;
  // The windows' common vertical bar: pictures scr001-scr003, 18x20 arrows,
  // a track 10 wide and 110 long and a 24x20 thumb, steps of one.
  void UseWindowLook();

  uint8_t Tracking = 0;
  uint8_t UpPressed = 0;
  uint8_t DownPressed = 0;
  int32_t SmallStep = 1;
  int32_t ArrowWidth = 0, ArrowHeight = 0;
  int32_t TrackWidth = 0;
  int32_t TrackLength = 0;
  int32_t ThumbPos = 0;
  int32_t ThumbWidth = 0;
  int32_t ThumbLength = 0;
  int32_t Position = 0, Min = 0, Max = 0;
  int32_t GrabOffset = 0;
  int32_t UpPicture = -1, DownPicture = -1;
  int32_t ThumbPicture = -1;
  TSimpleEvent OnChange;
};
