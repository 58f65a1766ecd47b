// The base of the scrolling list windows: an up and a down button, a
// vertical thumb dragged along a track and a close button. The base keeps
// the scrolling arithmetic; the derived window places the buttons and the
// thumb, gives the thumb its travel (MinPos..MaxPos), sets PageRows and
// RowCount, draws the rows from TopRow on, and closes and frees itself in
// CloseHook.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"

class TDrel_ScrollForm : public Tqm_Form {
 public:
  TDrel_ScrollForm();

  // Called by the close button; the derived window closes and frees itself.
  virtual void CloseHook() {}

  // One row up or down, when there is one; the thumb follows.
  void ScrollUp();
  void ScrollDown();
  // While the thumb is dragged: the row its position stands for.
  void ThumbMoved();
  // The thumb at the place of TopRow (also on its release, which snaps it
  // to the row it stands for). The derived window calls it after changing
  // RowCount or TopRow.
  void PlaceThumb();

  int32_t PageRows = 0;
  int32_t PictureIndex = 0;  // free for the derived window
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  int32_t RowCount = 0;
  int32_t Selected = -1;
  int32_t TopRow = 0;
  Tqm_ScrollButton* Thumb = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;

 private:
  // The travel of the thumb (MaxPos - MinPos); not positive: no travel.
  int32_t ThumbTravel() const;
};
