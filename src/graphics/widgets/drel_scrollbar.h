// The paged vertical scroll bar of lists their owner draws row by row: an up
// and a down arrow (buttons), a thumb, and a track the bar draws itself. It
// keeps the entry count (Count), how many fit (Page) and the first visible
// entry (Position), which the owner reads when it draws its rows. The arrows
// and the thumb are children of the bar's parent (siblings of the bar, before
// it in the child list, so they are drawn over the track).
#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"

class TDrel_ScrollBar : public Tqm_GrBasic {
 public:
  explicit TDrel_ScrollBar(Tqm_GrBasic* parent);

  void Paint() override;
  // Paints, steps while the track is held, draws the held part, hover test.
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  // The arrows go to the top and bottom of the bounds; then Layout.
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

  void SetUpButtonBounds(int32_t x, int32_t y, int32_t width, int32_t height);
  void SetDownButtonBounds(int32_t x, int32_t y, int32_t width, int32_t height);
  void SetThumbBounds(int32_t x, int32_t y, int32_t width, int32_t height);
  void SetUpPicture(std::string_view name);
  void SetDownPicture(std::string_view name);
  void SetThumbPicture(std::string_view name);
  void SetTrackPicture(std::string_view name);
  void SetBackPicture(std::string_view name);

  void SetCount(int32_t n);
  void ResetPosition();
  void ScrollUp();
  void ScrollDown();
  // The last page: Position Count - Page, the thumb at its highest place.
  void ScrollToEnd();
  void PlaceThumb();
  void PositionFromThumb();
  // Thumb, track and Page from the arrows' bounds; Count back to 0.
  void Layout();
  void ShowParts(bool visible);

  int32_t Page = 0;
  int32_t TrackPicture = -1;
  int32_t BackPicture = -1;
  int32_t Count = 0;
  int32_t ShownCount = 0;
  int32_t Position = 0;
  int32_t TrackLeft = 0;
  int32_t TrackTop = 0;
  uint16_t TrackWidth = 15;
  uint16_t TrackPictureHeight = 200;
  uint16_t BackPictureHeight = 300;
  uint16_t TopPiece = 0;
  uint16_t BottomFrom = 0;
  uint8_t RowStep = 20;
  uint16_t TrackLength = 0;
  uint8_t DownHeld = 0;
  uint8_t UpHeld = 0;
  uint32_t RepeatTime = 0;
  uint16_t RepeatInterval = 60;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;

 private:
  TPoint ParentPos() const;
};
