/*
 * Carries out the trade feature's operations for the rest of the program, mostly by acting on one
 * TradeState that the module owns or by passing the call to a free function of the shop, trade or
 * stall code. Building that state also wires the feature to the game: its constructor sets the
 * role and scene hooks and subscribes to leaving the game, battle starts and map changes. In that
 * state a non-null pointer is what marks a shop window, a player trade or the battle shop as open.
 * Most operations on something that is not open therefore return without effect, but the two
 * battle shop bag calls need an open shop.
 */
#include "features/trade/trade_module.h"

#include "base/game_events.h"
#include "features/trade/mib_store.h"
#include "features/trade/mib_store_form.h"
#include "features/trade/mib_zonestoreresform.h"
#include "features/trade/pya_store.h"
#include "features/trade/stall_forms.h"
#include "features/trade/stall_rules.h"
#include "features/trade/trade_state.h"
#include "features/trade/wex_playertrade.h"
#include "features/trade/zor_dotastore.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/stall.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The game ends: a shop visit or a trade still open gives the basket and
// the own offer back to the bag, the state and the window are freed; the
// stalls' pending prices and windows go.
void LeaveTradeGame() {
  EndNpcShop();
  AbandonPlayerTrade();
  TradeState::Of(TradeModule::Get()).B_PendingPrices.clear();
  TradeState::Of(TradeModule::Get()).K_PendingPrices.clear();
  FreeAllStallForms();
}

// Entering the stall street: the own stall is closed and its windows go.
void EnterStallStreet() {
  if (qm_MsgSender) SendStallRequest(*qm_MsgSender, 25, "");
  // Only the trade-level windows go; those of the timed stall are left alone.
  FreeStallInOutItemForm(StallKind::TradeLevel);
  FreeSetItemPriceForm(StallKind::TradeLevel);
  FreeInputPriceForm(StallKind::TradeLevel);
  FreeStallTradeForm(StallKind::TradeLevel);
}

}  // namespace

// This runs while TradeModule is still being built and its state_ is still empty. The handlers may
// use TradeModule::Get() because they run later, when their events come; the constructor body
// itself must not reach for the module's state.
TradeState::TradeState() {
  // The own stall's entries: a set-up window follows their gains while it
  // shows and their losses while it exists (both kinds list the same stall,
  // so the trade-level window follows them as the timed one does).
  RoleHooks.StallEntryChanged = [](const RoleStallRec& entry, bool gained, bool returnToBag) {
    for (StallKind kind : {StallKind::TradeLevel, StallKind::Timed}) {
      TStallInOutItemForm* form = StallInOutItemForm(kind);
      if (!form || (gained && !form->Visible)) continue;
      form->UpdateStallRow(entry, returnToBag);
    }
  };
  GameEvent<GameLeaving>::Subscribe(kGameLeavingTrade, [](const GameLeaving&) { LeaveTradeGame(); });
  // A battle's start ends the NPC shop and, in the war waiting rooms, the
  // battle field's shop.
  GameEvent<BattleStarted>::Subscribe(kBattleStartedNpcShop, [](const BattleStarted&) {
    RunGuarded("hiding the windows for the battle", [] { TradeModule::Get().EndNpcShop(); });
  });
  GameEvent<BattleStarted>::Subscribe(kBattleStartedWarShop, [](const BattleStarted&) {
    RunGuarded("hiding the windows for the battle", [] {
      const Tqm_Man* own = OwnMan();
      // Both ends of the range count: map 17090 closes the battle shop, 17091 does not. Without an
      // own character the shop stays as it is.
      if (own && own->MapNo >= 17011 && own->MapNo <= 17090) TradeModule::Get().CloseDotaStore();
    });
  });
  // Entering the stall street: the automatic work ends (the furnace closes
  // in the skills' step, then the own stall and its windows close).
  GameEvent<MapEntered>::Subscribe(kMapEnteredStallStreetWork, [](const MapEntered& e) {
    if (e.To == kStallStreetMap && qm_Role1) qm_Role1->AutoWork = 0;
  });
  GameEvent<MapEntered>::Subscribe(kMapEnteredStallStreet, [](const MapEntered& e) {
    if (e.To == kStallStreetMap) EnterStallStreet();
  });
  // A map event's shop: its window ends the action when the visit ends.
  SceneHooks.OpenShop = [](int32_t shop) {
    if (!qm_MsgSender) return false;
    OpenNpcShop(static_cast<uint16_t>(shop));
    return true;
  };
}

