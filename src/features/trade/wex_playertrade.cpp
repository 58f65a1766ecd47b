/*
 * Turns drags and button presses in the trade window into requests, and applies the echoed results
 * to the trade's state. A finished drag goes through ItemDropped to OfferBagItem or TakeBackItem,
 * which only send; the Put, TakenBack and Removed methods later change the offer grids, and the
 * cells read those grids afresh at each paint. State and window are two separate objects in
 * TradeState: the state's constructor makes the window, and ClosePlayerTrade ends both. Prompts
 * are answered later, so their callbacks look the window or trade up again instead of keeping a
 * pointer.
 */
#include "features/trade/wex_playertrade.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/qm_frameclock.h"
#include "features/trade/trade_module.h"
#include "features/trade/trade_state.h"
#include "gamedata/item_groups.h"
#include "graphics/kits/pya_util.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_tabtop.h"
#include "protocol/requests/pet.h"
#include "protocol/requests/trade.h"
#include "ui/item_info_popup.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/item_trade_rules.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// Both ends count: 351 and 360 are in, 350 and 361 are out. The test serves to name a side and to
// stop such an id from offering goods.
bool TradeGmId(int64_t id) { return id >= 351 && id <= 360; }

// Without a role the result is -1, which lies outside 351 to 360, so a missing role does not pass
// for a game master.
int64_t TradeOwnId() { return qm_Role1 ? static_cast<int64_t>(qm_Role1->FCharacterId) : -1; }

// Prefers the player list's name over the figure's own, because SetNames compares this text with
// names that PlayerTradeName takes from the same list. The figure's name serves when the list has
// no entry or an empty one.
std::string TradeOwnName() {
  const Tqm_Man* own = OwnMan();
  if (!own) return "";
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(own->Id) : nullptr;
  return player && !player->GetName().empty() ? player->GetName() : own->Name;
}

// Takes a button that is already made, so that plain, hint-drawing and close buttons share one
// set-up. The press handler is moved in, and the same button comes back so that the caller can
// store it.
Tqm_Button* PlaceTradeButton(Tqm_Button* b, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                             std::function<void()> press) {
  b->SetBounds(x, y, w, h);
  b->Picture = WidgetCanvas().FindPicture(picture);
  b->OnMouseDown = std::move(press);
  b->Enabled = true;
  b->SetVisible(true);
  return b;
}

Tqm_Button* TradeButton(Tqm_Form* form, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                        std::function<void()> press) {
  return PlaceTradeButton(new Tqm_Button(form), x, y, w, h, picture, std::move(press));
}

// The amount buttons show their hint in the small buttons' yellow box.
class Wex_TradeMoneyButton : public Tqm_Button {
 public:
  using Tqm_Button::Tqm_Button;
  void DrawHint() override { DrawButtonHint(*this, Hint); }
};

Tqm_Button* TradeAmountButton(Tqm_Form* form, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                              std::function<void()> press) {
  return PlaceTradeButton(new Wex_TradeMoneyButton(form), x, y, w, h, picture, std::move(press));
}

// The range part of an amount prompt: "0~", the amount and the unit, with
// spaces in front until its half length reaches 10.
std::string TradeRangeText(uint32_t most, const char* unit) {
  // The number of spaces follows from the byte length before padding, as half rises by one for
  // each space. A range of 8 bytes starts at 4 and gets 6 spaces, for the values 4 to 9; one of 20
  // bytes or more gets none.
  std::string range = std::string("0~") + std::to_string(most) + unit;
  for (size_t half = range.size() / 2; half <= 9; ++half) range.insert(range.begin(), ' ');
  return range;
}

// Gives the trade window the modal state back after a prompt has been answered. The window may
// have gone in the meantime, so its pointer is tested first.
void TradeModalAgain() {
  if (qm_MenuHandler && TradeState::Of(TradeModule::Get()).PlayerTradeItemForm)
    qm_MenuHandler->SetModal(true, TradeState::Of(TradeModule::Get()).PlayerTradeItemForm.get());
}

// The first slot whose item matches, or -1.
int TradeMatch(const std::array<Wex_TradeSlot, Wex_PlayerTradeHandle::kSlots>& grid, uint16_t id, uint16_t word,
               uint8_t itemByte) {
  for (int i = 0; i < Wex_PlayerTradeHandle::kSlots; ++i) {
    const Wex_TradeSlot& s = grid[static_cast<size_t>(i)];
    // The test against 0 keeps a search for id 0 from matching an empty cell. Two items equal in
    // id, word and byte cannot be told apart here, so the first one stands for both.
    if (s.ItemId != 0 && s.ItemId == id && s.Word == word && s.ItemByte == itemByte) return i;
  }
  return -1;
}

