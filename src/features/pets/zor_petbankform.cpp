/*
 * Moves items and money between the player and the walking pet. The window works on its own copy
 * of the pet's bag: PutItem and TakeItem change that copy and the role at once and log each move
 * in PutList or TakeList. Confirm sends what is left after opposite moves cancel out, and
 * CancelClick plays the moves back on the role. Closing clears both lists, so an undo must come
 * first. The money window opens from a spot in this one, shares its Withdraw flag and sends its
 * requests straight away, outside the move lists.
 */
#include "features/pets/zor_petbankform.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/pets/pets_state.h"
#include "features/pets/qm_petbag.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_petitemimage.h"
#include "features/pets/rf_petpicture.h"
#include "gamedata/item_table.h"
#include "graphics/dxsurface.h"
#include "graphics/kits/pya_util.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "graphics/widgets/qm_tabtop.h"
#include "protocol/requests/pet.h"
#include "ui/qm_noteform.h"
#include "world/item_trade_rules.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace {

int32_t PetBankWeight(uint16_t id) { return gamedata::ItemRecordOfId(id).Weight(); }

bool PetNeverTakes(uint16_t id) {
  static constexpr uint16_t kSingle[] = {28019, 28032, 28041, 28062, 35053, 40322, 40781, 40840, 40916, 43086};
  // Three tests in turn: the single ids, the item's class, then three id ranges with both ends
  // included. An id with table index 0 skips the class test.
  if (std::find(std::begin(kSingle), std::end(kSingle), id) != std::end(kSingle)) return true;
  // Items of class 10 stay with the player.
  if (gamedata::ItemIndexOfId(id) != 0 && gamedata::ItemRecordOfId(id).U8(176) == 10) return true;
  return (id >= 38101 && id <= 38105) || (id >= 45018 && id <= 45027) || (id >= 48005 && id <= 48009);
}

bool IsBookItem(uint16_t id) {
  // The ranges include both ends and leave out 57000 and 57700.
  return (id >= 33553 && id <= 33557) || (id >= 33624 && id <= 33635) || (id >= 56001 && id <= 56999) ||
         (id >= 57001 && id <= 57699) || (id >= 57701 && id <= 57999);
}

bool SameMove(const Rrf_ItemType& a, const Rrf_ItemType& b) {
  // All three stored fields must match, so two items of one id with different data are not taken
  // for the same thing.
  return a.ItemId == b.ItemId && a.Word == b.Word && a.Byte == b.Byte;
}

std::string PetBankPayload(const std::vector<Rrf_ItemType>& list) {
  std::string s;
  for (const Rrf_ItemType& e : list) {
    // Entries with id 0 are moves that PairMoves has cancelled. If all are cancelled the result is
    // empty, and Confirm then sends nothing.
    if (e.ItemId == 0) continue;
    // Each item takes five bytes, low byte first in both words. Id 40943 (0x9FEF) with Word 3 and
    // Byte 1 becomes EF 9F 03 00 01.
    for (uint16_t v : {e.ItemId, e.Word}) {
      s.push_back(static_cast<char>(v & 0xFF));
      s.push_back(static_cast<char>(v >> 8));
    }
    s.push_back(static_cast<char>(e.Byte));
  }
  return s;
}

}  // namespace

