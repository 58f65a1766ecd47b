// The internal-force window: the own character spends internal force on one
// action (restoring essence, qi or spirit, healing an inner wound, the light
// skill, forcing acupoints or poison, medicine, and two healing actions that
// learnt arts add). A row click checks the action's own requirement, sends
// the request and closes the window; acupoint healing first picks its
// target. One instance (UseForce) while it is open.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"
#include "world/role_arts.h"

class Tqm_CloseButton;
class Tqm_Role;

class TDrel_UseForce : public Tqm_Form {
 public:
  TDrel_UseForce();

  static constexpr uint8_t kAbsent = 100;
  static constexpr int32_t kRowsTop = 80, kRowStep = 20, kRowHeight = 16, kRowLeft = 116, kRowRight = 204;

  Tqm_CloseButton* CloseButton = nullptr;  // child
  uint8_t LastRow = 7;                     // rows 0..LastRow are shown
  uint8_t NamedManualRow = kAbsent;
  uint8_t AcupointRow = kAbsent;
  std::array<uint16_t, 10> RowColours{};
  std::array<uint16_t, 10> HoverColours{};

  // The optional rows by the learnt arts; then active and modal.
  void Prepare();
  void Close();
  // The target pick of acupoint healing: the character under the mouse.
  void PickHealTarget();
  // The label of row r ("" for a row that is not shown).
  std::string RowLabel(int32_t row) const;
  // The row under a screen point (-1 none).
  int32_t RowAt(int32_t x, int32_t y) const;

  // What an action costs: factor (role attribute 175) x maximum internal
  // force / 300.
  static int64_t ForceCost(const Tqm_Role& role);
  // The internal force the named manual's healing needs at the manual's level.
  static int32_t ManualCost(uint16_t level);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

 private:
  // Runs row r's check and request; false when the window must stay (the
  // acupoint pick started).
  bool RunRow(int32_t row);
  bool RunAcupointRow();
};

// Opens the window (made and registered when there is none) and prepares it.
TDrel_UseForce& OpenUseForce();
