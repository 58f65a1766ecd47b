/*
 * Stores the content of one window (question, title, prize row, pill record); of these calls only
 * Show makes it visible.
 */
#include "features/amusement/pya_normalform.h"

#include "graphics/qm_menuhandler.h"

TPya_NormalForm* PyaNormalForm = nullptr;

TPya_NormalForm::TPya_NormalForm(int32_t mode) : Mode(mode) { SetBounds(250, 150, 300, 220); }

TPya_NormalForm::~TPya_NormalForm() {
  // Clears the global only when it points to this instance, so destroying another one keeps the
  // open window reachable.
  if (PyaNormalForm == this) PyaNormalForm = nullptr;
}

void TPya_NormalForm::Show(const std::string& question) {
  Question = question;
  // An answer to the previous question must not remain under the new one.
  Answer.clear();
  SetVisible(true);
}

void TPya_NormalForm::ShowPrizeRow(int32_t row) { PrizeRow = row >= 1 && row <= 3 ? row : 0; }

void TPya_NormalForm::SetQuestionTitle(uint16_t number, bool doubled) {
  QuestionTitle = "第" + std::to_string(number) + "题";
  if (doubled) QuestionTitle += "(奖励加倍)";
}

void TPya_NormalForm::RefreshPillPage(const PillRecord& pill) {
  ShownPill = pill;
  ShownPillPage = 3;
}

void TPya_NormalForm::RefreshStrengthenPage(const PillRecord& pill) {
  ShownPill = pill;
  ShownPillPage = 4;
}

void CloseNormalForm() { FreeManagedForm(PyaNormalForm); }
