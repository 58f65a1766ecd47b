// The special-skill window: the own character's portrait and body map with
// its wandering figure, the five special skills (each a resistance) with
// their points and an add button each, and the special points left. An add asks in the confirm window before the point is
// bought with learning points. One instance (ZorExchangePoint) while open.
//
// The confirm window (Tzor_OkCancelForm) is the small OK/cancel window of
// the special-skill add (mode 0), of the two battle options of the control
// panel (mode 1: reinforcements in battle, active or passive) and of the
// slot machine's double-or-nothing offer (mode 2). One instance
// (ZorOkCancelForm) while open.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"
#include "ui/qm_figuremap.h"

class Tqm_AddButton;
class Tqm_FixedLabel;

class Tzor_ExchangePoint : public Tqm_Form {
 public:
  Tzor_ExchangePoint();

  static constexpr int32_t kSkills = 5;
  // The learning points one special-skill point costs at least.
  static constexpr uint16_t kPointPrice = 16300;
  static constexpr uint8_t kSkillPointCap = 80;

  std::array<Tqm_AddButton*, kSkills> AddButtons{};  // children
  Tqm_FixedLabel* NameLabel = nullptr;               // child
  Tqm_FigureMap Figure;

  // The name of special skill 1..5 ("" outside).
  static std::string SpecialSkillName(int32_t skill);
  // Asks to add a point to special skill 1..5, or refuses with a line.
  void AddPoint(int32_t skill);
  void Close();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
};

// Opens the special-skill window when none is open.
Tzor_ExchangePoint* OpenExchangePoint();

class Tzor_OkCancelForm : public Tqm_Form {
 public:
  Tzor_OkCancelForm();

  static constexpr int32_t kOptionRowsTop = 25, kOptionRowStep = 20, kOptionRowHeight = 16;
  static constexpr int32_t kOptionRowLeft = 26, kOptionRowRight = 194;

  uint8_t Mode = 0;
  int32_t Parameter = 0;  // mode 0: the special skill 1..5; mode 2: the gamble choice
  // Mode 1: the control panel's options when the window opened.
  uint8_t SavedReinforce = 0, SavedActive = 0;

  // The question's text of mode 0 and 2; the text of option row 0 or 1 in
  // mode 1 (by the control panel's current options).
  std::string Text() const;
  static std::string OptionText(int32_t row);
  // The option row (0, 1) under a screen point; -1 none or not mode 1.
  int32_t OptionRowAt(int32_t x, int32_t y) const;
  // Stores the mode and parameter, activates the window and makes it modal.
  void Show(uint8_t mode, int32_t parameter);
  void Confirm();
  void Cancel();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Mode 1: a press on an option row toggles that option at once.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
};

// Openers; each does nothing while a confirm window is up. The battle
// options keep the control panel's two options to give back on cancel; the
// double-or-nothing offer takes the slot machine's choice and clears its
// waiting flag.
void OpenBattleOptionsConfirm();
void OpenDoubleOrNothingConfirm();
