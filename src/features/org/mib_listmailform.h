// The mailbox list: one row per mail waiting on the server with its read
// state, title and sender. Rows can be marked and deleted; a click on a
// row's text asks the server for that mail; new and reply open the
// personal writing window. Its destruction frees the mailbox list store.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/qm_scroll.h"
#include "ui/mib_listbox.h"

class TMib_ListMailForm : public Tqm_Form {
 public:
  TMib_ListMailForm();
  ~TMib_ListMailForm() override;

  void Paint() override;

  // Rows and counts from the mailbox list store; sets the bird's all-read
  // flag unless a mail is unread.
  void Fill();
  // Sends the marked rows' indices (rows above 255 cannot be named and stay)
  // and removes those rows from the store and the list.
  void DeleteClick();
  void NewClick();
  void ReplyClick();
  void CloseClick();
  void ScrollUp();
  void ScrollDown();
  void PlaceThumb();
  void ThumbMoved();

  Tqm_Label* TotalLabel = nullptr;
  Tqm_Label* UnreadLabel = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_Button* DeleteButton = nullptr;
  Tqm_Button* NewButton = nullptr;
  Tqm_Button* ReplyButton = nullptr;
  TMib_ListBox* List = nullptr;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
};

// The code-62 step after the store is filled: unless a mail is read or
// written (bird state 2 or 3), makes the list when missing, fills it, makes
// it active and sets the bird's state to 1.
void ShowMailList();
