// The portable stall's price list and price input windows.
#include <string>

#include "features/trade/stall_forms.h"
#include "gamedata/gb_big5.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/portable_stall.h"
#include "ui/item_info_popup.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kPriceRed = 0xF800;

// Builds an enabled, visible editor on the form; most caps the typed length.
Tqm_Editor* PriceEditor(Tqm_Form* form, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h,
                        int32_t most) {
  auto* e = new Tqm_Editor(form);
  e->SetBounds(x, y, w, h);
  e->Picture = WidgetCanvas().FindPicture(picture);
  e->TextColor = 0x0841;
  e->SetMaxLength(most);
  e->Enabled = true;
  e->SetVisible(true);
  return e;
}

// The action is bound to the mouse-down event, so it runs on the press, not on the release.
Tqm_Button* PriceButton(Tqm_Form* form, const char* picture, int32_t x, int32_t y, std::function<void()> press) {
  Tqm_Button* b = NewPictureButton(form, picture, x, y, 74, 30);
  b->OnMouseDown = std::move(press);
  b->Enabled = true;
  b->SetVisible(true);
  return b;
}

}  // namespace

// ---- the price list ---------------------------------------------------------------------

TSetItemPriceForm::TSetItemPriceForm(StallKind kind) : Kind(kind) {
  SetBounds(300, 50, 317, 449);
  Picture = WidgetCanvas().FindPicture("lote04");
  List = new TB_ListBox(this);
  List->SetPosition(29, 80);
  // The same limit of kinds that CheckStallPutIn enforces.
  List->SetCapacity(Tqm_Role::kStallPlaces);
  List->OnRowMouseDown = [this](int32_t row) { OnRowPress(row); };
  // Despite its name this event carries the right-button path, which cancels a sale; the left
  // press above opens the price input.
  List->OnRowClick = [this](int32_t row) { OnRowRightPress(row); };
  List->OnRowHover = [this](int32_t row) { ShowRowInfo(row); };
  // The row under the mouse is lit and reported each frame: its price shows.
  List->HoverHighlight = true;
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(291, 10, 16, 16);
  close->Picture = WidgetCanvas().FindPicture("cls002");
  close->Tag = 9;
  close->OnMouseDown = [this] { FreeSetItemPriceForm(Kind); };
  close->Enabled = true;
  close->SetVisible(true);
  Enabled = true;
  Visible = true;
}

// The list is filled before the window becomes active and modal, and it is filled even when there
// is no menu handler.
void TSetItemPriceForm::Show(Tqm_Form* parent) {
  ParentForm = parent;
  RefreshList();
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

// Takes a fresh snapshot of the role's stall. Row n of List must stay entry n of Copy, because the
// row handlers index Copy with the row number. Empty places are skipped in both: places holding A,
// nothing, B become rows 0 and 1.
void TSetItemPriceForm::RefreshList() {
  // The same row number may now stand for another item, so the next hovered row has to count as
  // new.
  HoverRow = -1;
  List->Clear();
  Copy.clear();
  if (!qm_Role1) return;
  for (const StallItemRec& e : qm_Role1->Stall) {
    if (e.ItemId == 0) continue;
    List->AddItem(StallItemName(e.ItemId) + " X " + std::to_string(e.Count));
    Copy.push_back(e);
    // The entry was pushed just before, so its row is size - 1; the row must exist before it can
    // be coloured.
    if (HasStallPrice(e)) List->SetRowColor(static_cast<int64_t>(Copy.size() - 1), kPriceRed);
  }
}

// The price itself comes from the pending list, so the item's record must still be there at this
// call. Only the matching row is recoloured: red for a price, 0 when the confirmed price is all
// zeros, meaning the sale was cancelled.
void TSetItemPriceForm::ApplyConfirmedPrice(uint16_t itemId, uint16_t word) {
  const int row = ApplyPendingPriceToCopy(Kind, Copy, itemId, word);
  if (row >= 0) List->SetRowColor(row, HasStallPrice(Copy[static_cast<size_t>(row)]) ? kPriceRed : 0);
}

void TSetItemPriceForm::OnRowPress(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(Copy.size())) return;
  const StallItemRec& e = Copy[static_cast<size_t>(row)];
  // The limit only stops a first price, since changing an existing one adds no kind. At level 25
  // the limit is 25 / 10 + 1 = 3: with three priced items a fourth is refused, while the three can
  // still be edited. The count is taken from the role, not from Copy.
  if (Kind == StallKind::TradeLevel && !HasStallPrice(e) && qm_Role1 &&
      qm_Role1->CountPricedStallItems() >= SellableKindsLimit(qm_Role1->StallLevel))
    return AddNote("可贩卖的物品种类已达上限，请先取消一样可贩卖的物品", 0);
  // The callback keeps the kind, not this, and looks the list window up again when OK is pressed;
  // if that window is gone by then, the price is dropped. The row's present price is passed along
  // to fill the editors.
  OpenInputPriceForm(Kind).Show(
      row, "《请输入" + StallItemName(e.ItemId) + "的单价》",
      [kind = Kind](int32_t r, uint16_t item, uint16_t count, uint32_t money) {
        if (TSetItemPriceForm* list = SetItemPriceForm(kind)) list->OnPriceEntered(r, item, count, money);
      },
      StallItemName(e.Price1), e.Price2, e.Price3);
}