// Returns the lowest empty index, so a gap is filled before the end of the grid. With cells 0 to 4
// filled and cell 2 then cleared, the next item lands in cell 2, not 5.
int TradeFree(const std::array<Wex_TradeSlot, Wex_PlayerTradeHandle::kSlots>& grid) {
  for (int i = 0; i < Wex_PlayerTradeHandle::kSlots; ++i)
    if (grid[static_cast<size_t>(i)].ItemId == 0) return i;
  return -1;
}

// Ids of the first tab offered whatever their trade class.
bool TradeFirstTabAlways(uint16_t id) {
  // Each pair holds the first and the last id, both included: 15901 and 15906 match the first
  // pair, 15907 does not.
  static constexpr std::pair<uint16_t, uint16_t> kRanges[] = {{15901, 15906}, {18120, 18124}, {11180, 11184},
                                                              {14095, 14099}, {12181, 12185}, {15119, 15123},
                                                              {13105, 13109}};
  for (const auto& [first, last] : kRanges)
    if (id >= first && id <= last) return true;
  return false;
}

}  // namespace

std::string PlayerTradeName(int32_t id) {
  if (TradeGmId(id)) return "GM" + std::to_string(id);
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  return p ? p->GetName() : std::string();
}

// Steps through the text by whole characters, because the pair A1 40 can also arise across two of
// them. In the bytes B0 A1 40, B0 A1 is one character and 40 is a plain "@" that must stay; a
// simple search for A1 40 would spoil both.
std::string PlayerTradeDisplayName(const std::string& name) {
  std::string out = name;
  for (size_t i = 0; i < out.size();) {
    const auto lead = static_cast<uint8_t>(out[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The length is tested before the second byte is read, so a name cut off after a lead byte
    // ends the loop without a read past its end.
    if (i + 1 < out.size() && lead == 0xA1 && static_cast<uint8_t>(out[i + 1]) == 0x40)
      out[i + 1] = static_cast<char>(0xB7);
    i += 2;
  }
  return out;
}

// ---- the trade state -------------------------------------------------------------------

Wex_PlayerTradeHandle::Wex_PlayerTradeHandle() {
  // The window is made while this constructor still runs, before the caller can have stored the
  // new state in PlayerTrade. Code of the window must therefore cope with a null trade, as its
  // Paint and Shown do.
  TradeState::Of(TradeModule::Get()).PlayerTradeItemForm.reset(new Wex_PlayerTradeItemForm());
  if (qm_MenuHandler) {
    qm_MenuHandler->AddForm(TradeState::Of(TradeModule::Get()).PlayerTradeItemForm.get());
    qm_MenuHandler->ShowForm(TradeState::Of(TradeModule::Get()).PlayerTradeItemForm.get(), true);
    qm_MenuHandler->SetModal(true, TradeState::Of(TradeModule::Get()).PlayerTradeItemForm.get());
  }
  OwnName = TradeOwnName();
}

// Relies on OwnName, which the constructor fills. If the own name is "A", the pair A and B gives
// partner B whichever of them made the request. The comparison is by name, not by id.
void Wex_PlayerTradeHandle::SetNames(int32_t requesterId, int32_t targetId) {
  const std::string requester = PlayerTradeName(requesterId);
  PartnerName = requester != OwnName ? requester : PlayerTradeName(targetId);
}

// The free cell is looked for before the bag is touched: with a full grid the echo is dropped and
// the item stays in the bag, instead of leaving the bag with no cell to hold it. OwnCount moves in
// step with the filled cells.
void Wex_PlayerTradeHandle::OwnItemPut(uint16_t id, uint16_t word, uint8_t itemByte) {
  const int free = TradeFree(Own);
  if (free < 0) return;
  if (qm_Role1) qm_Role1->RemoveItem(id, word, itemByte, 0);
  Own[static_cast<size_t>(free)] = {id, word, itemByte, 0};
  ++OwnCount;
}

// The item goes back into the bag only if a matching offer cell was found and cleared. An echo
// that matches nothing therefore adds no item, and a repeated one does not double it.
void Wex_PlayerTradeHandle::OwnItemTakenBack(uint16_t id, uint16_t word, uint8_t itemByte) {
  const int at = TradeMatch(Own, id, word, itemByte);
  if (at < 0) return;
  Own[static_cast<size_t>(at)] = {};
  --OwnCount;
  if (qm_Role1) qm_Role1->AddItem(id, word, itemByte, 0);
}

// The partner's goods are only recorded for display here; the role's bags stay untouched until
// Complete.
void Wex_PlayerTradeHandle::PartnerItemPut(uint16_t id, uint16_t word, uint8_t itemByte) {
  const int free = TradeFree(Partner);
  if (free < 0) return;
  Partner[static_cast<size_t>(free)] = {id, word, itemByte, 0};
  ++PartnerCount;
}

void Wex_PlayerTradeHandle::PartnerItemRemoved(uint16_t id, uint16_t word, uint8_t itemByte) {
  const int at = TradeMatch(Partner, id, word, itemByte);
  if (at < 0) return;
  Partner[static_cast<size_t>(at)] = {};
  --PartnerCount;
}

// Credits only what the partner gave; the own items left the bags at their echoes. Nothing is
// cleared, so a second call would credit the same goods again. The follow-up is ClosePlayerTrade,
// as AbandonPlayerTrade would also hand the own offer back.
void Wex_PlayerTradeHandle::Complete() {
  if (!qm_Role1) return;
  qm_Role1->FMoney += PartnerMoney;
  for (const Wex_TradeSlot& s : Partner)
    if (s.ItemId != 0) qm_Role1->AddItem(s.ItemId, s.Word, s.ItemByte, s.State);
}

// Leaves the cells filled, so it may run once per trade. AbandonPlayerTrade keeps to this by
// freeing the state straight afterwards.
void Wex_PlayerTradeHandle::ReturnOwnItems() {
  if (!qm_Role1) return;
  for (const Wex_TradeSlot& s : Own)
    if (s.ItemId != 0) qm_Role1->AddItem(s.ItemId, s.Word, s.ItemByte, s.State);
}

// The callback captures nothing and calls a static method, so an answer that arrives after the
// trade has ended does not touch a freed object.
void Wex_PlayerTradeHandle::AskCompletion() {
  AskOkCancel(kTradeCompletionQuestion, "你确认要完成此交易吗？",
              [](uint8_t answer, int32_t) { CompletionAnswered(answer); });
}

// Answer 1 sends action 3 and keeps the trade open. Any other answer sends action 4 and ends the
// trade locally at once, without waiting for an echo; AbandonPlayerTrade does nothing if the trade
// has already gone.
void Wex_PlayerTradeHandle::CompletionAnswered(uint8_t answer) {
  if (answer == 1) {
    if (qm_MsgSender) SendTradeAction(*qm_MsgSender, 3);
    TradeModalAgain();
    return;
  }
  if (qm_MsgSender) SendTradeAction(*qm_MsgSender, 4);
  AbandonPlayerTrade();
}

void ClosePlayerTrade() {
  TradeState::Of(TradeModule::Get()).PlayerTrade.reset();
  if (Wex_PlayerTradeItemForm* form = TradeState::Of(TradeModule::Get()).PlayerTradeItemForm.get()) {
    // The owner lets go before the window manager takes the window over, so that there is one
    // owner at a time. Leaving both in place would free the window twice.
    TradeState::Of(TradeModule::Get()).PlayerTradeItemForm.release();
    if (qm_MenuHandler) {
      // The modal state is lifted only if this window holds it, so that another window which has
      // become modal since keeps it.
      if (qm_MenuHandler->ModalRoot == form) qm_MenuHandler->SetModal(false, form);
      qm_MenuHandler->RemoveForm(form);
      qm_MenuHandler->AddHideForm(form);
      qm_MenuHandler->AddOwnedForm(form);
    } else {
      delete form;
    }
  }
}

// Money and items are given back first, because ClosePlayerTrade frees the state they are read
// from. The null test makes a second call do nothing, so nothing is returned twice.
void AbandonPlayerTrade() {
  if (!TradeState::Of(TradeModule::Get()).PlayerTrade) return;
  if (qm_Role1) qm_Role1->FMoney += TradeState::Of(TradeModule::Get()).PlayerTrade->OwnMoney;
  TradeState::Of(TradeModule::Get()).PlayerTrade->ReturnOwnItems();
  ClosePlayerTrade();
}

// ---- the window -------------------------------------------------------------------------

// A tab change recounts the scroll ranges.
Wex_PlayerTradeItemForm::Wex_PlayerTradeItemForm() : Tqm_BagTabsForm(true) {
  SetBounds(150, 30, 549, 433);
  Visible = true;
  Enabled = true;
  const bool simplified = IsSimplifiedMode(false);
  Picture = WidgetCanvas().FindPicture(simplified ? "frm005s" : "frm005");
  ConfirmButton = TradeButton(this, 325, 361, 56, 30, "saf001", [this] { ConfirmClick(); });
  TradeButton(this, 398, 361, 56, 30, "saf002", [this] { UnconfirmClick(); });
  MoneyButton = TradeAmountButton(this, 370, 330, 38, 23, simplified ? "sil001s" : "sil001", [this] { MoneyClick(); });
  MoneyButton->SetHint("请按钮输入交易金额");
  MoneyButton->SetShowHint(true);
  PointsButton =
      TradeAmountButton(this, 120, 370, 76, 23, simplified ? "TrainP_s" : "TrainP", [this] { PointsClick(); });
  PointsButton->SetHint("请按钮输入交易点数");
  PointsButton->SetShowHint(true);
  CoinsButton =
      TradeAmountButton(this, 120, 305, 76, 23, simplified ? "Pya_Coins" : "Pya_Coin", [this] { CoinsClick(); });
  CoinsButton->SetHint("请按钮输入交易金额");
  CoinsButton->SetShowHint(true);
  // The close button asks the server to cancel; the window hides when the
  // pressed look ends and goes when the server's cancellation arrives.
  CloseButton = PlaceTradeButton(new Tqm_CloseButton(this), 510, 17, 16, 16, "cls002", [this] { CloseClick(); });
  MakeBagTabs(54, 111);
  // The bag part has 4 rows of 5 cells. The cells are not stored here: each is made with the
  // window as its parent and reaches its data through column and row.
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t column = 0; column < 5; ++column) new Wex_PlayerTradeItemImage(this, 0, column, row);
  // Kind 1 is the own offer and kind 2 the partner's. Each gets 2 columns of 6 cells, which
  // matches kSlots; a change to one count needs the same change to the other and to the index
  // column * 6 + row.
  for (uint8_t kind = 1; kind <= 2; ++kind)
    for (int32_t column = 0; column < 2; ++column)
      for (int32_t row = 0; row < 6; ++row) new Wex_PlayerTradeItemImage(this, kind, column, row);
  MakeBagScrollBar(257, 130);
  UpdateScrollRange();
}

void Wex_PlayerTradeItemForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildrenTabOnTop(*this, handler, ShownTab());
}

