// The flower giving window: the player writes a love message (or starts
// from one of the classic love phrases of the phrase list) and chooses the
// receiver by a click on the map or by typing a name. Giving sends the
// flower request and the message as a flower chat line, and echoes it in
// the message log with "<情>". One instance, kept hidden between uses; a
// battle start hides it while it is shown.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "features/pets/rf_listboxform.h"
#include "graphics/widgets/mib_memo.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/qm_scroll.h"

// The memo of the flower and lantern windows: a press also tells its owner.
class Trf_Memo : public TMib_Memo {
 public:
  using TMib_Memo::TMib_Memo;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  std::function<void()> OnPress;
};

class Trf_GiveFlowerForm : public Tqm_Form {
 public:
  Trf_GiveFlowerForm();
  ~Trf_GiveFlowerForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Default label, empty memo, shown again, the memo focused.
  void ShowForm();
  // Frees the phrase list and the window.
  void CloseForm();
  void HideAll();
  void AskName();
  void PickOnMap();
  void NameAnswer(bool ok, const std::string& name);
  void MapPick();
  // The phrase arrow: shows or hides the phrase list.
  void ToggleList();
  void ChoosePhrase(int32_t index);
  // The memo's lines, each trimmed of spaces and followed by one space.
  std::string BuildMessage() const;
  // The flower request, the flower chat line and the "<情>" log line.
  void SendFlower(int32_t receiverId, const std::string& receiverName);
  void ScrollUp();
  void ScrollDown();
  void PlaceThumb();
  void ThumbMoved();

  int32_t ItemId = 0;
  std::string Message;
  uint8_t ReceiverMode = 0;  // 1 pick on the map, 2 typed name
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_Label* PhraseLabel = nullptr;
  Tqm_Button* PhraseArrow = nullptr;
  Trf_ListBoxForm* PhraseList = nullptr;
  uint8_t ListShown = 0;
  Trf_Memo* Memo = nullptr;
  Tqm_Button* MemoUp = nullptr;
  Tqm_Button* MemoDown = nullptr;
  Tqm_ScrollButton* MemoThumb = nullptr;
  Tqm_Button* NameButton = nullptr;
  Tqm_Button* MapButton = nullptr;
  int32_t MemoLineCount = 0;
};

// The use of a flower item: makes the window on first use, takes the item
// and shows it.
void OpenGiveFlowerForm(int32_t itemId);
// The own character's name as the message log shows it.
std::string OwnGiverName();
