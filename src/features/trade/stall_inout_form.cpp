// The portable stall's set-up window and the open and close routines of
// every stall window.
#include <algorithm>
#include <string>

#include "features/trade/stall_forms.h"
#include "features/trade/trade_module.h"
#include "features/trade/trade_state.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/portable_stall.h"
#include "ui/item_info_popup.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Marks rows that carry a price, the legend that explains them, and the timed stall's money line,
// so the list and its legend stay the same colour.
constexpr uint16_t kInOutRed = 0xF800;

// Copies the role's containers 1 to 4 into grid pages 0 to 3, so container 3 lands at index 2.
// Without a role the result stays empty and the grid starts blank.
GridContainers InOutBagContents() {
  GridContainers bags;
  if (!qm_Role1) return bags;
  for (int c = 1; c <= 4; ++c)
    for (int i = 0; i < qm_Role1->UsedOf(c); ++i) {
      const RoleItemRec& s = qm_Role1->Slot(c, i);
      bags[static_cast<size_t>(c - 1)].push_back({s.ItemId, s.Word, s.ItemByte, s.State});
    }
  return bags;
}

// Ends a window held by a global: its modal state goes (to the parent when
// one is given); it leaves the window manager and is freed at the next
// frame, so that a window may end itself from one of its own events.
template <class T>
void EndStallForm(OwnedForm<T>& global, Tqm_Form* parent = nullptr) {
  // An already closed window is no error, so the Free routines may be called twice.
  if (!global) return;
  // The global is emptied before anything else happens. From here on the lookup for this window
  // returns null, and a new one can be opened while the old one still waits to be freed.
  T* form = global.release();
  // Without a window manager there is no next frame to wait for, so the window is deleted on the
  // spot.
  if (!qm_MenuHandler) {
    delete form;
    return;
  }
  // Only the window that holds the modal state may clear it; otherwise closing this one would end
  // the modal state of another window.
  if (qm_MenuHandler->ModalRoot == form) qm_MenuHandler->SetModal(false, form);
  qm_MenuHandler->RemoveForm(form);
  qm_MenuHandler->Forget(form);
  qm_MenuHandler->AddOwnedForm(form);
  // The parent is made active and modal even when the closed window was not the modal root itself.
  if (parent) {
    qm_MenuHandler->SetActive(parent);
    qm_MenuHandler->SetModal(true, parent);
  }
}

}  // namespace

// ---- open and close ----------------------------------------------------------------------

TStallInOutItemForm* StallInOutItemForm(StallKind kind) {
  // The TB_ and TK_ pointers are unrelated derived types, so both arms need the cast to the shared
  // base before the conditional has one type. The result is null while the window is closed, and
  // the callers test for that.
  return kind == StallKind::TradeLevel ? static_cast<TStallInOutItemForm*>(TradeState::Of(TradeModule::Get()).B_StallInOutItemForm.get())
                                       : static_cast<TStallInOutItemForm*>(TradeState::Of(TradeModule::Get()).K_StallInOutItemForm.get());
}
TStallInOutItemForm& OpenStallInOutItemForm(StallKind kind) {
  if (kind == StallKind::TradeLevel) return EnsureManagedForm(TradeState::Of(TradeModule::Get()).B_StallInOutItemForm);
  return EnsureManagedForm(TradeState::Of(TradeModule::Get()).K_StallInOutItemForm);
}
void FreeStallInOutItemForm(StallKind kind) {
  // The windows it opened no longer hand the modal state back to it.
  TStallInOutItemForm* form = StallInOutItemForm(kind);
  // These are raw pointers to the window about to go. When the set-up window is already closed,
  // form is null and the test can only match a parent that is null anyway.
  if (TSetItemPriceForm* list = SetItemPriceForm(kind); list && list->ParentForm == form) list->ParentForm = nullptr;
  if (TSetHawkString* hawk = SetHawkString(kind); hawk && hawk->ParentForm == form) hawk->ParentForm = nullptr;
  if (kind == StallKind::TradeLevel)
    EndStallForm(TradeState::Of(TradeModule::Get()).B_StallInOutItemForm);
  else
    EndStallForm(TradeState::Of(TradeModule::Get()).K_StallInOutItemForm);
}

