// The written rules (up to 15) and the five punishment rules of a
// player-founded sect. The head edits them (mode 1), everyone else reads
// them (mode 2). A small pop-up offers the punishment kinds.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/qm_popform.h"
#include "ui/qm_addbutton.h"

class TDrel_FactionRule;
class Tqm_EditOrgRule;

class TDrel_PunishPop : public Tqm_PopForm {
 public:
  explicit TDrel_PunishPop(TDrel_FactionRule* owner);
  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  TDrel_FactionRule* Owner = nullptr;
};

class TDrel_FactionRule : public Tqm_Form {
 public:
  static constexpr size_t kBlockSize = 1570;
  static constexpr int32_t kRules = 15;
  static constexpr int32_t kRows = 5;
  struct PunishRow {
    uint8_t Ticked = 0;
    int32_t Low = 0;
    int32_t High = 0;
    uint8_t Kind = 0;
    uint8_t Minutes = 0;
  };

  explicit TDrel_FactionRule(uint8_t mode);
  ~TDrel_FactionRule() override;

  // The rules block; a shorter payload is read as far as it goes and the
  // rest is zero.
  void ShowRules(std::string_view payload);
  void RestoreRules();
  void RestorePunishments();
  std::string ChangedRulesText() const;
  bool CheckPunishments();
  static bool IsDigits(std::string_view text);

  void RulesTabClick();
  void PunishTabClick();
  void OkClick();
  void CancelClick();
  void PrevPageClick();
  void NextPageClick();
  void EditRuleClick(int32_t button);
  void AddPunishClick(int32_t row);
  void CloseClick();
  void RuleEdited(bool answered, const std::string& text);
  void AskPunishTime(int32_t entry);
  void PunishTimeAnswer(bool answered, int32_t minutes);
  // Row k (1..5) ticked or not.
  void SetTicked(int32_t row, bool ticked);

  // The received text of rule i (1..15) and its received punishment row.
  std::string ReceivedRule(int32_t i) const;
  PunishRow ReceivedRow(int32_t row) const;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  uint8_t Mode = 2;
  std::string Block;
  std::array<std::pair<std::string, std::string>, kRules + 1> Lines{};  // 1..15
  uint8_t FirstRule = 1;
  uint8_t LastRule = 5;
  uint8_t RulesEdit = 0;
  uint8_t PunishPage = 0;
  std::array<PunishRow, kRows + 1> Rows{};  // 1..5
  uint8_t CurrentRow = 0;
  uint8_t CurrentKind = 0;
  std::array<std::string, 2> KindList{};
  std::string SectName;
  // The low and high fields of rows 1, 4 and 5 ([row][0 low, 1 high]).
  std::array<std::array<Tqm_Editor*, 2>, kRows + 1> Fields{};
  Tqm_Button* RulesTab = nullptr;
  Tqm_Button* PunishTab = nullptr;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  std::array<Tqm_Button*, kRows + 1> RuleButtons{};
  std::array<Tqm_AddButton*, kRows + 1> KindButtons{};
  Tqm_Button* PrevButton = nullptr;
  Tqm_Button* NextButton = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_FixedLabel* NameLabel = nullptr;
  TDrel_PunishPop* Pop = nullptr;
  Tqm_EditOrgRule* Editor = nullptr;
  int32_t BackPicture = -1;

 private:
  bool Refuse(Tqm_Editor* field, const char* text);
  void ShowControls();
};
