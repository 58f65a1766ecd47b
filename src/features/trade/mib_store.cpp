/*
 * Keeps the state of one shop visit and turns baskets and quick quantity trades into buy and sell
 * requests. Basket entries are numbers counted from 1, so 0 can mean empty, while the arrays
 * behind them count from 0. An item put up for sale stays in its bag slot and is marked there by
 * the in-basket bit, which has to be cleared again whenever the entry is given back. Ready,
 * MayClose and WaitSince tie the requests to the closing of the window: sending from the baskets
 * lowers a flag and notes the time, and MayCloseNow reads them. OpenNpcShop and EndNpcShop create
 * and free this state.
 */
#include "features/trade/mib_store.h"

#include <algorithm>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/trade/mib_store_form.h"
#include "features/trade/trade_state.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/item.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace {

// Tells that room or load is not enough. The quick trade shows it too when the money does not pay
// for one piece or the entered purchase is above the maximum.
constexpr char kOverloadLine[] = "空间或负重不足";
constexpr char kQuantityTooSmallLine[] = "请输入大于1的正整数";
// The most items carried in the first four containers.
constexpr int32_t kCarryLimit = 300;

// Takes entry out of a basket; the entries behind it move up. False when
// nothing was taken.
bool TakeBasketEntry(std::array<int32_t, TMib_Store::kBasket>& list, int32_t& count, int32_t entry) {
  // An empty entry is refused as well, so count goes down only for an entry that was really
  // filled.
  if (count <= 0 || entry < 0 || entry >= TMib_Store::kBasket || list[static_cast<size_t>(entry)] == 0) return false;
  // Moving up keeps the filled entries together at the front. Taking entry 1 out of 7, 3, 9, 0
  // leaves 7, 9, 0, 0; the last place is zeroed because the move leaves its old value there.
  std::move(list.begin() + entry + 1, list.end(), list.begin() + entry);
  list.back() = 0;
  count = std::max(0, count - 1);
  return true;
}

// The state is compared as a whole, not tested for one bit: 0x80 passes, but 0x90, a marked slot
// already in the basket, does not. This keeps one slot from entering the sell basket twice.
bool SellableAlone(const RoleItemRec& s) {
  return s.ItemId != 0 && s.Price != 0 && s.State == TMib_Store::kSellMark;
}

std::string AmountText(int64_t amount) { return "本次交易金额共" + std::to_string(amount) + "两，确定吗？"; }

}  // namespace

// The good added as number n lies at Goods[n - 1]. A refused good uses up no number.
void TMib_Store::AddGoods(uint16_t itemId, uint16_t word, int32_t price, uint8_t itemByte) {
  if (price == 0 || GoodsCount >= kGoods) return;
  Goods[static_cast<size_t>(GoodsCount++)] = ShopGoodsRec{itemId, word, itemByte, price};
}

// Weighs the pieces already in the basket together with one more of good, which the caller must
// have checked to be in 1..kGoods. Reaching the limit exactly is allowed: with a maximum of 100, a
// load of 60 and 30 in the basket, a piece of 10 fits and one of 11 does not. Without a role
// nothing is refused here.
bool TMib_Store::BuyWouldOverload(int32_t good) const {
  if (!qm_Role1) return false;
  int64_t weight = 0;
  for (int32_t n : BuyList)
    if (n >= 1 && n <= kGoods) weight += gamedata::ItemRecordOfId(Goods[static_cast<size_t>(n - 1)].ItemId).Weight();
  weight += gamedata::ItemRecordOfId(Goods[static_cast<size_t>(good - 1)].ItemId).Weight();
  if (int64_t{qm_Role1->GetMaxLoad()} >= weight + int64_t{qm_Role1->GetLoad()}) return false;
  AddNote(kOverloadLine, 0);
  return true;
}