TSetItemPriceForm* SetItemPriceForm(StallKind kind) {
  return kind == StallKind::TradeLevel ? static_cast<TSetItemPriceForm*>(TradeState::Of(TradeModule::Get()).B_SetItemPriceForm.get())
                                       : static_cast<TSetItemPriceForm*>(TradeState::Of(TradeModule::Get()).K_SetItemPriceForm.get());
}
TSetItemPriceForm& OpenSetItemPriceForm(StallKind kind) {
  if (kind == StallKind::TradeLevel) return EnsureManagedForm(TradeState::Of(TradeModule::Get()).B_SetItemPriceForm);
  return EnsureManagedForm(TradeState::Of(TradeModule::Get()).K_SetItemPriceForm);
}
void FreeSetItemPriceForm(StallKind kind) {
  TSetItemPriceForm* form = SetItemPriceForm(kind);
  // The parent has to be read before the window is ended, because EndStallForm empties the global
  // and the list can no longer be reached through it. A null parent means the modal state is given
  // to nobody.
  Tqm_Form* parent = form ? form->ParentForm : nullptr;
  if (kind == StallKind::TradeLevel)
    EndStallForm(TradeState::Of(TradeModule::Get()).B_SetItemPriceForm, parent);
  else
    EndStallForm(TradeState::Of(TradeModule::Get()).K_SetItemPriceForm, parent);
}

TInputPriceForm* InputPriceForm(StallKind kind) {
  return kind == StallKind::TradeLevel ? static_cast<TInputPriceForm*>(TradeState::Of(TradeModule::Get()).B_InputPriceForm.get())
                                       : static_cast<TInputPriceForm*>(TradeState::Of(TradeModule::Get()).K_InputPriceForm.get());
}
TInputPriceForm& OpenInputPriceForm(StallKind kind) {
  if (kind == StallKind::TradeLevel) return EnsureManagedForm(TradeState::Of(TradeModule::Get()).B_InputPriceForm);
  return EnsureManagedForm(TradeState::Of(TradeModule::Get()).K_InputPriceForm);
}
// The price list takes the modal state back, so that it keeps answering
// the mouse while the set-up window waits under it.
void FreeInputPriceForm(StallKind kind) {
  // When the price list is closed this is null, and ending the input then only clears its own
  // modal state.
  Tqm_Form* list = SetItemPriceForm(kind);
  if (kind == StallKind::TradeLevel)
    EndStallForm(TradeState::Of(TradeModule::Get()).B_InputPriceForm, list);
  else
    EndStallForm(TradeState::Of(TradeModule::Get()).K_InputPriceForm, list);
}

TSetHawkString* SetHawkString(StallKind kind) {
  return kind == StallKind::TradeLevel ? static_cast<TSetHawkString*>(TradeState::Of(TradeModule::Get()).B_SetHawkString.get())
                                       : static_cast<TSetHawkString*>(TradeState::Of(TradeModule::Get()).K_SetHawkString.get());
}
TSetHawkString& OpenSetHawkString(StallKind kind) {
  if (kind == StallKind::TradeLevel) return EnsureManagedForm(TradeState::Of(TradeModule::Get()).B_SetHawkString);
  return EnsureManagedForm(TradeState::Of(TradeModule::Get()).K_SetHawkString);
}
void FreeSetHawkString(StallKind kind) {
  TSetHawkString* form = SetHawkString(kind);
  // Read first for the same reason as in FreeSetItemPriceForm: the window is out of reach once its
  // global is released.
  Tqm_Form* parent = form ? form->ParentForm : nullptr;
  if (kind == StallKind::TradeLevel)
    EndStallForm(TradeState::Of(TradeModule::Get()).B_SetHawkString, parent);
  else
    EndStallForm(TradeState::Of(TradeModule::Get()).K_SetHawkString, parent);
}

TStallTradeForm* StallTradeForm(StallKind kind) {
  return kind == StallKind::TradeLevel ? static_cast<TStallTradeForm*>(TradeState::Of(TradeModule::Get()).B_StallTradeForm.get())
                                       : static_cast<TStallTradeForm*>(TradeState::Of(TradeModule::Get()).K_StallTradeForm.get());
}
TStallTradeForm& OpenStallTradeForm(StallKind kind) {
  if (kind == StallKind::TradeLevel) return EnsureManagedForm(TradeState::Of(TradeModule::Get()).B_StallTradeForm);
  return EnsureManagedForm(TradeState::Of(TradeModule::Get()).K_StallTradeForm);
}
void FreeStallTradeForm(StallKind kind) {
  if (kind == StallKind::TradeLevel)
    EndStallForm(TradeState::Of(TradeModule::Get()).B_StallTradeForm);
  else
    EndStallForm(TradeState::Of(TradeModule::Get()).K_StallTradeForm);
}

