// The costume list: a costume item offers a list of figures whose look a
// character may take (kinds 1..5 figures of the game world, 6 the male and
// 7 the female player figures). A row clicked is chosen and turns in the
// preview; OK sends the choice for the own character or for a child and
// uses up the item. One modal window, freed when it closes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TPelk_CutBBInfoForm : public Tqm_Form {
 public:
  static constexpr uint8_t kChildTarget = 10;

  TPelk_CutBBInfoForm();

  // The list of kind 1..7 (100 stands for 6, 200 for 7) for the own
  // character (target 0) or a child (target 10); active and modal.
  void ShowKind(uint8_t kind, uint8_t target);
  void CloseForm();
  // Sends the choice (kind + 1, row, the used item's bag slot byte; the
  // female figures follow the seven male ones), uses up the item, closes.
  void Confirm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The names and figures of a kind's rows (empty for other kinds).
  static const std::vector<std::string>& RowNames(uint8_t kind);
  static const std::vector<int32_t>& RowFigures(uint8_t kind);
  // The hit rectangle of row r (1..) of the kind, relative to the window.
  static TRect RowRect(uint8_t kind, int32_t row);
  // The item a kind's list comes from: 58011 + kind, or 48018 for 6 and 7.
  static uint16_t ItemOfKind(uint8_t kind);

  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  uint8_t Target = 0;
  uint8_t Kind = 0;
  int32_t Row = 0;
  uint8_t Frame = 0;
  uint32_t FrameTime = 0;
};

// Opens the costume list of the item used: 58012..58016 the kinds 1..5,
// 48018 the player figures of the other sex (a male role sees the female
// ones); target 0 the own character, 10 a child. The caller has kept the
// used item's bag slot byte in the command panel.
void OpenCostumeList(uint16_t itemId, uint8_t target);