void TSetItemPriceForm::OnRowRightPress(int32_t row) {
  // A row without a price has no sale to cancel, so it is ignored.
  if (row < 0 || row >= static_cast<int32_t>(Copy.size()) || !HasStallPrice(Copy[static_cast<size_t>(row)])) return;
  const std::string name = StallItemName(Copy[static_cast<size_t>(row)].ItemId);
  // The row travels as the question's tag and comes back with the answer, where 1 means yes.
  AskOkCancel(row, "确定要取消贩卖" + name + (Kind == StallKind::TradeLevel ? "？" : "_"),
              [kind = Kind](uint8_t answer, int32_t tag) {
                if (TSetItemPriceForm* list = SetItemPriceForm(kind)) list->OnCancelSellAnswer(answer == 1, tag);
              });
}

// The request and the pending record carry the same five values, so that ApplyConfirmedPrice can
// later fill the row from the record. Copy is left unchanged here; the window goes on showing the
// old price until then.
void TSetItemPriceForm::SendPrice(const StallItemRec& row, uint16_t priceItemId, uint16_t priceItemCount,
                                  uint32_t money) {
  if (qm_MsgSender)
    SendStallPrice(*qm_MsgSender, Kind == StallKind::Timed, row.ItemId, row.Word, priceItemId, priceItemCount, money);
  RecordSentPrice(Kind, {row.ItemId, row.Word, priceItemId, priceItemCount, money});
}

void TSetItemPriceForm::OnCancelSellAnswer(bool yes, int32_t row) {
  if (!yes || row < 0 || row >= static_cast<int32_t>(Copy.size())) return;
  // A price of three zeros takes the item off sale, as HasStallPrice is false for it.
  SendPrice(Copy[static_cast<size_t>(row)], 0, 0, 0);
}

void TSetItemPriceForm::OnPriceEntered(int32_t row, uint16_t priceItemId, uint16_t priceItemCount, uint32_t money) {
  // The row was chosen before the input window opened, and Copy may have been rebuilt shorter
  // since.
  if (row < 0 || row >= static_cast<int32_t>(Copy.size())) return;
  // A count means nothing without a price item; clearing it lets the comparison below treat such
  // entries as equal.
  if (priceItemId == 0) priceItemCount = 0;
  const StallItemRec& e = Copy[static_cast<size_t>(row)];
  // Pressing OK on an unchanged price sends nothing and leaves no pending record.
  if (e.Price1 == priceItemId && e.Price2 == priceItemCount && e.Price3 == money) return;
  SendPrice(e, priceItemId, priceItemCount, money);
}

void TSetItemPriceForm::ShowRowInfo(int32_t row) {
  // The hovered row is reported each frame, so the popup and texts are rebuilt only when it
  // changes.
  if (row == HoverRow) return;
  HoverLabel.clear();
  HoverValue.clear();
  HoverRow = row;
  // A negative row means that no row is under the mouse, so the popup is taken away.
  if (row < 0) {
    if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
    return;
  }
  const TInputPriceForm* input = InputPriceForm(Kind);
  // No popup while this kind's price input is open, nor for a row beyond the snapshot.
  if ((input && input->Visible) || row >= static_cast<int32_t>(Copy.size())) return;
  const StallItemRec& e = Copy[static_cast<size_t>(row)];
  item_info_popup::Show(e.ItemId, e.Word, e.Flag, List->Left + Left - 150, MenuMouseY(), -1);
  HoverValue = StallPriceText(e.Price1, e.Price2, e.Price3);
  HoverLabel = HoverValue.empty() ? "尚未设定" : "单价=";
}

void TSetItemPriceForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 85, Top + 20, 0, 0x0015, 0, 250, 24, "《设定价格》", true);
  c.DrawText(0, Left + 20, Top + 60, 0, 0x07E0, 0, 290, 20, "滑鼠左键=设定价格，滑鼠右键=取消贩卖", true);
  // Both hover lines come from ShowRowInfo and are empty while no row is hovered.
  c.DrawText(0, Left + 30, Top + 400, 0, 0xFFFF, 0, 260, 20, HoverLabel, true);
  c.DrawText(0, Left + 30, Top + 420, 0, 0xFFFF, 0, 260, 20, HoverValue, true);
}

void TSetItemPriceForm::Draw(Tqm_MenuHandler& handler) { Tqm_Form::Draw(handler); }

// ---- the price input ----------------------------------------------------------------------

TInputPriceForm::TInputPriceForm(StallKind kind) : Kind(kind) {
  SetBounds(350, 150, 250, 350);
  Picture = WidgetCanvas().FindPicture("ash001");
  NameEditor = PriceEditor(this, "cwugon26", 40, 85, 198, 32, 20);
  // Four digits give at most 9999, which fits the 16-bit count, and the seven of the money editor
  // at most 9999999, which fits 32 bits.
  CountEditor = PriceEditor(this, "yes003", 78, 140, 158, 32, 4);
  MoneyEditor = PriceEditor(this, "yes003", 78, 200, 158, 32, 7);
  PriceButton(this, "pad020", 30, 250, [this] { OnOk(); });
  CancelButton = PriceButton(this, "pad021", 150, 250, [this] { FreeInputPriceForm(Kind); });
  CancelButton->Tag = 9;  // the window's way out: Esc presses it
  Enabled = true;
  Visible = true;
}

void TInputPriceForm::Show(int32_t row, const std::string& title, PriceCallback callback,
                           const std::string& priceItemName, uint16_t count, uint32_t money) {
  Callback = std::move(callback);
  Row = row;
  // An empty title keeps the one set before.
  if (!title.empty()) Title = title;
  NameEditor->SetText(IsSimplifiedMode(false) ? Big5ToGb(priceItemName) : priceItemName);
  CountEditor->SetText(std::to_string(count));
  MoneyEditor->SetText(std::to_string(money));
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
  // This comes after the form itself is made active, so that typing goes to the name field.
  qm_MenuHandler->SetActive(NameEditor);
}

void TInputPriceForm::OnOk() {
  uint16_t item = 0, count = 0;
  uint32_t money = 0;
  const std::string refusal =
      CheckStallPriceInput(NameEditor->Text, CountEditor->Text, MoneyEditor->Text, item, count, money);
  // A refusal leaves the window open with the typed texts, so the player can correct them.
  if (!refusal.empty()) return AddNote(refusal, 0);
  // Must run before the form is freed, since Callback and Row are its members.
  if (Callback) Callback(Row, item, count, money);
  FreeInputPriceForm(Kind);
}

void TInputPriceForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const auto text = [&](int32_t x, int32_t y, const std::string& t) {
    c.DrawText(0, Left + x, Top + y, 0, 0x0841, 0, 240, 20, t, true);
  };
  // The title is one line as wide as its text, centred.
  const auto titleWidth = 8 * static_cast<int32_t>(Title.size());
  // The width counts 8 pixels a byte: a 20-byte title is 160 wide and starts at (250 - 160) / 2 =
  // 45 from the form's left edge.
  c.DrawText(0, Left + (Width - titleWidth) / 2, Top + 20, 0, 0x0841, 0, titleWidth, 20, Title, true);
  text(58, 40, "没有价格=取消贩卖");
  text(100, 60, "物品名称");
  text(120, 120, "X");
  text(33, 148, "数量");
  text(120, 175, "+");
  text(33, 210, "金钱");
}
