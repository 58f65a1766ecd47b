/*
 * Runs the errand window, where the player picks one of six errands for the walking pet and moves
 * items between a left list (shop or pet) and a right list of chosen ones. ShowForm stores the bag
 * pointer, reads the learned skills and picks the mode, then FillList loads the lists that
 * ItemClick moves items between. Mode drives nearly everything: list contents, scroll range,
 * editor and request. The moves touch only the window's own lists, load and sums, so changing the
 * mode or closing just drops them. Confirm sends the chosen items and marks the pet as travelling,
 * while CloseForm clears those marks.
 */
#include "features/pets/zor_petlifeskillform.h"

#include <algorithm>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/pets/pets_state.h"
#include "features/pets/qm_petbag.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_petitemimage.h"
#include "features/pets/zor_petbankform.h"
#include "gamedata/gb_big5.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/pet.h"
#include "scene/qm_scenectrl.h"
#include "ui/pelk_searchfripop.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace {

// Indexed by Mode, not by the skill number, which differs for the first two errands (see
// SkillOfMode).
constexpr std::array<const char*, 6> kErrandTitles = {"去城内购买物品", "去城内贩卖物品", "去钱庄寄放物品",
                                                     "去钱庄修复物品", "送东西给朋友",   "找寻朋友"};

constexpr std::array<const char*, 6> kErrandSentLines = {"Q宝帮忙购买物品中....", "Q宝帮忙贩卖物品中....",
                                                         "Q宝帮忙寄放物品中.....", "Q宝帮忙修复物品中....",
                                                         "Q宝帮忙送东西中....",   "Q宝帮忙寻人中...."};

// The trip time an errand starts with, by mode: depositing and repairing
// start from nothing, the other errands 1 ms in; a trip left by an earlier
// errand no longer counts towards the new one.
constexpr std::array<uint32_t, 6> kErrandTripStart = {1, 1, 0, 0, 1, 1};

// value x numerator / 10 to the nearest whole number, halves to the even one.
int64_t RoundTenths(int64_t value, int64_t numerator) {
  // The product is taken in 64 bits, since a large 32-bit price times 11 would overflow an
  // int32_t.
  const int64_t product = value * numerator;
  int64_t whole = product / 10, rest = product % 10;
  // Division truncates toward zero, so a negative product is first brought to a floor and a rest
  // of 0 to 9: -7 gives 0 rest -7, which becomes -1 rest 3.
  if (rest < 0) {
    rest += 10;
    --whole;
  }
  // 5 x 11 = 55 gives 5 rest 5 and goes up to 6; 15 x 11 = 165 gives 16 rest 5 and stays 16.
  if (rest > 5 || (rest == 5 && whole % 2 != 0)) ++whole;
  return whole;
}

// Value is the base price that BuyCost and SellValue work from. Word and Byte are carried along
// unchanged until Payload writes them.
Rrf_ItemType ErrandItem(uint16_t id, uint16_t word, uint8_t byte) {
  Rrf_ItemType e;
  e.ItemId = id;
  e.Word = word;
  e.Byte = byte;
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(id);
  e.Value = static_cast<int32_t>(rec.U32(179));
  return e;
}

// The weight is not kept in the list entry, so callers must ask for it while the entry still has
// its id, before clearing it.
int32_t ErrandWeight(uint16_t id) { return gamedata::ItemRecordOfId(id).Weight(); }

// Index 0 counts as no record, so an unknown id is refused before its class is read.
bool ErrandSellable(uint16_t id) {
  const uint16_t index = gamedata::ItemIndexOfId(id);
  if (index == 0) return false;
  const uint8_t itemClass = gamedata::ItemRecords[index].U8(176);
  return itemClass == 1 || itemClass == 2;
}

