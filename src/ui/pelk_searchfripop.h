// The friend pick list: a small scrollable pop-up of the player's friend
// names from which the pet life-skill window takes a name. A click on a row
// hands the friend's entry index (not the row number) to its pick.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/widgets/qm_popform.h"

class TPelk_SearchFriPop : public TDrel_PopForm {
 public:
  TPelk_SearchFriPop();

  // The friend name of an entry ("" outside the list).
  static std::string FriendName(int32_t index);
  // The entry shown in the row under a screen point, or -1. The row's
  // rectangle starts at x Left + 5 for the highlight and Left + 4 for a click.
  int32_t EntryAt(int32_t x, int32_t y, int32_t left) const;

  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The window that opened the list takes the chosen entry (0..255).
  std::function<void(int32_t entry)> OnPick;
};