TTradeHooks TradeHooks;

// Defaulted here and not in the header, because the header only declares TradeState and unique_ptr
// needs the complete type to delete it.
TradeModule::~TradeModule() = default;

TradeModule::TradeModule() {
  state_ = std::make_unique<TradeState>();
}

// Tests the window, not the visit. A visit starts with OpenNpcShop, while the window is made when
// the sell prices arrive, so this is still false in between.
bool TradeModule::IsShopOpen() const { return state_->Mib_Store_Form != nullptr; }

// The leading :: picks the free function. Without it the method would call itself without end. The
// other forwarding methods of the same name depend on it too.
void TradeModule::EndNpcShop() { ::EndNpcShop(); }

void TradeModule::ShopBuyRefused() {
  if (state_->Mib_Store) state_->Mib_Store->MayClose = 1;
}

bool TradeModule::IsTrading() const { return state_->PlayerTrade != nullptr; }

void TradeModule::AbandonPlayerTrade() { ::AbandonPlayerTrade(); }

// The OK/cancel window is shared, so its key is compared as well: a question asked by another part
// of the program must stay open.
void TradeModule::CancelTradeCompletionQuestion() {
  if (qm_OKCancelForm && qm_OKCancelForm->Visible && qm_OKCancelForm->Asking() &&
      qm_OKCancelForm->IntKey == kTradeCompletionQuestion)
    qm_OKCancelForm->CancelPressed();
}

std::string TradeModule::TraderName(int32_t id) const { return PlayerTradeName(id); }

void TradeModule::StartPlayerTrade(int32_t requester, int32_t target) {
  // The earlier trade has to be closed before the new handle is stored, or the close would end the
  // trade just begun.
  ClosePlayerTrade();
  state_->PlayerTrade.reset(new Wex_PlayerTradeHandle());
  state_->PlayerTrade->SetNames(requester, target);
}

void TradeModule::PlayerTradeItemPut(bool own, uint16_t id, uint16_t word, uint8_t itemByte) {
  Wex_PlayerTradeHandle* trade = state_->PlayerTrade.get();
  if (!trade) return;
  if (own)
    trade->OwnItemPut(id, word, itemByte);
  else
    trade->PartnerItemPut(id, word, itemByte);
}

void TradeModule::PlayerTradeItemTakenBack(bool own, uint16_t id, uint16_t word, uint8_t itemByte) {
  Wex_PlayerTradeHandle* trade = state_->PlayerTrade.get();
  if (!trade) return;
  if (own)
    trade->OwnItemTakenBack(id, word, itemByte);
  else
    trade->PartnerItemRemoved(id, word, itemByte);
}

void TradeModule::PlayerTradeMoneyOffered(bool own, uint32_t amount) {
  Wex_PlayerTradeHandle* trade = state_->PlayerTrade.get();
  if (!trade) return;
  if (own)
    trade->OwnMoney = amount;
  else
    trade->PartnerMoney = amount;
}

void TradeModule::CompletePlayerTrade() {
  if (!state_->PlayerTrade) return;
  // Complete must come first, since closing frees the trade state it works on.
  state_->PlayerTrade->Complete();
  ClosePlayerTrade();
}

void TradeModule::AskPlayerTradeCompletion() {
  if (state_->PlayerTrade) state_->PlayerTrade->AskCompletion();
}

void TradeModule::SetPlayerTradeStatus(const std::string& text) {
  if (state_->PlayerTrade) state_->PlayerTrade->StatusText = text;
}

// The amount goes straight to the window and is not kept in the trade handle, so a value that
// arrives before the window exists is dropped.
void TradeModule::ShowPlayerTradeCoins(bool own, uint32_t coins) {
  Wex_PlayerTradeItemForm* form = state_->PlayerTradeItemForm.get();
  if (!form) return;
  if (own)
    form->OwnCoins = coins;
  else
    form->PartnerCoins = coins;
}

void TradeModule::ShowPlayerTradePoints(bool own, uint16_t points) {
  Wex_PlayerTradeItemForm* form = state_->PlayerTradeItemForm.get();
  if (!form) return;
  if (own)
    form->OwnPoints = points;
  else
    form->PartnerPoints = points;
}