void FreeStallMoneyForm() {
  // Only the timed stall has this window, so the modal state goes to the timed set-up window, or
  // to nobody when that one is closed.
  EndStallForm(TradeState::Of(TradeModule::Get()).zor_InputEditForm_Money, TradeState::Of(TradeModule::Get()).K_StallInOutItemForm.get());
}

// Goes from the innermost window outwards: the price input before the price list, and the set-up
// window last. The price list and the hawking window keep raw ParentForm pointers, so they are
// gone before the window they may point to.
void FreeAllStallForms() {
  FreeManagedForm(TradeState::Of(TradeModule::Get()).zor_InputEditForm_Money);
  for (StallKind kind : {StallKind::TradeLevel, StallKind::Timed}) {
    if (kind == StallKind::TradeLevel) {
      FreeManagedForm(TradeState::Of(TradeModule::Get()).B_InputPriceForm);
      FreeManagedForm(TradeState::Of(TradeModule::Get()).B_SetItemPriceForm);
      FreeManagedForm(TradeState::Of(TradeModule::Get()).B_SetHawkString);
      FreeManagedForm(TradeState::Of(TradeModule::Get()).B_StallTradeForm);
      FreeManagedForm(TradeState::Of(TradeModule::Get()).B_StallInOutItemForm);
    } else {
      FreeManagedForm(TradeState::Of(TradeModule::Get()).K_InputPriceForm);
      FreeManagedForm(TradeState::Of(TradeModule::Get()).K_SetItemPriceForm);
      FreeManagedForm(TradeState::Of(TradeModule::Get()).K_SetHawkString);
      FreeManagedForm(TradeState::Of(TradeModule::Get()).K_StallTradeForm);
      FreeManagedForm(TradeState::Of(TradeModule::Get()).K_StallInOutItemForm);
    }
  }
}

// The set-up window and the price list each keep their own Copy of the entries, so each open one
// has to take the price separately. A closed window is skipped.
void StallPriceConfirmed(StallKind kind, uint16_t itemId, uint16_t word) {
  if (TStallInOutItemForm* form = StallInOutItemForm(kind)) form->ApplyConfirmedPrice(itemId, word);
  if (TSetItemPriceForm* list = SetItemPriceForm(kind)) list->ApplyConfirmedPrice(itemId, word);
}

void ShowStallOffer(StallKind kind, const StallItemRec& offer) { OpenStallTradeForm(kind).Show(offer); }

void OpenStallSetUp(StallKind kind) { OpenStallInOutItemForm(kind).Show(); }

// ---- the set-up window ----------------------------------------------------------------------

