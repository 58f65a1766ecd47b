/*
 * Shows the shop window and turns presses on its cells, tabs and buttons into calls on the shared
 * TMib_Store. The window holds no goods or baskets of its own: each cell works out an index from
 * its place and the scroll row, then looks the item up in the shop while painting. A left press
 * moves one piece into or out of a basket, a right press starts the quantity dialogs, and the
 * shop's Mode decides which of these count. Shop and role may be missing, so handlers test for
 * them. Closing goes through the shop's MayCloseNow and ends in EndNpcShop, which takes the window
 * away.
 */
#include "features/trade/mib_store_form.h"

#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "features/trade/mib_store.h"
#include "features/trade/trade_state.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/stall.h"
#include "ui/item_info_popup.h"
#include "ui/qm_commandform.h"
#include "world/qm_role.h"

namespace {

// A description appears when the pointer has rested on a cell for longer than this.
constexpr uint32_t kDescriptionDelayMs = 400;
constexpr int32_t kRemoteShopItem = 58204;

// Gives a cell's place inside the window; cells are 36 wide at a step of 40. The goods cell in
// column 2, row 1 spans 400..436 by 168..204. Both baskets get the same place, since Draw shows
// one of them at a time. The top edge is chosen by order, so the two grid kinds must be numbered
// no higher than kGoods.
TRect StoreCellRect(int32_t kind, int32_t column, int32_t row) {
  const int32_t x = kind == TMib_ItemImage::kBag ? 72 : kind == TMib_ItemImage::kGoods ? 320 : 572;
  const int32_t y = kind <= TMib_ItemImage::kGoods ? 128 : 71;
  return TRect{x + 40 * column, y + 40 * row, x + 40 * column + 36, y + 40 * row + 36};
}

// Returns the button it was given, so that creating, wiring and storing it can be one expression.
Tqm_Button* StoreShown(Tqm_Button* b, std::function<void()> press) {
  b->OnMouseDown = std::move(press);
  b->Enabled = true;
  b->SetVisible(true);
  return b;
}

Tqm_Button* StoreButton(Tqm_Form* form, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                        std::function<void()> press) {
  return StoreShown(NewPictureButton(form, picture, x, y, w, h), std::move(press));
}

// Builds a vertical thumb that travels between kThumbTop and kThumbBottom, the same limits
// PlaceThumb and ThumbRow calculate with. Changing the travel here alone would make thumb and rows
// disagree.
Tqm_ScrollButton* StoreThumb(Tqm_Form* form, int32_t x, std::function<void()> move) {
  auto* t = new Tqm_ScrollButton(form);
  t->SetBounds(x, TMib_Store_Form::kThumbTop - 3, 18, 119);
  t->Orientation = 1;
  t->SetMinPos(TMib_Store_Form::kThumbTop);
  t->SetMaxPos(TMib_Store_Form::kThumbBottom);
  t->SetTop(TMib_Store_Form::kThumbTop);
  t->Picture = WidgetCanvas().FindPicture("Scr003");
  // Set after the thumb has been placed, so the first placing cannot reach the form's scroll
  // handler.
  t->OnMove = std::move(move);
  t->Enabled = true;
  t->SetVisible(true);
  return t;
}

Tqm_FixedLabel* StoreLabel(Tqm_Form* form, int32_t x, int32_t y) {
  auto* l = new Tqm_FixedLabel(form);
  l->SetBounds(x, y, 100, 16);
  l->SetTextColor(0xFFFF);
  l->SetBackColor(0);
  l->DrawTransparent = 1;
  l->SetAlignment(2);
  l->SetVisible(true);
  return l;
}

// A label not yet made is passed over.
void SetStoreLabel(Tqm_FixedLabel* label, int64_t value) {
  if (!label) return;
  label->SetCaption(std::to_string(value));
  label->SetAlignment(2);
}

}  // namespace