// With no trade open only the background and the four number boxes are drawn. Money and names come
// from the trade's state, while coins and points are fields of the window itself.
void Wex_PlayerTradeItemForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const TPoint o = Origin();
  c.DrawPicture(Picture, o.X, o.Y, true);
  const int32_t box = c.FindPicture("NumBx");
  for (const auto& [x, y] : {std::pair{49, 371}, {199, 371}, {49, 306}, {199, 306}}) c.DrawPicture(box, o.X + x, o.Y + y, true);
  const Wex_PlayerTradeHandle* trade = TradeState::Of(TradeModule::Get()).PlayerTrade.get();
  if (!trade) return;
  const auto text = [&](int32_t x, int32_t y, const std::string& t, int32_t colour, int32_t back, int32_t wrap) {
    c.DrawText(0, o.X + x, o.Y + y, 0, colour, back, wrap, 20, t, back == 0);
  };
  text(58, 366, trade->StatusText, 0xFFE0, 0, 300);
  // The names are converted for drawing only. The stored ones keep their bytes, since SetNames
  // compares OwnName with unconverted names.
  text(284, 50, PlayerTradeDisplayName(trade->OwnName), 0xFFFF, 0xF800, 100);
  text(400, 50, PlayerTradeDisplayName(trade->PartnerName), 0xFFFF, 0xF800, 100);
  if (qm_Role1) text(162, 341, std::to_string(qm_Role1->FMoney), 0xF800, 0, 100);
  text(305, 335, std::to_string(trade->OwnMoney), 0xF800, 0, 100);
  text(415, 335, std::to_string(trade->PartnerMoney), 0xF800, 0, 100);
  text(50, 310, std::to_string(OwnCoins), 0xF800, 0, 100);
  text(200, 310, std::to_string(PartnerCoins), 0xF800, 0, 100);
  text(50, 375, std::to_string(OwnPoints), 0xF800, 0, 100);
  text(200, 375, std::to_string(PartnerPoints), 0xF800, 0, 100);
}

