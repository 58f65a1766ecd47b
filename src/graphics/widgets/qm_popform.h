// Windows that pop up over the others and go away when another pop-up takes
// their window-manager slot: Tqm_PopForm (slot one) and the scrollable list
// base TDrel_PopForm (slot two), which keeps the entry count and the first
// entry shown, and an up button, a down button and a thumb on its right edge.
// Descendants draw the rows and handle clicks.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"

class Tqm_PopForm : public Tqm_Form {
 public:
  // Moves to (x, y) when both are non-zero, then becomes the pop-up.
  void Popup(int32_t x, int32_t y);
};

class TDrel_PopForm : public Tqm_Form {
 public:
  // The same with the manager's second pop-up slot.
  void Popup(int32_t x, int32_t y);
  // Creates the buttons and the thumb; call after Width and Height are set.
  virtual void CreateControls();
  // The skill windows' scroll parts (track, arrows and thumb of the
  // "cwugon" set) in place of the plain ones; after CreateControls.
  void UseSkillScrollParts();

  void SetCount(int32_t n);
  void LineUp();
  void LineDown();
  // The thumb's move: the first entry from the thumb's place.
  void ThumbMoved();
  // The thumb to the place of TopIndex.
  void PlaceThumb();

  int32_t Count = 0;
  int32_t FirstRow = 0;
  int32_t ShownRows = 0;
  int32_t TopIndex = 0;
  int32_t TrackPicture = -1;
  uint8_t VisibleRows = 0;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
};
