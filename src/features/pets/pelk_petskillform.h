// The pet's skill windows. The skill window lists the profession skill and
// the six life skills (sell, buy, deposit, repair, deliver, find) with their
// levels and proficiencies; a click on a life skill the walking pet has sends
// it on that errand through the errand window. The choice window picks a life
// skill for the pet to develop at a trainer. One instance of each while open.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TPelk_PetSkillForm : public Tqm_Form {
 public:
  TPelk_PetSkillForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The rows shown (all six) and the list entry of the first.
  static constexpr int32_t kFirstRow = 0, kLastRow = 5, kFirstIndex = 0;
  uint32_t ProfessionSkill = 0;
  std::string ProfessionName;
  uint32_t ProfessionExp = 0;
  uint32_t ProfessionLevel = 0;
  std::array<uint32_t, 6> LifeSkillExp{};
  std::array<uint8_t, 6> LifeSkillLevel{};

  // Reads the role's values once; active and modal.
  void ShowForm();
  // The row (from 0) whose hit rectangle holds the screen point, or -1.
  int32_t RowAt(int32_t x, int32_t y) const;
  // A click on row `row`: the refusal for a skill the walking pet lacks
  // (a pet away counts as lacking every skill), else the pet's errand flag,
  // this window closed and the errand window opened.
  void RowClick(int32_t row);
  void CloseForm();
};

class TPelk_SelSkillForm : public Tqm_Form {
 public:
  TPelk_SelSkillForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void ShowForm();
  // The skill whose hit rectangle holds the point (the last one wins), or -1.
  int32_t SkillAt(int32_t x, int32_t y) const;
  // Skill k chosen: refused when the pet already has it, else the request
  // (k + 1) and the window closes.
  void Choose(int32_t k);
  void CloseForm();
};
