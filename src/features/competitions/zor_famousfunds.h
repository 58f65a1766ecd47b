// What clan battle funds (战利金) buy: a fighter of twenty to hire for a clan
// battle, or one of eight prizes. Both windows show the funds the server
// last reported, refuse a price above them and send one request.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "features/competitions/zor_fighterlistform.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tzor_FamousSelNpc : public Tzor_FighterListForm {
 public:
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void Show();
  void Close() override;
  void OkClick() override { HireClick(); }
  void HireClick();
  // Entry 1..20 of row k (1..9) of the shown page; 0 past the table.
  int EntryOfRow(int k) const;
  TRect RowRect(int k) const;
};

class Tzor_Famous_BuyItem : public Tqm_Form {
 public:
  struct Prize {
    int32_t Item;
    uint16_t Price;
  };
  static const std::array<Prize, 8> kPrizes;

  Tzor_Famous_BuyItem();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }
  void Show();
  void Close();
  void BuyClick();
  // The hot rectangle of prize k (1..8).
  TRect PrizeRect(int k) const;

  Tqm_Button* OkButton = nullptr;  // children: freed with the window
  Tqm_Button* CancelButton = nullptr;
  int32_t Chosen = -1;                // -1 none, 1..8
  std::array<std::string, 9> Names{};  // 1..8, from the item table
};
