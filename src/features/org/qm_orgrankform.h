// The rank and title editor of the organisation's rank-1 member: a name
// field and a value field, in rank mode (a digit 2..5, typed or picked from
// the pop-up list) or title mode (up to 10 bytes). It checks nothing: OK
// hands "<name length>@#@<name><value>" to OnResult.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "features/org/org_windows.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_popform.h"

class Tqm_RankPop : public Tqm_PopForm {
 public:
  Tqm_RankPop();
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The row (1..4, ranks 2..5) whose rectangle of the given height holds the
  // point, testing 1..4 in order (-1 none); highlight rows are 20 high, click
  // rows 11.
  int32_t RowAt(int32_t x, int32_t y, int32_t height) const;
};

class Tqm_OrgRankForm : public Tqm_Form {
 public:
  static constexpr uint8_t kTitleMode = 1;
  static constexpr uint8_t kRankMode = 2;
  using TResult = std::function<void(bool accepted, const std::string& text)>;

  Tqm_OrgRankForm();
  ~Tqm_OrgRankForm() override;

  void SetMode(uint8_t mode);
  void OpenWithCallback(TResult callback);
  // The text OK delivers.
  std::string ResultText() const;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void NameEnter();
  void ArrowClick();
  void OkClick();
  void CancelClick();

  Tqm_Button* ArrowButton = nullptr;
  Tqm_ModalButton* OkButton = nullptr;
  Tqm_ModalButton* CancelButton = nullptr;
  Tqm_Editor* NameEditor = nullptr;
  Tqm_Editor* ValueEditor = nullptr;
  uint8_t Mode = 0;
  Tqm_RankPop* RankPop = nullptr;
  TResult OnResult;
};

// Makes, registers and opens a rank editor in the mode; its text goes to
// callback. A window still open is closed first.
Tqm_OrgRankForm& OpenOrgRankForm(uint8_t mode, Tqm_OrgRankForm::TResult callback);