// Returns a pointer into the caller's array, or null when it is full. Lists are never closed up,
// so a gap left by a removed item is the first place to be filled again.
template <size_t N>
Rrf_ItemType* FirstEmptySlot(std::array<Rrf_ItemType, N>& list) {
  for (Rrf_ItemType& e : list)
    if (e.ItemId == 0) return &e;
  return nullptr;
}

}  // namespace

// Modes 0 and 1 swap places: mode 0 is skill 1 and mode 1 is skill 0, the rest are equal. The
// result indexes HasSkill, LifeSkillExp and TripSkill, and a mode out of range falls back to 0 so
// that it stays a valid index.
int Tzor_PetLifeSkillForm::SkillOfMode(int mode) {
  static constexpr int kSkills[kModes] = {1, 0, 2, 3, 4, 5};
  return mode >= 0 && mode < kModes ? kSkills[mode] : 0;
}

// Buying costs 110% and selling brings 70% of the price: 100 becomes 110 or 70. Rounding is done
// per item, so two items at 15 cost 16 + 16 = 32, not the 33 that 30 would give.
int64_t Tzor_PetLifeSkillForm::BuyCost(int32_t price) { return RoundTenths(price, 11); }
int64_t Tzor_PetLifeSkillForm::SellValue(int32_t price) { return RoundTenths(price, 7); }

// The counters must be zeroed with the lists because LoadPetList only adds to them. Money and
// Total are left to the callers.
void Tzor_PetLifeSkillForm::EmptyLists() {
  PetList = {};
  ShopList = {};
  Chosen = {};
  PetCount = 0;
  ChosenCount = 0;
  PetLoad = 0;
}

Tzor_PetLifeSkillForm::Tzor_PetLifeSkillForm() {
  SetBounds(130, 10, 469, 465);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("pad027");
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(430, 36, 16, 20);
  close->Picture = canvas.FindPicture("cls002");
  close->OnMouseDown = [this] { CloseForm(); };
  Tqm_Button* ok = NewPictureButton(this, "pad020", 110, 396, 77, 34);
  ok->OnMouseDown = [this] { Confirm(); };
  Tqm_Button* cancel = NewPictureButton(this, "pad021", 312, 396, 77, 34);
  cancel->OnMouseDown = [this] { CancelClick(); };
  Tqm_Button* prev = NewPictureButton(this, "arr201", 226, 150, 35, 20);
  prev->OnMouseDown = [this] { PrevMode(); };
  Tqm_Button* next = NewPictureButton(this, "arr202", 226, 176, 35, 20);
  next->OnMouseDown = [this] { NextMode(); };
  FriendListButton = NewPictureButton(this, "ivt005", 411, 67, 17, 20);
  FriendListButton->OnMouseDown = [this] { FriendButton(); };
  Editor = new Tqm_Editor(this);
  Editor->SetBounds(280, 61, 140, 32);
  Editor->SetMaxLength(16);
  Editor->TextColor = 0xFFE0;
  Editor->BackColor = 0;
  Editor->OnEnter = [this] { Confirm(); };
  // The cast holds only because this handler is given to nothing but the item cells created below.
  const auto dropped = [this](Tqm_GrBasic* sender, TObject*) { CellDropped(*static_cast<Trf_PetItemImage*>(sender)); };
  // The cells stay where they are and scrolling only changes the first row they stand for. Left
  // cell column 1, row 2 sits at 108, 186. Side must be set, as CellDropped and ItemClick choose
  // the list by it.
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t column = 0; column < kColumns; ++column) {
      auto* left = new Trf_PetItemImage(this, Trf_PetItemImage::kErrandLeftView, column, row);
      left->Side = 0;
      left->SetBounds(68 + 40 * column, 106 + 40 * row, 36, 36);
      left->OnEndDrag = dropped;
      LeftCells.push_back(left);
      auto* right = new Trf_PetItemImage(this, Trf_PetItemImage::kErrandRightView, column, row);
      right->Side = 1;
      right->SetBounds(276 + 40 * column, 106 + 40 * row, 36, 36);
      right->OnEndDrag = dropped;
      RightCells.push_back(right);
    }
  LeftBar = NewPetScrollBar(this, 195, 101, 26, 237, "scr001", "scr002", "seaf04",
                            [this] { FirstLeftRow = LeftBar->Position; });
  RightBar = NewPetScrollBar(this, 400, 101, 26, 237, "scr001", "scr002", "seaf04",
                             [this] { FirstRightRow = RightBar->Position; });
  FramePicture_ = canvas.FindPicture("yes003");
  IconPicture_ = canvas.FindPicture("pad026");
  ResetLeftScroll();
  ResetRightScroll();
  ApplyEditorState();
  SetVisible(false);
}

