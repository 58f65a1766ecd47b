// The sky lantern window: a theme of at most 8 bytes (typed or picked from
// the theme list) and a wish (typed or started from the wish list), then the
// receiver by a click on the map or a typed name. Sending makes the lantern
// request and the wish chat line, and echoes the wish in the message log
// with "<愿>". One instance, kept between uses; every use resets it.
#pragma once
#include <cstdint>
#include <string>

#include "features/pets/rf_airlightlist.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/mib_memo.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/qm_scroll.h"

class Trf_AirLightForm : public Tqm_Form {
 public:
  Trf_AirLightForm();
  ~Trf_AirLightForm() override;

  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Default labels, empty editor and memo, no receiver, item 0.
  void Reset();
  // Active and modal, both receiver buttons shown.
  void ShowMode(uint8_t mode);
  // Frees both lists and ends the modal state.
  void CloseLists();
  void AskName();
  void PickOnMap();
  void NameAnswer(bool ok, const std::string& name);
  void MapPick();
  void ToggleThemeList();
  void ToggleWishList();
  void PickTheme(int32_t entry);
  void PickWish(int32_t entry);
  // The memo's lines, each trimmed of spaces and followed by one space,
  // joined and trimmed of spaces at both ends.
  std::string BuildWish() const;
  // The lantern request, the wish chat line and the "<愿>" log line.
  void SendLantern(int32_t receiverId, const std::string& receiverName);

  std::string ReceiverName;
  std::string Theme;
  std::string Wish;
  int32_t ItemId = 0;
  Tqm_Button* NameButton = nullptr;
  Tqm_Button* MapButton = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_Button* ThemeArrow = nullptr;
  Tqm_Button* WishArrow = nullptr;
  Tqm_ScrollButton* MemoThumb = nullptr;
  Tqm_Editor* ThemeEditor = nullptr;
  Trf_GeneralMemo* Memo = nullptr;
  Tqm_Label* ThemeLabel = nullptr;
  Tqm_Label* WishLabel = nullptr;
  Trf_AirLightList* ThemeList = nullptr;
  Trf_AirLightList* WishList = nullptr;
  uint8_t ThemeListShown = 0;
  uint8_t WishListShown = 0;
  int32_t Overlay1 = -1;
  int32_t Overlay2 = -1;
};

// The use of a sky lantern item: makes the window on first use, resets it,
// takes the item and shows it.
void OpenAirLightForm(int32_t itemId);