Tzor_PetBankForm::Tzor_PetBankForm() {
  SetBounds(100, 30, 549, 435);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("ivt001");
  CloseButton = NewCloseButton(this, 484, 38, 16, 20);
  CloseButton->OnMouseDown = [this] { CancelClick(); };
  Tqm_Button* ok = NewPictureButton(this, "saf001", 333, 342, 56, 30);
  ok->OnMouseDown = [this] { Confirm(); };
  Tqm_Button* cancel = NewPictureButton(this, "saf002", 405, 342, 56, 30);
  cancel->OnMouseDown = [this] { CancelClick(); };
  const bool simplified = IsSimplifiedMode(false);
  for (int32_t k = 1; k <= 4; ++k) {
    auto* tab = new Tqm_TabButton(this);
    const std::string name = "tab00" + std::to_string(k) + (simplified ? "s" : "");
    tab->SetBounds(66 + 50 * (k - 1), 187, 56, 20);
    tab->Picture = canvas.FindPicture(name);
    tab->Value = k;
    tab->OnMouseDown = [this] { TabClick(Value); };
    tab->SetDown(k == 1);
    Tabs[static_cast<size_t>(k - 1)] = tab;
  }
  const auto dropped = [this](Tqm_GrBasic* sender, TObject*) {
    // The cast holds because this handler is set only on Trf_PetItemImage cells.
    ItemClick(*static_cast<Trf_PetItemImage*>(sender));
  };
  for (int32_t row = 0; row < kRoleRows; ++row)
    for (int32_t column = 0; column < kRoleColumns; ++column) {
      auto* cell = new Trf_PetItemImage(this, Trf_PetItemImage::kBagView, column, row);
      // Side tells ItemClick the direction: 0 for the player's cells, 1 for the pet's.
      cell->Side = 0;
      cell->SetBounds(66 + 40 * column, 210 + 40 * row, 36, 36);
      cell->OnEndDrag = dropped;
      RoleCells.push_back(cell);
    }
  for (int32_t row = 0; row < kPetRowsShown; ++row)
    for (int32_t column = 0; column < kColumns; ++column) {
      auto* cell = new Trf_PetItemImage(this, Trf_PetItemImage::kPetBankView, column, row);
      cell->Side = 1;
      cell->SetBounds(320 + 40 * column, 80 + 40 * row, 36, 36);
      cell->OnEndDrag = dropped;
      PetCells.push_back(cell);
    }
  // The bar writes its position to the tab current at the time of the scroll, so each of the four
  // tabs keeps its own first row.
  RoleBar = NewPetScrollBar(this, 269, 205, 26, 166, "scr001", "scr002", "scr003", [this] {
    FirstRow[static_cast<size_t>(CurrentTab - 1)] = RoleBar->Position;
  });
  PetBar = NewPetScrollBar(this, 480, 66, 20, 262, "seaf02", "seaf03", "seaf04", [this] { FirstPetRow = PetBar->Position; });
  Pictures_ = {canvas.FindPicture("seaf05"), canvas.FindPicture("pad023"), canvas.FindPicture("pad024"),
               canvas.FindPicture("seaf18")};
  RoleLoad = qm_Role1 ? static_cast<int32_t>(qm_Role1->GetLoad()) : 0;
  UpdateRoleScroll();
  ResetPetScroll();
  StepTime = qm_NowTime;
  SetVisible(false);
}

Tzor_PetBankForm::~Tzor_PetBankForm() {
  // Releasing the global pointer prevents a second delete when the window is deleted from
  // elsewhere. The money window does not outlive this one.
  if (PetsState::Of(PetsModule::Get()).PetBankForm.get() == this) PetsState::Of(PetsModule::Get()).PetBankForm.release();
  FreeManagedForm(PetsState::Of(PetsModule::Get()).PetMoneyForm);
}

void Tzor_PetBankForm::UpdateRoleScroll() {
  for (size_t t = 0; t < 4; ++t) {
    const int32_t used = qm_Role1 ? std::clamp(qm_Role1->UsedSlots[t], 0, Tqm_Role::kContainerSlots) : 0;
    // Rounds the used slots up to whole rows and takes the last one's index, at least 0. One item
    // beyond a full row therefore raises the limit by one.
    HighRow[t] = std::max(0, (used + kRoleColumns - 1) / kRoleColumns - 1);
    // A tab that has lost items may point past its last row, so all four tabs are clamped, not
    // just the shown one.
    FirstRow[t] = std::clamp(FirstRow[t], 0, HighRow[t]);
  }
  const size_t t = static_cast<size_t>(CurrentTab - 1);
  if (RoleBar) RoleBar->SetRange(0, HighRow[t], FirstRow[t]);
}

void Tzor_PetBankForm::ResetPetScroll() {
  FirstPetRow = 0;
  // The pet's side always scrolls over its full height, whether or not the lower rows hold items.
  if (PetBar) PetBar->SetRange(0, kRows - kPetRowsShown, 0);
}