void TradeModule::SetFeaturedGoods(const std::array<uint16_t, 3>& ids) { state_->PyaFeaturedIds = ids; }

bool TradeModule::IsMallShown() const {
  const TPya_store* store = state_->PyaStore.get();
  // A mall that was made but is hidden counts as not shown.
  return store && store->Visible;
}

void TradeModule::ShowMall() { EnsurePyaStore().Show(); }

void TradeModule::ShowMallWithGoods() {
  TPya_store& store = EnsurePyaStore();
  // The pages are built before the window shows, so it comes up with the new goods.
  store.PrepareData();
  store.Show();
}

void TradeModule::OpenTradeLevelStall() { OpenStallSetUp(StallKind::TradeLevel); }

void TradeModule::OpenTimedStall() { OpenStallSetUp(StallKind::Timed); }

void TradeModule::FreeTradeLevelStallWindows() {
  FreeInputPriceForm(StallKind::TradeLevel);
  FreeSetItemPriceForm(StallKind::TradeLevel);
  FreeStallInOutItemForm(StallKind::TradeLevel);
  FreeStallTradeForm(StallKind::TradeLevel);
}

// If an item was priced at 100 and then at 200 before any answer came, the first acceptance writes
// 100 and the second 200, as each answer uses up one pending price.
void TradeModule::StallPriceAnswered(StallKind kind, Tqm_Role* role, uint16_t itemId, uint16_t word, bool accepted) {
  if (accepted) {
    const int pending = FindPendingPrice(kind, itemId, word);
    const int found = role ? role->FindStallItem(itemId, word) : -1;
    if (pending >= 0 && found >= 0) {
      const StallPriceRec& p = PendingPrices(kind)[static_cast<size_t>(pending)];
      RoleStallRec& e = role->Stall[static_cast<size_t>(found)];
      e.Price1 = p.PriceItemId;
      e.Price2 = p.PriceItemCount;
      e.Price3 = p.Money;
      // The windows are told only after the three price fields are written, so they read the new
      // price.
      StallPriceConfirmed(kind, itemId, word);
    }
  }
  // This stays last because p above refers into the pending list. It also runs when the price was
  // refused or the role has no such entry, so an answered price does not linger and get matched to
  // a later answer.
  DeletePendingPrice(kind, itemId, word);
}

void TradeModule::ShowStallOffer(StallKind kind, const RoleStallRec& offer) { ::ShowStallOffer(kind, offer); }

void TradeModule::OpenNpcShop(uint16_t shop) { ::OpenNpcShop(shop); }

void TradeModule::ShowDotaStore(int32_t kind) { ::ShowDotaStore(kind); }

bool TradeModule::IsDotaStoreOpen() const { return state_->DotaStore != nullptr; }

void TradeModule::CloseDotaStore() {
  TZor_DotaStore* store = state_->DotaStore.get();
  if (!store) return;
  // The state lets go of the pointer before the window is handed on, so IsDotaStoreOpen() is false
  // at once and the form has a single owner. With a menu handler the form ends its modal state and
  // passes to the handler; without one it is deleted here.
  state_->DotaStore.release();
  if (!qm_MenuHandler) {
    delete store;
    return;
  }
  qm_MenuHandler->SetModal(false, store);
  qm_MenuHandler->AddOwnedForm(store);
}

// The shop pointer is not tested here or in DotaStoreBagAdded, so call them only while
// IsDotaStoreOpen() is true.
void TradeModule::DotaStoreBagTaken(uint16_t item, uint8_t count) {
  state_->DotaStore->BagGrid->RemoveItem(item, 0, count, 1, -1);
}

void TradeModule::DotaStoreBagAdded(uint16_t item, uint8_t count) {
  state_->DotaStore->BagGrid->PutItem(1, item, 0, count, 0);
}

bool TradeModule::OpenZoneStoreResources() {
  TradeState& s = *state_;
  // Existence decides, not visibility: a form that is held but hidden also gives false.
  if (s.ZoneStoreResForm) return false;
  EnsureManagedForm(s.ZoneStoreResForm);
  if (qm_MenuHandler)
    qm_MenuHandler->ShowForm(s.ZoneStoreResForm.get(), true);
  else
    s.ZoneStoreResForm->Visible = true;
  s.ZoneStoreResForm->Open();
  return true;
}
