// The quiz contest's prize exchange: fifteen prize pages with a points cost
// per unit; the player picks a page and a quantity the points can pay.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tzor_QA_Exchange : public Tqm_Form {
 public:
  static constexpr int32_t kPages = 15;
  struct PrizePage {
    uint16_t Cost;
    std::array<uint16_t, 6> Items;  // 0: no prize
  };
  static const std::array<PrizePage, kPages> kPrizePages;

  Tzor_QA_Exchange();
  ~Tzor_QA_Exchange() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

  void SetPoints(int32_t points);
  void SubmitExchange();
  void Close();
  // The quantity from the editor and what the points pay (the frame's check).
  void CheckQuantity();
  void DrawPrize(uint16_t itemId);
  static bool IsDigits(const std::string& text);
  uint16_t PageCost() const { return kPrizePages[Page].Cost; }

  Tqm_Button* ConfirmButton = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
  int32_t Points = 0;
  int32_t TotalCost = 0;
  int32_t TabOffPicture = -1, TabOnPicture = -1;
  int32_t UpPicture = -1, DownPicture = -1;
  int32_t BoxPicture = -1;
  uint8_t Page = 0;
  Tqm_Editor* QuantityEditor = nullptr;
  uint16_t Quantity = 0;
  bool Closed = false;

 private:
  int32_t BackgroundPicture = -1;
};

// Opens the exchange with the inquiry's points when it is not open.
void OpenPrizeExchange(int32_t points);