void Tzor_PetBankForm::TabClick(int32_t tab) {
  if (tab < 1 || tab > 4) return;
  CurrentTab = tab;
  for (int32_t k = 1; k <= 4; ++k)
    if (Tqm_TabButton* b = Tabs[static_cast<size_t>(k - 1)]) b->SetDown(k == tab);
  // The scroll bar is shared by the tabs and must be given the new tab's range and position. The
  // pet's side goes back to its top row.
  UpdateRoleScroll();
  ResetPetScroll();
}

void Tzor_PetBankForm::ItemClick(const Trf_PetItemImage& cell) {
  if (cell.Side == 0) {
    // The cell knows only its place on screen, so the scrolled first row is added. The player's
    // slots count row by row, unlike the pet's, which are stored column by column.
    const int32_t index = (FirstRow[static_cast<size_t>(CurrentTab - 1)] + cell.Row) * kRoleColumns + cell.Column;
    PutItem(CurrentTab, index);
    UpdateRoleScroll();
    return;
  }
  TakeItem(cell.Column, FirstPetRow + cell.Row);
  // TakeItem can close the window, so the scroll bar is touched only if the window is still the
  // current one or visible.
  if (PetsState::Of(PetsModule::Get()).PetBankForm.get() == this || Visible) UpdateRoleScroll();
}

void Tzor_PetBankForm::CancelClick() {
  // The undo must run before CloseForm, which empties the lists it works from.
  UndoMoves();
  CloseForm();
}

uint16_t Tzor_PetBankForm::FrameIntervalOf(uint8_t sick, uint8_t emotion) { return PetAnimationDelay(sick, emotion); }

TPoint Tzor_PetBankForm::PetOffset(int32_t figure) {
  static constexpr TPoint kOffsets[] = {{35, -13}, {35, -24}, {35, -8},  {28, -10}, {27, -8},  {33, -12}, {34, -20},
                                        {35, -20}, {40, -40}, {35, -3},  {40, 1},   {32, 18},  {38, -30}, {33, -40},
                                        {34, -15}, {35, 15},  {42, -42}, {35, -2},  {35, 10}};
  // The table has one entry for each figure from 20500 to 20518. Figure 20508 takes entry 8, {40,
  // -40}, and with the window at 100, 30 is drawn at 285, 135. Other figures get no shift.
  if (figure < 20500 || figure > 20518) return {};
  return kOffsets[figure - 20500];
}

void Tzor_PetBankForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(Pictures_[1], 150, 70, true);
  c.DrawPictureRect(Pictures_[0], 580, 104, TRect{0, 0, 17, 170}, true);
  c.DrawPictureRect(Pictures_[0], 580, 274, TRect{0, 125, 17, 217}, true);
  c.DrawPictureRect(Pictures_[2], 415, 70, TRect{0, 0, 24, 32}, true);
  c.DrawPicture(Pictures_[3], 445, 76, true);
  const std::string money = std::to_string(qm_Role1 ? qm_Role1->GetPetMoney() : 0);
  // Aligns the number to the right at x 538, counting 8 pixels per digit: five digits start at
  // 498.
  c.DrawText(0, 538 - 8 * static_cast<int32_t>(money.size()), 80, 0, 0xFFE0, 0, 800, 15, money, true);
  c.DrawText(0, 142, 413, 0, 0xFFE0, 0, 800, 15, "请点选左键将装备,及金额 存放于宠物身上", true);
  const int32_t maxLoad = qm_Role1 ? qm_Role1->GetPetMaxLoad(PetHoldsBackpack()) : 0;
  c.DrawText(0, 450, 413, 0, 0xFD55, 0, 800, 15,
             "宠物负重：" + std::to_string(PetLoad) + "/" + std::to_string(maxLoad), true);
}

