// The amusement family's normal window: a question (mode 1), in mode 2 one
// prize row (1..3), the inner pill's pages (modes 3 and 4). A ranking
// statue's click shows it with its row. One instance at a time
// (PyaNormalForm); CloseNormalForm frees it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class TPya_NormalForm : public Tqm_Form {
 public:
  explicit TPya_NormalForm(int32_t mode);
  ~TPya_NormalForm() override;

  // Shows the window with the question (empty for none).
  void Show(const std::string& question);
  // The prize row the window shows (1..3; others show none).
  void ShowPrizeRow(int32_t row);

  // The question's title: "第" + number + "题", and "(奖励加倍)" when the
  // reward is doubled.
  void SetQuestionTitle(uint16_t number, bool doubled);
  // The inner-pill pages (modes 3 and 4) show the pill record (29 bytes).
  using PillRecord = std::array<uint8_t, 29>;
  void RefreshPillPage(const PillRecord& pill);
  void RefreshStrengthenPage(const PillRecord& pill);

  int32_t Mode = 0;
  std::string Question;
  std::string Answer;
  std::string QuestionTitle;
  int32_t PrizeRow = 0;
  // The pill record the pill page or the strengthening page shows.
  PillRecord ShownPill{};
  int32_t ShownPillPage = 0;  // 3 or 4 once a page was refreshed
};

// The open normal window; null when none is open.
extern TPya_NormalForm* PyaNormalForm;
// Frees the open normal window (nothing when none is open).
void CloseNormalForm();