Tzor_PetLifeSkillForm::~Tzor_PetLifeSkillForm() {
  // If the module's pointer still owns this window, it gives it up without deleting, as the
  // destructor is already running and a second delete would follow otherwise.
  if (PetsState::Of(PetsModule::Get()).PetLifeSkillForm.get() == this) PetsState::Of(PetsModule::Get()).PetLifeSkillForm.release();
  FreeFriendPop();
}

std::string Tzor_PetLifeSkillForm::TargetName() const { return Editor ? Editor->Text : std::string(); }

// The highest first row plus the six rows on screen gives the rows reachable: 74 means 80 rows for
// the shop. The range depends on Mode, so Mode must be set before this is called.
void Tzor_PetLifeSkillForm::ResetLeftScroll() {
  FirstLeftRow = 0;
  HighLeftRow = Mode == 0 ? 74 : Mode == 5 ? 1 : 28;
  if (LeftBar) LeftBar->SetRange(0, HighLeftRow, 0);
}

void Tzor_PetLifeSkillForm::ResetRightScroll() {
  FirstRightRow = 0;
  if (RightBar) RightBar->SetRange(0, kPetRows - 6, 0);
}

// Brings the widgets in line with the EditorShown and FriendButtonShown flags. The editor takes
// the focus only while the window is visible, so the constructor's call does not steal it.
void Tzor_PetLifeSkillForm::ApplyEditorState() {
  if (Editor) {
    Editor->SetVisible(EditorShown);
    if (EditorShown && Visible && qm_MenuHandler) qm_MenuHandler->SetActive(Editor);
  }
  if (FriendListButton) {
    FriendListButton->Enabled = FriendButtonShown;
    FriendListButton->SetVisible(FriendButtonShown);
  }
}

// The member is cleared first, so a nested call finds nothing to free. With a window manager the
// popup is taken off its lists and handed over to it instead of being deleted here, perhaps in the
// middle of its own event.
void Tzor_PetLifeSkillForm::FreeFriendPop() {
  if (!FriendPop) return;
  TPelk_SearchFriPop* pop = FriendPop;
  FriendPop = nullptr;
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveForm(pop);
    qm_MenuHandler->Forget(pop);
    qm_MenuHandler->AddOwnedForm(pop);
  } else {
    delete pop;
  }
}

// An earlier popup is dropped first, so there is at most one. The popup gets only the number of
// friends and reports a pick as an index into FriendNames.
void Tzor_PetLifeSkillForm::FriendButton() {
  FreeFriendPop();
  FriendPop = new TPelk_SearchFriPop();
  FriendPop->OnPick = [this](int32_t entry) { PickFriend(entry); };
  if (qm_MenuHandler) qm_MenuHandler->AddForm(FriendPop);
  FriendPop->SetCount(qm_GameSet ? static_cast<int32_t>(qm_GameSet->FriendNames.size()) : 0);
  FriendPop->Popup(405, 100);
}

