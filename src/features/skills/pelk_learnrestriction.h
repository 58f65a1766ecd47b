// The learning conditions a master sets for an art he teaches: a minimum
// for each basic art, literacy, seven attributes, fame, jianghu experience
// and combat experience. Defaults follow the art's strength coefficient;
// settings below what the coefficient demands, or above what the master
// himself has, are refused before anything is sent.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Editor;

class TPelk_LearnRestriction : public Tqm_Form {
 public:
  static constexpr int kConditions = 26;
  static constexpr int kCombatCondition = 25;

  TPelk_LearnRestriction();
  ~TPelk_LearnRestriction() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  static bool IsFinishingMove(uint16_t artId);
  // The combat experience the coefficient asks (0 none); at 31 and above
  // the related basic art must be at least 80 too.
  static int32_t CombatMinimum(double power);
  // The master's own value of a condition.
  static int64_t OwnValue(int index);
  static const char* RefusalText(int index);

  // Opens for an art: its coefficient, the defaults, its record.
  void Open(uint16_t artId, const std::string& name);
  void SetClick();
  void ResetClick();
  void EditorTab();
  void Close();

  std::array<Tqm_Editor*, kConditions> Editors{};
  uint8_t ConditionIndex = 0;
  std::string ArtName;
  int32_t ArtId = 0;
  // The art's record of conditions; -1 while every record holds another art.
  int32_t ConditionRecIndex = 0;
  double StrengthCoefficient = 0;
  // The condition (0..14) of the basic art the art is tied to; -1 none.
  int32_t RelatedBasicIndex = -1;

 private:
  void ShowRecord();
  int32_t Background = -1;
};

// A row of the master's conditions list (slot 0..64 of the teaching
// column): basic arts are refused, others open the window.
void OpenLearnRestriction(int slot);
