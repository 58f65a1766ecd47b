// The mail friend picker ("线上好友"): the player's friends, one row each. A
// click on a row marks the friend and adds the name and a "," to the
// recipients text of the personal mail window, a second click removes that
// entry again. Modal while it is open.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"

class TPelk_FriListForm : public Tqm_Form {
 public:
  TPelk_FriListForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The friends of the game settings, all unmarked; active and modal.
  void Fill();
  // Flips the friend's mark and adds or removes the name in the recipients
  // text; the personal window's recipient line shows the text.
  void ToggleFriend(int32_t index);
  void CloseClick();
  void ScrollUp();
  void ScrollDown();
  void PlaceThumb();
  void ThumbMoved();

  std::vector<std::string> Names;
  std::vector<uint8_t> Marks;
  int32_t RowCount = 0;
  int32_t RowsShown = 0;
  int32_t TopIndex = 0;
  int32_t TrackPicture = -1;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
};

// Makes, registers and fills the picker.
void OpenFriendPicker();
// The recipients text without the entry (name + ",") equal to name; the
// text unchanged when it has no such entry.
std::string WithoutMailRecipient(const std::string& text, const std::string& name);
