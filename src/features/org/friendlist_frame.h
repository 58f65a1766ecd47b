// The frame that the friend-list look windows share (the hearing-stop list,
// the invitation results, the mail friend picker and the saved-mail list):
// a 260 x 350 window at (290, 85) with border 8, background "add010", the
// scroll track "scr004", a close button, up and down buttons and a vertical
// scroll thumb. The children's positions are client coordinates (8 pixels
// in from the window's corner): so they stand on the track, which the
// windows draw at x 239 from the window's corner.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"

struct TFriendListFrameLayout {
  int32_t UpTop = 60;         // the up button's top
  int32_t ThumbLow = 78;      // the thumb's top and its highest position
  int32_t ThumbHigh = 300;    // its lowest position
};

// The track picture and the four children the frame made.
struct TFriendListFrameParts {
  int32_t TrackPicture = -1;
  Tqm_CloseButton* Close = nullptr;
  Tqm_Button* Up = nullptr;
  Tqm_Button* Down = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
};

// Sets the window's bounds, border and pictures and makes the four children
// (their handlers are the caller's); answers the track picture and them.
TFriendListFrameParts BuildFriendListFrame(Tqm_Form& form, const TFriendListFrameLayout& layout);