// ---- cells ------------------------------------------------------------------------------

TMib_ItemImage::TMib_ItemImage(TMib_Store_Form* form, int32_t kind, int32_t column, int32_t row)
    : Tqm_GrBasic(form), CellKind(kind), Column(column), Row(row), form_(form) {
  // The bounds stay fixed for the cell's life. Scrolling moves no cell; it changes what Index
  // returns.
  const TRect r = StoreCellRect(kind, column, row);
  SetBounds(r.Left, r.Top, 36, 36);
  Enabled = true;
  Visible = true;
}

// Turns the cell's place into an index from 0. In a grid of five columns with first row 3, the
// cell at row 1, column 2 is (3 + 1) * 5 + 2 = 22. The baskets do not scroll: 6 rows of 2 give
// 0..11, matching kBasket.
int32_t TMib_ItemImage::Index() const {
  switch (CellKind) {
    case kBag: return (form_->BagFirstRow + Row) * TMib_Store_Form::kGridColumns + Column;
    case kGoods: return (form_->GoodsFirstRow + Row) * TMib_Store_Form::kGridColumns + Column;
    default: return Row * 2 + Column;
  }
}

// Paints from the shop's present state, so a basket or scroll change shows at the next frame
// without any notice to the cell. Basket entries count from 1 and are lowered by one for the
// lookup; an empty entry draws nothing.
void TMib_ItemImage::Paint() {
  const TMib_Store* shop = TradeState::Of(TradeModule::Get()).Mib_Store.get();
  if (!shop || !qm_Role1) return;
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t index = Index();
  // The description is centred on the cell's own place in the window, not
  // on its place on the screen.
  const bool describe = Hovering && MsSince(HoverStart) > kDescriptionDelayMs;
  if (CellKind == kBag) {
    // The spare rows at the end of the list can lead past the last slot, and such cells stay
    // empty.
    const RoleItemRec* s = index < TMib_Store::kBagSlots ? shop->BagSlot(index) : nullptr;
    if (!s || !qm_Role1->IsFlaggedSlotUsable(shop->ItemClass + 1, index)) return;
    c.DrawItem(x, y, s->ItemId, true);
    if (describe) {
      // Back to 0 so that the description is requested once for each start of hovering and not in
      // every frame. The price shown is the one in the slot, which is what the shop pays.
      Hovering = 0;
      item_info_popup::Show(s->ItemId, s->Word, s->ItemByte, Left, Top, static_cast<int32_t>(s->Price));
    }
  } else if (CellKind == kGoods) {
    // Cells past the last good are the empty spare rows.
    if (index >= shop->GoodsCount) return;
    const ShopGoodsRec& g = shop->Goods[static_cast<size_t>(index)];
    if (g.ItemId == 0) return;
    c.DrawItem(x, y, g.ItemId, true);
    if (describe) {
      Hovering = 0;
      item_info_popup::Show(g.ItemId, g.Word, g.ItemByte, Left, Top, g.Price);
    }
  } else if (CellKind == kBuyBasket) {
    const int32_t good = shop->BuyList[static_cast<size_t>(index)];
    // The number is checked against the present goods count, so an entry without a listed good is
    // left blank.
    if (good >= 1 && good <= shop->GoodsCount) c.DrawItem(x, y, shop->Goods[static_cast<size_t>(good - 1)].ItemId, true);
  } else {
    const int32_t slot = shop->SellList[static_cast<size_t>(index)];
    if (const RoleItemRec* s = slot ? shop->BagSlot(slot - 1) : nullptr; s && s->ItemId != 0)
      c.DrawItem(x, y, s->ItemId, true);
  }
}

void TMib_ItemImage::Draw(Tqm_MenuHandler& handler) {
  // A hidden cell takes no part in hovering either; otherwise the unseen basket would compete with
  // the shown one at the same place.
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
}

