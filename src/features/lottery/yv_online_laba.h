// The online lucky draw: a ring of 22 prizes laid out from the server's
// list; one play, and one more after the first result.
#pragma once
#include <functional>

#include "features/lottery/laba_spin.h"

class Tqm_Button;

class TYv_Online_Laba : public TLabaSpinForm {
 public:
  static constexpr int32_t kPlaces = 22;
  TYv_Online_Laba();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void SpinClick();
  void CloseClick();
  // A result (kind, item id, count): the light runs to the first place
  // holding it; nothing when none does.
  void TakeResult(const LabaPrizeRec& prize);
  // The item description of place k (1..22), once per place.
  void ShowPrizeInfo(int32_t k);

  Tqm_Button* SpinButton = nullptr;
  Tqm_Button* CloseButton = nullptr;
  int32_t HighlightPic = -1, SpinPic = -1, CollectPic = -1;
  // Called with the place under the mouse.
  std::function<void(int32_t)> OnPrizeHover;
  uint8_t Plays = 0;
};

// Opens the draw with the received prizes (sub-code 112): the role's table
// is laid out anew in a random order, the window made when absent.
void OpenOnlineLaba(const std::array<LabaPrizeRec, 22>& received);