void Tzor_PetLifeSkillForm::PickFriend(int32_t entry) {
  // The friend list may have changed since the popup was filled, so the index is checked again.
  if (!Editor || !qm_GameSet || entry < 0 || entry >= static_cast<int32_t>(qm_GameSet->FriendNames.size())) return;
  const std::string& name = qm_GameSet->FriendNames[static_cast<size_t>(entry)];
  // In simplified mode the name is shown converted from Big5 to GB; Confirm converts it back for
  // the lookup.
  Editor->SetText(IsSimplifiedMode(false) ? Big5ToGb(name) : name);
}

void Tzor_PetLifeSkillForm::CancelClick() {
  // CloseForm does not touch the friend popup, so it has to go here.
  FreeFriendPop();
  CloseForm();
}

// The cell knows only its row on screen. With FirstLeftRow 10, the left cell in row 2 means list
// row 12.
void Tzor_PetLifeSkillForm::CellDropped(const Trf_PetItemImage& cell) {
  const int32_t top = cell.Side == 0 ? FirstLeftRow : FirstRightRow;
  ItemClick(cell.Side, cell.Column, top + cell.Row);
}

void Tzor_PetLifeSkillForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const int32_t iconRow = IsSimplifiedMode(false) ? 1 : 0;
  // The icon sheet has one column per mode and one row per script, in 22-pixel squares: mode 3 in
  // simplified mode takes 66, 22 to 88, 44.
  c.DrawPictureRect(IconPicture_, 364, 120, TRect{22 * Mode, 22 * iconRow, 22 * Mode + 22, 22 * iconRow + 22}, true);
  if (qm_Role1 && qm_Role1->FPetIndex != 0) {
    const std::string lead = "琵 ";
    std::string name = qm_Role1->GetPetName();
    // The two texts together take at most 13 bytes, no character split.
    size_t cut = 0;
    while (cut < name.size()) {
      // A byte from 0x80 up starts a two-byte character, so a pair that would cross the limit is
      // left out whole.
      const size_t step = static_cast<uint8_t>(name[cut]) < 0x80 ? 1 : 2;
      if (lead.size() + cut + step > 13) break;
      cut += step;
    }
    // A name ending in a lone first byte lets cut run one past the end; the minimum keeps resize
    // from adding a zero byte.
    name.resize(std::min(cut, name.size()));
    c.DrawText(0, 248, 372, 0, 0x001F, 0, 800, 15, lead + name + " " + kErrandTitles[Mode % kModes], true);
  }
  if (!HasSkill[static_cast<size_t>(SkillOfMode(Mode))]) {
    c.DrawText(0, 318, 52, 0, 0xF800, 0, 800, 15, "<<尚未学会>>", true);
    return;
  }
  const auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& t) {
    c.DrawText(0, x, y, 0, colour, 0, 800, 15, t, true);
  };
  switch (Mode) {
    case 0:
      text(202, 81, 0xF81F, "宠物:" + std::to_string(Money) + " 两");
      text(438, 81, 0x001F, "所需:" + std::to_string(Total));
      break;
    case 1:
      text(210, 81, 0xF81F, "宠物装备:");
      text(438, 81, 0x001F, "所得:" + std::to_string(Total));
      break;
    case 2:
    case 3:
      text(210, 81, 0xF81F, "宠物装备:");
      break;
    case 4:
      c.DrawPicture(FramePicture_, 400, 71, true);
      text(210, 81, 0xF81F, "宠物装备:");
      text(400, 53, 0xF81F, "<<请输入朋友姓名>>");
      break;
    default:
      text(400, 53, 0xF81F, "<<请输入朋友姓名>>");
      c.DrawPicture(FramePicture_, 400, 71, true);
      break;
  }
}

