/*
 * Shows the pets for sale and sends the purchase of the chosen one. OpenPetStoreForm checks the
 * role first; ShowForm then resets the window, refills the offer list from the item table and
 * makes the window modal. SelectOffer stores a 1-based position, which decides what Draw shows and
 * which BuyClick turns into the pet number it sends. The offer list lives in PetsState rather than
 * in the window, so both the constructor and FillOffers create it when it is missing.
 */
#include "features/pets/rf_petstoreform.h"

#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "features/pets/pets_state.h"
#include "features/pets/rf_petitemimage.h"
#include "features/pets/rf_petpicture.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/pet.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The offers: 5 columns of 4 rows, the thumb from 155 down 100 pixels; a
// list that does not scroll leaves the thumb where it is.
constexpr TPetItemGridLayout kStoreGrid{Trf_PetItemImage::kShopView, Trf_PetStoreForm::kColumns,
                                        Trf_PetStoreForm::kVisibleRows, 45, 133, "pad018", "pad019", 249, 135, 274,
                                        17, 20, 245, 155, 100, false};
// The order matters: PetNumberOf turns a position in this list into a pet number without reading
// the list, so a kind added, removed or moved here needs the same change there.
constexpr uint16_t kStoreKinds[] = {52001, 52002, 52003, 52004, 52006, 52007, 52011,
                                    52012, 52013, 52014, 52015, 52017, 52018, 52019};
// Where the item table keeps the item byte a pet kind gets and its price.
constexpr size_t kPetKindByteOffset = 173;
constexpr size_t kPetKindPriceOffset = 179;

Tqm_FixedLabel* StoreLabel(Tqm_GrBasic* owner, int32_t left, int32_t top) {
  auto* l = new Tqm_FixedLabel(owner);
  l->SetBounds(left, top, 100, 16);
  l->SetTextColor(0x0841);
  l->DrawTransparent = 1;
  l->SetAlignment(2);
  l->SetVisible(true);
  return l;
}

}  // namespace

void Trf_PetStore::AddOffer(uint16_t id, uint16_t word, uint32_t price, uint8_t itemByte) {
  if (Count >= kCapacity) return;
  // The braces follow the field order of PetStoreOffer (byte before price), not the parameter
  // order.
  Offers[static_cast<size_t>(Count++)] = {id, word, itemByte, price};
}

Trf_PetStoreForm::Trf_PetStoreForm() : Grid(this, kStoreGrid) {
  SetBounds(130, 60, 536, 425);
  Picture = WidgetCanvas().FindPicture("pad017");
  Grid.MakeScrollControls();
  BuyButton = NewPictureButton(this, "pad020", 136, 348, 74, 30);
  BuyButton->OnMouseDown = [this] { BuyClick(); };
  ClearButton = NewPictureButton(this, "pad021", 324, 348, 74, 30);
  ClearButton->OnMouseDown = [this] { ClearClick(); };
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(471, 44, 16, 16);
  CloseButton->Picture = WidgetCanvas().FindPicture("cls002");
  CloseButton->OnMouseDown = [] {
    if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  };
  MoneyLabel = StoreLabel(this, 110, 91);
  PriceLabel = StoreLabel(this, 355, 270);
  if (!PetsState::Of(PetsModule::Get()).PetStore) PetsState::Of(PetsModule::Get()).PetStore.reset(new Trf_PetStore());
  // Init writes to both labels without a null check, so it has to come after they are made.
  Init();
  Grid.MakeCells();
  SetVisible(true);
}

Trf_PetStoreForm::~Trf_PetStoreForm() {
  // release() instead of reset(): this object is already being destroyed, and a reset would delete
  // it a second time. The comparison leaves the pointer alone when it holds another window or is
  // already empty.
  if (PetsState::Of(PetsModule::Get()).PetStoreForm.get() == this) PetsState::Of(PetsModule::Get()).PetStoreForm.release();
}

