/*
 * Holds the sea's lasting state and answers the rest of the game's questions about ships, rides,
 * docks and snowballs. SeaModule owns one SeaState, whose pointers to windows and managers are
 * empty while the thing is not there, so the methods test a pointer first and then read from it or
 * pass the step on. Making the state also ties the sea to the game: it fills the map, editor and
 * battle hooks and subscribes to leaving a game, battle start and map change. Those callbacks
 * fetch the state again each time they run. Leaving a game frees the windows and managers but
 * keeps the state itself for the next game.
 */
#include "features/sea/sea_module.h"

#include <algorithm>
#include <memory>

#include "base/game_events.h"
#include "base/qm_filelog.h"
#include "battle/battle_feature_hooks.h"
#include "features/map/map_module.h"
#include "features/sea/drel_allotwork.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_boatmenutemp.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/drel_cartgoal.h"
#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_cartschedule.h"
#include "features/sea/drel_cartticket.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_donewboat.h"
#include "features/sea/drel_doshipitem.h"
#include "features/sea/drel_invitman.h"
#include "features/sea/drel_mainselform.h"
#include "features/sea/drel_seasupply.h"
#include "features/sea/drel_selrebuildship.h"
#include "features/sea/sea_build.h"
#include "features/sea/sea_state.h"
#include "features/sea/xut_feedstbeast.h"
#include "features/sea/xut_feedstbeastform.h"
#include "features/sea/xut_inquiredepotform.h"
#include "features/sea/xut_seazoneedit.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "protocol/requests/sea.h"
#include "ui/drel_editor.h"
#include "ui/qm_controlform.h"
#include "world/qm_manmanager.h"

namespace {

// Both ends count as sea: 9800 and 9899 pass, 9799 and 9900 do not. The map change uses this to
// decide whether the ships may stay.
bool SeaMapNumber(uint16_t map) { return map >= 9800 && map <= 9899; }

// The game stage ends: the sea's windows and managers go, in the order the
// stage took them down.
void FreeSeaObjects() {
  // The cart manager is not in this list; TakeDownRides has its own subscription to the same
  // event. Windows go through FreeManagedForm, while the objects that are not managed forms are
  // simply reset.
  SeaState& s = SeaState::Of(SeaModule::Get());
  FreeManagedForm(s.SeaBuild);
  s.SeaZoneEdit.reset();
  FreeManagedForm(s.BuildStock);
  FreeManagedForm(s.DoShipItem);
  s.BuildShip.reset();
  FreeManagedForm(s.MainSelForm);
  FreeManagedForm(s.DoNewBoat);
  FreeManagedForm(s.SelReBuildShip);
  FreeManagedForm(s.SeaSupply);
  FreeManagedForm(s.FeedStBeast);
  FreeManagedForm(s.FeedStBeastForm);
  FreeManagedForm(s.RewardFeedForm);
  s.AmmuManager.reset();
  s.qm_BoatManager.reset();
  FreeManagedForm(s.qm_CtrlBoat);
  FreeManagedForm(s.CartTicket);
  FreeManagedForm(s.CartGoal);
  FreeManagedForm(s.CartSchedule);
  // A voyage's boarding invitation left open: kept, it would stop the next
  // game's voyage from opening its own (and take no input there).
  FreeManagedForm(s.InvitManGetOnShip);
}

}  // namespace

// ShowListPage starts empty, and calling an empty std::function throws, so a caller tests it
// first, as OnMarketShipDetails does.
TSeaHooks SeaHooks;

