// The storage window's picks: the fee query, the questions after the fee,
// the strong-box store and the porter's items. Amounts are worked in 64
// bits; a store's quantity is one byte, so a quantity store asks 1..255 at
// most and refuses more.
#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "features/bank/bank_state.h"
#include "features/bank/pelk_storagewindows.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_table.h"
#include "graphics/kits/pya_util.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_tabtop.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/home.h"
#include "protocol/requests/services.h"
#include "protocol/requests/trade.h"
#include "ui/item_info_popup.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/item_trade_rules.h"
#include "world/qm_role.h"

namespace {

// Compared with the low seven bits of a slot's State, so the top bit doesn't matter; a press on a
// slot in this state does nothing in either window.
constexpr uint8_t kSaveStuffQuickBarState = 20;
constexpr int32_t kSaveStuffByteMax = 255;
// The porter's and the second storage's requests carry a 16-bit quantity, unlike the strong box's
// single byte.
constexpr int32_t kSaveStuffWordMax = 65535;

// Pages count from 1, slots from 0. Null without a role or outside either range, which also
// catches the -1 of a cell that shows no slot. The used count is not looked at, so callers still
// test ItemId for 0.
const RoleItemRec* SaveStuffSlot(int page, int slot) {
  if (!qm_Role1 || page < 1 || page > 4 || slot < 0 || slot >= Tqm_Role::kContainerSlots) return nullptr;
  return &qm_Role1->Bags[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)];
}

// The cost is 64 bits wide because a fee times a quantity can pass 32 bits: 20,000,000 for each of
// 255 pieces is 5,100,000,000.
std::string SaveStuffQuestion(const std::string& name, int64_t cost) {
  return name + " " + "此物品储存的费用共要" + std::to_string(cost) + "元" + "请问您愿意储存吗";
}

// The value travels with the question and comes back as the key, the quantity StoreAnswer works
// with. The callback captures no window: it looks the window up again when the answer comes and
// drops the answer if the window has gone by then.
void SaveStuffAskStore(int32_t value, const std::string& prompt) {
  AskOkCancel(value, prompt, [](uint8_t answer, int32_t key) {
    if (BankState::Of(BankModule::Get()).PelkSaveStuffForm) BankState::Of(BankModule::Get()).PelkSaveStuffForm->StoreAnswer(answer == 1, key);
  });
}

}  // namespace

// ---- the item cells --------------------------------------------------------------------

TPelk_ItemImageForStrongBox::TPelk_ItemImageForStrongBox(TPelk_SaveStuffForm* form, int32_t column, int32_t row)
    : Tqm_Image(form), Form(form), CellColumn(column), CellRow(row) {
  // Cells are 36 pixels wide on a 40 pixel pitch, leaving gaps of 4. Column 4, row 3 lands at 239,
  // 282.
  SetBounds(79 + 40 * column, 162 + 40 * row, 36, 36);
  DragLocked = 1;
  Enabled = true;
  SetVisible(true);
}

namespace {

// The slot a cell shows on its window's page (-1 outside the pages).
int32_t StrongBoxCellSlot(const TPelk_ItemImageForStrongBox& cell) {
  return cell.Form ? cell.Form->BagSlotAt(cell.CellColumn, cell.CellRow) : -1;
}

}  // namespace

void TPelk_ItemImageForStrongBox::Paint() {
  const int32_t page = Form ? Form->Tab : 0;
  const int32_t slot = StrongBoxCellSlot(*this);
  // The order of the tests matters: slot is -1 without a form, which ends the chain before page 0
  // reaches the role, and the slot is read only once it is known to be in use.
  const bool shown = qm_Role1 && slot >= 0 && slot < qm_Role1->UsedOf(page) && qm_Role1->IsSlotUsable(page, slot) &&
                     qm_Role1->Slot(page, slot).ItemId != 0;
  if (!shown) {
    DragLocked = 1;
    Picture = -1;
    return;
  }
  const RoleItemRec& s = qm_Role1->Slot(page, slot);
  // Set again on each paint, since a scroll, a tab change or a store can put another item under
  // the same cell.
  DragLocked = 0;
  Picture = s.ItemId;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItem(o.X + Left, o.Y + Top, s.ItemId, true);
  // The item's description once the mouse has rested on the cell 401 ms.
  const bool dragged = qm_Cursor && qm_Cursor->Dragging;
  // The rest time is checked only while painting. With HoverSince 1000 the first paint at 1401 or
  // later shows the description; clearing Hovering keeps the next paints from showing it again.
  if (Hovering && !dragged && qm_NowTime - HoverSince >= 401) {
    Hovering = false;
    item_info_popup::Show(s.ItemId, s.Word, s.ItemByte, o.X + Left, o.Y + Top, -1);
  }
}