// The same good may fill several entries, one for each piece. The range test comes before
// BuyWouldOverload because that method indexes Goods without a test of its own.
void TMib_Store::AddToBuyList(int32_t good) {
  if (BuyCount >= kBasket || good < 1 || good > GoodsCount) return;
  if (Goods[static_cast<size_t>(good - 1)].ItemId == 0 || BuyWouldOverload(good)) return;
  const auto free = std::find(BuyList.begin(), BuyList.end(), 0);
  if (free == BuyList.end()) return;
  *free = good;
  ++BuyCount;
}

void TMib_Store::RemoveFromBuyList(int32_t entry) { TakeBasketEntry(BuyList, BuyCount, entry); }

// Returns the role's own record, not a copy, so callers change the bag itself when they write
// State. Basket numbers count from 1 and are passed as slot - 1; an empty entry becomes -1 and
// gives null.
RoleItemRec* TMib_Store::BagSlot(int32_t slot) const {
  if (!qm_Role1 || ItemClass < 0 || ItemClass > 3 || slot < 0 || slot >= kBagSlots) return nullptr;
  return &qm_Role1->Bags[static_cast<size_t>(ItemClass)][static_cast<size_t>(slot)];
}

void TMib_Store::AddToSellList(int32_t slot) {
  if (SellCount >= kBasket) return;
  RoleItemRec* s = BagSlot(slot - 1);
  if (!s || !SellableAlone(*s)) return;
  const auto free = std::find(SellList.begin(), SellList.end(), 0);
  if (free == SellList.end()) return;
  // The bit is added beside the sell mark, turning 0x80 into 0x90, so SellableAlone refuses the
  // slot until it is given back.
  s->State |= kInBasket;
  *free = slot;
  ++SellCount;
}

void TMib_Store::RemoveFromSellList(int32_t entry) {
  // The slot number is read before the entry is taken out, since afterwards the next entry stands
  // in its place.
  const int32_t slot = entry >= 0 && entry < kBasket ? SellList[static_cast<size_t>(entry)] : 0;
  if (!TakeBasketEntry(SellList, SellCount, entry)) return;
  // Clearing just this bit leaves the sell mark, so 0x90 becomes 0x80 and the item can be offered
  // again.
  if (RoleItemRec* s = BagSlot(slot - 1); s && s->ItemId != 0) s->State &= static_cast<uint8_t>(~kInBasket);
}

void TMib_Store::ClearBuyCart() {
  BuyList.fill(0);
  BuyCount = 0;
  BuyTotal = 0;
}

void TMib_Store::ClearSellCart() {
  // Entry 0 is taken each time because the rest move up. The slot numbers are looked up in the
  // current ItemClass, which must still be the one they were entered under.
  for (int32_t n = SellCount; n > 0; --n) RemoveFromSellList(0);
  // Entries a short count left behind go back to the bag as well.
  for (int32_t slot : SellList)
    if (RoleItemRec* s = BagSlot(slot - 1); s && s->ItemId != 0) s->State &= static_cast<uint8_t>(~kInBasket);
  SellList.fill(0);
  SellCount = 0;
  SellTotal = 0;
}

void TMib_Store::UpdateBuyTotal() {
  BuyTotal = 0;
  for (int32_t n : BuyList)
    if (n >= 1 && n <= kGoods) BuyTotal += Goods[static_cast<size_t>(n - 1)].Price;
}

void TMib_Store::UpdateSellTotal() {
  SellTotal = 0;
  for (int32_t slot : SellList)
    if (const RoleItemRec* s = slot ? BagSlot(slot - 1) : nullptr) SellTotal += s->Price;
}

std::string TMib_Store::SellRecord(const RoleItemRec& slot) {
  return PackWord(slot.ItemId) + PackWord(slot.Word) + std::string(1, static_cast<char>(slot.ItemByte)) +
         PackLong(slot.Price);
}

