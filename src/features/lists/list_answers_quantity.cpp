// Quantity prompts: item removal for points, feeding a beast, and the raw
// material box (deposit a number of pieces, or open its contents).
#include <algorithm>

#include "features/lists/list_answers.h"
#include "protocol/requests/answers.h"
#include "protocol/requests/move.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace {

// The cap on one feeding, applied on top of the number held: with 400 pieces in the bag 250 is
// accepted and 251 is refused.
constexpr int32_t kFeedLimit = 250;

// The text window is shared by the prompts, so the short limit set before a question has to be
// undone by its answer. Nothing happens while the window or its editor does not exist.
void QuantityPromptBytes(int32_t bytes) {
  if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(bytes);
}

}  // namespace

// The row's value is the number held, and one piece must stay behind. A count of 5 therefore
// offers 1..4, and a count of 1 is turned away here because its range would be empty.
void ItemRemovalRowAnswer(TDrel_Form& form, int32_t row) {
  if (!form.HasRow(row)) return;
  const int32_t count = form.RowValue(row);
  if (count <= 1) {
    AddNote("身上物品数量不可小于1", 0);
    return;
  }
  // The prompt hands back only the typed number, so the chosen row waits in the list parameter
  // until ItemRemovalQuantityAnswer reads it.
  form.SetListParam(row);
  QuantityPromptBytes(kShortPromptBytes);
  TDrel_Form* window = &form;
  AskText("确定选择「" + form.RowText(row) + "」？    " + "请输入数量 1.." + std::to_string(count - 1), 0,
          [window](bool ok, int32_t value) { ItemRemovalQuantityAnswer(*window, ok, value); });
}

void ItemRemovalQuantityAnswer(TDrel_Form& form, bool ok, int32_t value) {
  // This stands before the test of ok so that a cancelled prompt also gets its normal length back.
  QuantityPromptBytes(kPromptBytes);
  if (!ok) return;
  const int32_t row = form.ListParam();
  // The kept row is checked against the second values because the number sent to the server is
  // read from that column.
  if (row < 1 || row > static_cast<int32_t>(form.RowValues2().size())) return;
  const int32_t count = form.RowValue(row);
  // The prompt only states the range in words, so it is enforced here: with a count of 5, both 0
  // and 5 are refused.
  if (value < 1 || value > count - 1) {
    AddNote("请输入正确数量", 0);
    return;
  }
  if (qm_MsgSender) SendItemRemoval(*qm_MsgSender, static_cast<uint16_t>(form.RowValue2(row)), static_cast<uint16_t>(value));
  form.ClearRowTexts();
  form.ClearRowValues();
  form.ClearRowValues2();
  form.ClearRowValues3();
}

// The number held is counted by id, word and byte together, while the request carries only the id
// and the amount.
void FeedQuantityAnswer(bool ok, int32_t value) {
  if (!ok || !qm_CommandForm || !qm_Role1) return;
  const Tqm_CommandForm& panel = *qm_CommandForm;
  const int32_t count = qm_Role1->CountItemVariant(panel.UseItemId, panel.UseItemWord, panel.UseItemByte);
  if (value < 1 || value > count || value > kFeedLimit) {
    AddNote("请输入正确数字", 0);
    return;
  }
  if (qm_MsgSender) SendFeed(*qm_MsgSender, panel.UseItemId, static_cast<uint16_t>(value));
}

void MaterialBoxMenuAnswer(TDrel_Form&, int32_t row) {
  if (row == 1) ShowAnsweredChoiceList(21, std::string());
  else if (row == 2 && qm_MsgSender) SendMaterialBoxTake(*qm_MsgSender);
}

// The row is kept in UseItemId counted from zero, so row 3 is stored as 2 and read back as 2 + 1.
// Feeding reads the same field as an item id, so its meaning depends on which prompt is open.
void MaterialDepositRowAnswer(TDrel_Form& form, int32_t row) {
  if (!form.HasRow(row)) return;
  const int32_t count = form.RowValue2(row);
  if (qm_CommandForm) qm_CommandForm->UseItemId = static_cast<uint16_t>(row - 1);
  QuantityPromptBytes(kShortPromptBytes);
  TDrel_Form* window = &form;
  AskText("确定选择「" + form.RowText(row) + "」？" + "  请输入数量 1.." + std::to_string(count), 0,
          [window](bool ok, int32_t value) { MaterialDepositQuantityAnswer(*window, ok, value); });
}

void MaterialDepositQuantityAnswer(TDrel_Form& form, bool ok, int32_t value) {
  QuantityPromptBytes(kPromptBytes);
  if (!qm_CommandForm) return;
  const int32_t row = qm_CommandForm->UseItemId + 1;
  if (row > static_cast<int32_t>(form.RowValues2().size())) return;
  // The range is checked before the answer: a cancel writes the line too.
  if (value <= 0 || value > form.RowValue2(row)) {
    AddNote("请输入正确数字", 0);
    return;
  }
  if (!ok) return;
  if (qm_MsgSender)
    SendMaterialDeposit(*qm_MsgSender, static_cast<uint16_t>(form.RowValue(row)), static_cast<uint16_t>(value));
  // The texts and both value columns are emptied together, so that no row is left with only part
  // of its data.
  form.ClearRowTexts();
  form.ClearRowValues();
  form.ClearRowValues2();
}