// Slot 514 is the last one passed on; 515 gives -1, which ItemDropped and Shown take as no slot.
int32_t Wex_PlayerTradeItemForm::BagSlotOf(int32_t column, int32_t row) const {
  const int32_t slot = BagSlotAt(column, row);
  return slot > 514 ? -1 : slot;
}

void Wex_PlayerTradeItemForm::ItemDropped(const Wex_PlayerTradeItemImage& cell) {
  if (TradeGmId(TradeOwnId())) return;
  // Turns the cell's place into a grid index, column by column: column 1, row 2 gives 1 * 6 + 2 =
  // 8.
  if (cell.Kind == 1) return TakeBackItem(cell.Column * 6 + cell.Row);
  if (cell.Kind != 0) return;
  const int32_t slot = BagSlotOf(cell.Column, cell.Row);
  if (slot >= 0) OfferBagItem(Tab, slot);
}

// ---- the item cells ------------------------------------------------------------------

Wex_PlayerTradeItemImage::Wex_PlayerTradeItemImage(Wex_PlayerTradeItemForm* form, uint8_t kind, int32_t column,
                                                   int32_t row)
    : Tqm_Image(form), Form(form), Kind(kind), Column(column), Row(row) {
  // Cells stand 40 apart and are 36 wide, leaving a gap of 4. The bag cell in column 2, row 1 lies
  // at 136, 174; the partner cell in column 1, row 5 at 444, 279.
  if (kind == 0) SetBounds(56 + 40 * column, 134 + 40 * row, 36, 36);
  else SetBounds((kind == 1 ? 295 : 404) + 40 * column, 79 + 40 * row, 36, 36);
  // Locked from the start; Paint unlocks the cell once it finds an item to show.
  DragLocked = 1;
  OnEndDrag = [this](Tqm_GrBasic*, TObject*) {
    if (Form) Form->ItemDropped(*this);
  };
  Enabled = true;
  SetVisible(true);
}

