// The window that sends invitation cards: one name typed (or picked from
// the friend list), or the whole friend list at once, as many names as
// there are cards (at most 50).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Editor;
class TPelk_SearchFriPop;

class TDrel_SendInvitation : public Tqm_Form {
 public:
  static constexpr uint16_t kCardItem = 40386;
  static constexpr int32_t kMostNames = 50;

  TDrel_SendInvitation();
  ~TDrel_SendInvitation() override;

  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Focuses the editor and makes the window modal.
  void ShowForm();
  void OkClick();
  void PickClick();
  void PickFriend(int32_t entry);
  void SendToFriends();
  void CloseForm();
  // Invitation cards in the role's third container.
  static int32_t CountCards();
  // The friend names the friend-list send takes for a number of cards.
  static std::vector<std::string> FriendsToInvite(int32_t cards);

  Tqm_Editor* NameEditor = nullptr;
  Tqm_Button* PickButton = nullptr;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  TPelk_SearchFriPop* PickList = nullptr;  // registered with the window manager, freed on close
  int32_t FramePicture = -1;

 private:
  bool closed_ = false;
};

// Opens the send window when the role holds an invitation card; otherwise
// notes "身上没有喜帖". Returns the window or null.
TDrel_SendInvitation* OpenSendInvitation();