TStallInOutItemForm::TStallInOutItemForm(StallKind kind) : Kind(kind) {
  SetBounds(200, 70, 500, 379);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("sghost01");
  BagGrid = new TDrel_Grid(this);
  BagGrid->SetBounds(25, 100, 232, 168);
  BagGrid->SetPicture("market03");
  BagGrid->Setup(0, 0, 0, 1);
  // The bag grid is filled here and not by Show or RefreshStallList. Afterwards it changes only
  // piece by piece, through PutOneItem, OnPutCount and UpdateStallRow.
  BagGrid->LoadFromRole(InOutBagContents());
  BagGrid->OnCellMouseUp = [this](uint16_t id, uint16_t word, uint8_t itemByte, uint8_t, int32_t index, int32_t) {
    PutOneItem(id, word, itemByte, index);
  };
  BagGrid->OnCellRightDown = [this](uint16_t id, uint16_t word, uint8_t itemByte, uint8_t, int32_t, int32_t) {
    AskPutCount(id, word, itemByte);
  };
  // The parts first, relative to the list; then the list moves with them.
  StallList = new TB_ListBox(this);
  StallList->SetBackground("clrball4", TRect{0, 0, 181, 201});
  StallList->SetTrack("cwugon21", TRect{180, 0, 15, 200});
  StallList->SetUpButton("cwugon22", TRect{180, 0, 15, 15});
  StallList->SetDownButton("cwugon23", TRect{180, 185, 15, 15});
  StallList->SetThumb("cwugon24", TRect{180, 15, 13, 13});
  StallList->SetPosition(270, 80);
  StallList->SetCapacity(Tqm_Role::kStallPlaces);
  StallList->OnRowMouseDown = [this](int32_t row) { TakeOneItem(row); };
  StallList->OnRowClick = [this](int32_t row) { AskTakeCount(row); };
  StallList->OnRowHover = [this](int32_t row) { ShowRowInfo(row); };
  // The row under the mouse is lit and reported each frame: its price shows.
  StallList->HoverHighlight = true;
  // Distance between the two caption rows. The timed stall has a third row at 350: with 26 the
  // second row covers 326 to 346 and stays clear of it, while 30 would make it end exactly at 350.
  const int32_t d = kind == StallKind::TradeLevel ? 30 : 26;
  const auto caption = [this](int32_t command, const char* text, int32_t x, int32_t y, int32_t width) {
    // The last two values are the right and bottom edges, not sizes: the first caption spans 30 to
    // 94 across and 300 to 320 down.
    Captions.push_back({command, text, TRect{x, y, x + width, y + 20}});
  };
  caption(0, "设定价格", 30, 300, 64);
  caption(1, "设定叫卖对话", 30, 300 + d, 96);
  caption(2, "摆设摊位", 180, 300, 64);
  caption(3, "收起摊位", 180, 300 + d, 64);
  if (kind == StallKind::Timed) caption(5, "提领金钱", 30, 350, 62);
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(475, 10, 16, 16);
  close->Picture = c.FindPicture("cls002");
  close->Tag = 9;
  // The button is a child of the window it closes. This works because EndStallForm puts off the
  // freeing to the next frame, so the button and this callback outlive the call.
  close->OnMouseDown = [this] { FreeStallInOutItemForm(Kind); };
  close->Enabled = true;
  close->SetVisible(true);
  Enabled = true;
  Visible = true;
}