void Tzor_PetBankForm::DrawPet() {
  if (Figure <= 0) return;
  FrameInterval = FrameIntervalOf(PetSick, PetEmotion);
  if (qm_NowTime - StepTime > FrameInterval) {
    StepTime = qm_NowTime;
    // Frames run 0..7; after the last one the pet turns by one of eight directions, so a full turn
    // takes 64 steps.
    if (++Frame > 7) {
      Frame = 0;
      Direction = static_cast<uint8_t>((Direction + 1) % 8);
    }
  }
  const TPoint d = PetOffset(Figure);
  if (MainRole && DXDraw)
    MainRole->DrawRoleInWindow(Left + 145 + d.X, Top + 145 + d.Y, 0, Figure, 2, Direction, Frame, *DXDraw, TRect{}, 0);
}

Tqm_GrBasic* Tzor_PetBankForm::ShownTab() const {
  return CurrentTab >= 1 && CurrentTab <= 4 ? Tabs[static_cast<size_t>(CurrentTab - 1)] : nullptr;
}

void Tzor_PetBankForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // When the pet is no longer walking, the last known figure and moods stay on show. Figure is 0
  // after opening, and DrawPet draws nothing until a pet was found.
  if (const Trf_Pet* pet = OwnWalkingPet()) {
    Figure = pet->Picture;
    if (qm_Role1) {
      PetEmotion = qm_Role1->GetPetEmotion();
      PetSick = qm_Role1->GetPetSick();
    }
  }
  Paint();
  DrawPet();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  // The money spot counts as part of this window for the mouse, so a press on it arrives in
  // MouseDown.
  if (PointInRect(ScreenRect(), mx, my) || PointInRect(kMoneySpot, mx, my)) handler.Hover = this;
  DrawChildrenTabOnTop(*this, handler, ShownTab());
}

void Tzor_PetBankForm::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  if (PointInRect(kMoneySpot, x, y)) {
    // A press on the spot while the money window exists makes no second one.
    if (!PetsState::Of(PetsModule::Get()).PetMoneyForm) {
      PetsState::Of(PetsModule::Get()).PetMoneyForm.reset(new Tzor_InputEditForm());
      if (qm_MenuHandler) qm_MenuHandler->AddForm(PetsState::Of(PetsModule::Get()).PetMoneyForm.get());
      PetsState::Of(PetsModule::Get()).PetMoneyForm->ShowForm();
    }
  } else if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  Tqm_Form::MouseDown(shift, x, y);
}

bool OpenPetBankForm(const Tqm_PetBag& bag) {
  // Refuses while a bank window is open, which protects its unsent moves, and when no own pet is
  // walking.
  if (PetsState::Of(PetsModule::Get()).PetBankForm || !OwnWalkingPet()) return false;
  PetsState::Of(PetsModule::Get()).PetBankForm.reset(new Tzor_PetBankForm());
  // The form is handed to the window manager before ShowForm makes it active and modal.
  if (qm_MenuHandler) qm_MenuHandler->AddForm(PetsState::Of(PetsModule::Get()).PetBankForm.get());
  PetsState::Of(PetsModule::Get()).PetBankForm->ShowForm(bag);
  return true;
}

void Tzor_PetBankForm::ShowForm(const Tqm_PetBag& bag) {
  Items = {};
  PutList.clear();
  TakeList.clear();
  // Both counters must be zero here, since LoadPetBag adds to them.
  ItemCount = 0;
  PetLoad = 0;
  RoleLoad = qm_Role1 ? static_cast<int32_t>(qm_Role1->GetLoad()) : 0;
  LoadPetBag(bag);
  Withdraw = 0;
  Direction = 5;
  Frame = 0;
  FrameInterval = 150;
  Figure = 0;
  StepTime = qm_NowTime;
  Visible = true;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Tzor_PetBankForm::LoadPetBag(const Tqm_PetBag& bag) {
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      const PetBagEntry& e = bag.Bag.Entries[static_cast<size_t>(c)][static_cast<size_t>(r)];
      // Places are stored column by column: column 2, row 3 is entry 2 * kRows + 3. TakeItem and
      // AddToPet use the same formula.
      Rrf_ItemType& slot = Items[static_cast<size_t>(c * kRows + r)];
      slot = Rrf_ItemType{};
      slot.ItemId = e.ItemId;
      slot.Word = e.Word;
      slot.Byte = e.Byte;
      if (e.ItemId == 0) continue;
      ++ItemCount;
      PetLoad += PetBankWeight(e.ItemId);
    }
}