void TMib_ItemImage::MouseEnter() {
  // A repeated enter must not restart the delay, or the description might never come due.
  if (Hovering) return;
  HoverStart = qm_NowTime;
  Hovering = 1;
}

void TMib_ItemImage::MouseLeave() {
  Hovering = 0;
  // Takes away the description this cell may have opened.
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void TMib_ItemImage::MouseDown(TShiftState, int32_t, int32_t) { form_->CellPress(*this); }

void TMib_ItemImage::RightMouseDown(TShiftState, int32_t, int32_t) { form_->CellRightPress(*this); }

// ---- the window -----------------------------------------------------------------------------

TMib_Store_Form::TMib_Store_Form() {
  // Done before the cells exist, so the slot numbers the player later presses belong to the packed
  // bag.
  if (qm_Role1) qm_Role1->PackItems();
  // The first good's kind decides which container the whole visit deals in. The goods must
  // therefore be in the shop before the window is made; with none listed, ItemClass stays as it
  // was.
  if (TradeState::Of(TradeModule::Get()).Mib_Store && TradeState::Of(TradeModule::Get()).Mib_Store->GoodsCount > 0)
    TradeState::Of(TradeModule::Get()).Mib_Store->ItemClass =
        TMib_Store::ClassOfKind(gamedata::ItemRecordOfId(TradeState::Of(TradeModule::Get()).Mib_Store->Goods[0].ItemId).Kind());
  // Comes after ItemClass is set, because the number of rows is that container's item count.
  UpdateBagRows();
  UpdateGoodsRows();
  SetBounds(50, 60, 737, 408);
  const bool simplified = IsSimplifiedMode(false);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture(simplified ? "buy001s" : "buy001");
  for (int r = 0; r < kShownRows; ++r)
    for (int col = 0; col < kGridColumns; ++col) {
      // The storage order, row by row, is the order in which Index numbers the cells of an
      // unscrolled grid.
      BagCells[static_cast<size_t>(r * kGridColumns + col)] = new TMib_ItemImage(this, TMib_ItemImage::kBag, col, r);
      GoodsCells[static_cast<size_t>(r * kGridColumns + col)] = new TMib_ItemImage(this, TMib_ItemImage::kGoods, col, r);
    }
  for (int r = 0; r < 6; ++r)
    for (int col = 0; col < 2; ++col) {
      // Buy and sell cells lie on top of each other; Draw makes one set visible before painting.
      BuyCells[static_cast<size_t>(r * 2 + col)] = new TMib_ItemImage(this, TMib_ItemImage::kBuyBasket, col, r);
      SellCells[static_cast<size_t>(r * 2 + col)] = new TMib_ItemImage(this, TMib_ItemImage::kSellBasket, col, r);
    }
  StoreButton(this, 277, 129, 18, 20, "Scr001", [this] { BagUpClick(); });
  StoreButton(this, 277, 268, 18, 20, "Scr002", [this] { BagDownClick(); });
  // The handler reads BagThumb, which is assigned once StoreThumb has returned; ThumbRow accepts a
  // null thumb and keeps the row.
  BagThumb = StoreThumb(this, 273, [this] { BagScrollChange(); });
  StoreButton(this, 525, 129, 18, 20, "Scr001", [this] { GoodsUpClick(); });
  StoreButton(this, 525, 268, 18, 20, "Scr002", [this] { GoodsDownClick(); });
  GoodsThumb = StoreThumb(this, 522, [this] { GoodsScrollChange(); });
  BuyTab = new Tqm_TabButton(this);
  BuyTab->SetBounds(77, 67, 56, 30);
  BuyTab->Picture = c.FindPicture(simplified ? "Buy004s" : "Buy004");
  BuyTab->OnMouseDown = [this] { BuyTabClick(); };
  BuyTab->Enabled = true;
  BuyTab->SetVisible(true);
  // Matches the Mode 0 a new shop starts with.
  BuyTab->SetDown(true);
  SellTab = new Tqm_TabButton(this);
  SellTab->SetBounds(150, 67, 56, 30);
  SellTab->Picture = c.FindPicture(simplified ? "Buy005s" : "Buy005");
  SellTab->OnMouseDown = [this] { SellTabClick(); };
  SellTab->Enabled = true;
  SellTab->SetVisible(true);
  ConfirmButton = StoreButton(this, 546, 327, 56, 30, "Buy002", [this] { ConfirmClick(); });
  StoreButton(this, 619, 327, 56, 30, "Buy003", [this] { ClearClick(); });
  CloseButton = StoreShown(NewCloseButton(this, 666, 46, 16, 16), [this] { CloseClick(); });
  TotalLabel = StoreLabel(this, 343, 74);
  MoneyLabel = StoreLabel(this, 154, 324);
  SetStoreLabel(TotalLabel, TradeState::Of(TradeModule::Get()).Mib_Store ? TradeState::Of(TradeModule::Get()).Mib_Store->BuyTotal : 0);
  SetStoreLabel(MoneyLabel, qm_Role1 ? qm_Role1->FMoney : 0);
  Enabled = true;
}

// Reached with the pointer still set when the window is freed by something other than EndNpcShop.
// It is released, not reset, since a reset would delete the object a second time.
TMib_Store_Form::~TMib_Store_Form() {
  if (TradeState::Of(TradeModule::Get()).Mib_Store_Form.get() == this) TradeState::Of(TradeModule::Get()).Mib_Store_Form.release();
}

// Rows of five, rounded up, plus three empty ones: 10 items give 5 rows, 12 give 6 and none give
// 3.
int32_t TMib_Store_Form::RowTotal(int32_t count) {
  return count % 5 != 0 ? count / 5 + 4 : count / 5 + 3;
}

// Has to run again when the item count or ItemClass changes. The first row is pulled back if the
// list became shorter; the inner max keeps the upper bound from falling below 0, which clamp does
// not allow.
void TMib_Store_Form::UpdateBagRows() {
  BagRows = RowTotal(
      TradeState::Of(TradeModule::Get()).Mib_Store ? TMib_Store::ContainerItemCount(TradeState::Of(TradeModule::Get()).Mib_Store->ItemClass) : 0);
  BagFirstRow = std::clamp(BagFirstRow, 0, std::max(0, BagRows - kShownRows));
}

void TMib_Store_Form::UpdateGoodsRows() {
  GoodsRows = RowTotal(TradeState::Of(TradeModule::Get()).Mib_Store ? TradeState::Of(TradeModule::Get()).Mib_Store->GoodsCount : 0);
  GoodsFirstRow = std::clamp(GoodsFirstRow, 0, std::max(0, GoodsRows - kShownRows));
}

// Recalculates the current page's sum; the other page keeps its stored sum, which its tab shows
// again.
void TMib_Store_Form::RecomputePageTotal() {
  if (!TradeState::Of(TradeModule::Get()).Mib_Store) return;
  if (TradeState::Of(TradeModule::Get()).Mib_Store->Mode == 1)
    TradeState::Of(TradeModule::Get()).Mib_Store->UpdateSellTotal();
  else
    TradeState::Of(TradeModule::Get()).Mib_Store->UpdateBuyTotal();
}

// Ignored while a sale waits for its answer, because the basket must still match the request that
// was sent. Grid indexes become numbers from 1 for the add calls, while basket entries are passed
// on counted from 0. A press that belongs to the other page changes nothing.
void TMib_Store_Form::CellPress(const TMib_ItemImage& cell) {
  TMib_Store* shop = TradeState::Of(TradeModule::Get()).Mib_Store.get();
  if (!shop || shop->Ready != 1) return;
  const int32_t index = cell.Index();
  const bool sellPage = shop->Mode == 1;
  switch (cell.CellKind) {
    case TMib_ItemImage::kBag: if (sellPage) shop->AddToSellList(index + 1); break;
    case TMib_ItemImage::kGoods: if (!sellPage) shop->AddToBuyList(index + 1); break;
    case TMib_ItemImage::kBuyBasket: if (!sellPage) shop->RemoveFromBuyList(index); break;
    case TMib_ItemImage::kSellBasket: if (sellPage) shop->RemoveFromSellList(index); break;
    default: break;
  }
  RecomputePageTotal();
}

// The index is handed over as it is, counted from 0, unlike in CellPress.
void TMib_Store_Form::CellRightPress(const TMib_ItemImage& cell) {
  TMib_Store* shop = TradeState::Of(TradeModule::Get()).Mib_Store.get();
  if (!shop) return;
  if (cell.CellKind == TMib_ItemImage::kBag && shop->Mode == 1) shop->AskSellQuantity(cell.Index());
  else if (cell.CellKind == TMib_ItemImage::kGoods && shop->Mode == 0) shop->AskBuyQuantity(cell.Index());
}

// Sets the thumb in proportion to the hidden rows: on a track of 100 pixels with 10 hidden rows,
// first row 3 puts it 30 below the top. When no row is hidden the thumb stays where it is, which
// also avoids dividing by 0. Multiplying first keeps the fraction from being lost.
void TMib_Store_Form::PlaceThumb(Tqm_ScrollButton* thumb, int32_t rows, int32_t firstRow) {
  if (!thumb || rows == kShownRows || rows - kShownRows <= 0) return;
  thumb->SetTop((kThumbBottom - kThumbTop) * firstRow / (rows - kShownRows) + kThumbTop);
}

// The reverse of PlaceThumb, rounded down: 39 pixels on a track of 100 with 10 hidden rows is row
// 3. A place above the track that gives a negative row keeps the current one, and one below it
// stops at the last row.
int32_t TMib_Store_Form::ThumbRow(const Tqm_ScrollButton* thumb, int32_t rows, int32_t current) const {
  if (!thumb || rows <= kShownRows) return current;
  const int32_t row = (thumb->Top - kThumbTop) * (rows - kShownRows) / (kThumbBottom - kThumbTop);
  return row < 0 ? current : std::min(row, rows - kShownRows);
}

void TMib_Store_Form::BagUpClick() {
  if (BagFirstRow > 0) --BagFirstRow;
  PlaceThumb(BagThumb, BagRows, BagFirstRow);
}

void TMib_Store_Form::BagDownClick() {
  // When the list has fewer rows than are shown the right side is negative, so the first row stays
  // 0.
  if (BagFirstRow < BagRows - kShownRows) ++BagFirstRow;
  PlaceThumb(BagThumb, BagRows, BagFirstRow);
}

void TMib_Store_Form::GoodsUpClick() {
  if (GoodsFirstRow > 0) --GoodsFirstRow;
  PlaceThumb(GoodsThumb, GoodsRows, GoodsFirstRow);
}

void TMib_Store_Form::GoodsDownClick() {
  if (GoodsFirstRow < GoodsRows - kShownRows) ++GoodsFirstRow;
  PlaceThumb(GoodsThumb, GoodsRows, GoodsFirstRow);
}

void TMib_Store_Form::BagScrollChange() { BagFirstRow = ThumbRow(BagThumb, BagRows, BagFirstRow); }

void TMib_Store_Form::GoodsScrollChange() { GoodsFirstRow = ThumbRow(GoodsThumb, GoodsRows, GoodsFirstRow); }

// The base call runs first because it may move a thumb. Both thumbs are then put back to the place
// of their first row, so they rest on whole rows.
void TMib_Store_Form::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseMove(shift, x, y);
  PlaceThumb(BagThumb, BagRows, BagFirstRow);
  PlaceThumb(GoodsThumb, GoodsRows, GoodsFirstRow);
}

