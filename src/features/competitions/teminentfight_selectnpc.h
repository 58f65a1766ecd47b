// The eminent fight's role choice: in the side battle (kind 0) the player
// picks one of 21 famous fighters to play for side 1 or 2; in the
// role-play duel (kind 1) one of two roles. The window shows each fighter's
// type, figure, hit points, attack range and speed, and sends the choice.
#pragma once
#include <cstdint>

#include "features/competitions/zor_fighterlistform.h"

class TEminentFight_SelectNpc : public Tzor_FighterListForm {
 public:
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // Stores the side (1, 2) and the kind (0 side battle, 1 duel); active and
  // modal.
  void Show(uint8_t side, uint8_t kind);
  void Close() override;
  void OkClick() override { ConfirmClick(); }
  void ConfirmClick();
  // The record of row k (1..9) on the shown page; 0 past the kind's list.
  int RecordOfRow(int k) const;
  TRect RowRect(int k) const;

  uint8_t Side = 1, Kind = 0;
};