// Reads the grids or the bag at each call and returns a copy, so a cell holds no item data that
// could go stale. An offer cell is empty while no trade is open.
Wex_TradeSlot Wex_PlayerTradeItemImage::Shown() const {
  if (Kind != 0) {
    if (!TradeState::Of(TradeModule::Get()).PlayerTrade) return {};
    const auto& grid = Kind == 1 ? TradeState::Of(TradeModule::Get()).PlayerTrade->Own : TradeState::Of(TradeModule::Get()).PlayerTrade->Partner;
    return grid[static_cast<size_t>(Column * 6 + Row)];
  }
  const int32_t slot = Form ? Form->BagSlotOf(Column, Row) : -1;
  const int32_t tab = Form ? Form->Tab : 0;
  // The slot is checked against the tab's used range before Slot reads it. Without a window the
  // slot is -1 and the result is an empty cell.
  if (!qm_Role1 || slot < 0 || slot >= qm_Role1->UsedOf(tab) || !qm_Role1->IsSlotUsable(tab, slot)) return {};
  const RoleItemRec& s = qm_Role1->Slot(tab, slot);
  return {s.ItemId, s.Word, s.ItemByte, s.State};
}

void Wex_PlayerTradeItemImage::Paint() {
  const Wex_TradeSlot shown = Shown();
  // The lock is renewed at each paint, so a cell becomes draggable or fixed as soon as it is drawn
  // after an echo has changed its contents.
  DragLocked = shown.ItemId == 0 ? 1 : 0;
  if (DragLocked) return;
  Picture = shown.ItemId;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItem(o.X + Left, o.Y + Top, shown.ItemId, true);
  // The item's description after the mouse rests on it for 401 ms.
  if (Hovering && !InfoShown && qm_NowTime - HoverStart >= 401) {
    // Set so that the description is opened once per stay of the mouse; MouseEnter and MouseLeave
    // clear it. An empty cell returns earlier and opens none.
    InfoShown = true;
    item_info_popup::Show(shown.ItemId, shown.Word, shown.ItemByte, o.X + Left, o.Y + Top, -1);
  }
}