// Goods out of range give an empty string, which adds nothing to a request.
std::string TMib_Store::BuyRecord(int32_t good) const {
  if (good < 1 || good > kGoods) return {};
  const ShopGoodsRec& g = Goods[static_cast<size_t>(good - 1)];
  return PackWord(g.ItemId) + PackWord(g.Word) + PackLong(static_cast<uint32_t>(g.Price));
}

void TMib_Store::SendBuyList() {
  if (Ready == 0) return;
  std::string records;
  for (int32_t n : BuyList)
    if (n != 0) records += BuyRecord(n);
  // Both request kinds share WaitSince; the lowered flag tells which answer is awaited. The basket
  // itself stays filled here.
  MayClose = 0;
  WaitSince = qm_NowTime;
  if (qm_MsgSender) SendShopBuy(*qm_MsgSender, records);
}

// The tests for something to send come before the time is noted, so pressing with empty baskets
// does not start the spacing. After a confirmation at 10000 ms, one at 12000 is refused and one at
// 12500 may go.
bool TMib_Store::Confirm() {
  if (qm_Role1 && !qm_Role1->ThrottleCommand()) return false;
  if (Ready == 0 || (SellCount == 0 && BuyCount == 0)) return false;
  // Without EverSent the initial 0 in LastSendTime would count as a real confirmation and block
  // the first one early in the game clock.
  if (EverSent && MsSince(LastSendTime) < kConfirmSpacingMs) return false;
  LastSendTime = qm_NowTime;
  EverSent = true;
  if (SellCount == 0) {
    ClearSellCart();
    SendBuyList();
    return true;
  }
  std::string records;
  for (int32_t slot : SellList)
    if (const RoleItemRec* s = slot ? BagSlot(slot - 1) : nullptr) records += SellRecord(*s);
  if (qm_MsgSender) SendShopSell(*qm_MsgSender, records);
  // Until Ready is 1 again, Confirm, SendBuyList and ClearPage do nothing, so the basket stays as
  // it was sent.
  Ready = 0;
  WaitSince = qm_NowTime;
  return true;
}

// Reading the answer can change the state: once the wait is over, MayClose is raised and the log
// is written. Ready is left alone, and EndNpcShop uses it to decide whether the sale marks stay.
bool TMib_Store::MayCloseNow() {
  if (Ready == 1 && MayClose == 1) return true;
  if (MsSince(WaitSince) < kAnswerWaitMs) return false;
  AddErrorLog("NPC shop: the server's answer to the " + std::string(Ready != 1 ? "sale" : "purchase") +
              " did not come within " + std::to_string(kAnswerWaitMs) + " ms; the window may close");
  // A sale stays outstanding: its basket keeps the marks its answer takes
  // the sold items out by.
  MayClose = 1;
  return true;
}

void TMib_Store::ClearPage() {
  if (Ready != 1) return;
  if (Mode == 0) ClearBuyCart();
  else ClearSellCart();
}

int32_t TMib_Store::ContainerItemCount(int32_t itemClass) {
  if (!qm_Role1 || itemClass < 0 || itemClass > 3) return 0;
  return qm_Role1->ItemCounts[static_cast<size_t>(itemClass)];
}

// Containers 1, 2 and 3 become classes 0, 1 and 2; whatever else ContainerOfKind returns becomes
// 3.
int32_t TMib_Store::ClassOfKind(uint8_t kind) {
  const int c = Tqm_Role::ContainerOfKind(kind);
  return c >= 1 && c <= 3 ? c - 1 : 3;
}

// ---- the quick trade by quantity --------------------------------------------------------