bool Tzor_PetBankForm::PetHoldsBackpack() const {
  // Looks at the window's copy, so a backpack put in or taken out counts at once, before anything
  // is sent.
  return std::any_of(Items.begin(), Items.end(), [](const Rrf_ItemType& e) { return e.ItemId == kPetBackpack; });
}

bool PetWearsBackpack(const Tzor_PetBankForm* bank) {
  // An open bank window that holds the backpack decides first; otherwise the walking pet's own
  // flag does.
  if (bank && bank->PetHoldsBackpack()) return true;
  const Trf_Pet* pet = OwnWalkingPet();
  return pet && pet->Backpack != 0;
}

void Tzor_PetBankForm::PutItem(int tab, int index) {
  if (!qm_Role1 || tab < 1 || tab > 4 || index < 0 || index >= Tqm_Role::kContainerSlots) return;
  Tqm_Role& role = *qm_Role1;
  // A copy, because RemoveItem below changes the slot while the item's data is still needed.
  const RoleItemRec item = role.Slot(tab, index);
  if (item.ItemId == 0) return;  // an empty place offers nothing to give
  const int32_t maxLoad = role.GetPetMaxLoad(PetHoldsBackpack());
  // A fully loaded pet refuses before the item is looked at; the item's own weight is tested
  // further down.
  if (maxLoad <= PetLoad) return AddNote("宠物无足够负重！", 2);
  if (role.GetPetSick()) return AddNote("宠物生病了无法帮你背负物品！", 2);
  if (role.GetPetFatigue() >= 201) return AddNote("宠物太累了无法帮你背负物品！", 2);
  if (role.GetPetEmotion() == 4) return AddNote("宠物难过中无法帮你背负物品！", 2);
  const uint16_t id = item.ItemId;
  if (tab == 3) {
    // The backpack can only go to a pet that carries nothing, so it is the first item in. TakeItem
    // keeps the matching rule that it is the last one out.
    if (id == kPetBackpack && ItemCount >= 1) return AddNote("放入宠物背包失败,请先清空宠物身上其他物品", 0);
    if (id == 48012 || id == 48013 || id == 48015) return;
    if (id == 40943 && role.HasBeltItems()) return AddNote("请先卸下霹雳腰包上的东西", 0);
  }
  if (!ItemMayBeStored(id, 0)) return AddNote("此物品不可存放", 0);
  if (PetNeverTakes(id)) return AddNote("此物品不可储存", 0);
  if (ItemCount >= kPlaces) return;
  if (IsBookItem(id)) return AddNote("秘笈手札只能存放于书柜", 0);
  const int32_t weight = PetBankWeight(id);
  // Reaching the limit exactly is allowed: with a limit of 100 and a load of 90, a weight of 10
  // passes and 11 is refused.
  if (maxLoad < weight + PetLoad) return AddNote("宠物负重量不足", 2);
  if (tab == 3 && id == kPetBackpack && PetHoldsBackpack()) return AddNote("宠物身上已背背包", 2);
  if (ItemAlreadyActivated(id, item.Word, item.ItemByte)) return;
  // From here on nothing refuses: the item enters the pet's copy and the put list, then leaves the
  // role.
  AddToPet(id, item.Word, item.ItemByte);
  role.RemoveItem(id, item.Word, item.ItemByte, 0);
}

void Tzor_PetBankForm::AddToPet(uint16_t id, uint16_t word, uint8_t byte) {
  Rrf_ItemType rec;
  rec.ItemId = id;
  rec.Word = word;
  rec.Byte = byte;
  PutList.push_back(rec);
  // Fills the first free place in reading order, row by row, although storage runs by column.
  // Setting r to kRows ends the outer loop as well.
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      Rrf_ItemType& slot = Items[static_cast<size_t>(c * kRows + r)];
      if (slot.ItemId != 0) continue;
      slot = rec;
      r = kRows;
      break;
    }
  const int32_t weight = PetBankWeight(id);
  // The loads are kept by hand on both sides, so each change of Items must adjust PetLoad,
  // RoleLoad and ItemCount together.
  PetLoad += weight;
  RoleLoad -= weight;
  ++ItemCount;
}