// This runs inside make_unique, before the module's state_ is assigned. The constructor may
// therefore only register callbacks; touching the state through the module here would meet a null
// pointer. The lambdas capture nothing and look the state up when they fire.
SeaState::SeaState() {
  // The world map marks the role on the cart or ferry it rides.
  MapHooks.RidePosition = [](int32_t cartId, int32_t& x, int32_t& y) {
    // On false, x and y are left as the caller had them.
    const TDrel_Cart* cart = SeaModule::Get().FindRide(cartId);
    if (!cart) return false;
    x = cart->X;
    y = cart->Y;
    return true;
  };
  // A click on a number field records it in the open supplies window.
  DrelEditorHooks.Clicked = [](int32_t value) {
    SeaState& s = SeaState::Of(SeaModule::Get());
    if (s.SeaSupply) s.SeaSupply->EditorClicked(value);
  };
  GameEvent<GameLeaving>::Subscribe(kGameLeavingSea, [](const GameLeaving&) { FreeSeaObjects(); });
  GameEvent<GameLeaving>::Subscribe(kGameLeavingSeaRides, [](const GameLeaving&) { SeaModule::Get().TakeDownRides(); });
  // A sea battle (mode 8) tells the server (ship request 0x28) and ends the
  // special views (a ride's inside, the ship's deck).
  GameEvent<BattleStarted>::Subscribe(kBattleStartedSeaViews, [](const BattleStarted& e) {
    if (e.Mode != 8) return;
    // The request needs a sender, but the special views end with or without one.
    if (qm_MsgSender) SendBoatRequest(*qm_MsgSender, 0x28, "");
    SeaModule::Get().EndSpecialViews();
  });
  // The battle's start and end hand the ship's control over and back.
  BattleFeatureHooks.ShipControl = [](bool shipView) { SeaModule::Get().SwapShipControl(shipView); };
  // Off the sea the sailing panel closes and the ships go; on the sea only
  // the other ships go. (Before the screen of the new map is arranged: the
  // closing panel shows the control panel again.)
  GameEvent<MapChanged>::Subscribe(kMapChangedSeaPanel, [](const MapChanged& e) {
    SeaState& s = SeaState::Of(SeaModule::Get());
    // Only the destination counts. From 9801 to 9802 the manager stays and just sheds the other
    // ships; from 9801 to a land map the panel is closed first, then the manager is freed. From
    // land to land the same branch runs, and resetting an empty pointer does nothing.
    if (!SeaMapNumber(e.To)) {
      CloseCtrlBoat();
      s.qm_BoatManager.reset();
    } else if (s.qm_BoatManager) {
      s.qm_BoatManager->ClearOthers();
    }
  });
  // The crew aboard belongs to the old scene.
  GameEvent<MapChanged>::Subscribe(kMapChangedSeaCrew, [](const MapChanged&) {
    // The panel may be absent, for instance when no voyage is under way, hence the test.
    if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat) SeaState::Of(SeaModule::Get()).qm_CtrlBoat->ClearCrewAboard();
  });
  // The thrown snowballs still flying on the old map go with it, and so does
  // the snow they left.
  GameEvent<MapChanged>::Subscribe(kMapChangedFlyingItems, [](const MapChanged&) { TDrel_AmmuManager::FreeAll(); });
  GameEvent<MapChanged>::Subscribe(kMapChangedCarts, [](const MapChanged&) {
    // Only the carts are cleared here. The manager itself stays for the new map, until
    // TakeDownRides.
    if (SeaState::Of(SeaModule::Get()).CartManager) SeaState::Of(SeaModule::Get()).CartManager->ClearAll();
  });
}

// Defined here because the header only declares SeaState, and unique_ptr needs the complete type
// from sea_state.h to delete it.
SeaModule::~SeaModule() = default;

SeaModule::SeaModule() {
  state_ = std::make_unique<SeaState>();
}

// ---- the own ship

bool SeaModule::ShipOut() const { return state_->qm_BoatManager != nullptr; }

bool SeaModule::VoyageZone(std::string& name, int32_t& x, int32_t& y) const {
  // The outputs are written only on success, so a caller must not read them after false.
  const TDrel_BoatManager* boats = state_->qm_BoatManager.get();
  if (!boats || boats->ZoneName.empty()) return false;
  name = boats->ZoneName;
  x = boats->OwnShip ? boats->OwnShip->X : 0;
  y = boats->OwnShip ? boats->OwnShip->Y : 0;
  return true;
}

bool SeaModule::OnDeck() const {
  const TDrel_BoatManager* boats = state_->qm_BoatManager.get();
  return boats && boats->OnDeck != 0;
}

bool SeaModule::OnOwnShipDeck() const {
  const TDrel_BoatManager* boats = state_->qm_BoatManager.get();
  // This tests the own ship's id, not the OwnShip pointer, so it can hold while the ship object
  // itself is not there.
  return boats && boats->OwnShipId != 0 && boats->OnDeck != 0;
}