void Wex_PlayerTradeItemImage::MouseEnter() {
  Tqm_Image::MouseEnter();
  Hovering = true;
  InfoShown = false;
  HoverStart = qm_NowTime;
}

void Wex_PlayerTradeItemImage::MouseLeave() {
  Tqm_Image::MouseLeave();
  Hovering = false;
  InfoShown = false;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void Wex_PlayerTradeItemForm::ConfirmClick() {
  if (qm_MsgSender) SendTradeAction(*qm_MsgSender, 1);
  // The little ghost stays only with its charm in the bags.
  if (qm_Role1 && qm_Role1->CompareItemCount(45030, 1, 1) && TradeHooks.HasNamedGhost && TradeHooks.HasNamedGhost()) {
    AddNote("小鬼离开了", 0);
    if (qm_MsgSender) SendLittleGhostRequest(*qm_MsgSender, 41);
  }
}

void Wex_PlayerTradeItemForm::UnconfirmClick() {
  if (qm_MsgSender) SendTradeAction(*qm_MsgSender, 2);
}

void Wex_PlayerTradeItemForm::CloseClick() {
  if (qm_MsgSender) SendTradeAction(*qm_MsgSender, 0);
}

// The old offer is added back before the prompt is built, so the range covers all the money: with
// 300 carried and 200 offered it reads 0 to 500. OwnMoney is zeroed along with it, so that ending
// the trade during the prompt does not return the sum twice.
void Wex_PlayerTradeItemForm::MoneyClick() {
  if (TradeGmId(TradeOwnId()) || !qm_Role1 || !TradeState::Of(TradeModule::Get()).PlayerTrade) return;
  qm_Role1->FMoney += TradeState::Of(TradeModule::Get()).PlayerTrade->OwnMoney;
  TradeState::Of(TradeModule::Get()).PlayerTrade->OwnMoney = 0;
  AskText("     请输入金额     " + TradeRangeText(qm_Role1->FMoney, "两"), 0, [](bool ok, int32_t amount) {
    if (TradeState::Of(TradeModule::Get()).PlayerTradeItemForm) TradeState::Of(TradeModule::Get()).PlayerTradeItemForm->MoneyEntered(ok, amount);
  });
}

// An amount above the money carried offers nothing: the offer, already given
// back locally, is withdrawn at the server too, so both sides agree.
void Wex_PlayerTradeItemForm::MoneyEntered(bool ok, int32_t amount) {
  if (!TradeState::Of(TradeModule::Get()).PlayerTrade || !qm_Role1) return;
  // A cancelled prompt, zero and negative numbers all become 0. This is done before the cast, as a
  // negative number would otherwise turn into a huge unsigned one. The 0 is still sent, which also
  // withdraws the earlier offer at the server.
  const uint32_t wanted = ok && amount > 0 ? static_cast<uint32_t>(amount) : 0;
  // MoneyClick has set OwnMoney to 0, so the sum is just the wanted amount. With 500 carried, 200
  // gives an offer of 200 and 600 gives 0.
  TradeState::Of(TradeModule::Get()).PlayerTrade->OwnMoney =
      wanted <= qm_Role1->FMoney ? TradeState::Of(TradeModule::Get()).PlayerTrade->OwnMoney + wanted : 0;
  if (qm_MsgSender) SendTradeMoney(*qm_MsgSender, static_cast<int32_t>(TradeState::Of(TradeModule::Get()).PlayerTrade->OwnMoney));
  TradeModalAgain();
}

void Wex_PlayerTradeItemForm::CoinsClick() {
  if (TradeGmId(TradeOwnId()) || !qm_Role1) return;
  AskText("     请输入金额     " + TradeRangeText(qm_Role1->FPlayCoins, "两"), 0, [](bool ok, int32_t coins) {
    if (TradeState::Of(TradeModule::Get()).PlayerTradeItemForm) TradeState::Of(TradeModule::Get()).PlayerTradeItemForm->CoinsEntered(ok, coins);
  });
}

// Unlike the money prompt, a cancelled one sends nothing, so the earlier coin offer stands.
// OwnCoins is not set here. Either way the trade window becomes modal again.
void Wex_PlayerTradeItemForm::CoinsEntered(bool ok, int32_t coins) {
  if (ok && qm_Role1) {
    const uint32_t n = coins > 0 ? static_cast<uint32_t>(coins) : 0;
    if (qm_Role1->FPlayCoins < n) AddNote("你没这么多娱乐币喔!", 0);
    else if (qm_MsgSender) SendTradeCoins(*qm_MsgSender, n);
  }
  TradeModalAgain();
}

void Wex_PlayerTradeItemForm::PointsClick() {
  if (!qm_Role1) return;
  // The upper end 65535 is the largest value the 16-bit point fields of the window can hold.
  AskText("     请输入点数     " + TradeRangeText(65535, "点"), 0, [](bool ok, int32_t points) {
    if (TradeState::Of(TradeModule::Get()).PlayerTradeItemForm) TradeState::Of(TradeModule::Get()).PlayerTradeItemForm->PointsEntered(ok, points);
  });
}

void Wex_PlayerTradeItemForm::PointsEntered(bool ok, int32_t points) {
  if (ok && qm_Role1) {
    // The role's training points are not kept by this client: the server
    // refuses an offer above them.
    const uint32_t n = points > 0 ? static_cast<uint32_t>(points) : 0;
    if (qm_MsgSender) SendTradePoints(*qm_MsgSender, n);
  }
  TradeModalAgain();
}

// Checks an item in full before asking for it, and changes neither bag nor grid; OwnItemPut does
// that on the echo. The tab and slot tests come first because Slot is read with both.
void Wex_PlayerTradeItemForm::OfferBagItem(int32_t tab, int32_t slot) {
  if (TradeGmId(TradeOwnId()) || !qm_Role1 || !TradeState::Of(TradeModule::Get()).PlayerTrade || tab < 1 || tab > 4) return;
  if (slot < 0 || slot >= qm_Role1->UsedOf(tab) || !qm_Role1->IsSlotUsable(tab, slot)) return;
  const RoleItemRec& item = qm_Role1->Slot(tab, slot);
  const uint16_t id = item.ItemId;
  if (id == 0) return;
  // This general rule is all that counts for tabs 2 and 4. Tabs 1 and 3 add exceptions that can
  // only widen it: 15903 in tab 1 may be offered even if the rule says no.
  bool tradable = ItemMayBeStored(id, 0);
  if (tab == 1) {
    tradable = tradable || TradeFirstTabAlways(id) || gamedata::ItemIdGroupA(id) == 2;
  } else if (tab == 3) {
    // Refusals tied to what a container still holds come before the tradable test, so the player
    // gets the specific note and not the general one.
    if (id == 40943 && qm_Role1->HasBeltItems()) {
      AddNote("请先卸下霹雳腰包上的东西", 0);
      return;
    }
    if (id == 58276 && qm_Role1->BeltBagMark) {
      AddNote("请先取出百纳袋所有物品", 0);
      return;
    }
    tradable = tradable || id == 40840 || id == 58276 || id == 37122 || id == 37123 || id == 37124 || id == 37148;
  }
  if (!tradable) {
    AddNote("此物品不可交易", 0);
    return;
  }
  // Item 37148 is on the tradable list above, so its refusal while the stall state is 1 needs this
  // separate test.
  if (tab == 3 && id == 37148 && qm_ControlForm && qm_ControlForm->StallFirstState == 1) {
    AddNote("摆摊时间冻结中，无法交易", 0);
    return;
  }
  // Stops at 12 echoed items, since OwnItemPut would find no free cell for another one.
  if (TradeState::Of(TradeModule::Get()).PlayerTrade->OwnCount >= Wex_PlayerTradeHandle::kSlots) return;
  if (ItemAlreadyActivated(id, item.Word, item.ItemByte)) return;
  if (qm_MsgSender) SendTradeItem(*qm_MsgSender, 1, id, item.Word, item.ItemByte, 1);
}

void Wex_PlayerTradeItemForm::TakeBackItem(int32_t index) {
  if (TradeGmId(TradeOwnId()) || !TradeState::Of(TradeModule::Get()).PlayerTrade || index < 0 || index >= Wex_PlayerTradeHandle::kSlots)
    return;
  const Wex_TradeSlot& s = TradeState::Of(TradeModule::Get()).PlayerTrade->Own[static_cast<size_t>(index)];
  // The request names the item by id, word and byte, not by its cell. With two equal items the
  // echo clears the first of them, whichever was dragged.
  if (s.ItemId != 0 && qm_MsgSender) SendTradeItem(*qm_MsgSender, 2, s.ItemId, s.Word, s.ItemByte, 1);
}
