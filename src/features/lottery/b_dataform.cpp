/*
 * Shows the lottery purchase records in a list box and manages the life of the single form that
 * holds it. AddPurchaseRecords turns a packed message body into text lines, using the record size
 * and the line formatting of the kind. The form lives in the lottery state: opening always builds
 * a fresh one, closing frees it, and hiding keeps it with its rows.
 */
#include "features/lottery/b_dataform.h"

#include "features/lottery/b_lottorecords.h"
#include "features/lottery/lottery_state.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/qm_menuhandler.h"

TB_DataForm::TB_DataForm() {
  Enabled = true;
  SetBounds(520, 120, 200, 200);
  Picture = -1;
  ResultList = new TB_ListBox(this);
  ResultList->SetPosition(0, 0);
}

void TB_DataForm::Draw(Tqm_MenuHandler& handler) { Tqm_Form::Draw(handler); }

std::vector<std::string> TB_DataForm::Lines() const {
  std::vector<std::string> out;
  for (int64_t i = 0; i < ResultList->Count; ++i) out.push_back(ResultList->GetRow(i).Text);
  return out;
}

void TB_DataForm::AddPurchaseRecords(uint16_t, uint8_t kind, uint16_t count, const std::string& body) {
  const size_t size = lotto::RecordSize(kind);
  // A size of 0 means the kind has no records, so not even a header is added.
  if (size == 0) return;
  ResultList->AddItem(lotto::RecordHeader(kind, count));
  const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
  std::vector<std::string> lines;
  size_t pos = 0;
  for (size_t i = 0; i < count; ++i) {
    // The subtraction cannot wrap, since pos only moves past a record that was found to fit. With
    // 6-byte records, 20 bytes and a count of 5, three are listed and the last 2 bytes are
    // ignored.
    if (body.size() - pos < size) {
      // Six-number groups: the complete ones, then the closing line; a wheel
      // cut inside a record ends here.
      if (kind <= 2) break;
      for (const std::string& l : lines) ResultList->AddItem(l);
      return;
    }
    lotto::AppendRecordLines(kind, i + 1, bytes + pos, lines);
    pos += size;
  }
  // Each record of kinds 4 and 5 ends with its empty line; every kind ends
  // with one more.
  for (const std::string& l : lines) ResultList->AddItem(l);
  ResultList->AddItem("");
}

void OpenDataForm() {
  CloseDataForm();
  EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).DataForm);
}

void CloseDataForm() {
  if (!LotteryState::Of(LotteryModule::Get()).DataForm) return;
  // The modal state is released while the form still exists, because the pointer is no longer
  // valid after the free.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, LotteryState::Of(LotteryModule::Get()).DataForm.get());
  FreeManagedForm(LotteryState::Of(LotteryModule::Get()).DataForm);
}

void HideDataForm() {
  if (!LotteryState::Of(LotteryModule::Get()).DataForm) return;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, LotteryState::Of(LotteryModule::Get()).DataForm.get());
    qm_MenuHandler->AddHideForm(LotteryState::Of(LotteryModule::Get()).DataForm.get());
  } else {
    LotteryState::Of(LotteryModule::Get()).DataForm->Visible = false;
  }
}