void TStallInOutItemForm::Show() {
  RefreshStallList();
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

// Rebuilds list and Copy together, since a list row number is used directly as an index into Copy.
// With Copy emptied first, an entry's first appearance adds a row and returns nothing to the bag.
// Resetting HoverRow makes the next hover report count as new, so the price text is built again.
void TStallInOutItemForm::RefreshStallList() {
  HoverRow = -1;
  StallList->Clear();
  Copy.clear();
  if (!qm_Role1) return;
  for (const StallItemRec& e : qm_Role1->Stall)
    if (e.ItemId != 0) UpdateStallRow(e, true);
}

// A row is identified by item id and word together. An unknown entry with pieces is appended, a
// known one is rewritten, and a count of 0 removes the row, or does nothing when there was none.
// List and Copy must change in the same step, or later row numbers would point at the wrong entry.
void TStallInOutItemForm::UpdateStallRow(const StallItemRec& entry, bool returnToBag) {
  int row = -1;
  for (size_t i = 0; i < Copy.size(); ++i)
    if (Copy[i].ItemId == entry.ItemId && Copy[i].Word == entry.Word) row = static_cast<int>(i);
  const std::string text = StallRowText(Kind, StallItemName(entry.ItemId), entry.Count);
  if (row < 0) {
    if (entry.Count == 0) return;
    StallList->AddItem(text);
    Copy.push_back(entry);
    row = static_cast<int>(Copy.size()) - 1;
  } else {
    StallItemRec& copy = Copy[static_cast<size_t>(row)];
    // Needs the old count, so it runs before the copy is overwritten. If the row had 5 pieces and
    // the entry now has 2, k runs over 2, 3 and 4 and three single pieces go back to the bag grid.
    if (returnToBag && copy.Count > entry.Count)
      for (int k = entry.Count; k < copy.Count; ++k) BagGrid->AddItem(entry.ItemId, entry.Word, entry.Flag, 0, 1);
    if (entry.Count == 0) {
      StallList->DeleteRow(row);
      Copy.erase(Copy.begin() + row);
      return;
    }
    StallList->SetRowText(row, text);
    copy = entry;
  }
  if (HasStallPrice(Copy[static_cast<size_t>(row)])) StallList->SetRowColor(row, kInOutRed);
}

void TStallInOutItemForm::ApplyConfirmedPrice(uint16_t itemId, uint16_t word) {
  const int row = ApplyPendingPriceToCopy(Kind, Copy, itemId, word);
  // A negative row means that no entry here matched. The colour is set both ways, so a row whose
  // price was taken away returns to colour 0.
  if (row >= 0) StallList->SetRowColor(row, HasStallPrice(Copy[static_cast<size_t>(row)]) ? kInOutRed : 0);
}

// Checks first, then sends a request for one piece and takes it out of the bag grid at once,
// without waiting for an answer. The stall list is not touched here; its row grows when
// UpdateStallRow gets the new entry.
void TStallInOutItemForm::PutOneItem(uint16_t itemId, uint16_t word, uint8_t itemByte, int32_t cell) {
  std::string refusal;
  if (!CheckStallPutIn(Kind, Copy, itemId, word, itemByte, true, refusal)) {
    // A refusal without text is silent.
    if (!refusal.empty()) AddNote(refusal, 0);
    return;
  }
  if (qm_MsgSender) SendStallPutIn(*qm_MsgSender, Kind == StallKind::Timed, itemId, word, itemByte, 1);
  BagGrid->RemoveItem(itemId, word, itemByte, BagGrid->Value + 1, cell);
}

void TStallInOutItemForm::AskPutCount(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  std::string refusal;
  if (!CheckStallPutIn(Kind, Copy, itemId, word, itemByte, false, refusal)) {
    if (!refusal.empty()) AddNote(refusal, 0);
    return;
  }
  const int32_t most = StallPutInMost(Copy, itemId, word);
  // The item is remembered because the answer arrives later with nothing but a number. The byte
  // kept is the one StallIntactByte gives for the item, not the one of the pressed cell, and
  // OnPutCount uses it for both the request and the bag grid.
  Asked = {itemId, word, StallIntactByte(itemId), static_cast<uint16_t>(most)};
  AskText("请输入要放入「" + StallItemName(itemId) + "」" + "的数量" + "(1.." + std::to_string(most) + ")", 0,
          [kind = Kind](bool ok, int32_t number) {
            if (TStallInOutItemForm* form = StallInOutItemForm(kind)) form->OnPutCount(ok, number);
          });
}

void TStallInOutItemForm::OnPutCount(bool ok, int32_t number) {
  // Accepts 1 to Asked.Most: with a limit of 20, both 0 and 21 are ignored. As Most is a 16-bit
  // value, the narrowing cast of the number below cannot lose anything.
  if (!ok || number < 1 || number > Asked.Most) return;
  if (qm_MsgSender)
    SendStallPutIn(*qm_MsgSender, Kind == StallKind::Timed, Asked.ItemId, Asked.Word, Asked.ItemByte,
                   static_cast<uint16_t>(number));
  BagGrid->RemoveItems(Asked.ItemId, Asked.Word, Asked.ItemByte, number);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}

// Returns true when taking out is not allowed, and adds the note itself, so callers just stop. The
// timed stall's panel flag refuses without a note; a stall of one's own that is up is reported
// before an expired term.
bool TStallInOutItemForm::TakeRefused() {
  std::string refusal;
  if (Kind == StallKind::Timed && PanelStallFlag()) return true;
  if (OwnStallFlag()) refusal = "摆摊时不能做这件事";
  else if (Kind == StallKind::Timed && StallTermLeft() <= 0) refusal = "摊位期限已到期！";
  if (refusal.empty()) return false;
  AddNote(refusal, 0);
  return true;
}

void TStallInOutItemForm::TakeOneItem(int32_t row) {
  // The row is checked before TakeRefused, so a press outside the filled rows raises no note.
  if (row < 0 || row >= static_cast<int32_t>(Copy.size()) || TakeRefused()) return;
  const StallItemRec& e = Copy[static_cast<size_t>(row)];
  // Copy may lag behind the role, so the entry must still exist there. Only a request is sent;
  // unlike putting in, nothing changes on screen until UpdateStallRow gets the smaller count and
  // returns the piece to the bag grid.
  if (!qm_Role1 || qm_Role1->FindStallItem(e.ItemId, e.Word) < 0) return;
  if (qm_MsgSender) SendStallTakeOut(*qm_MsgSender, Kind == StallKind::Timed, e.ItemId, e.Word, 1);
}

void TStallInOutItemForm::AskTakeCount(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(Copy.size()) || TakeRefused()) return;
  const StallItemRec& e = Copy[static_cast<size_t>(row)];
  // Copied by value, because the row may change or vanish before the prompt is answered. The limit
  // is the whole count of the row at this moment.
  Asked = {e.ItemId, e.Word, e.Flag, e.Count};
  const std::string name = StallItemName(e.ItemId);
  const std::string prompt = Kind == StallKind::TradeLevel ? "请输入要从随身摊收回「" + name + "」"
                                                           : "请输入要从随身摊收回_" + name + "_";
  AskText(prompt + "的数量" + "(1.." + std::to_string(e.Count) + ")", 0, [kind = Kind](bool ok, int32_t number) {
    if (TStallInOutItemForm* form = StallInOutItemForm(kind)) form->OnTakeCount(ok, number);
  });
}

