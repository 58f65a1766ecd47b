// The love phrase list of the flower window: a pop-up of four rows over
// "lvr007", each phrase cut to 52 bytes, with up and down buttons and a
// thumb. A press on a row's text picks the phrase (OnPick with its index).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_popform.h"
#include "graphics/widgets/qm_scroll.h"

class Trf_ListBoxForm : public Tqm_PopForm {
 public:
  static constexpr int32_t kRows = 4;
  static constexpr size_t kShownBytes = 52;

  Trf_ListBoxForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void ScrollUp();
  void ScrollDown();
  void PlaceThumb();
  void ThumbMoved();
  // The entry whose row text holds the screen point, -1 none.
  int32_t EntryAt(int32_t x, int32_t y) const;
  // The entry whose row is lit under the screen point, -1 none.
  int32_t LitEntryAt(int32_t x, int32_t y) const;

  std::vector<std::string> Entries;
  int32_t TopEntry = 0;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
  std::function<void(int32_t entry)> OnPick;
};