void Trf_PetStoreForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void Trf_PetStoreForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(0, Left + 170, Top + 33, 0, 0xA815, 0, 264, 15, "欲购买Q宝请点选Q宝小图", true);
  c.DrawText(0, Left + 73, Top + 91, 0, 0x001F, 0, 800, 15, "钱财", true);
  c.DrawText(0, Left + 216, Top + 91, 0, 0x001F, 0, 800, 15, "两", true);
  if (Selected != 0) {
    c.DrawText(0, Left + 320, Top + 270, 0, 0x001F, 0, 800, 15, "价钱", true);
    c.DrawText(0, Left + 464, Top + 270, 0, 0x001F, 0, 800, 15, "两", true);
  }
  // PetOffset shifts each picture from a common anchor at 395, 170 inside the window.
  if (PictureId > 0) {
    const TPoint d = PetOffset(PictureId);
    DrawPetInWindow(PictureId, Left + 395 + d.X, Top + 170 + d.Y, Direction, FrameDelay, Frame, StepTime);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Trf_PetStoreForm::ShowForm() {
  // Init goes first so that the top row is back at 0 before FillOffers gives the grid its count.
  Init();
  FillOffers();
  SetVisible(true);
  if (qm_MenuHandler) {
    // Undoes the AddHideForm of an earlier CloseForm, since the same window is shown again.
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Trf_PetStoreForm::CloseForm() {
  if (!qm_MenuHandler) {
    // Without a menu handler there is no hide list to join, so the flag is cleared directly.
    Visible = false;
    return;
  }
  qm_MenuHandler->SetModal(false, nullptr);
  qm_MenuHandler->AddHideForm(this);
}

void Trf_PetStoreForm::Init() {
  Grid.TopRow = 0;
  Selected = 0;
  PictureId = 0;
  FrameDelay = 150;
  StepTime = qm_NowTime;
  Frame = 0;
  Direction = 5;
  Price = 0;
  // A snapshot of the money taken at each Init, 0 without a role.
  MoneyLabel->SetCaption(std::to_string(qm_Role1 ? qm_Role1->FMoney : 0));
  PriceLabel->SetCaption("");
  Grid.PlaceThumb();
}

void Trf_PetStoreForm::FillOffers() {
  if (!PetsState::Of(PetsModule::Get()).PetStore) PetsState::Of(PetsModule::Get()).PetStore.reset(new Trf_PetStore());
  // Clear just sets the count to 0 and the loop overwrites from the start; without it each opening
  // would append another fourteen offers.
  PetsState::Of(PetsModule::Get()).PetStore->Clear();
  for (uint16_t kind : kStoreKinds) {
    const gamedata::ItemDataRec& r = gamedata::ItemRecordOfId(kind);
    PetsState::Of(PetsModule::Get()).PetStore->AddOffer(kind, 0, r.U32(kPetKindPriceOffset), r.U8(kPetKindByteOffset));
  }
  Grid.SetCount(PetsState::Of(PetsModule::Get()).PetStore->Count);
}

void Trf_PetStoreForm::SelectOffer(int32_t index) {
  if (!PetsState::Of(PetsModule::Get()).PetStore || index < 0 || index >= PetsState::Of(PetsModule::Get()).PetStore->Count) return;
  const PetStoreOffer& o = PetsState::Of(PetsModule::Get()).PetStore->Offers[static_cast<size_t>(index)];
  if (o.ItemId == 0) return;
  PictureId = Tqm_Role::PetPictureOfKind(o.ItemId);
  Price = o.Price;
  PriceLabel->SetCaption(std::to_string(Price));
  // Stored plus one because 0 means no selection; with at most 100 offers it fits the byte. Index
  // 4 becomes 5, which PetNumberOf turns into 6 for kind 52006.
  Selected = static_cast<uint8_t>(index + 1);
}

// Each step adds the kinds skipped so far: 52005 is missing (+1), then 52008 to 52010 (+4 in
// total), then 52016 (+5). Position 7 gives 11 and position 14 gives 19.
uint8_t Trf_PetStoreForm::PetNumberOf(uint8_t position) {
  if (position <= 4) return position;
  if (position <= 6) return static_cast<uint8_t>(position + 1);
  if (position <= 11) return static_cast<uint8_t>(position + 4);
  return static_cast<uint8_t>(position + 5);
}

void Trf_PetStoreForm::BuyClick() {
  // Just the pet number is sent, no price, and the role's money is not touched here. The window
  // closes even when nothing was selected.
  if (Selected != 0 && qm_MsgSender) SendPetBuy(*qm_MsgSender, 1, PetNumberOf(Selected));
  CloseForm();
}

// With both values at 0 the next Draw leaves out the picture and the price line, and a later buy
// sends no request.
void Trf_PetStoreForm::ClearClick() {
  PictureId = 0;
  Selected = 0;
  PriceLabel->SetCaption("");
}

TPoint Trf_PetStoreForm::PetOffset(int32_t picture) {
  static constexpr TPoint kOffsets[] = {{0, 0},  {0, -3},  {2, 5},   {6, 7},  {7, 11},  {0, 1},   {4, 2},
                                        {8, -10}, {4, -26}, {5, 0},  {6, 16}, {2, 18},  {8, -21}, {-3, -23},
                                        {4, -10}, {2, 18},  {2, -22}, {5, -3}, {5, 23}};
  // The table has one entry for each picture from 20500 to 20518, so this check keeps the index
  // inside it; other pictures get no shift. Picture 20502 takes {2, 5} and is drawn at 397, 175.
  if (picture < 20500 || picture > 20518) return {};
  return kOffsets[picture - 20500];
}

void OpenPetStoreForm() {
  if (!qm_Role1) return;
  // Both refusals come before the window is made; a player with full slots and a pet along sees
  // just this first note.
  if (qm_Role1->PetSlotsFull()) return AddNote("你目前拥有的Q宝已达最大数量,无法再雇用!", 0);
  if (qm_Role1->FPetIndex > 0) return AddNote("身上已有一只Q宝,无法再购买,请先寄养", 0);
  EnsureManagedForm(PetsState::Of(PetsModule::Get()).PetStoreForm);
  PetsState::Of(PetsModule::Get()).PetStoreForm->ShowForm();
}
