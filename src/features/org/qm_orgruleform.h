// The organisation's fifteen rules, five to a page, and the rule editor in
// which the organisation's rank-1 member rewrites one. The changed rules go
// back to the server (0x46) when the window is left. Opened by the
// organisation rules message; the rank view is asked for through OnResult.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/qm_textutil.h"
#include "features/org/org_windows.h"
#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/qm_label.h"

namespace org_rules {
// The two display lines of a rule's display text ("3." and the text): the
// whole text on line 1 below 50 bytes, else line 1 up to the first character
// that reaches position 50 (49 or 50 bytes, never half a character) and the
// rest on line 2, up to 100 bytes of the whole (nothing of a rule of the
// editor's 100 bytes is lost: it may need 51 there; a longer received text
// is cut, never half a character).
std::pair<std::string, std::string> SplitRuleText(std::string_view text);
// The memo lines of a rule body: lines of 29 or 30 bytes cut off its front
// while it is 30 bytes or longer (more than 30 to begin with), then the rest.
std::vector<std::string> CutMemoLines(std::string_view body);
}  // namespace org_rules

class Tqm_EditOrgRule : public Tqm_Form {
 public:
  using TResult = std::function<void(bool accepted, const std::string& text)>;
  // mode 0: the organisation rule window's; 1: the sect rule window's.
  explicit Tqm_EditOrgRule(uint8_t mode);
  ~Tqm_EditOrgRule() override;

  // Fills the memo with the display text (its number before the first dot
  // kept aside) and makes the editor modal.
  void Open(const std::string& displayText, TResult callback);
  void OkClick();
  void CancelClick();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;

  Tqm_ModalButton* OkButton = nullptr;
  Tqm_ModalButton* CancelButton = nullptr;
  TDrel_Memo* Memo = nullptr;
  std::string RuleNumber;
  uint8_t Dragging = 0;
  int32_t GrabX = 0, GrabY = 0;
  TResult OnResult;
  uint8_t Mode = 0;
  int32_t BadgePicture = -1;
};

class Tqm_OrgRuleForm : public Tqm_Form {
 public:
  static constexpr int32_t kRules = 15;
  using TResult = std::function<void(bool accepted, const std::string& text)>;

  Tqm_OrgRuleForm();
  ~Tqm_OrgRuleForm() override;

  // Reads the rules (entries of u8 number, u8 length, text; numbers outside
  // 1..15 are skipped, an entry cut short ends them), makes the window
  // active and modal.
  void Open(std::string_view payload, TResult callback);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void ViewRankClick();
  void EditClick();
  void CloseClick();
  void PrevPageClick();
  void NextPageClick();
  // Row k (1..5) of the page opens the editor on its rule.
  void RowClick(int32_t k);
  void RuleEdited(bool accepted, const std::string& text);

  // Rule r's display text stored as its two lines.
  void StoreRule(int32_t r, std::string_view displayText);
  // The fifteen rules' own texts (number and dot dropped), rule 1 first.
  std::vector<std::string> RuleTexts() const;
  // Rule r's lines trimmed and joined.
  std::string JoinedRule(int32_t r) const;

  Tqm_ModalButton* ViewRankButton = nullptr;
  Tqm_Button* EditButton = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_Button* PrevButton = nullptr;
  Tqm_Button* NextButton = nullptr;
  std::array<Tqm_Button*, 6> RowButtons{};  // 1..5
  Tqm_FixedLabel* NameLabel = nullptr;
  std::string OrgName;
  std::array<std::pair<std::string, std::string>, kRules + 1> Rules{};  // 1..15
  Tqm_EditOrgRule* Editor = nullptr;
  uint8_t FirstRule = 1;
  uint8_t LastRule = 5;
  uint8_t IsLeader = 0;
  uint8_t EditEnabled = 0;
  uint8_t Modified = 0;
  TResult OnResult;

 private:
  void SendRulesIfModified();
  void Leave();
};
