/*
 * Shows a trade of a pet for money and items, and settles it on the own role. Start clears the
 * state and sets the side; the buttons then send requests, while the lists, price and offer change
 * through separate calls such as AddListedItem, SetPrice and ShowOffer. Complete or Cancelled ends
 * the trade. Side decides who pays and who receives. On side 2 an item leaves the bag as soon as
 * it is listed, so removal and cancelling must give it back and completion must not take it again.
 */
#include "features/pets/rf_pettradeform.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/pets/pets_state.h"
#include "features/pets/rf_itemselectform.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_petitemimage.h"
#include "features/pets/rf_petpicture.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/qm_scroll.h"
#include "protocol/requests/pet.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace {

// One record of a trade offer: item id, item value, item byte, 1.
std::string PetTradeRecord(uint16_t id, uint16_t word, uint8_t byte) {
  // Both 16-bit values go low byte first, six bytes in all. Kind 52001 (0xCB21) with value 0
  // becomes 21 CB 00 00, then the item byte, then 01. Zero bytes are kept, so the result must be
  // handled by its length and not as a C string.
  std::string r;
  r.push_back(static_cast<char>(id & 0xFF));
  r.push_back(static_cast<char>(id >> 8));
  r.push_back(static_cast<char>(word & 0xFF));
  r.push_back(static_cast<char>(word >> 8));
  r.push_back(static_cast<char>(byte));
  r.push_back(1);
  return r;
}

constexpr const char* kPetOwnerRefused = "拥有Q宝的交易方,无法使用此按钮!";

// The item grid: 2 columns of 6 rows, the thumb from 136 down 153 pixels,
// back on its top while the list does not scroll. The page thumb travels
// from 97 right 165 pixels.
constexpr TPetItemGridLayout kTradeItemGrid{Trf_PetItemImage::kTradeView, 2, Trf_PetTradeForm::kVisibleRows,
                                            358, 76, "pad018", "pad019", 445, 116, 301, 17, 20, 443, 136, 153, true};
constexpr int32_t kTradePageThumbLeft = 97;
// With three pages the thumb rests at 97, 179 and 262.
constexpr int32_t kTradePageThumbRange = 165;

}  // namespace

Trf_PetTradeForm::Trf_PetTradeForm() : Grid(this, kTradeItemGrid) {
  SetBounds(150, 50, 536, 425);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("pad012");
  TrackPicture = canvas.FindPicture("scr004");
  CloseButton = NewCloseButton(this, 477, 45, 16, 16);
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  PrevPage = NewPictureButton(this, "pad013", 73, 329, 21, 17);
  PrevPage->OnMouseDown = [this] { PrevPageClick(); };
  NextPage = NewPictureButton(this, "pad014", 280, 329, 21, 17);
  NextPage->OnMouseDown = [this] { NextPageClick(); };
  PageThumb = new Tqm_ScrollButton(this);
  PageThumb->SetBounds(kTradePageThumbLeft, 330, 10, 10);
  PageThumb->Picture = canvas.FindPicture("scr003");
  PageThumb->Orientation = 0;
  PageThumb->SetMinPos(kTradePageThumbLeft);
  PageThumb->SetMaxPos(kTradePageThumbLeft + kTradePageThumbRange);
  PageThumb->OnMove = [this] { PageThumbMoved(); };
  // Dragging changes the page while the thumb moves freely; on release the thumb snaps to the
  // resting place of the page reached.
  PageThumb->OnRelease = [this] { PlacePageThumb(); };
  Tqm_Button* confirm = NewPictureButton(this, "pad015", 145, 368, 76, 30);
  confirm->OnMouseDown = [this] { ConfirmClick(); };
  Tqm_Button* unconfirm = NewPictureButton(this, "pad016", 322, 367, 76, 30);
  unconfirm->OnMouseDown = [this] { UnconfirmClick(); };
  Tqm_Button* money = NewPictureButton(this, IsSimplifiedMode(false) ? "sil001s" : "sil001", 417, 329, 38, 23);
  money->OnMouseDown = [this] { MoneyClick(); };
  MoneyLabel = new Tqm_FixedLabel(this);
  MoneyLabel->SetBounds(313, 333, 100, 16);
  MoneyLabel->SetAlignment(2);
  MoneyLabel->SetTextColor(0x0841);
  MoneyLabel->SetBackColor(0xFFFF);
  MoneyLabel->SetVisible(true);
  Tqm_Button* items = NewPictureButton(this, "pad23", 443, 74, 24, 38);
  items->OnMouseDown = [this] { ItemsClick(); };
  Grid.MakeScrollControls();
  Grid.MakeCells();
  StepTime = qm_NowTime;
  // Stays hidden until Start raises it for a trade.
  SetVisible(false);
}

