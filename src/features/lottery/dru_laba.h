// The treasure boxes opened with keys: a ring of 18 prizes, the counts of
// the keys, raising the stake, opening again and auto-open of the next box.
// Its layout follows the key or box the role has in use: the golden key,
// the special box (whose ring the client builds itself) or the normal keys.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "features/lottery/laba_spin.h"

class Tqm_Button;

class TDru_Laba : public TLabaSpinForm {
 public:
  static constexpr int32_t kPlaces = 18;
  static constexpr uint16_t kBox = 37197, kGoldKey = 37198, kSilverKey = 37199, kGoldenKey = 37333;
  static constexpr uint16_t kSpecialBox = 37509, kSpecialBoxName = 37505;
  enum class Mode : uint8_t { Normal, GoldenKey, SpecialBox };
  TDru_Laba();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  static Mode CurrentMode();
  // The item shown for a special-box prize of the given count.
  static uint16_t SpecialBoxItem(uint8_t count, uint16_t received);
  // Counts the keys again: all three, or the silver and gold keys only.
  void CountKeys(bool golden);
  // A result (sub-code 116): in special-box mode the win text and the
  // mapped item; the light runs to the first place holding it.
  void TakeResult(LabaPrizeRec prize);
  void SetButtonFlags(bool b1, bool b2, bool b3, bool b4, bool b5, bool b6);
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void CloseClick();
  void ShowPrizeInfo(int32_t k);

  Tqm_Button* CloseButton = nullptr;
  std::array<int32_t, 6> ButtonPics{};
  int32_t FramePic = -1, OverlayPic = -1;
  std::array<bool, 6> ButtonFlags{};  // flag k at index k - 1; flag 6 auto-open
  std::function<void(int32_t)> OnPrizeHover;
  int32_t SilverKeys = 0, GoldKeys = 0, GoldenKeys = 0;
  uint8_t Spins = 0;
  int32_t SpecialItemSlot = -1;
  std::string SpecialText;
};

// Opens the machine with the received prizes (sub-code 115).
void OpenDruLaba(const std::array<LabaPrizeRec, 18>& received);
// A result while the machine may be closed (sub-code 116).
void DruLabaResult(const LabaPrizeRec& prize);