// Switching pages leaves both baskets filled, which lets one confirmation sell and then buy. The
// total is the stored one and needs no new sum.
void TMib_Store_Form::BuyTabClick() {
  if (!TradeState::Of(TradeModule::Get()).Mib_Store) return;
  TradeState::Of(TradeModule::Get()).Mib_Store->Mode = 0;
  if (BuyTab) BuyTab->SetDown(true);
  if (SellTab) SellTab->SetDown(false);
  SetStoreLabel(TotalLabel, TradeState::Of(TradeModule::Get()).Mib_Store->BuyTotal);
}

void TMib_Store_Form::SellTabClick() {
  if (!TradeState::Of(TradeModule::Get()).Mib_Store) return;
  TradeState::Of(TradeModule::Get()).Mib_Store->Mode = 1;
  if (SellTab) SellTab->SetDown(true);
  if (BuyTab) BuyTab->SetDown(false);
  SetStoreLabel(TotalLabel, TradeState::Of(TradeModule::Get()).Mib_Store->SellTotal);
}

void TMib_Store_Form::ConfirmClick() {
  // The result is not used: a refused confirmation leaves the window as it is.
  if (TradeState::Of(TradeModule::Get()).Mib_Store) TradeState::Of(TradeModule::Get()).Mib_Store->Confirm();
}