void Trf_PetTradeForm::SetPrice(int32_t price) {
  Price = price;
  if (MoneyLabel) MoneyLabel->SetCaption(std::to_string(price));
}

// The entries a list holds: its slots with an item.
int32_t Trf_PetTradeForm::ListedCount(const std::vector<ListedItem>& list) {
  // Emptied slots stay in the vector, so this can be less than its size; use it for amounts and
  // size() for index bounds.
  return static_cast<int32_t>(std::count_if(list.begin(), list.end(), [](const ListedItem& e) { return e.ItemId != 0; }));
}

// Only the item list feeds the grid; listed pets have no cells in it.
void Trf_PetTradeForm::UpdateRows() { Grid.SetCount(ListedCount(ItemList)); }

void Trf_PetTradeForm::PrevPageClick() {
  if (Page > 1) --Page;
  PlacePageThumb();
}

void Trf_PetTradeForm::NextPageClick() {
  if (Page < kPageCount) ++Page;
  PlacePageThumb();
}

void Trf_PetTradeForm::PlacePageThumb() {
  // Multiplies before dividing, or the fraction would be lost: page 2 gives 97 + 165 * 1 / 2 =
  // 179.
  if (PageThumb) PageThumb->Left = kTradePageThumbLeft + kTradePageThumbRange * (Page - 1) / (kPageCount - 1);
}

void Trf_PetTradeForm::PageThumbMoved() {
  if (!PageThumb) return;
  // The reverse of PlacePageThumb, rounded down: page 2 begins at position 180 and page 3 at 262,
  // the end of the track. The clamp below covers positions outside it.
  const int32_t page = (PageThumb->Left - kTradePageThumbLeft) * (kPageCount - 1) / kTradePageThumbRange + 1;
  Page = static_cast<uint8_t>(std::clamp<int32_t>(page, 1, kPageCount));
}

TPoint Trf_PetTradeForm::PetOffset(int32_t picture) {
  // Close to the shop's table but not equal, for example {8, -18} here against {8, -21} there for
  // picture 20512, so the two cannot simply be merged.
  static constexpr TPoint kOffsets[] = {{0, 0},  {0, -3}, {2, 5},  {6, 7},  {7, 11},   {0, 1},   {4, 2},
                                        {8, -10}, {4, -26}, {5, 0},  {6, 16}, {2, 18},  {8, -18}, {-3, -22},
                                        {4, -10}, {2, 18},  {2, -24}, {5, 0}, {5, 18}};
  if (picture < 20500 || picture > 20518) return {};
  return kOffsets[picture - 20500];
}

uint16_t Trf_PetTradeForm::AnimationDelay() const { return PetAnimationDelay(Offered.Sick, Offered.Emotion); }

std::vector<Trf_PetTradeForm::InfoRow> Trf_PetTradeForm::InfoRows() const {
  const Offer& o = Offered;
  const auto n = [](uint32_t v) { return std::to_string(v); };
  switch (Page) {
    case 1:
      return {{"驯服度", n(o.Tameness), 0xFFFF, 146}, {"成长值", n(o.Growth), 0xFFFF, 146},
              {"饱食度", n(o.Satiety), 0xFFFF, 146},  {"疲劳值", n(o.Fatigue), 0xFFFF, 146},
              {"学习力", n(o.Learning), 0xFFFF, 146}};
    case 2: {
      uint16_t emotionColour = 0xFFFF;
      // Runs before the rows are built because the emotion row uses emotionColour, which is handed
      // to this call.
      const std::string emotion = PetEmotionText(o.Emotion, emotionColour);
      const bool sick = o.Sick == 1;
      return {{"力量", n(o.Strength), 0xFFFF, 146},
              {"体能", n(o.Stamina), 0xFFFF, 146},
              {"速度", n(o.Speed), 0xFFFF, 146},
              {"情绪", emotion, emotionColour, 146},
              {"状态", sick ? "生病" : "正常", static_cast<uint16_t>(sick ? 0xF800 : 0xFFFF), 146}};
    }
    case 3:
      return {{"成长点数", n(o.GrowthPoints), 0xFFFF, 166}};
    // A page outside 1 to 3 has no rows, so Paint draws the frame and the names alone.
    default:
      return {};
  }
}

