// The slot machine whose 22 prizes the player chose beforehand: one spin
// per opening, then the prize is taken or a double-or-nothing turn the
// server decides doubles its multiplier or sets it to zero.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "features/lottery/laba_spin.h"

class Tqm_Button;

class TZor_Laba : public TLabaSpinForm {
 public:
  static constexpr int32_t kPlaces = 22;
  TZor_Laba();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void SpinClick();
  void CloseClick();
  // The server's prize (an item id or a prize code 1..4): the light runs to
  // the first place holding it; nothing when none does.
  void TakeResult(uint16_t prize);
  // The server's double-or-nothing outcome (1 won).
  void StartDoubling(uint8_t outcome);
  // One frame of the double-or-nothing turn.
  void DoublingStep();
  // The shown name of a prize code or item id, and its place picture.
  static std::string PrizeName(uint16_t prize);
  static std::string PrizePicture(uint16_t prize);
  // The result line: the prize's name, "5个" for the bundles, " X " and
  // the multiplier.
  std::string ResultLine() const;

  Tqm_Button* SpinButton = nullptr;
  Tqm_Button* CloseButton = nullptr;
  uint8_t Choice = 0;  // 0 none, 1 left area, 2 right area
  uint8_t Flash = 1;   // the area the marker is on while doubling
  int32_t HighlightPic = -1, MarkerPic = -1, OverlayPic = -1;
  int32_t TakePic = -1, RightPic = -1, LeftPic = -1;
  std::array<int32_t, 22> PrizePics{};
  uint8_t DoubleWon = 0;
  // 32 bits: doubled on each won turn (one byte would wrap to 0 after
  // eight wins and lock the prize away).
  uint32_t Multiplier = 1;
  // Set while the double-or-nothing offer waits for the player; the offer's
  // confirm window clears it while it is up and sets it again on cancel.
  uint8_t OfferWaiting = 0;
};