void TMib_Store::AskSellQuantity(int32_t index) {
  // The index is kept because the quantity and the confirmation come back later through callbacks
  // that carry no slot.
  ClickedIndex = index;
  const RoleItemRec* s = BagSlot(index);
  if (!s || !SellableAlone(*s)) return;
  // Only the slots a sale can take count: not worn, on the bar or waiting.
  MaxQuantity = 0;
  for (int32_t i = 0; i < kBagSlots; ++i)
    if (const RoleItemRec* other = BagSlot(i); other && other->ItemId == s->ItemId && SellableAlone(*other))
      ++MaxQuantity;
  if (MaxQuantity < 1) return AddNote(kOverloadLine, 0);
  const std::string name = gamedata::ItemRecordOfId(s->ItemId).Name();
  TMib_Store* shop = this;
  // The dialog can outlast the visit, so the callback compares its pointer with the current shop
  // before using it. The other quick trade callbacks do the same.
  AskText("请输入要卖掉〈" + name + "〉的数量(1~" + std::to_string(MaxQuantity) + ")", 0, [shop](bool ok, int32_t q) {
    if (TradeState::Of(TradeModule::Get()).Mib_Store.get() == shop) shop->SellQuantityEntered(ok, q);
  });
}

// The maximum is the smallest of three limits. With 1000 money at price 30 (33), load room 50 at
// weight 4 (12) and 295 items carried (5), it is 5. Goods without a positive price or weight are
// turned away first, as both are divisors.
void TMib_Store::AskBuyQuantity(int32_t index) {
  ClickedIndex = index;
  if (!qm_Role1 || index < 0 || index >= GoodsCount) return;
  const ShopGoodsRec& g = Goods[static_cast<size_t>(index)];
  if (g.ItemId < 1 || g.Price <= 0) return;
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(g.ItemId);
  if (rec.Weight() < 1) return;
  const int64_t freeSlots = kCarryLimit - qm_Role1->CountCarriedItems(true);
  const int64_t byWeight = (int64_t{qm_Role1->GetMaxLoad()} - int64_t{qm_Role1->GetLoad()}) / rec.Weight();
  const int64_t byMoney = int64_t{qm_Role1->FMoney} / g.Price;
  // An overloaded role or one past the carry limit gives a negative number; the clamp keeps it
  // within -1..300 before the narrowing, and the next test refuses it.
  MaxQuantity = static_cast<int32_t>(std::clamp<int64_t>(std::min({byMoney, byWeight, freeSlots}), -1, kCarryLimit));
  if (MaxQuantity < 1) return AddNote(kOverloadLine, 0);
  TMib_Store* shop = this;
  AskText("请输入要购买〈" + rec.Name() + "〉的数量(1~" + std::to_string(MaxQuantity) + ")", 0,
          [shop](bool ok, int32_t q) {
            if (TradeState::Of(TradeModule::Get()).Mib_Store.get() == shop) shop->BuyQuantityEntered(ok, q);
          });
}

void TMib_Store::BuyQuantityEntered(bool ok, int32_t quantity) {
  if (!ok) return;
  if (quantity < 1) return AddNote(kQuantityTooSmallLine, 0);
  if (quantity > MaxQuantity) return AddNote(kOverloadLine, 0);
  if (ClickedIndex < 0 || ClickedIndex >= GoodsCount) return;
  // Widened before multiplying, as a high price times up to 300 pieces can exceed 32 bits.
  const int64_t amount = int64_t{Goods[static_cast<size_t>(ClickedIndex)].Price} * quantity;
  TMib_Store* shop = this;
  AskOkCancel(quantity, AmountText(amount), [shop](uint8_t answer, int32_t q) {
    if (TradeState::Of(TradeModule::Get()).Mib_Store.get() == shop) shop->BuyQuantityConfirmed(answer == 1, q);
  });
}

void TMib_Store::SellQuantityEntered(bool ok, int32_t quantity) {
  if (!ok || ClickedIndex < 0) return;
  if (quantity < 1) return AddNote(kQuantityTooSmallLine, 0);
  if (quantity > MaxQuantity) return AddNote("数字已超过上限", 0);
  const RoleItemRec* s = BagSlot(ClickedIndex);
  if (!s) return;
  const int64_t amount = int64_t{static_cast<int32_t>(s->Price)} * quantity;
  TMib_Store* shop = this;
  AskOkCancel(quantity, AmountText(amount), [shop](uint8_t answer, int32_t q) {
    if (TradeState::Of(TradeModule::Get()).Mib_Store.get() == shop) shop->SellQuantityConfirmed(answer == 1, q);
  });
}