void TPelk_ItemImageForStrongBox::MouseEnter() {
  Tqm_Image::MouseEnter();
  // A repeated enter while the mouse already rests here must not restart the clock.
  if (Hovering) return;
  HoverSince = qm_NowTime;
  Hovering = true;
}

void TPelk_ItemImageForStrongBox::MouseLeave() {
  Tqm_Image::MouseLeave();
  Hovering = false;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void TPelk_ItemImageForStrongBox::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  // A fourth porter item is refused before the press starts.
  if (Form && Form->PorterChoice() && SkillsModule::Get().PorterLoadFull())
    return AddNote("脚夫要送物品已超过上限3个物品", 0);
  // The base press runs first, then the hover ends so that no description opens over the question
  // that follows. LeftPress is virtual, so the same cell serves the second storage's window with
  // that window's own rules.
  Tqm_Image::MouseDown(shift, x, y);
  Hovering = false;
  if (!Form) return;
  if (qm_Cursor) qm_Cursor->ShortcutSlot = -1;  // the pick result: no quick-use bar entry
  Form->LeftPress(Form->Tab, StrongBoxCellSlot(*this));
}

void TPelk_ItemImageForStrongBox::RightMouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Image::RightMouseDown(shift, x, y);
  Hovering = false;
  if (!Form) return;
  if (qm_Cursor) qm_Cursor->ShortcutSlot = -1;  // the pick result: no quick-use bar entry
  Form->RightPress(Form->Tab, StrongBoxCellSlot(*this));
}

// ---- the window ---------------------------------------------------------------------------

TPelk_SaveStuffForm::TPelk_SaveStuffForm() : Tqm_BagTabsForm(true) {
  SetBounds(150, 30, 625, 414);
  Enabled = true;
  Visible = true;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("frm004");
  MakeBagTabs(76, 139);
  // Cells are stored row by row: row 2, column 3 is index 2 * 5 + 3 = 13.
  for (int32_t r = 0; r < kCellRows; ++r)
    for (int32_t col = 0; col < kBagColumns; ++col)
      Cells[static_cast<size_t>(r * kBagColumns + col)] = new TPelk_ItemImageForStrongBox(this, col, r);
  MakeBagScrollBar(280, 159);
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(440, 65, 16, 16);
  CloseButton->Picture = c.FindPicture("cls002");
  // CloseClick is not virtual, so this handler is bound to the base's version; the twin's
  // constructor replaces it with its own.
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  UpdatePages();
}

void TPelk_SaveStuffForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void TPelk_SaveStuffForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildrenTabOnTop(*this, handler, ShownTab());
}