void Trf_PetTradeForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(TrackPicture, Left + 449, Top + 136, TRect{0, 0, 10, 100}, true);
  // Two slices of 100 pixels that overlap by 30 make a track 170 pixels high.
  c.DrawPictureRect(TrackPicture, Left + 449, Top + 206, TRect{0, 200, 10, 300}, true);
  const auto name = [&](int32_t x, int32_t width, const std::string& text) {
    const int32_t n = static_cast<int32_t>(text.size());
    // Centres the name in its field, taking 9 pixels for each byte. Ten bytes in the 154 wide
    // field start (154 - 90) / 2 = 32 pixels in; from 18 bytes on the text starts left of the
    // field.
    c.DrawText(0, Left + x + (width - 9 * n) / 2, Top + 47, 0, 0x001F, 0, 800, 15, text, true);
  };
  name(112, 154, Offered.FirstTrader);
  name(333, 119, Offered.SecondTrader);
  int32_t y = 210;
  for (const InfoRow& row : InfoRows()) {
    c.DrawText(0, Left + 86, Top + y, 0, 0xFFE0, 0, 800, 15, row.Label, true);
    if (!row.Value.empty()) c.DrawText(0, Left + row.ValueX, Top + y, 0, row.Colour, 0, 800, 15, row.Value, true);
    y += 20;
  }
}

void Trf_PetTradeForm::DrawPet() {
  if (PictureId <= 0) return;
  // Worked out anew for each drawing, so a change in the offer's sickness or emotion shows at
  // once; it replaces the 150 set by Start.
  FrameDelay = AnimationDelay();
  const TPoint d = PetOffset(PictureId);
  DrawPetInWindow(PictureId, Left + 182 + d.X, Top + 149 + d.Y, Direction, FrameDelay, Frame, StepTime);
}

