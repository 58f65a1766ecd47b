// The practice choice of an advanced craft: for one kind (craftsman,
// weaving, tailoring, smithing or sword casting) a row for each of the three
// series the role has; the row chosen opens the recipe window on that
// series' practice recipes. Modal, one instance at a time.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TB_PracticeSKillForm : public Tqm_Form {
 public:
  // Kinds 2, 3, 4, 7 and 8 have rows; another kind makes a window without.
  explicit TB_PracticeSKillForm(uint8_t kind);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The row of that label: a skill at 100 points or more is refused, else
  // the recipe window opens on the row's recipes and this window is freed.
  void ChooseRow(const std::string& label);
  void CloseClick();

  // The row's label ("" for an empty row) and screen rectangle.
  struct Row {
    std::string Label;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool Holds(int32_t x, int32_t y) const;
  };
  uint8_t Kind = 0;
  std::array<Row, 3> Rows{};
  Tqm_Button* CloseButton = nullptr;

  // The label and the recipe window's item of (kind, group 1..3); "" and 0
  // for a kind without practice.
  static std::string LabelOf(uint8_t kind, uint8_t group);
  static uint16_t RecipeItemOf(uint8_t kind, uint8_t group);
};

// Makes the window for the kind and registers it, unless one exists (which
// keeps its kind).
void OpenPracticeSkillForm(uint8_t kind);
// Shows it, active and modal.
void ShowPracticeSkillForm();
// Ends its modal state, unregisters and frees it.
void FreePracticeSkillForm();