void TStallInOutItemForm::OnTakeCount(bool ok, int32_t number) {
  // Asked is shared with the put-in prompt, so the limit checked is that of the question asked
  // last.
  if (!ok || number < 1 || number > Asked.Most) return;
  if (qm_MsgSender)
    SendStallTakeOut(*qm_MsgSender, Kind == StallKind::Timed, Asked.ItemId, Asked.Word, static_cast<uint16_t>(number));
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}

void TStallInOutItemForm::ShowRowInfo(int32_t row) {
  // The list reports the hovered row each frame; without this test the popup and the price text
  // would be rebuilt every time.
  if (row == HoverRow) return;
  HoverLabel.clear();
  HoverPrice.clear();
  // Stored before the checks below, so a row that is passed over there is not tried again until
  // another row, or none, has been reported.
  HoverRow = row;
  if (row < 0) {
    if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
    return;
  }
  const TSetItemPriceForm* prices = SetItemPriceForm(Kind);
  const TSetHawkString* hawk = SetHawkString(Kind);
  // While the price list or the hawking window is visible, this list stays quiet.
  if ((prices && prices->Visible) || (hawk && hawk->Visible)) return;
  if (row >= static_cast<int32_t>(Copy.size())) return;
  const StallItemRec& e = Copy[static_cast<size_t>(row)];
  // Placed 150 to the left of the list: with the window at 200 and the list at 270 that is 320.
  item_info_popup::Show(e.ItemId, e.Word, e.Flag, StallList->Left + Left - 150, MenuMouseY(), -1);
  if (HasStallPrice(e)) {
    HoverLabel = "单价=";
    HoverPrice = StallPriceText(e.Price1, e.Price2, e.Price3);
  }
}

// Turns the mouse position into window coordinates and returns the command of the caption there.
// MouseDown and Draw both use it, so the lit caption is the one a press runs.
int32_t TStallInOutItemForm::CaptionAtMouse() const {
  const int32_t mx = MenuMouseX() - Left, my = MenuMouseY() - Top;
  const bool up = StallIsUp(Kind);
  for (const Caption& c : Captions) {
    // With the stall up, only command 3 can be hit; with it down, everything except 3.
    if (up != (c.Command == 3)) continue;
    if (PointInRect(c.Rect, mx, my)) return c.Command;
  }
  return -1;
}

// The passed coordinates are ignored in favour of the manager's mouse, the same source Draw uses
// for the highlight.
void TStallInOutItemForm::MouseDown(TShiftState, int32_t, int32_t) {
  const int32_t command = CaptionAtMouse();
  if (command >= 0) RunCommand(command);
}