bool SeaModule::OwnShipMoving() const {
  const TDrel_BoatManager* boats = state_->qm_BoatManager.get();
  return boats && boats->IsOwnShipMoving();
}

bool SeaModule::OwnShipIsGhost() const {
  const TDrel_BoatManager* boats = state_->qm_BoatManager.get();
  // The kind comes from the OwnShip pointer here, from a search by OwnShipId in OwnShipKind, and
  // from the sailing panel in SailingGhostShip. The three need not agree at every moment, for
  // example when the panel is open but there is no ship object.
  return boats && boats->OwnShip && boats->OwnShip->Kind == 7;
}

int32_t SeaModule::OwnShipKind() const {
  TDrel_BoatManager* boats = state_->qm_BoatManager.get();
  if (!boats) return -1;
  const TDrel_Boat* own = boats->BoatById(boats->OwnShipId);
  // A ship whose own kind is 0 gives the same answer as a ship that is not found.
  return own ? own->Kind : 0;
}

int32_t SeaModule::OwnShipState() const {
  const TDrel_BoatManager* boats = state_->qm_BoatManager.get();
  return boats ? boats->OwnShipState : -1;
}

int SeaModule::SailedEncounterDistance() {
  TDrel_BoatManager* boats = state_->qm_BoatManager.get();
  const Tqm_Man* own = OwnMan();
  // A ship carries the id of the character who sails it, so a crew member aboard another's ship
  // gets -1 here.
  if (!boats || !own || boats->OwnShipId == 0 || !boats->OwnShip ||
      boats->OwnShip->Id != static_cast<uint32_t>(own->Id))
    return -1;
  // State 7 answers 0 but leaves the count alone. A ship with 1200 sailed in state 7 gets 0, and
  // the first call after the state changes gets 1 at once.
  if (boats->SailedDistance < 800 || boats->OwnShipState == 7) return 0;
  // Asking changes the count, so one roll should ask only once. The surplus is dropped, not
  // carried over: 950 sailed gives 1 and starts again from 0, not from 150.
  boats->SailedDistance = 0;
  return 1;
}

bool SeaModule::SailingGhostShip() const {
  const TDrel_CtrlBoat* panel = state_->qm_CtrlBoat.get();
  return panel && panel->ShipKind == 7;
}

void SeaModule::PlaceShip(uint32_t id, uint16_t x, uint16_t y) {
  TDrel_BoatManager* boats = state_->qm_BoatManager.get();
  if (!boats) return;
  if (TDrel_Boat* ship = boats->BoatById(id)) {
    // Position and target are set together; with the old target kept, the ship would still have a
    // way to go and leave the point again.
    ship->X = ship->TargetX = x;
    ship->Y = ship->TargetY = y;
  }
}

void SeaModule::ReportDeckWalk(int32_t x, int32_t y) {
  if (TDrel_BoatManager* boats = state_->qm_BoatManager.get()) boats->SendStandHere(x, y);
}

bool SeaModule::StartSeaViewRain() {
  TDrel_BoatManager* boats = state_->qm_BoatManager.get();
  // False also covers a missing ship manager, so it does not prove that it is raining.
  if (!boats || boats->RainOn) return false;
  boats->StartRain();
  return true;
}

bool SeaModule::MarkShipRequestSent() {
  TDrel_CtrlBoat* panel = state_->qm_CtrlBoat.get();
  // Test and mark in one step: the first call gets true, and later calls get false for as long as
  // RequestSent stays set.
  if (!panel || panel->RequestSent) return false;
  panel->RequestSent = 1;
  return true;
}

void SeaModule::SwapShipControl(bool shipView) {
  const TDrel_BoatManager* boats = state_->qm_BoatManager.get();
  // Without active control neither window is touched. Otherwise the two get opposite visibility,
  // so that one replaces the other.
  if (!boats || boats->ControlActive == 0) return;
  if (TDrel_CtrlBoat* ship = state_->qm_CtrlBoat.get()) ship->SetVisible(shipView);
  if (qm_ControlForm) qm_ControlForm->SetVisible(!shipView);
}