// The indexes are tested again because the goods may have changed while the dialogs were open. The
// request has no quantity field, so the same 8-byte record is repeated: 3 pieces make 24 bytes.
// The buy basket is not involved.
void TMib_Store::BuyQuantityConfirmed(bool yes, int32_t quantity) {
  if (!yes || ClickedIndex < 0 || ClickedIndex >= GoodsCount || quantity < 1 || quantity > kCarryLimit) return;
  std::string records;
  const std::string one = BuyRecord(ClickedIndex + 1);
  for (int32_t i = 0; i < quantity; ++i) records += one;
  if (qm_MsgSender) SendShopBuy(*qm_MsgSender, records);
}

// Sells slots with the clicked item's id from the front of the container, not necessarily the
// clicked slot itself. If fewer remain sellable than were asked for, the request holds just those;
// if none, nothing is sent.
void TMib_Store::SellQuantityConfirmed(bool yes, int32_t quantity) {
  if (!yes || quantity < 1) return;
  const RoleItemRec* clicked = BagSlot(ClickedIndex);
  if (!clicked || clicked->ItemId == 0) return;
  const uint16_t itemId = clicked->ItemId;
  std::string records;
  int32_t taken = 0;
  // BagSlot has returned a record above, which proves that there is a role and that ItemClass is
  // in range.
  const int used = qm_Role1->UsedOf(ItemClass + 1);
  for (int32_t i = 0; i < used && taken < quantity; ++i) {
    RoleItemRec* s = BagSlot(i);
    if (!s || s->ItemId != itemId || !SellableAlone(*s)) continue;
    records += SellRecord(*s);
    // These slots are not entered in SellList; the mark alone keeps them from being offered again.
    s->State |= kInBasket;
    ++taken;
  }
  if (taken > 0 && qm_MsgSender) SendShopSell(*qm_MsgSender, records);
}

// ---- a visit ------------------------------------------------------------------------------

void OpenNpcShop(uint16_t shop) {
  if (TradeState::Of(TradeModule::Get()).Mib_Store) {
    // The old basket's marks are taken off the bag before its state goes; otherwise those slots
    // would keep the bit and SellableAlone would refuse them in the new visit.
    TradeState::Of(TradeModule::Get()).Mib_Store->ClearSellCart();
    TradeState::Of(TradeModule::Get()).Mib_Store.reset();
  }
  TradeState::Of(TradeModule::Get()).Mib_Store.reset(new TMib_Store());
  if (qm_MsgSender) SendOpenShop(*qm_MsgSender, shop);
}

void EndNpcShop() {
  // Noted before the pointers are released, so that a call with no shop and no window does not end
  // an unrelated action.
  const bool open = TradeState::Of(TradeModule::Get()).Mib_Store || TradeState::Of(TradeModule::Get()).Mib_Store_Form;
  if (TMib_Store* shop = TradeState::Of(TradeModule::Get()).Mib_Store.get()) {
    // The pointer leaves the shared state first, so nothing reached during the cleanup finds a
    // shop that is being freed.
    TradeState::Of(TradeModule::Get()).Mib_Store.release();
    if (shop->Ready == 1) shop->ClearSellCart();
    delete shop;
  }
  if (TMib_Store_Form* form = TradeState::Of(TradeModule::Get()).Mib_Store_Form.get()) {
    TradeState::Of(TradeModule::Get()).Mib_Store_Form.release();
    if (qm_MenuHandler) {
      qm_MenuHandler->SetModal(false, form);
      // The window is handed over instead of deleted because CloseClick calls this function from
      // inside the window's own button press.
      qm_MenuHandler->AddOwnedForm(form);
    } else {
      delete form;
    }
  }
  if (open && qm_SceneCtrl) qm_SceneCtrl->NextAction();
}
