// The special-skill window: the own character's five special skills (each a
// resistance) with their points and an add button each, and the special
// points left. An add asks in the confirm window before the point is
// bought with learning points. One instance (ZorExchangePoint) while open.
//
// The confirm window (Tzor_OkCancelForm) is the small OK/cancel window of
// the special-skill add (mode 0). One instance (ZorOkCancelForm) while open.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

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

  // The name of special skill 1..5 ("" outside).
  static std::string SkillName(int32_t skill);
  // Asks to add a point to special skill 1..5, or refuses with a line.
  void AddPoint(int32_t skill);
  void Close();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
};

extern Tzor_ExchangePoint* ZorExchangePoint;

// Opens the special-skill window when none is open.
Tzor_ExchangePoint* OpenExchangePoint();

class Tzor_OkCancelForm : public Tqm_Form {
 public:
  Tzor_OkCancelForm();

  uint8_t Mode = 0;
  int32_t Parameter = 0;  // mode 0: the special skill 1..5
  uint8_t ButtonsVisible = 1;

  // The question's text of the mode.
  std::string Text() const;
  // Stores the mode and parameter, activates the window and makes it modal.
  void Show(uint8_t mode, int32_t parameter);
  void Confirm();
  void Cancel();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
};

extern Tzor_OkCancelForm* ZorOkCancelForm;