void SeaModule::PassToSailingPanel(uint8_t sub, const std::string& rest) {
  if (!state_->qm_CtrlBoat) {
    LogWarning("sailing panel (186/" + std::to_string(sub) + "): no sailing panel");
    return;
  }
  // The panel expects the sub-code as the first byte: sub 5 with a rest of 3 bytes becomes 4
  // bytes. The count-and-character constructor keeps a sub-code of 0 as a real byte.
  state_->qm_CtrlBoat->ApplyShipMessage(std::string(1, static_cast<char>(sub)) + rest);
}

bool SeaModule::HasSailingPanel() const { return state_->qm_CtrlBoat != nullptr; }

void SeaModule::EnterOwnDeck() {
  if (state_->qm_BoatManager) state_->qm_BoatManager->EnterOwnDeck();
}

// ---- chat lines of the sea windows

bool SeaModule::TakeShipTalkTarget(int32_t playerId) {
  TDrel_CtrlBoat* panel = state_->qm_CtrlBoat.get();
  // A hidden panel refuses, and false tells the caller that the target is still free for another
  // taker.
  if (!panel || !panel->Visible) return false;
  panel->SetTalkTarget(playerId);
  return true;
}

bool SeaModule::TakeShipTalkTargetName(const std::string& name) {
  TDrel_CtrlBoat* panel = state_->qm_CtrlBoat.get();
  if (!panel || !panel->Visible) return false;
  panel->SetTalkTargetByName(name);
  return true;
}

bool SeaModule::TakeTalkTargetName(const std::string& name) {
  SeaState& sea = *state_;
  // The yard's panel comes first and need only exist, not be visible. TakeChatChannel asks in the
  // opposite order, with the visible sailing panel first.
  if (sea.BuildStock) {
    sea.BuildStock->SetTalkTarget(name);
    return true;
  }
  return TakeShipTalkTargetName(name);
}

bool SeaModule::TakeChatChannel(int32_t channel, bool yard) {
  SeaState& sea = *state_;
  if (sea.qm_CtrlBoat && sea.qm_CtrlBoat->Visible) {
    sea.qm_CtrlBoat->SetChannel(channel);
    return true;
  }
  if (!yard || !sea.BuildStock) return false;
  sea.BuildStock->ChooseChannel(channel);
  return true;
}

int32_t SeaModule::ShipPanelChannel() const {
  const TDrel_CtrlBoat* boat = state_->qm_CtrlBoat.get();
  // The channel button is tested too, since the panel can exist without it.
  return boat && boat->Visible && boat->ChannelButton ? boat->ChannelButton->Value : -1;
}

void SeaModule::CycleShipPanelChannel(int32_t channel) {
  // Unlike TakeChatChannel, this also reaches a hidden panel.
  if (state_->qm_CtrlBoat) state_->qm_CtrlBoat->SelectChannel(channel);
}

// ---- carts and ferries

uint16_t SeaModule::RidingCart(uint32_t playerId) const {
  const TDrel_CartManager* carts = state_->CartManager.get();
  return carts ? carts->RidingCart(playerId) : 0;
}

uint16_t SeaModule::RidingCart(const Tqm_Man& character) const {
  const TDrel_CartManager* carts = state_->CartManager.get();
  return carts ? carts->RidingCart(character) : 0;
}

bool SeaModule::RideInsideView() const {
  const TDrel_CartManager* carts = state_->CartManager.get();
  return carts && carts->InsideView != 0;
}

std::string SeaModule::RidePassengerNames() const {
  const TDrel_CartManager* carts = state_->CartManager.get();
  return carts ? carts->PassengerNames() : std::string();
}

const TDrel_Cart* SeaModule::FindRide(int32_t cartId) const {
  const TDrel_CartManager* carts = state_->CartManager.get();
  // FindCart gives a slot, which goes to Items unchecked, so Items must answer null for an unknown
  // id. Look the ride up again rather than keep the pointer, because a map change clears the
  // carts.
  return carts ? carts->Items(carts->FindCart(cartId)) : nullptr;
}

bool SeaModule::CartCarrying(int32_t passengerId, int32_t& x, int32_t& y) const {
  const TDrel_CartManager* carts = state_->CartManager.get();
  if (!carts) return false;
  for (int32_t slot = 0; slot < TDrel_CartManager::kSlotCount; ++slot) {
    const TDrel_Cart* cart = carts->Items(slot);
    // The search skips seat entry 0: with seats 7, 12, 30 it finds 12 and 30 but not 7. Empty
    // slots are passed over, and the first cart that matches wins.
    if (!cart || std::find(cart->Seats.begin() + 1, cart->Seats.end(), passengerId) == cart->Seats.end()) continue;
    x = cart->X;
    y = cart->Y;
    return true;
  }
  return false;
}