void TMib_Store_Form::ClearClick() {
  if (!TradeState::Of(TradeModule::Get()).Mib_Store) return;
  TradeState::Of(TradeModule::Get()).Mib_Store->ClearPage();
}

// Asks MayCloseNow before anything is sent, so a refused close has no effect on the server. With a
// sale still waiting, ClearPage does nothing and the basket keeps its marks for the late answer.
void TMib_Store_Form::CloseClick() {
  TMib_Store* shop = TradeState::Of(TradeModule::Get()).Mib_Store.get();
  if (shop && !shop->MayCloseNow()) return;
  if (shop) shop->ClearPage();
  if (qm_MsgSender) SendStateFlag(*qm_MsgSender, 5, 1);
  if (qm_CommandForm && qm_CommandForm->TalkNpcId == kRemoteShopItem) {
    if (qm_MsgSender) SendCoupleRequest(*qm_MsgSender, 15, "");
    // Cleared after the extra request, so a later close does not send it again for the same talk.
    qm_CommandForm->TalkNpcId = 0;
  }
  // Must stay last: it takes this window out of the shared state and, without a menu handler,
  // deletes it at once.
  EndNpcShop();
}

void TMib_Store_Form::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const TMib_Store* shop = TradeState::Of(TradeModule::Get()).Mib_Store.get();
  // Money and total are read anew in each frame, so an answer that changes them needs no call to
  // the window.
  SetStoreLabel(MoneyLabel, qm_Role1 ? qm_Role1->FMoney : 0);
  if (!shop) return;
  SetStoreLabel(TotalLabel, shop->Mode == 1 ? shop->SellTotal : shop->BuyTotal);
  // The line saying that everything is sold out is drawn at even clock values only, which makes it
  // flicker.
  if (shop->GoodsCount == 0 && qm_NowTime % 2 == 0)
    c.DrawText(0, Left + 235, Top + 45, 0, 0xFFE0, 0, 300, 20, " 目前东西都已卖光,明日请早 ", true);
}

void TMib_Store_Form::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // Without a shop the buy cells are the visible ones, and they paint nothing. The choice is made
  // before the base Draw so that it holds for the same frame.
  const bool sellPage = TradeState::Of(TradeModule::Get()).Mib_Store && TradeState::Of(TradeModule::Get()).Mib_Store->Mode == 1;
  for (TMib_ItemImage* cell : BuyCells)
    if (cell) cell->Visible = !sellPage;
  for (TMib_ItemImage* cell : SellCells)
    if (cell) cell->Visible = sellPage;
  Tqm_Form::Draw(handler);
}
