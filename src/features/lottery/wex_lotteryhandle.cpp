/*
 * Takes three numbers from the player and sends them as one lottery purchase. OpenLotteryHandle
 * builds a fresh window and focuses the first field; BuyClick checks the money, then the fields,
 * and sends only when all three pass. A refusal leaves the window open with its text. A purchase
 * and the cancel button both end in CancelClick, where the window leaves the menu handler and the
 * state.
 */
#include "features/lottery/wex_lotteryhandle.h"

#include <charconv>
#include <string>

#include "features/lottery/lottery_state.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_label.h"
#include "protocol/requests/table.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

constexpr const char* kLotteryPrompt = "请输入介于0-31数字";

// The field's text as a whole decimal number; false for anything else.
bool LotteryNumberOf(const std::string& text, int32_t& out) {
  const char* end = text.data() + text.size();
  // The whole text must be used up: "07" gives 7, while "7a" stops before the end and an empty
  // field has no digits, so both fail. A minus sign parses, and BuyClick's range check turns the
  // negative away.
  const auto [last, error] = std::from_chars(text.data(), end, out);
  return !text.empty() && error == std::errc() && last == end;
}

}  // namespace

Wex_LotteryHandle::Wex_LotteryHandle() {
  Enabled = true;
  SetBounds(350, 150, 200, 100);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("flw001");
  const bool simplified = IsSimplifiedMode(false);
  static constexpr int32_t kFieldLefts[3] = {33, 78, 122};
  for (size_t i = 0; i < 3; ++i) {
    auto* edit = new Tqm_Editor(this);
    edit->SetBounds(kFieldLefts[i], 32, 30, 20);
    edit->TextColor = 0xFFE0;
    edit->CaretPicture = canvas.FindPicture("crt007");
    edit->SetAlignment(0);
    edit->SetDigitsOnly(0);
    // Two characters still allow 32 to 99, so BuyClick has to check the range.
    edit->SetMaxLength(2);
    NumberEdits[i] = edit;
  }
  // A second loop, because each field needs the next one to exist already; Tab from the third
  // wraps to the first, (2 + 1) % 3 = 0.
  for (size_t i = 0; i < 3; ++i) {
    Tqm_Editor* next = NumberEdits[(i + 1) % 3];
    NumberEdits[i]->OnTab = [next] {
      if (qm_MenuHandler) qm_MenuHandler->SetActive(next);
    };
  }
  CancelButton = NewPictureButton(this, simplified ? "flw003s" : "flw003", 95, 70, 48, 20);
  CancelButton->Enabled = true;
  CancelButton->OnMouseDown = [this] { CancelClick(); };
  BuyButton = NewPictureButton(this, simplified ? "flw002s" : "flw002", 39, 70, 48, 20);
  BuyButton->Enabled = true;
  BuyButton->OnMouseDown = [this] { BuyClick(); };
  PromptLabel = new Tqm_FixedLabel(this);
  PromptLabel->SetBounds(20, 55, 200, 15);
  PromptLabel->SetTextColor(0xFFE0);
  PromptLabel->SetBackColor(0);
  PromptLabel->SetCaption(kLotteryPrompt);
}

void OpenLotteryHandle() {
  // The window is made anew at every opening: an open one goes first, with
  // the numbers typed into it.
  if (LotteryState::Of(LotteryModule::Get()).LotteryHandle) LotteryState::Of(LotteryModule::Get()).LotteryHandle->CancelClick();
  Wex_LotteryHandle& window = EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).LotteryHandle);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->ShowForm(&window, true);
  qm_MenuHandler->SetActive(window.NumberEdits[0]);
}

void Wex_LotteryHandle::BuyClick() {
  // The money is an unsigned count: a fortune past 2^31 pays as well.
  if (!qm_Role1 || qm_Role1->FMoney < 300) {
    AddNote("钱不够", 0);
    return;
  }
  for (size_t i = 0; i < 3; ++i) {
    // A field that holds no number is out of range as well.
    if (!LotteryNumberOf(NumberEdits[i]->Text, Numbers[i]) || Numbers[i] < 0 || Numbers[i] > 31) {
      AddNote("请于每个栏位输入 0 - 31 的数字", 0);
      return;
    }
  }
  if (qm_MsgSender) {
    SendLotteryNumbers(*qm_MsgSender, static_cast<uint8_t>(Numbers[0]), static_cast<uint8_t>(Numbers[1]),
                       static_cast<uint8_t>(Numbers[2]));
  }
  // Kept last: it gives up this window, so no member may be used after it.
  CancelClick();
}

void Wex_LotteryHandle::CancelClick() {
  if (qm_MenuHandler) {
    // The handler has to let go of the window before it is freed below, or it could keep a
    // dangling pointer.
    qm_MenuHandler->RemoveForm(this);
    qm_MenuHandler->ShowForm(this, false);
  }
  FreeManagedForm(LotteryState::Of(LotteryModule::Get()).LotteryHandle);
}

void Wex_LotteryHandle::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void Wex_LotteryHandle::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // Set at each drawn frame, not only at opening; a hidden window has returned above and no longer
  // asks for it.
  handler.SetModal(true, this);
  Paint();
  WidgetCanvas().DrawText(0, Left - 2, Top + 5, 0, 0xFFE0, 0, 200, 30, kLotteryPrompt, false);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