// ---- docks, the shipyard and the headquarters

bool SeaModule::DockMenuOpen() const { return state_->MainSelForm != nullptr; }

std::function<std::string(uint8_t part)> SeaModule::ShipMarketPartNames() const {
  if (const TDrel_MainSelForm* menu = state_->MainSelForm.get()) {
    // The returned function points into the open menu's own table, so it may be used only while
    // that menu exists.
    const ShipItemTable* parts = &menu->ShipItems;
    return [parts](uint8_t part) { return parts->PartName(part); };
  }
  // Here the function shares ownership of the table, which lives as long as any copy of the
  // function does.
  auto parts = std::make_shared<ShipItemTable>();
  parts->Load();
  return [parts](uint8_t part) { return parts->PartName(part); };
}

void SeaModule::BuyPickedDockShip() {
  if (state_->MainSelForm) state_->MainSelForm->BuyPickedShip();
}

void SeaModule::ReturnToDockMenu() {
  // Both the menu and the menu handler must exist; with either missing, the input stays where it
  // was.
  if (state_->MainSelForm && qm_MenuHandler) qm_MenuHandler->SetModal(true, state_->MainSelForm.get());
}

bool SeaModule::ShipYardOpen() const { return state_->BuildShip != nullptr; }

void SeaModule::ShipYardStep() {
  if (state_->BuildShip) state_->BuildShip->Tick();
}

void SeaModule::ShipYardFrame(Tqm_MemSur& dest) {
  if (state_->BuildShip) state_->BuildShip->Draw(dest);
}

bool SeaModule::SeaBuildOpen() const { return state_->SeaBuild != nullptr; }

void SeaModule::KeepSeaBeast(uint8_t kind, int32_t feeding) {
  // Kept in the state and not in the feeding panel, so the values can be asked for while no panel
  // is open.
  SeaState::Of(SeaModule::Get()).SeaBeastKind = kind;
  SeaState::Of(SeaModule::Get()).SeaBeastFeeding = feeding;
}

uint8_t SeaModule::SeaBeastKind() const { return SeaState::Of(SeaModule::Get()).SeaBeastKind; }

int32_t SeaModule::SeaBeastFeeding() const { return SeaState::Of(SeaModule::Get()).SeaBeastFeeding; }

void SeaModule::ThrowSnowball(uint32_t thrower, uint16_t shotId, int32_t tx, int32_t ty) {
  // The shot manager is obtained on demand, here and on landing, so a landing does not depend on
  // having seen the throw.
  EnsureAmmuManager().SnowballThrow(thrower, shotId, tx, ty);
}

void SeaModule::LandSnowball(uint16_t shotId, int32_t x, int32_t y, uint32_t hit) {
  EnsureAmmuManager().SnowballLanding(shotId, x, y, hit);
}

void SeaModule::ShowBeastFeeding(uint8_t kind, uint32_t fed) {
  TXut_FeedStBeast* panel = state_->FeedStBeast.get();
  if (!panel) return;
  // The state is set before the panel turns modal, so it comes up with the new values. Without a
  // panel nothing is lost, since OnSeaHqFeeding stores them through KeepSeaBeast first.
  panel->SetState(kind, fed);
  panel->ShowModal();
}

void SeaModule::OpenCartTicket(uint8_t station) { TDrel_CartTicket::OpenAt(station); }

void SeaModule::OpenCartSchedule(uint8_t station) { TDrel_CartSchedule::OpenAt(station); }

// The ship market message does not come this way; it calls OpenMainSelForm itself with its
// payload.
void SeaModule::OpenDockMenu(uint8_t kind, uint8_t buttonSet) { OpenMainSelForm(kind, buttonSet, std::string()); }

void SeaModule::OpenBeastFeeding() { OpenFeedStBeast(); }

void SeaModule::OpenBeastRewardFeeding(int32_t ownRank) { OpenRewardFeedForm(ownRank); }

void SeaModule::EndSeaZoneEdit() { CloseSeaZoneEdit(); }
