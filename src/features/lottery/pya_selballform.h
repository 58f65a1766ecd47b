// The zodiac guessing: the window in which a player registers one of the
// twelve signs at the lantern-festival NPC, and the window base that closes
// itself a quarter of a second after a close request.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/kits/pya_widgets.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_label.h"

// The phrase of sign 1..12 ("" for others).
const char* ZodiacPhrase(uint8_t sign);

class TPya_CloseForm : public Tqm_Form {
 public:
  TPya_CloseForm() = default;
  void Draw(Tqm_MenuHandler& handler) override;
  bool ClosesItself() const override { return true; }
  // Every request restarts the delay.
  void RequestClose();

  bool ClosePending = false;
  uint32_t CloseTime = 0;
  TSimpleEvent OnClose;
};

class TPya_SelBallForm : public TPya_CloseForm {
 public:
  static constexpr int32_t kSigns = 12;

  TPya_SelBallForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void Open();
  // Sends the registration with the chosen sign (0 for none) and closes.
  void OkClick();

  int32_t Selected = -1;
  int32_t Hovered = -1;
  std::unique_ptr<TPya_Scroll2> Scroll;
  Tqm_Label* TitleLabel = nullptr;
  Tqm_Button* CloseButton = nullptr;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;

 private:
  int32_t BackgroundPicture = -1;
};

// The NPC's first option: opens the sign window for a role with 20000 in
// money or more.
void OpenZodiacSignWindow();
void CloseSelBallForm();