void Tzor_PetBankForm::TakeItem(int column, int row) {
  if (!qm_Role1 || column < 0 || column >= kColumns || row < 0 || row >= kRows) return;
  Tqm_Role& role = *qm_Role1;
  Rrf_ItemType& slot = Items[static_cast<size_t>(column * kRows + row)];
  if (slot.ItemId == 0) return;  // an empty place holds nothing to take
  // The backpack may leave only when it is the last item. Trying it earlier takes back all moves
  // of this session and closes the window.
  if (ItemCount > 1 && slot.ItemId == kPetBackpack) {
    AddNote("取下宠物背包失败,请先清空宠物身上其他物品", 2);
    UndoMoves();
    CloseForm();
    return;
  }
  if (role.GetItemTotal() >= 300) return AddNote("空间不足", 2);
  const int32_t weight = PetBankWeight(slot.ItemId);
  // As with the pet, reaching the player's limit exactly is allowed.
  if (role.GetMaxLoad() < weight + RoleLoad) return AddNote("玩家负重量不足", 2);
  --ItemCount;
  PetLoad -= weight;
  RoleLoad += weight;
  role.AddItem(slot.ItemId, slot.Word, slot.Byte, 0);
  // slot is a reference into Items, so it is logged before the next line clears it.
  TakeList.push_back(slot);
  slot = Rrf_ItemType{};
}

void Tzor_PetBankForm::PairMoves() {
  // Cancels moves that undo each other, one take against one put. An item put in twice and taken
  // out once leaves a single put. Cancelled entries become zero records, so later loops must skip
  // id 0.
  for (Rrf_ItemType& take : TakeList) {
    if (take.ItemId == 0) continue;
    for (Rrf_ItemType& put : PutList) {
      if (put.ItemId == 0 || !SameMove(take, put)) continue;
      take = Rrf_ItemType{};
      put = Rrf_ItemType{};
      break;
    }
  }
}

void Tzor_PetBankForm::Confirm() {
  if (!PutList.empty() || !TakeList.empty()) {
    PairMoves();
    const std::string take = PetBankPayload(TakeList);
    const std::string put = PetBankPayload(PutList);
    // The walking pet's backpack comes off with a take, goes on with a put.
    const auto moves = [](const std::vector<Rrf_ItemType>& list) {
      return std::any_of(list.begin(), list.end(), [](const Rrf_ItemType& e) { return e.ItemId == kPetBackpack; });
    };
    // The local flag follows the net moves at once. Without this, PetWearsBackpack would read the
    // old state after the window closes.
    if (Trf_Pet* pet = OwnWalkingPet()) {
      if (moves(TakeList)) pet->Backpack = 0;
      if (moves(PutList)) pet->Backpack = 1;
    }
    if (qm_MsgSender) {
      // Takes and puts travel as two requests, takes first with 29, then puts with 28. Either is
      // left out when its payload is empty.
      if (!take.empty()) SendPetBankRequest(*qm_MsgSender, 29, take, 0);
      if (!put.empty()) SendPetBankRequest(*qm_MsgSender, 28, put, 0);
    }
  }
  CloseForm();
}

void Tzor_PetBankForm::UndoMoves() {
  if (PutList.empty() && TakeList.empty()) return;
  // After pairing only the net moves are left to play back, so an item that went both ways is not
  // touched.
  PairMoves();
  if (qm_Role1) {
    // Reverses the role's side only: taken items leave it, then put items return. Items and the
    // loads stay changed, so the callers close the window straight after.
    for (const Rrf_ItemType& e : TakeList)
      if (e.ItemId != 0) qm_Role1->RemoveItem(e.ItemId, e.Word, e.Byte, 0);
    for (const Rrf_ItemType& e : PutList)
      if (e.ItemId != 0) qm_Role1->AddItem(e.ItemId, e.Word, e.Byte, 0);
  }
  PutList.clear();
  TakeList.clear();
}