void Tzor_PetLifeSkillForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // Only one errand at a time: the first set flag stays.
  if (Trf_Pet* pet = OwnWalkingPet()) {
    // The search goes by mode, not by skill number: with skills 0 and 1 both set, mode 0 comes
    // first, so skill 1 stays and skill 0 is cleared. ShowForm looks for the errand in the same
    // order.
    bool kept = false;
    for (int m = 0; m < kModes; ++m) {
      uint8_t& flag = pet->TripSkill[static_cast<size_t>(SkillOfMode(m))];
      if (flag && !kept) kept = true;
      else flag = 0;
    }
  }
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// The window is kept alive and only parked on the manager's hide list; ShowForm takes it off
// again.
void Tzor_PetLifeSkillForm::HideErrandWindow() {
  SetVisible(false);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->AddHideForm(this);
  }
}

void Tzor_PetLifeSkillForm::ShowForm(const Tqm_PetBag& bag) {
  // Only the address is kept, so the bag must outlive the window's use of it, until Confirm or
  // CloseForm sets it to null.
  Bag = &bag;
  EmptyLists();
  Money = 0;
  Total = 0;
  const Trf_Pet* pet = OwnWalkingPet();
  // A skill counts as learned once it has any experience. Without a walking pet none is, and
  // FillList then loads nothing.
  for (int k = 0; k < 6; ++k) HasSkill[static_cast<size_t>(k)] = pet && pet->LifeSkillExp[static_cast<size_t>(k)] > 0;
  Mode = 0;
  if (pet)
    for (int m = 0; m < kModes; ++m)
      if (pet->TripSkill[static_cast<size_t>(SkillOfMode(m))]) {
        Mode = static_cast<uint8_t>(m);
        break;
      }
  ResetLeftScroll();
  ResetRightScroll();
  if (Editor) Editor->Clear();
  // Must come before FillList, because ApplyEditorState gives the editor the focus only in a
  // visible window.
  SetVisible(true);
  FillList();
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(EditorShown && Editor ? static_cast<Tqm_GrBasic*>(Editor) : this);
    qm_MenuHandler->SetModal(true, this);
  }
}

// The bag is stored by column and then row, the window's list row by row, so the index is turned
// round here. Gaps keep their places. Count and load are added up, so the lists must have been
// emptied before.
void Tzor_PetLifeSkillForm::LoadPetList() {
  if (!Bag) return;
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kPetRows; ++row) {
      const PetBagEntry& e = Bag->View.Entries[static_cast<size_t>(column)][static_cast<size_t>(row)];
      if (e.ItemId == 0) continue;
      PetList[static_cast<size_t>(row * kColumns + column)] = ErrandItem(e.ItemId, e.Word, e.Byte);
      ++PetCount;
      PetLoad += ErrandWeight(e.ItemId);
    }
}

void Tzor_PetLifeSkillForm::FillShopList() {
  if (!qm_GameSet) return;
  std::vector<uint32_t> ids;
  qm_GameSet->CollectSpecialItems(ids);
  size_t i = 0;
  for (uint32_t id : ids) {
    // Ids beyond the size of the shop list are dropped.
    if (i >= ShopList.size()) break;
    ShopList[i++] = ErrandItem(static_cast<uint16_t>(id), 0, 0);
  }
}

void Tzor_PetLifeSkillForm::FillList() {
  FriendButtonShown = false;
  if (!HasSkill[static_cast<size_t>(SkillOfMode(Mode))]) {
    ApplyEditorState();
    return;
  }
  const int64_t petMoney = qm_Role1 ? qm_Role1->GetPetMoney() : 0;
  switch (Mode) {
    case 0:
      FillShopList();
      // The left side shows the shop in this mode, but the pet's items are still loaded: ItemClick
      // needs their weight in PetLoad to check the load limit.
      LoadPetList();
      Money = petMoney;
      EditorShown = false;
      Total = 0;
      break;
    case 1: case 2: case 3:
      LoadPetList();
      Money = petMoney;
      EditorShown = false;
      if (Mode != 1) AddNote("提醒！请确认宠物身上有足够的金额于钱庄 寄放&修复", 2);
      break;
    case 4:
      LoadPetList();
      Money = petMoney;
      EditorShown = true;
      FriendButtonShown = true;
      break;
    default:
      EditorShown = true;
      FriendButtonShown = true;
      break;
  }
  ApplyEditorState();
}

