// The reading window: the sender, title and body of mail 0 of the read
// store, with a reply button. Its destruction frees the read store.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/widgets/mib_image.h"
#include "graphics/widgets/mib_memo.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/qm_scroll.h"

class TMib_ReadMailForm : public Tqm_Form {
 public:
  TMib_ReadMailForm();
  ~TMib_ReadMailForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Sender and title labels from mail 0; body 0 replaced by its masked text.
  void ShowFirstMail();
  void ReplyClick();
  void CloseClick();
  void PlaceThumb();

  Tqm_Label* SenderLabel = nullptr;
  Tqm_Label* TitleLabel = nullptr;
  Tqm_Button* ReplyButton = nullptr;
  Tqm_Button* CloseButton = nullptr;
  TMib_Memo* Body = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  // The heading picture, drawn opaque (a child: freed with the window).
  TMib_Image* Heading = nullptr;
  int32_t BodyLineCount = 0;
};

// The code-70 step after the store is filled: makes or refreshes the window
// from mail 0, shows body 0, makes it active and sets the bird's state to 2.
void ShowReadMail();
// A sender name whose blank-looking first or last character is made
// visible: a 0 or space byte becomes 0x0A, a blank-looking two-byte code
// becomes 0xA1 0xB7. Half a two-byte character alone gives "".
std::string MarkBlankNameEnds(std::string_view name);