void TPelk_SaveStuffForm::Open(uint8_t mode) {
  Mode = mode;
  Visible = true;
  UpdatePages();
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

bool TPelk_SaveStuffForm::PorterChoice() const {
  // Both parts are needed: the destination alone also holds while this window is open for the
  // strong box, and the mode alone can outlast the hire.
  return SkillsModule::Get().PorterDestination() != 0 && Mode == 1;
}

// Groups the item's slots by item byte and returns how many slots were counted. Bytes 3, 7, 3 give
// a group of 2 for byte 3 and a group of 1 for byte 7, LowestItemByte 3 and a result of 3.
// StoreAnswer later draws on these groups, so they must stay those of the item being asked about.
int32_t TPelk_SaveStuffForm::CountStack(uint16_t itemId, int page) {
  // A count starts clean: a second item never joins the first item's groups.
  StackGroups.clear();
  LowestItemByte = 200;
  if (!qm_Role1 || page < 1 || page > 4) return 0;
  int32_t n = 0;
  const int32_t used = qm_Role1->UsedSlots[static_cast<size_t>(page - 1)];
  for (int32_t i = 0; i < used && i < Tqm_Role::kContainerSlots; ++i) {
    const RoleItemRec& slot = qm_Role1->Bags[static_cast<size_t>(page - 1)][static_cast<size_t>(i)];
    // Id 0 marks an empty slot, so asking for id 0 counts nothing.
    if (slot.ItemId != itemId || itemId == 0) continue;
    LowestItemByte = std::min(LowestItemByte, slot.ItemByte);
    auto group = std::find_if(StackGroups.begin(), StackGroups.end(),
                              [&](const RPelk_SavingStuff& g) { return g.ItemByte == slot.ItemByte; });
    if (group == StackGroups.end() && StackGroups.size() < kMaxGroups) {
      StackGroups.push_back(RPelk_SavingStuff{slot.ItemId, slot.Word, slot.ItemByte, 0, 0, {}});
      group = StackGroups.end() - 1;
    }
    // A slot without a group would still count in the result. An item byte has only 256 values, so
    // the groups stay far below kMaxGroups.
    if (group != StackGroups.end()) ++group->Count;
    ++n;
  }
  return n;
}

// Any one of the three tests refuses the item. The note is written here, so callers simply return.
bool TPelk_SaveStuffForm::Unstorable(uint16_t itemId) {
  const bool refused = (qm_GameSet && qm_GameSet->IsUnstorableItem(0, itemId)) ||
                       gamedata::ItemRecordOfId(itemId).U8(176) == 10 || !ItemMayBeStored(itemId, 1);
  if (refused) AddNote("此物品不可储存", 0);
  return refused;
}

void TPelk_SaveStuffForm::LeftPress(int page, int slot) {
  if (PorterChoice() && SkillsModule::Get().PorterLoadFull())
    return AddNote("脚夫要送物品已超过上限3个物品", 0);
  const RoleItemRec* item = SaveStuffSlot(page, slot);
  if (!item || (item->State & 0x7F) == kSaveStuffQuickBarState || item->ItemId == 0) return;
  if (ItemAlreadyActivated(item->ItemId, item->Word, item->ItemByte)) return;
  // The fee stays 0 and the name empty until FeeAnswer fills them in.
  CurrentItem = RPelk_SavingStuff{item->ItemId, item->Word, item->ItemByte, 0, 0, {}};
  if (Unstorable(item->ItemId)) return;
  // A porter carries whole steps of 50: an Amount of 130 becomes 100. An Amount of 50 or less is
  // left as it is.
  if (PorterChoice() && Amount > kPorterStep) Amount -= Amount % kPorterStep;
  // Marks a single-piece store. FeeAnswer and StoreAnswer run later from callbacks and read this
  // mark to choose their path.
  BankState::Of(BankModule::Get()).StrongBoxItemPicked = 1;
  if (qm_MsgSender) SendStoreFeeQuery(*qm_MsgSender, item->ItemId, item->Word, item->ItemByte);
}

void TPelk_SaveStuffForm::RightPress(int page, int slot) {
  // A porter is given items by left press only.
  if (PorterChoice()) return;
  const RoleItemRec* item = SaveStuffSlot(page, slot);
  if (!item || (item->State & 0x7F) == kSaveStuffQuickBarState || item->ItemId == 0) return;
  CurrentItem = RPelk_SavingStuff{item->ItemId, item->Word, item->ItemByte, 0, 0, {}};
  if (Unstorable(item->ItemId)) return;
  BankState::Of(BankModule::Get()).StrongBoxItemPicked = 0;
  // The count must come before the query: it also sets the LowestItemByte that the query sends,
  // where a left press sends the pressed slot's own byte.
  Amount = CountStack(item->ItemId, page);
  if (qm_MsgSender) SendStoreFeeQuery(*qm_MsgSender, item->ItemId, item->Word, LowestItemByte);
}

// Picks one of three questions. The porter comes first, because a left press sets the single-piece
// mark in that mode too; then a single piece with its cost, and last the quantity input, whose
// cost is only known once a number is typed.
void TPelk_SaveStuffForm::FeeAnswer(uint16_t itemId, int32_t fee, const std::string& name) {
  (void)itemId;
  CurrentItem.Fee = fee;
  CurrentItem.Name = name;
  if (PorterChoice()) return SaveStuffAskStore(Amount, name + "请问您愿意储存吗");
  if (BankState::Of(BankModule::Get()).StrongBoxItemPicked == 1) return SaveStuffAskStore(1, SaveStuffQuestion(name, fee));
  // One request stores at most 255 pieces.
  const int32_t most = std::min(Amount, kSaveStuffByteMax);
  AskText("您将存入" + name + "  请输入数量 1.." + std::to_string(most), most, [](bool ok, int32_t q) {
    if (BankState::Of(BankModule::Get()).PelkSaveStuffForm) BankState::Of(BankModule::Get()).PelkSaveStuffForm->QuantityAnswer(ok, q);
  });
}

void TPelk_SaveStuffForm::QuantityAnswer(bool answered, int32_t q) {
  // The window becomes modal again whatever the answer was, so a cancelled or refused quantity
  // leaves it ready for another pick.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
  if (!answered || q == -1 || q == 0) return;
  if (q < 0 || q > Amount || q > kSaveStuffByteMax) return AddNote("您没有那么多 " + CurrentItem.Name + " 请重新输入", 0);
  // The fee is widened before the multiplication; widening the product would be too late.
  SaveStuffAskStore(q, SaveStuffQuestion(CurrentItem.Name, static_cast<int64_t>(CurrentItem.Fee) * q));
}

// Ends the hire on the client; send says whether the server is told as well.
void TPelk_SaveStuffForm::DismissPorter(bool send) {
  SkillsModule::Get().EndPorterHire(false);
  if (send && qm_MsgSender) SendCancelPorter(*qm_MsgSender);
}

// Handles the no, then the money check, then the porter, then the strong box, each path returning
// by itself. The checks use the fee from the last FeeAnswer, and nothing is sent before they pass.
void TPelk_SaveStuffForm::StoreAnswer(bool yes, int32_t value) {
  SkillsModule& skills = SkillsModule::Get();
  if (!yes) {
    // A porter who already has items keeps the hire and the window; the no then drops just this
    // item.
    if (skills.PorterHasItems()) return;
    DismissPorter(skills.PorterCarries());
    BankState::Of(BankModule::Get()).StrongBoxItemPicked = 0;
    return Leave();
  }
  // A negative value costs nothing here and is refused further down. Money equal to the cost is
  // enough.
  const int64_t cost = static_cast<int64_t>(CurrentItem.Fee) * std::max(value, 0);
  const int64_t money = qm_Role1 ? qm_Role1->FMoney : 0;
  if (cost > money) {
    skills.EndPorterHire(false);
    BankState::Of(BankModule::Get()).StrongBoxItemPicked = 0;
    Leave();
    // From here on only globals are used, since Leave may have ended this window.
    AddNote("您的钱不够喔", 0);
    if (qm_MsgSender) SendCancelPorter(*qm_MsgSender);
    return;
  }
  Tqm_MsgSender* s = qm_MsgSender;
  if (PorterChoice() && skills.HasAdvancedSkills()) {
    // The porter must leave the player at least 1000: with 5000 in hand a cost of 4000 passes and
    // 4001 is refused.
    if (money - cost < kPorterMoneyLeft) {
      DismissPorter(false);
      AddNote("您的钱不够喔", 0);
      if (s) SendCancelPorter(*s);
      return;
    }
    const auto quantity = static_cast<uint16_t>(std::clamp(Amount, 0, kSaveStuffWordMax));
    skills.LoadPorter(CurrentItem.ItemId, CurrentItem.Word, CurrentItem.ItemByte, qm_NowTime);
    if (quantity < kPorterStep || !s) return;
    if (skills.PorterDestination() == 1) SendBankItem(*s, 0, CurrentItem.ItemId, CurrentItem.Word, CurrentItem.ItemByte, quantity);
    else SendPorterStore(*s, CurrentItem.ItemId, CurrentItem.Word, CurrentItem.ItemByte, quantity);
    AddNote("脚夫正在帮你存放东西", 0);
    return;
  }
  // Keeps the value within 1..255, so the casts to one byte below lose nothing.
  if (!s || value < 1 || value > kSaveStuffByteMax) return;
  if (BankState::Of(BankModule::Get()).StrongBoxItemPicked == 1) {
    SendStrongBoxStore(*s, CurrentItem.ItemId, CurrentItem.Word, CurrentItem.ItemByte, static_cast<uint8_t>(value));
    return;
  }
  // The pieces are taken from the groups in table order, one request per
  // group: each request carries an item byte its pieces really have.
  int32_t left = value;
  // With groups of 4 and 6 pieces and a value of 7 the requests are for 4 and 3. The loop ends as
  // soon as nothing is left.
  for (const RPelk_SavingStuff& g : StackGroups) {
    if (left <= 0) break;
    const int32_t take = std::min<int32_t>(left, g.Count);
    if (take <= 0) continue;
    SendStrongBoxStore(*s, g.ItemId, g.Word, g.ItemByte, static_cast<uint8_t>(take));
    left -= take;
  }
}

void TPelk_SaveStuffForm::CloseClick() {
  BankState::Of(BankModule::Get()).StrongBoxItemPicked = 0;
  // Read before Leave, and kept for the choice of note afterwards. A hire counts as complete once
  // the porter has at least one item.
  const bool porter = SkillsModule::Get().PorterDestination() != 0;
  Leave();
  if (!porter) return;
  if (!SkillsModule::Get().PorterHasItems()) {
    SkillsModule::Get().EndPorterHire(true);
    if (qm_MsgSender) SendCancelPorter(*qm_MsgSender);
    AddNote("脚夫运送物品尚未设定完成 雇用失败", 0);
  } else {
    AddNote("脚夫运送物品设定完成 雇用成功", 0);
  }
}

int32_t TPelk_SaveStuffForm::LastFirstRow(int32_t count) const {
  // Rounds the rows up and takes off the four shown: 23 items fill 5 rows, so the last first row
  // is 1. With 20 items or fewer the result is 0, never negative.
  return std::max(0, (count + kBagColumns - 1) / kBagColumns - kCellRows);
}

void TPelk_SaveStuffForm::UpdatePages() {
  UpdateScrollRange();
  // The clamp needs the new limits from the call before it, and the call after it lets the scroll
  // bar follow the clamped rows. A first row of 6 with a limit of 2 becomes 2.
  for (size_t p = 0; p < FirstRow.size(); ++p) FirstRow[p] = std::min(FirstRow[p], MaxFirstRow[p]);
  UpdateScrollRange();
}

void TPelk_SaveStuffForm::Leave() {
  // Only the window held in this slot is closed through it. Any other instance is released by its
  // pointer, so the slot's window stays untouched.
  if (BankState::Of(BankModule::Get()).PelkSaveStuffForm.get() == this)
    CloseServiceWindow(BankState::Of(BankModule::Get()).PelkSaveStuffForm);
  else ReleaseServiceWindow(this);
}

// ---- the second storage's twin ---------------------------------------------------------

Tzor_SaveStuffForm::Tzor_SaveStuffForm() { CloseButton->OnMouseDown = [this] { CloseClick(); }; }

void Tzor_SaveStuffForm::LeftPress(int page, int slot) {
  const RoleItemRec* item = SaveStuffSlot(page, slot);
  if (!item || (item->State & 0x7F) == kSaveStuffQuickBarState || item->ItemId == 0) return;
  if (ItemAlreadyActivated(item->ItemId, item->Word, item->ItemByte)) return;
  // No fee answer will bring a name here, so it comes from the item table.
  const std::string name = gamedata::ItemRecordOfId(item->ItemId).Name();
  CurrentItem = RPelk_SavingStuff{item->ItemId, item->Word, item->ItemByte, 0, 0, name};
  if (Unstorable(item->ItemId)) return;
  BankState::Of(BankModule::Get()).StrongBoxItemPicked = 1;
  // The answer goes through ZorSaveStuffForm because StoreAnswer is not virtual. Amount is only
  // carried along: for a single piece StoreAnswer sends 1 whatever the key.
  AskOkCancel(Amount, name + "请问您愿意储存吗", [](uint8_t answer, int32_t key) {
    if (BankState::Of(BankModule::Get()).ZorSaveStuffForm) BankState::Of(BankModule::Get()).ZorSaveStuffForm->StoreAnswer(answer == 1, key);
  });
}

void Tzor_SaveStuffForm::RightPress(int page, int slot) {
  // Not while a porter choice is open in the strong box's window.
  if (SkillsModule::Get().PorterDestination() != 0 &&
      BankState::Of(BankModule::Get()).PelkSaveStuffForm && BankState::Of(BankModule::Get()).PelkSaveStuffForm->Mode == 1)
    return;
  const RoleItemRec* item = SaveStuffSlot(page, slot);
  if (!item || (item->State & 0x7F) == kSaveStuffQuickBarState || item->ItemId == 0) return;
  const std::string name = gamedata::ItemRecordOfId(item->ItemId).Name();
  CurrentItem = RPelk_SavingStuff{item->ItemId, item->Word, item->ItemByte, 0, 0, name};
  if (Unstorable(item->ItemId)) return;
  BankState::Of(BankModule::Get()).StrongBoxItemPicked = 0;
  // Fills StackGroups too, which StoreAnswer splits the quantity over.
  Amount = CountStack(item->ItemId, page);
  AskText("您将存入" + name + "  请输入数量 1.." + std::to_string(Amount), Amount, [](bool ok, int32_t q) {
    if (BankState::Of(BankModule::Get()).ZorSaveStuffForm) BankState::Of(BankModule::Get()).ZorSaveStuffForm->QuantityAnswer(ok, q);
  });
}

void Tzor_SaveStuffForm::QuantityAnswer(bool answered, int32_t q) {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
  if (!answered || q == -1 || q == 0) return;
  if (q < 0 || q > Amount || q > kSaveStuffWordMax) return AddNote("您没有那么多 " + CurrentItem.Name + " 请重新输入", 0);
  AskOkCancel(q, CurrentItem.Name + " " + "请问您愿意储存吗", [](uint8_t answer, int32_t key) {
    if (BankState::Of(BankModule::Get()).ZorSaveStuffForm) BankState::Of(BankModule::Get()).ZorSaveStuffForm->StoreAnswer(answer == 1, key);
  });
}

void Tzor_SaveStuffForm::StoreAnswer(bool yes, int32_t value) {
  Tqm_MsgSender* s = qm_MsgSender;
  // A no leaves the window open and the pick as it was; there is no porter to dismiss.
  if (!yes || !s) return;
  if (BankState::Of(BankModule::Get()).StrongBoxItemPicked == 1) {
    SendSecondStorageStore(*s, Context, CurrentItem.ItemId, CurrentItem.Word, CurrentItem.ItemByte, 1);
    return;
  }
  // Each take is at most what is left, so with this clamp the 16-bit cast below is exact.
  int32_t left = std::clamp(value, 0, kSaveStuffWordMax);
  for (const RPelk_SavingStuff& g : StackGroups) {
    if (left <= 0) break;
    const int32_t take = std::min<int32_t>(left, g.Count);
    if (take <= 0) continue;
    SendSecondStorageStore(*s, Context, g.ItemId, g.Word, g.ItemByte, static_cast<uint16_t>(take));
    left -= take;
  }
}

void Tzor_SaveStuffForm::CloseClick() {
  BankState::Of(BankModule::Get()).StrongBoxItemPicked = 0;
  // Leave compares with the strong box's slot, so the twin has to close through its own.
  if (BankState::Of(BankModule::Get()).ZorSaveStuffForm.get() == this)
    CloseServiceWindow(BankState::Of(BankModule::Get()).ZorSaveStuffForm);
  else ReleaseServiceWindow(this);
}