void TStallInOutItemForm::RunCommand(int32_t n) {
  const bool timed = Kind == StallKind::Timed;
  // An expired term blocks pricing, hawking and setting up, but not 3 and 5: the stall can still
  // be closed and its money withdrawn.
  if (timed && n <= 2 && StallTermLeft() <= 0) return AddNote("摊位期限已到期！", 0);
  switch (n) {
    case 0:
      if (OwnStallFlag()) return AddNote("摆摊时不能做这件事", 0);
      if (!qm_Role1 || qm_Role1->CountStallItems() == 0) return AddNote("目前随身摊内无任何物品", 0);
      OpenSetItemPriceForm(Kind).Show(this);
      return;
    case 1:
      if (OwnStallFlag()) return AddNote("摆摊时不能做这件事", 0);
      OpenSetHawkString(Kind).Show(this);
      return;
    case 2: {
      if (qm_Role1 && (qm_Role1->FCarriageId != 0 || qm_Role1->FShipId != 0)) return AddNote("此地不宜摆摊", 0);
      if (StallIsUp(Kind)) return AddNote("摊位已经摆好了", 0);
      // Stricter than command 0, which needs any item at all: here at least one item must have a
      // price.
      if (!qm_Role1 || qm_Role1->CountPricedStallItems() == 0)
        return AddNote("目前随身摊内无任何可供贩卖的物品", 0);
      const std::string refusal = StallFootprintRefusal(Kind);
      if (!refusal.empty()) return AddNote(refusal, 0);
      if (timed) {
        // The carpet and character style are chosen first; the chooser's
        // OK sets the stall up.
        if (TradeHooks.OpenStallStyleWindow) TradeHooks.OpenStallStyleWindow();
      } else {
        // The character is halted before the request goes out.
        if (Tqm_Man* own = OwnMan()) own->StopHere();
        if (qm_MsgSender) SendStallSetUp(*qm_MsgSender);
      }
      // The window is given up here, so nothing after this call may use its members. The kind is
      // passed by value and remains usable inside the call.
      FreeStallInOutItemForm(Kind);
      return;
    }
    case 3:
      if (!StallIsUp(Kind)) return AddNote("还没摆摊子", 0);
      // The local mark is cleared together with the request, not on an answer.
      if (timed && qm_ControlForm) qm_ControlForm->StallSetUp = 0;
      if (qm_MsgSender) SendStallClose(*qm_MsgSender, timed);
      FreeStallInOutItemForm(Kind);
      return;
    case 5:
      // A withdrawal window that is already open is left as it is.
      if (!timed || TradeState::Of(TradeModule::Get()).zor_InputEditForm_Money) return;
      EnsureManagedForm(TradeState::Of(TradeModule::Get()).zor_InputEditForm_Money).Show();
      return;
    default: return;
  }
}

// Draws the background first, then the grids and texts over it. The command captions are left to
// Draw, since they depend on the stall's state and the mouse.
void TStallInOutItemForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  PaintGrids(*this);
  c.DrawText(2, Left + 105, Top + 30, 0, 0x0015, 0, 200, 24, "身上", true);
  c.DrawText(2, Left + 325, Top + 30, 0, 0x0015, 0, 200, 24, "随身摊", true);
  c.DrawText(0, Left + 270, Top + 60, 0, kInOutRed, 0, 220, 20, "红字-已设定价格可以贩卖", true);
  c.DrawText(0, Left + 325, Top + 340, 0, 0x07E0, 0, 200, 20,
             "目前已存放" + std::to_string(Copy.size()) + "种物品", true);
  // Both texts are empty unless ShowRowInfo found a price for the hovered row.
  c.DrawText(0, Left + 280, Top + 290, 0, 0xFFFF, 0, 200, 20, HoverLabel, true);
  c.DrawText(0, Left + 280, Top + 310, 0, 0xFFFF, 0, 200, 20, HoverPrice, true);
}

void TStallInOutItemForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const bool up = StallIsUp(Kind);
  const int32_t under = CaptionAtMouse();
  for (const Caption& cap : Captions) {
    // Must stay the same test as in CaptionAtMouse, or a caption could be visible but not respond,
    // or respond while hidden.
    if (up != (cap.Command == 3)) continue;
    // With no caption under the mouse the value is -1, which matches no command, so none is lit.
    const bool lit = cap.Command == under;
    c.DrawText(0, Left + cap.Rect.Left, Top + cap.Rect.Top, 0, lit ? 0x0841 : 0x001F, lit ? 0x07E0 : 0, 200, 20,
               cap.Text, !lit);
  }
  if (Kind == StallKind::Timed)
    c.DrawText(0, Left + 130, Top + 350, 0, kInOutRed, 0, 200, 20,
               "摊位内金额:" + std::to_string(qm_ControlForm ? qm_ControlForm->StallMoney : 0), true);
  HoverIfInside(handler, ScreenRect());
  // Children come last, so the list, the grid and the close button lie over the window picture.
  DrawChildren(handler);
}