// Mode is set first because the scroll range and FillList read it. Bag is kept, so items chosen in
// the old mode are back in the pet's list after the reload.
void Tzor_PetLifeSkillForm::SwitchMode(int mode) {
  Mode = static_cast<uint8_t>(mode);
  EmptyLists();
  Money = 0;
  Total = 0;
  if (Editor) Editor->Clear();
  ResetLeftScroll();
  FillList();
}

// The wrap is decided before stepping, so no negative number reaches the cast in SwitchMode: 0
// goes to the last mode, and the last one to 0.
void Tzor_PetLifeSkillForm::PrevMode() { SwitchMode(Mode == 0 ? kModes - 1 : Mode - 1); }
void Tzor_PetLifeSkillForm::NextMode() { SwitchMode(Mode + 1 >= kModes ? 0 : Mode + 1); }

void Tzor_PetLifeSkillForm::ItemClick(int side, int column, int row) {
  // A column out of range would otherwise land on a place in another row. Too large a row is
  // caught by the index checks below. Mode 5 has no items to move.
  if (column < 0 || column >= kColumns || row < 0 || Mode == 5) return;
  const size_t index = static_cast<size_t>(row * kColumns + column);
  if (side == 0) {
    if (Mode == 0) {
      if (index >= ShopList.size() || ShopList[index].ItemId == 0) return;
      const Rrf_ItemType& item = ShopList[index];
      const int64_t cost = BuyCost(item.Value);
      const int32_t weight = ErrandWeight(item.ItemId);
      // Count, money and load are tested before anything changes, so a refused purchase leaves the
      // lists and sums as they were.
      if (ChosenCount >= kMaxItems) return AddNote("已超过物品上限", 2);
      if (Money < cost) return AddNote("宠物身上无足够的金额", 2);
      const Tzor_PetBankForm* bank = PetsState::Of(PetsModule::Get()).PetBankForm.get();
      const int32_t maxLoad = qm_Role1 ? qm_Role1->GetPetMaxLoad(PetWearsBackpack(bank)) : 0;
      // Reaching the limit exactly is allowed: load 90 plus weight 10 passes at a limit of 100.
      // Without a role the limit is 0.
      if (maxLoad < weight + PetLoad) return AddNote("欲购买物已超过宠物负重", 2);
      Rrf_ItemType* slot = FirstEmptySlot(Chosen);
      if (!slot) return AddNote("已超过物品上限", 2);
      // The shop entry is not removed, so the same item can be bought again and again; in the
      // other modes the item itself moves.
      PetLoad += weight;
      Money -= cost;
      Total += cost;
      ++ChosenCount;
      *slot = item;
      return;
    }
    if (index >= PetList.size() || PetList[index].ItemId == 0) return;
    Rrf_ItemType& item = PetList[index];
    if (Mode == 1) {
      if (!ErrandSellable(item.ItemId)) return AddNote("此物品不能贩卖", 2);
      // While selling, Money stays at what the pet has and the proceeds gather in Total, so both
      // count towards the limit together with this item.
      if (Money + Total + SellValue(item.Value) > kPetMoneyLimit)
        return AddNote("宠物金额上限已满,请先提领出宠物身上金额", 2);
      Total += SellValue(item.Value);
    }
    Rrf_ItemType* slot = FirstEmptySlot(Chosen);
    if (!slot) return;
    PetLoad -= ErrandWeight(item.ItemId);
    ++ChosenCount;
    *slot = item;
    // item refers into PetList, so weight and copy must be taken before this line empties the
    // place.
    item = Rrf_ItemType{};
    --PetCount;
    return;
  }
  if (index >= Chosen.size() || Chosen[index].ItemId == 0) return;
  Rrf_ItemType& item = Chosen[index];
  if (Mode == 0) {
    if (ChosenCount == 0 || Total == 0) return AddNote("您未点选欲购买物", 2);
    // The same function on the same price gives back exactly what was charged: an item at 15 takes
    // Money from 100 to 84, and returning it restores 100.
    const int64_t cost = BuyCost(item.Value);
    PetLoad -= ErrandWeight(item.ItemId);
    Money += cost;
    Total -= cost;
    --ChosenCount;
    item = Rrf_ItemType{};
    return;
  }
  if (PetCount >= kMaxItems) return;
  // The item goes to the first gap, which need not be the place it came from.
  Rrf_ItemType* back = FirstEmptySlot(PetList);
  if (!back) return;
  --ChosenCount;
  PetLoad += ErrandWeight(item.ItemId);
  if (Mode == 1) Total -= SellValue(item.Value);
  *back = item;
  ++PetCount;
  item = Rrf_ItemType{};
}

