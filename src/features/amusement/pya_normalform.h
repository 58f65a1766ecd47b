// The amusement family's normal window: a question and, in mode 2, one
// prize row (1..3). A ranking statue's click shows it with its row. One
// instance at a time (PyaNormalForm); CloseNormalForm frees it.
#pragma once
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

  int32_t Mode = 0;
  std::string Question;
  int32_t PrizeRow = 0;
};

// The open normal window; null when none is open.
extern TPya_NormalForm* PyaNormalForm;
// Frees the open normal window (nothing when none is open).
void CloseNormalForm();
