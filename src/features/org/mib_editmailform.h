// The mail writing window: a recipient line, a title line and a body. One
// class serves the personal mail (one player, several friends picked in the
// friend picker, or the service centre), the mail to every member of the
// own organisation, the mail to every member of the own sect and the
// seasonal love letter ("情人节告白信"); the
// reference that holds a window says which kind it is. Sending keeps a copy
// in the sent-mail file and sends the request of the kind; any close
// clears all references.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/qm_editor.h"
#include "graphics/widgets/mib_memo.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"

class TMib_EditMailForm : public Tqm_Form {
 public:
  TMib_EditMailForm();
  ~TMib_EditMailForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void SendClick();
  // The love-letter window's send: an answer to a love letter, or a new one
  // (refused without the paper or the money).
  void SendLoveLetter(const std::string& recipients, const std::string& firstRecipient, const std::string& text);
  void CloseClick();
  // Personal windows only: locks the recipient line and opens the friend
  // picker.
  void FriendsClick();
  // Flips the saved-mail toggle, reads the sent-mail file and opens the
  // saved-mail list when none is open.
  void SavedMailClick();
  void ScrollUp();
  void ScrollDown();
  void PlaceThumb();
  void ThumbMoved();
  // The body as sent: every memo line without its terminator, joined.
  std::string BodyText() const;

  Tqm_Editor* Recipient = nullptr;
  Tqm_Editor* TitleEditor = nullptr;
  Tqm_Button* SendButton = nullptr;
  Tqm_Button* CloseButton = nullptr;
  Tqm_Button* FriendsButton = nullptr;
  Tqm_Button* SavedMailButton = nullptr;
  TMib_Memo* Body = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  int32_t BodyLineCount = 0;
  uint8_t MultiRecipient = 0;
  uint8_t SavedMailShown = 0;
  int32_t FooterPicture = -1;
  uint16_t SavedCount = 0;
  std::vector<std::string> SavedTitles;
  std::vector<std::string> SavedBodies;
};

// The personal window, reused or made and registered.
TMib_EditMailForm* PersonalMailWindow();
// The bird's opener while no mail waits: recipient and title emptied, the
// focus on the recipient. True when a window is shown.
bool OpenMailFromBird();
// A mail to the service centre: recipient "客服中心" locked, friends and
// saved-mail buttons disabled, the focus on the title.
void OpenServiceCentreMail();
// A mail to every member of the organisation or of the sect: the recipient
// shows who and is disabled, the memo is cleared, the focus on the title.
void OpenOrgMail();
void OpenSectMail();
// The love-letter window (reused or made): recipient emptied, the title the
// love-letter title and locked, the memo as it was, the focus on the
// recipient.
TMib_EditMailForm* OpenLoveLetterMail();
// The love-letter window that answers a love letter: recipient and
// "Re:" + the first 27 bytes of the title, both locked.
TMib_EditMailForm* OpenLoveLetterReply(const std::string& sender, const std::string& title);
// The love-letter title, also the first bytes of every love letter's title.
inline constexpr const char* kLoveLetterTitle = "情人节告白信";
// Whether the love-letter board marks the letter from `writer` to `to` as
// answered.
bool LoveLetterAnswered(const std::string& writer, const std::string& to);
// Prepares the personal window for a new mail (memo cleared) or a reply:
// the recipient (the service-centre flag when it names "客服中心") and
// "Re:" + the first 27 bytes of the title.
TMib_EditMailForm* PrepareMail(const std::string& recipient, const std::string& title, bool reply);
