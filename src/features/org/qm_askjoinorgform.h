// The invitation to join an organisation: the inviting organisation as the
// server describes it (name, fifteen members, three figures, fifteen rules
// shown one at a time) and the question after the inviter's name; yes or no
// goes to OnResult. Also the list of the organisation's members on line,
// nine to a page; a click on a member makes him the whisper target.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "features/org/org_windows.h"
#include "graphics/widgets/qm_label.h"

// The 1,807-byte organisation record of an invitation. A shorter record is
// read as if zero-padded; each length byte is held to its field's size.
struct TOrgInviteRecord {
  static constexpr size_t kSize = 1807;
  std::string Name;                     // up to 20 bytes
  std::array<std::string, 15> Members;  // up to 16 bytes each
  int32_t Figure1 = 0;
  int32_t Figure2 = 0;
  int64_t Figure3 = 0;
  std::array<std::string, 15> Rules;  // up to 100 bytes each, without number
  static TOrgInviteRecord Read(std::string_view bytes);
};

class Tqm_AskJoinOrgForm : public Tqm_Form {
 public:
  using TResult = std::function<void(bool accepted, const std::string& inviter)>;

  Tqm_AskJoinOrgForm();

  // text: the inviter's name, "@#@", the record.
  void Open(std::string_view text, TResult callback);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void YesClick();
  void NoClick();
  void RuleUpClick();
  void RuleDownClick();
  static int32_t CenterOffset(int32_t length, int32_t width) { return org_windows::CenterOffset(length, width); }
  // The x of the question line: (620 - inviter's byte length) div 2.
  int32_t QuestionX() const { return (620 - static_cast<int32_t>(InviterName.size())) / 2; }

  Tqm_ModalButton* YesButton = nullptr;
  Tqm_ModalButton* NoButton = nullptr;
  Tqm_Button* RuleUpButton = nullptr;
  Tqm_Button* RuleDownButton = nullptr;
  Tqm_FixedLabel* NameLabel = nullptr;
  TOrgInviteRecord Record;
  uint8_t RulePage = 1;
  std::string RecordText;
  std::string InviterName;
  TResult OnResult;

 private:
  void Answer(bool yes);
};

class Tqm_OrgManOnLine : public Tqm_Form {
 public:
  static constexpr int32_t kRowsPerPage = 9;

  Tqm_OrgManOnLine();

  // Reads every member entry (an entry cut short ends them) and shows the
  // first page, modal.
  void Open(std::string_view payload);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void PrevPageClick();
  void NextPageClick();
  void CloseClick();

  int32_t Count() const { return static_cast<int32_t>(Names.size()); }

  std::vector<std::string> Names;
  std::vector<std::string> Ranks;
  std::vector<std::string> Titles;
  int16_t FirstRow = 0;
  int16_t LastRow = 0;
  int16_t PageCount = 0;
  int16_t Page = 0;
  Tqm_Button* PrevButton = nullptr;
  Tqm_Button* NextButton = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;

 private:
  void SetLastRow();
  void DrawRow(int32_t i, int32_t k, uint16_t text, uint16_t back);
};