// Empty places are skipped, so the items follow each other in list order. An empty result means
// nothing was chosen, which is what Confirm tests.
std::string Tzor_PetLifeSkillForm::Payload() const {
  std::string payload;
  for (const Rrf_ItemType& e : Chosen) {
    if (e.ItemId == 0) continue;
    payload += PackWord(e.ItemId);
    payload += PackWord(e.Word);
    payload.push_back(static_cast<char>(e.Byte));
  }
  return payload;
}

void Tzor_PetLifeSkillForm::Confirm() {
  // Built first, since the lists are emptied at the end.
  const std::string payload = Payload();
  int32_t target = 0;
  if (Mode == 4 || Mode == 5) {
    const std::string name = TargetName();
    const std::string lookup = IsSimplifiedMode(false) ? GbToBig5(name, true) : name;
    const int32_t index = name.empty() || !qm_PlayerManager ? -1 : qm_PlayerManager->IndexOfName(lookup);
    const Tqm_Player* player = index >= 0 ? qm_PlayerManager->Items(index) : nullptr;
    // The window stays open with the chosen items intact, and only the name has to be typed again.
    if (!player) {
      AddNote("名称输入错误，或此人不在线上，请重新输入！", 2);
      if (Editor) Editor->Clear();
      return;
    }
    if (Mode == 4 && payload.empty()) return AddNote("你没点选物品", 2);
    target = player->Id;
  }
  // Modes 0 to 3 with nothing chosen send no request, yet the window still closes. Mode 4 gets
  // here only with items, and mode 5 needs none.
  if (Mode >= 4 || !payload.empty()) {
    // Requests count from 1 by skill, so mode 0 sends 2, mode 1 sends 1 and mode 5 sends 6.
    const uint8_t request = static_cast<uint8_t>(SkillOfMode(Mode) + 1);
    if (qm_MsgSender) SendPetErrand(*qm_MsgSender, request, target, Mode == 5 ? std::string() : payload);
    AddNote(kErrandSentLines[Mode], 2);
    if (qm_SceneCtrl) qm_SceneCtrl->PetTripStart = qm_NowTime;
    if (Trf_Pet* pet = OwnWalkingPet()) {
      pet->TripSkill[static_cast<size_t>(SkillOfMode(Mode))] = 1;
      pet->TripTimeSpent = kErrandTripStart[static_cast<size_t>(Mode)];
    }
  }
  // The cleanup is spelled out instead of calling CloseForm, which would clear the TripSkill flag
  // just set and so drop the errand.
  EmptyLists();
  Bag = nullptr;
  FreeFriendPop();
  HideErrandWindow();
}

void Tzor_PetLifeSkillForm::CloseForm() {
  EmptyLists();
  HasSkill = {};
  // Leaving without OK clears every errand flag on the pet, including one set by an earlier
  // Confirm.
  if (Trf_Pet* pet = OwnWalkingPet()) pet->TripSkill = {};
  Bag = nullptr;
  HideErrandWindow();
}
