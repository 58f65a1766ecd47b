/*
 * Asks for a quantity and a total sum, then passes both to the open purchase stall window. OkClick
 * reads the editors through TPelk_InPutForm::DigitsValue, checks the limits, closes the window and
 * lets the stall's SendWant make the request. A refused input leaves the window open, whereas a
 * refusal by SendWant comes after it has closed.
 */
#include "features/building/pelk_inputqform.h"

#include "features/building/home_buttons.h"
#include <optional>

#include "features/building/building_state.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_inputform.h"
#include "features/building/pelk_regraterform.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"

namespace {

// Sixteen digits at most fit the editors; anything above stays unread.
constexpr uint64_t kSixteenDigits = 9999999999999999ull;

Tqm_Editor* QuantityFormEditor(Tqm_Form* owner, int32_t y) {
  auto* e = new Tqm_Editor(owner);
  e->SetBounds(15, y, 132, 18);
  e->TextColor = 0xFFE0;
  e->BackColor = 0;
  e->SetMaxLength(16);
  return e;
}

}  // namespace

TPelk_InPutQForm::TPelk_InPutQForm() {
  SetBounds(300, 200, 192, 192);
  SetBorder(8);  // the children stand 8 pixels inside the frame
  Enabled = true;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const bool simplified = IsSimplifiedMode(false);
  Frame = c.FindPicture(simplified ? "home13s" : "home13");
  QuantityEditor = QuantityFormEditor(this, 48);
  AmountEditor = QuantityFormEditor(this, 118);
  // Enter and Tab both lead from quantity to amount. In the amount editor they differ: Enter
  // confirms and Tab goes back.
  QuantityEditor->OnEnter = QuantityEditor->OnTab = [this] {
    if (qm_MenuHandler) qm_MenuHandler->SetActive(AmountEditor);
  };
  AmountEditor->OnEnter = [this] { OkClick(); };
  AmountEditor->OnTab = [this] {
    if (qm_MenuHandler) qm_MenuHandler->SetActive(QuantityEditor);
  };
  HomeOkCancelButton(this, true, 25, 150, [this] { OkClick(); });
  CancelButton = HomeOkCancelButton(this, false, 107, 150, [this] { CancelClick(); });
}

TPelk_InPutQForm::~TPelk_InPutQForm() {
  // Detaches the slot without deleting, since this form is already being destroyed.
  if (BuildingState::Of(BuildingModule::Get()).PurchaseQuantityForm.get() == this) BuildingState::Of(BuildingModule::Get()).PurchaseQuantityForm.release();
}

void TPelk_InPutQForm::Open() {
  Visible = true;
  RaiseServiceWindow(this, QuantityEditor);
}

void TPelk_InPutQForm::CancelClick() { CloseHomeWindow(BuildingState::Of(BuildingModule::Get()).PurchaseQuantityForm, this, closed_); }

void TPelk_InPutQForm::OkClick() {
  if (closed_) return;
  // The wide limit lets any sixteen digits through, so a number that is merely too large gets the
  // message about limits below instead of the one about digits.
  const std::optional<uint64_t> quantity = TPelk_InPutForm::DigitsValue(QuantityEditor->Text, kSixteenDigits);
  const std::optional<uint64_t> amount = TPelk_InPutForm::DigitsValue(AmountEditor->Text, kSixteenDigits);
  if (!quantity || !amount) {
    QuantityEditor->Clear();
    AmountEditor->Clear();
    return AddNote("请输入正确数字", 0);
  }
  // The comparison is made on the 64-bit values, before they are narrowed. Exactly 200 pieces and
  // exactly 6000000 are accepted, provided the player owns the sum.
  if (*amount > TPelk_homeHandle::OwnMoney() || *quantity > kMostQuantity || *amount > kMostAmount)
    return AddNote("你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败", 0);
  TPelk_RegraterForm* stall = BuildingState::Of(BuildingModule::Get()).RegraterForm.get();
  // Both values have passed their limits, so the casts to 32 bits lose nothing.
  const uint32_t q = static_cast<uint32_t>(*quantity), a = static_cast<uint32_t>(*amount);
  CancelClick();
  // With no stall window open the input is dropped without a message.
  if (stall && !stall->SendWant(q, a)) AddNote("你已经超过收购数量", 0);
}

void TPelk_InPutQForm::Paint() { WidgetCanvas().DrawPicture(Frame, Left, Top, true); }

TPelk_InPutQForm& OpenPurchaseQuantity() {
  TPelk_InPutQForm& form = EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).PurchaseQuantityForm);
  form.Open();
  return form;
}