void Tzor_PetBankForm::CloseForm() {
  PutList.clear();
  TakeList.clear();
  Visible = false;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  // A window that is not the registered one is just hidden; its ownership lies elsewhere.
  if (PetsState::Of(PetsModule::Get()).PetBankForm.get() != this) return;
  // The open window goes: freed at the next tick, after the handler that
  // closed it has returned.
  PetsState::Of(PetsModule::Get()).PetBankForm.release();
  FreeManagedForm(PetsState::Of(PetsModule::Get()).PetMoneyForm);
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
}

int64_t PlayerMoneyCap(uint8_t figure, uint16_t tradeLevel) {
  const bool trader = (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145);
  // The cap grows by 100,000,000 for each full ten levels: level 25 gives 25 / 10 = 2 and so
  // 200,000,000, while level 9 stays at 6,000,000. The product needs 64 bits at high levels.
  if (trader && tradeLevel >= 10) return static_cast<int64_t>(tradeLevel / 10) * 100000000;
  return 6000000;
}

PetMoneyOutcome ConfirmPetMoney(const std::string& text, bool withdraw, uint32_t playerMoney, uint32_t petMoney,
                                int64_t playerCap) {
  // The outcome has three forms: a Note for a refusal with a reason, neither Note nor Closes for a
  // silent refusal, and Closes for an accepted amount.
  PetMoneyOutcome out;
  if (text.empty()) {
    out.Note = "请输入正确数字";
    return out;
  }
  // Letting through at most nine digits, and nothing but digits, means that the conversion below
  // cannot throw or overflow.
  if (text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return out;
  const int64_t amount = std::stoll(text);
  if (withdraw) {
    // The sum is made in 64 bits so that it cannot wrap. With a cap of 6,000,000, holding
    // 5,900,000 and withdrawing 200,000 is refused. The receiver's cap is tested before the
    // giver's money.
    if (static_cast<int64_t>(playerMoney) + amount > playerCap) out.Note = "玩家金额上限已满";
    else if (petMoney < amount) out.Note = "宠物身上无那么多金额！";
  } else {
    if (static_cast<int64_t>(petMoney) + amount > kPetMoneyCap) out.Note = "宠物金额上限已满";
    else if (playerMoney < amount) out.Note = "玩家身上无足够金额！";
  }
  if (!out.Note.empty()) return out;
  out.Closes = true;
  // Zero closes the window without a request. The balances are not changed here; only the request
  // goes out, 32 to withdraw and 31 to deposit.
  if (amount != 0 && qm_MsgSender)
    SendPetBankRequest(*qm_MsgSender, withdraw ? 32 : 31, "", static_cast<int32_t>(amount));
  return out;
}

// ---- the money window ------------------------------------------------------------

Tzor_InputEditForm::Tzor_InputEditForm() {
  SetBounds(300, 200, 194, 133);
  SetBorder(8);  // the controls lie 8 pixels in
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("add004");
  Editor = new Tqm_Editor(this);
  Editor->SetBounds(18, 45, 140, 32);
  // Seven digits is the most that can be typed, below the nine that ConfirmPetMoney accepts.
  Editor->SetMaxLength(7);
  Editor->Picture = canvas.FindPicture("yes003");  // the editor's frame
  Editor->TextColor = 0xFFE0;
  Editor->BackColor = 0;
  Editor->OnEnter = [this] { Confirm(); };
  Editor->SetVisible(true);
  const bool simplified = IsSimplifiedMode(false);
  Tqm_Button* ok = NewPictureButton(this, simplified ? "flw002s" : "flw002", 30, 102, 48, 20);
  ok->OnMouseDown = [this] { Confirm(); };
  CancelButton = NewPictureButton(this, simplified ? "flw003s" : "flw003", 112, 102, 48, 20);
  CancelButton->OnMouseDown = [this] { CloseForm(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels too
  Mark7Picture_ = canvas.FindPicture("ash007");
  Mark8Picture_ = canvas.FindPicture("ash008");
  if (PetsState::Of(PetsModule::Get()).PetBankForm) {
    // Each new money window starts as a deposit, whatever the last one was set to.
    PetsState::Of(PetsModule::Get()).PetBankForm->Withdraw = 0;
  }
  SetVisible(true);
}

Tzor_InputEditForm::~Tzor_InputEditForm() {
  // Keeps the global pointer from deleting the window again when it is deleted from elsewhere.
  if (PetsState::Of(PetsModule::Get()).PetMoneyForm.get() == this) PetsState::Of(PetsModule::Get()).PetMoneyForm.release();
}

void Tzor_InputEditForm::ShowForm() {
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(Editor);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Tzor_InputEditForm::CloseForm() {
  Visible = false;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  // The modal state goes back to the bank window if it is still open; otherwise the bank would
  // stay open without it.
  if (PetsState::Of(PetsModule::Get()).PetBankForm && qm_MenuHandler) {
    qm_MenuHandler->SetActive(PetsState::Of(PetsModule::Get()).PetBankForm.get());
    qm_MenuHandler->SetModal(true, PetsState::Of(PetsModule::Get()).PetBankForm.get());
  }
  if (PetsState::Of(PetsModule::Get()).PetMoneyForm.get() != this) return;
  // The global pointer lets go first, then the window manager takes ownership, so there is one
  // owner at a time. This runs inside the window's own button handler.
  PetsState::Of(PetsModule::Get()).PetMoneyForm.release();
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
}

void Tzor_InputEditForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(Mark7Picture_, Mark7X, 290, true);
  c.DrawPicture(Mark8Picture_, Mark8X, 290, true);
}

void Tzor_InputEditForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  // The two choice spots keep the hover on this window even where they lie outside its bounds.
  if (PointInRect(kWithdrawSpot, mx, my) || PointInRect(kDepositSpot, mx, my)) handler.Hover = this;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const uint32_t playerMoney = qm_Role1 ? qm_Role1->FMoney : 0;
  const uint32_t petMoney = qm_Role1 ? qm_Role1->GetPetMoney() : 0;
  c.DrawText(0, 320, 215, 0, 0x001F, 0, 160, 12, "玩家身上:" + std::to_string(playerMoney), true);
  c.DrawText(0, 320, 234, 0, 0x001F, 0, 160, 12, "宠物身上:" + std::to_string(petMoney), true);
  c.DrawText(0, 320, 290, 0, 0x001F, 0, 160, 12, "   提领       存放", true);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tzor_InputEditForm::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  const bool withdraw = PointInRect(kWithdrawSpot, x, y);
  const bool deposit = PointInRect(kDepositSpot, x, y);
  if (withdraw || deposit) {
    if (PetsState::Of(PetsModule::Get()).PetBankForm) PetsState::Of(PetsModule::Get()).PetBankForm->Withdraw = withdraw ? 1 : 0;
    // The two marks swap places: picture ash008 stands at the chosen side, 330 for withdrawing and
    // 420 for depositing, and ash007 at the other.
    Mark8X = withdraw ? 330 : 420;
    Mark7X = withdraw ? 420 : 330;
    // Gives the focus back to the editor after the press, so that typing can go on.
    ShowForm();
  }
  Tqm_Form::MouseDown(shift, x, y);
}

void Tzor_InputEditForm::Confirm() {
  // Without a bank window the amount counts as a deposit.
  const bool withdraw = PetsState::Of(PetsModule::Get()).PetBankForm && PetsState::Of(PetsModule::Get()).PetBankForm->Withdraw;
  uint32_t playerMoney = 0, petMoney = 0;
  // The basic cap applies when there is no role; with one, it depends on the own figure and trade
  // level.
  int64_t cap = 6000000;
  if (qm_Role1) {
    playerMoney = qm_Role1->FMoney;
    petMoney = qm_Role1->GetPetMoney();
    const Tqm_Man* own = OwnMan();
    cap = PlayerMoneyCap(own ? own->GetFigure() : 0, qm_Role1->FTradeLevel);
  }
  const PetMoneyOutcome out = ConfirmPetMoney(Editor->Text, withdraw, playerMoney, petMoney, cap);
  if (!out.Note.empty()) AddNote(out.Note, 2);
  if (out.Closes) return CloseForm();
  // An empty text keeps itself; any other refusal empties the editor.
  if (!Editor->Text.empty()) Editor->Clear();
  // After a refusal the window stays open with the editor active for another try.
  ShowForm();
}