void Trf_PetTradeForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  DrawPet();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Trf_PetTradeForm::Start(uint8_t side) {
  // Must come first: Reset zeroes TradePending and OwnConfirmation, which are set to 1 further
  // down.
  Reset();
  Page = 1;
  Grid.TopRow = 0;
  PictureId = 0;
  FrameDelay = 150;
  StepTime = qm_NowTime;
  Frame = 0;
  Direction = 5;
  PlacePageThumb();
  UpdateRows();
  Side = side;
  TradePending = 1;
  OwnConfirmation = 1;
  Visible = true;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Trf_PetTradeForm::OfferOwnPet() {
  if (!qm_Role1) return;
  const uint32_t kind = qm_Role1->GetPetKind();
  // Zero means there is no pet to offer, and a kind above 0xFFFF would be cut off in the 16-bit id
  // of the record.
  if (kind == 0 || kind > 0xFFFF) return;
  const uint16_t id = static_cast<uint16_t>(kind);
  // Fills in just these three fields from the own pet; ShowOffer later replaces the whole offer.
  if (const RolePetRec* pet = qm_Role1->CurrentPet()) {
    Offered.Kind = pet->Kind;
    Offered.Tameness = pet->Tameness;
    Offered.Growth = pet->Growth;
  }
  // The 1 asks to add the record to the trade; WithdrawItem sends the same kind of record with 2.
  if (qm_MsgSender) SendPetTradeOffer(*qm_MsgSender, 1, PetTradeRecord(id, 0, gamedata::ItemRecordOfId(id).U8(173)));
}

void Trf_PetTradeForm::ShowOffer(const Offer& offer) {
  Offered = offer;
  PictureId = offer.Kind != 0 ? Tqm_Role::PetPictureOfKind(offer.Kind) : 0;
  const uint8_t mood = offer.Mood;
  // Mood 0 to 24 gives emotion 3, 25 to 49 gives 4, 50 to 75 gives 0 and 76 to 100 gives 2. A mood
  // above 100 keeps the emotion that came with the offer.
  if (mood <= 100) Offered.Emotion = mood < 25 ? 3 : mood < 50 ? 4 : mood <= 75 ? 0 : 2;
}

void Trf_PetTradeForm::AddListedItem(uint16_t id, uint16_t word, uint8_t byte) {
  // The first empty slot takes the entry, so the others keep their cells.
  std::vector<ListedItem>& list = IsPetKind(id) ? PetList : ItemList;
  // Counts filled slots, so emptied ones can be used again. Returning here also keeps the item in
  // the bag, because it is taken out only after it has been listed.
  if (ListedCount(list) >= kListCapacity) return;
  const auto empty = std::find_if(list.begin(), list.end(), [](const ListedItem& e) { return e.ItemId == 0; });
  if (empty != list.end()) *empty = {id, word, byte};
  else list.push_back({id, word, byte});
  // Pets are left out: on side 2 they are what the player will receive, not something from the own
  // bag.
  if (!IsPetKind(id) && Side == 2 && qm_Role1) qm_Role1->RemoveItem(id, word, byte, 0);
  UpdateRows();
}

void Trf_PetTradeForm::RemoveListedItem(uint16_t id, uint16_t word, uint8_t byte) {
  // Id, value and byte must all match, and only the first match is emptied. An item that is not
  // listed gives nothing back, so the bag cannot gain one from a stray call.
  const auto it = std::find_if(ItemList.begin(), ItemList.end(), [&](const ListedItem& e) {
    return e.ItemId == id && e.Word == word && e.Byte == byte;
  });
  if (it != ItemList.end()) {
    *it = ListedItem{};  // the slot empties; the entries after it stay
    if (Side == 2 && qm_Role1) qm_Role1->AddItem(id, word, byte, 0);
  }
  UpdateRows();
}

void Trf_PetTradeForm::Complete() {
  TradePending = 1;
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  // Widened to 64 bits so that neither sum can wrap before it is clamped: with 500 in money and a
  // price of 800, side 2 reaches -300 and ends at 0.
  const int64_t price = Price;
  if (Side == 1) {
    role.FMoney = static_cast<uint32_t>(std::clamp<int64_t>(role.FMoney + price, 0, UINT32_MAX));
    for (const ListedItem& e : ItemList)
      if (e.ItemId != 0 && !IsPetKind(e.ItemId)) role.AddItem(e.ItemId, e.Word, e.Byte, 0);
    ItemList.clear();
  } else if (Side == 2) {
    // Only money is deducted on this side; the items given away already left the bag in
    // AddListedItem.
    role.FMoney = static_cast<uint32_t>(std::clamp<int64_t>(role.FMoney - price, 0, UINT32_MAX));
    for (const ListedItem& e : PetList) role.AddItem(e.ItemId, e.Word, e.Byte, 0);
    PetList.clear();
  }
}

void Trf_PetTradeForm::Cancelled() {
  // Side 1 has nothing to take back, since listing took nothing out of its bag.
  if (Side != 2) return;
  if (qm_Role1)
    for (const ListedItem& e : ItemList)
      if (e.ItemId != 0) qm_Role1->AddItem(e.ItemId, e.Word, e.Byte, 0);
  // Emptied after the return, so that a second call cannot hand out the same items again.
  ItemList.clear();
  UpdateRows();
}

void Trf_PetTradeForm::WithdrawItem(int32_t index) {
  // Only a cell up to the number of items listed is taken back; a cell past
  // it (left over after earlier removals) sends nothing.
  if (Side != 2 || !OwnConfirmation || index < 0 || index >= static_cast<int32_t>(ItemList.size()) ||
      index > ListedCount(ItemList))
    return;
  const ListedItem& e = ItemList[static_cast<size_t>(index)];
  // This is just a request; the slot stays filled until RemoveListedItem is called for it.
  if (e.ItemId != 0 && qm_MsgSender) SendPetTradeOffer(*qm_MsgSender, 2, PetTradeRecord(e.ItemId, e.Word, e.Byte));
}

void Trf_PetTradeForm::CloseClick() {
  // The trade steps sent are 0 to cancel, 1 to confirm and 2 to take the confirmation back.
  if (qm_MsgSender) SendPetTradeStep(*qm_MsgSender, 0);
}

void Trf_PetTradeForm::ConfirmClick() {
  // Locks the own offer at once: money, item selection and withdrawal all test this flag.
  OwnConfirmation = 0;
  if (qm_MsgSender) SendPetTradeStep(*qm_MsgSender, 1);
}

// Sends the request alone. The offer stays locked, as OwnConfirmation is not set back to 1 here.
void Trf_PetTradeForm::UnconfirmClick() {
  if (qm_MsgSender) SendPetTradeStep(*qm_MsgSender, 2);
}

void Trf_PetTradeForm::MoneyClick() {
  if (Side == 1) {
    AddNote(kPetOwnerRefused, 0);
    return;
  }
  if (!OwnConfirmation) return;
  // The answer comes later, so the sender is tested again then. The callback holds no pointer to
  // the window and leaves Price unchanged.
  AskText("请输入交易金额", 0, [](bool ok, int32_t number) {
    if (ok && qm_MsgSender) SendPetTradeMoney(*qm_MsgSender, number);
  });
}

void Trf_PetTradeForm::ItemsClick() {
  if (Side == 1) return AddNote(kPetOwnerRefused, 0);
  if (!OwnConfirmation) return;
  EnsureManagedForm(PetsState::Of(PetsModule::Get()).ItemSelectForm).ShowForm();
}

// Drops the lists without giving anything back, so on side 2 a broken-off trade needs Cancelled
// before this, or the listed items are missing from the bag. Side and Page keep their values.
void Trf_PetTradeForm::Reset() {
  TradePending = 0;
  OwnConfirmation = 0;
  PartnerConfirmed = 0;
  PetList.clear();
  ItemList.clear();
  SetPrice(0);
  // Has to follow SetPrice(0), which writes "0" into the label; a new trade starts with a blank
  // one.
  if (MoneyLabel) MoneyLabel->SetCaption("");
  Offered = Offer{};
  PictureId = 0;
  UpdateRows();
}

void Trf_PetTradeForm::CloseForm() {
  // Hides the window only; lists, price and flags stay until Reset.
  Visible = false;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
}
