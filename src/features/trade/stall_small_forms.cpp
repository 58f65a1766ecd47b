// The portable stall's hawking window, its buying window for another
// player's stall and the timed stall's money withdrawal window.
#include <algorithm>
#include <string>

#include "features/trade/stall_forms.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/portable_stall.h"
#include "ui/item_info_popup.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The editor comes back enabled and visible, so a window that wants it hidden has to say so
// afterwards, as the buying window does when nothing can be bought. The bounds count from the
// form's corner, and most is the limit handed to SetMaxLength.
Tqm_Editor* SmallEditor(Tqm_Form* form, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h,
                        int32_t most) {
  auto* e = new Tqm_Editor(form);
  e->SetBounds(x, y, w, h);
  e->Picture = WidgetCanvas().FindPicture(picture);
  e->SetMaxLength(most);
  e->Enabled = true;
  e->SetVisible(true);
  return e;
}

// The press action is moved into OnMouseDown, so it runs as the mouse button goes down, not on
// release. The actions passed in this file capture the form's this pointer, so a button must not
// outlive its form.
Tqm_Button* SmallButton(Tqm_Form* form, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h,
                        std::function<void()> press) {
  Tqm_Button* b = NewPictureButton(form, picture, x, y, w, h);
  b->OnMouseDown = std::move(press);
  b->Enabled = true;
  b->SetVisible(true);
  return b;
}

const char* const kHawkLabels[5] = {"第一句：", "第二句：", "第三句：", "第四句：", "第五句："};

}  // namespace

// ---- the hawking sentences ----------------------------------------------------------------

TSetHawkString::TSetHawkString(StallKind kind) : Kind(kind) {
  SetBounds(100, 50, 522, 397);
  Picture = WidgetCanvas().FindPicture("market01");
  // The rows stand 45 pixels apart with tops at 80, 125, 170, 215 and 260. The last one ends at
  // 292, just above the buttons at 310. Paint uses the same step for the labels, so change both
  // together.
  for (int i = 0; i < 5; ++i) Editors[static_cast<size_t>(i)] = SmallEditor(this, "cwugon26", 200, 80 + 45 * i, 198, 32, 20);
  SmallButton(this, "pad020", 140, 310, 74, 30, [this] { OnOk(); });
  CancelButton = SmallButton(this, "pad021", 300, 310, 74, 30, [this] { FreeSetHawkString(Kind); });
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels too
  Enabled = true;
  Visible = true;
}

// The sentences load before the menu handler is tested, so the editors hold the role's text even
// without a handler. The order of the SetActive calls matters: the form comes first and the first
// editor last, which leaves the typing focus in that editor.
void TSetHawkString::Show(Tqm_Form* parent) {
  ParentForm = parent;
  LoadSentences();
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
  qm_MenuHandler->SetActive(Editors[0]);
}

// Each call overwrites whatever stood in the editors, and without a role they are emptied.
void TSetHawkString::LoadSentences() {
  for (size_t i = 0; i < 5; ++i) Editors[i]->SetText(qm_Role1 ? qm_Role1->HawkSentences[i] : std::string());
}

// Requests go out only for the entries HawkChanges returns from comparing the typed texts with the
// role's sentences. The role gets its sentences back from stored, not from the editors, so stored
// must still hold at least five entries after that call. Without a role the window just closes.
void TSetHawkString::OnOk() {
  if (qm_Role1) {
    std::vector<std::string> typed, stored(qm_Role1->HawkSentences.begin(), qm_Role1->HawkSentences.end());
    for (Tqm_Editor* e : Editors) typed.push_back(e->Text);
    for (const HawkRequest& r : HawkChanges(typed, stored, IsSimplifiedMode(false)))
      if (qm_MsgSender) SendStallSentence(*qm_MsgSender, Kind == StallKind::Timed, r.Number, r.Text);
    for (size_t i = 0; i < 5; ++i) qm_Role1->HawkSentences[i] = stored[i];
  }
  FreeSetHawkString(Kind);
}

void TSetHawkString::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 150, Top + 30, 0, 0x0015, 0, 300, 24, "《请输入叫卖对话》", true);
  // The labels start 10 pixels below their editor's top, at 90 against 80 for the first row, to
  // line up with the text inside it.
  for (int i = 0; i < 5; ++i) c.DrawText(0, Left + 120, Top + 90 + 45 * i, 0, 0x0015, 0, 100, 20, kHawkLabels[i], true);
}

// ---- buying at another player's stall --------------------------------------------------------

TStallTradeForm::TStallTradeForm(StallKind kind) : Kind(kind) {
  SetBounds(300, 50, 317, 449);
  Picture = WidgetCanvas().FindPicture("lote04");
  CountEditor = SmallEditor(this, "yes003", 30, 260, 158, 32, 4);
  CountEditor->TextColor = 0x07E0;
  CountEditor->OnEnter = [this] { OnBuy(); };
  BuyButton = SmallButton(this, "Buy002", 60, 380, 56, 30, [this] { OnBuy(); });
  CancelButton = SmallButton(this, "Buy003", 200, 380, 56, 30, [this] { FreeStallTradeForm(Kind); });
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels too
  Enabled = true;
  Visible = true;
}

// The offer is kept because Paint and OnBuy read it later. Both outcomes below set the visibility
// of the editor and the buy button, so the window can show another offer after one that could not
// be bought.
void TStallTradeForm::Show(const StallItemRec& offer) {
  Offer = offer;
  CountText = "还剩" + std::to_string(offer.Count) + "个";
  PriceText = StallBuyPriceText(offer.Price1, offer.Price2, offer.Price3);
  Most = MaxBuyable(offer);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  // With nothing buyable the window still opens, but only to give the reason: the count field and
  // buy button are hidden and the cancel button remains.
  if (Most == 0) {
    Prompt = "没有足够的金钱或物品可购买或负重不足";
    CountEditor->SetVisible(false);
    BuyButton->SetVisible(false);
    return;
  }
  // The limit is also held to the stock: if MaxBuyable gives 50 and the stall has 12 left, Most
  // becomes 12 and the prompt reads (1..12).
  if (Most > offer.Count) Most = offer.Count;
  Prompt = "请问要买几个？(1.." + std::to_string(Most) + ")";
  CountEditor->SetVisible(true);
  BuyButton->SetVisible(true);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(CountEditor);
}

void TStallTradeForm::OnBuy() {
  const std::string& typed = CountEditor->Text;
  // The digit and length tests must stay ahead of std::stol, which throws on text without a number
  // or on a value too big for long. Nine digits give at most 999999999, which fits even a 32-bit
  // long.
  if (!IsDigits(typed) || typed.size() > 9 || std::stol(typed) < 1) return AddNote("请输入大于1的整数", 0);
  // The window stays open here, so the player can empty the belt and press buy again.
  if (Offer.Price1 == 40943 && qm_Role1 && qm_Role1->HasBeltItems())
    return AddNote("请先卸下霹雳腰包上的东西", 0);
  // A count above the limit is lowered without a note: typing 50 when Most is 12 buys 12.
  const int64_t count = std::min<int64_t>(std::stol(typed), Most);
  // The request names the entry by the role's StallQueryOwner and StallQueryNo, not by Offer, so
  // those two must still belong to the offer on display.
  if (qm_MsgSender && qm_Role1)
    SendStallBuy(*qm_MsgSender, Kind == StallKind::Timed, qm_Role1->StallQueryOwner, qm_Role1->StallQueryNo,
                 static_cast<uint16_t>(count));
  FreeStallTradeForm(Kind);
}

void TStallTradeForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(c.FindPicture("vendor01"), Left + 23, Top + 23, true);
  const int32_t line = c.FindPicture("vendor02");
  c.DrawPictureRect(line, Left + 10, Top + 170, TRect{0, 0, 297, 4}, true);
  c.DrawPictureRect(line, Left + 10, Top + 220, TRect{0, 0, 297, 4}, true);
  c.DrawItemJpeg(Left + 30, Top + 30, Offer.ItemId);
  // Each text is one line as wide as its bytes: a long price never wraps onto the separator below it.
  const auto width = [](const std::string& text, int32_t perByte) {
    return perByte * static_cast<int32_t>(text.size());
  };
  c.DrawText(2, Left + 165, Top + 75, 0, 0x07E0, 0, width(CountText, 12), 24, CountText, true);
  c.DrawText(0, Left + 22, Top + 190, 0, 0x07E0, 0, 60, 24, "单价 =", true);
  c.DrawText(0, Left + 80, Top + 190, 0, 0x07E0, 0, width(PriceText, 8), 24, PriceText, true);
  c.DrawText(0, Left + 22, Top + 240, 0, 0x07E0, 0, width(Prompt, 8), 20, Prompt, true);
  // The offered item's description while the mouse rests on its picture.
  const int32_t mx = MenuMouseX() - Left, my = MenuMouseY() - Top;
  // The hot area is 120 by 120 pixels from the point where the item picture is drawn. With the
  // form at 300, 50 it covers x 330 to 449 and y 80 to 199. InfoShown lets the popup open once on
  // entry and close once on leaving, not on every paint.
  const bool over = mx >= 30 && mx < 150 && my >= 30 && my < 150;
  if (over && !InfoShown) {
    item_info_popup::Show(Offer.ItemId, Offer.Word, Offer.Flag, Left - 120, Top, -1);
    InfoShown = true;
  } else if (!over && InfoShown) {
    if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
    InfoShown = false;
  }
}

// ---- the stall money withdrawal --------------------------------------------------------------

Tzor_InputEditForm_Money::Tzor_InputEditForm_Money() {
  SetBounds(300, 200, 194, 133);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("add004");
  LoadBorder2();
  AmountEditor = SmallEditor(this, "yes003", 18, 45, 140, 32, 9);
  AmountEditor->TextColor = 0xFFE0;
  AmountEditor->OnEnter = [this] { OnOk(); };
  // The mode is read once, while the window is built, so a later change does not alter the buttons
  // of a window already made.
  const bool simplified = IsSimplifiedMode(false);
  SmallButton(this, simplified ? "flw002s" : "flw002", 30, 102, 48, 20, [this] { OnOk(); });
  CancelButton = SmallButton(this, simplified ? "flw003s" : "flw003", 112, 102, 48, 20, [this] { Close(); });
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels too
  Enabled = true;
  Visible = true;
}

void Tzor_InputEditForm_Money::Show() {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
  qm_MenuHandler->SetActive(AmountEditor);
}

void Tzor_InputEditForm_Money::Close() { FreeStallMoneyForm(); }

void Tzor_InputEditForm_Money::OnOk() {
  uint32_t amount = 0;
  // Keeps the window open and puts the focus back in the field. The flag says whether to wipe the
  // typed text, not whether the field was empty: the Empty case passes false.
  const auto again = [this](bool empty) {
    if (empty) AmountEditor->Clear();
    if (qm_MenuHandler) qm_MenuHandler->SetActive(AmountEditor);
  };
  // A missing role counts as carrying 0 and a missing control form as a stall holding 0. The check
  // also fills amount, which is used only in the Send case.
  switch (CheckStallWithdrawal(AmountEditor->Text, qm_Role1 ? qm_Role1->FMoney : 0,
                               qm_ControlForm ? qm_ControlForm->StallMoney : 0, amount)) {
    case StallWithdrawal::Empty: AddNote("请输入正确数字", 2); return again(false);
    case StallWithdrawal::NotDigits: return again(true);
    case StallWithdrawal::OverCarryLimit: AddNote("玩家金额上限已满", 2); return again(true);
    case StallWithdrawal::OverStallMoney: AddNote("随身摊内无那么多金额！", 2); return again(true);
    // A zero amount sends nothing, shows no note and leaves the window open.
    case StallWithdrawal::Zero: return;
    case StallWithdrawal::Send:
      if (qm_MsgSender) SendStallWithdraw(*qm_MsgSender, amount);
      Close();
      return;
  }
}

void Tzor_InputEditForm_Money::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
}

// The balance is read afresh on each draw, so it follows StallMoney while the window is open. A
// hidden window returns before the hover test and so cannot take the mouse.
void Tzor_InputEditForm_Money::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  WidgetCanvas().DrawText(0, Left + 20, Top + 21, 0, 0x001F, 0, 170, 20,
                          "摊位内金额:" + std::to_string(qm_ControlForm ? qm_ControlForm->StallMoney : 0), true);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
