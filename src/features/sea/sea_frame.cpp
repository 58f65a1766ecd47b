// The sea's share of the game stage's frame: the festival projectiles and
// the boat manager's tick, the ships and structures in the map view's draw
// list, and the passes drawn after the list (effects, shots, names).
#include "features/sea/sea_module.h"

#include <exception>
#include <string>

#include "base/qm_filelog.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/sea_state.h"
#include "features/sea/xut_seazoneedit.h"
#include "graphics/qm_menuhandler.h"
#include "scene/sea_scene_hooks.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace {

// The map view's object hooks, each keeping the one it was installed over.
struct SeaAddObjects {
  std::function<void(uint8_t, int32_t, int32_t)> Next;
  void operator()(uint8_t kind, int32_t ox, int32_t oy) const {
    if (Next) Next(kind, ox, oy);
    if (SeaState::Of(SeaModule::Get()).qm_BoatManager) SeaState::Of(SeaModule::Get()).qm_BoatManager->AddToDrawList(ox, oy);
    if (SeaState::Of(SeaModule::Get()).CartManager && kind == 0) SeaState::Of(SeaModule::Get()).CartManager->AddToDrawList(ox, oy);
  }
};

struct SeaDrawObject {
  std::function<void(TObject*, int32_t, int32_t, Tqm_MemSur&)> Next;
  void operator()(TObject* object, int32_t ox, int32_t oy, Tqm_MemSur& dest) const {
    if (auto* b = dynamic_cast<TDrel_Boat*>(object)) {
      b->Draw(ox, oy, dest);
    } else if (auto* n = dynamic_cast<TDrel_NpcBoat*>(object)) {
      n->Draw(ox, oy, dest);
    } else if (auto* c = dynamic_cast<TDrel_Cart*>(object)) {
      c->Draw(ox, oy);
    } else if (auto* e = dynamic_cast<TPelk_SeaZoneEqu*>(object)) {
      if (MapViewHooks.MapNumber && MapViewHooks.MapNumber() == 9857) e->Draw(ox, oy);
    } else if (Next) {
      Next(object, ox, oy, dest);
    }
  }
};

}  // namespace

void SeaModule::InstallFrameHooks() {
  Tqm_MapViewHooks& h = MapViewHooks;
  if (!h.AddObjects.target<SeaAddObjects>()) h.AddObjects = SeaAddObjects{h.AddObjects};
  if (!h.DrawForeignObject.target<SeaDrawObject>()) h.DrawForeignObject = SeaDrawObject{h.DrawForeignObject};
  h.IsShip = [](const TObject* object) { return dynamic_cast<const TDrel_Boat*>(object) != nullptr; };
  // The inside view of the own ride and the own ship's deck draw their
  // passengers and crew.
  h.RideSeenFromInside = [](bool& scene) {
    const TDrel_CartManager* carts = SeaState::Of(SeaModule::Get()).CartManager.get();
    if (!carts || carts->InsideView == 0) return false;
    scene = carts->RideWeather != 0;
    return true;
  };
  h.CartSeats = [](int32_t cartId, std::array<int32_t, 21>& seats) {
    const TDrel_CartManager* carts = SeaState::Of(SeaModule::Get()).CartManager.get();
    const TDrel_Cart* cart = carts ? carts->Items(carts->FindCart(cartId)) : nullptr;
    if (!cart) return false;
    seats = cart->Seats;
    return true;
  };
  h.DeckShown = [] { return SeaState::Of(SeaModule::Get()).qm_BoatManager && SeaState::Of(SeaModule::Get()).qm_BoatManager->OnDeck != 0; };
  h.DeckEventPhase = [] {
    const TDrel_BoatManager* boats = SeaState::Of(SeaModule::Get()).qm_BoatManager.get();
    return boats ? boats->DeckEventPhase : uint8_t{0};
  };
  h.ShipCrew = [](std::array<uint32_t, 8>& crew) {
    const TDrel_CtrlBoat* panel = SeaState::Of(SeaModule::Get()).qm_CtrlBoat.get();
    if (!panel) return false;
    for (size_t i = 0; i < crew.size(); ++i) crew[i] = panel->Crew[i].Id;
    return true;
  };
  // A failure is logged; the scene's frame goes on.
  SeaSceneHooks.CartsFrame = [] {
    try {
      SeaModule::Get().CartsFrameTick();
    } catch (const std::exception& e) {
      AddErrorLog(std::string("cart tick: ") + e.what());
    }
  };
  SeaSceneHooks.MapFrame = [] {
    try {
      SeaModule::Get().FrameTick();
    } catch (const std::exception& e) {
      AddErrorLog(std::string("sea tick: ") + e.what());
    }
  };
  SeaSceneHooks.SeaMapLoaded = [] {
    if (SeaState::Of(SeaModule::Get()).qm_BoatManager) SeaState::Of(SeaModule::Get()).qm_BoatManager->OnSceneLoaded();
  };
  SeaSceneHooks.SailingCamera = [](int32_t& x, int32_t& y) {
    const TDrel_CtrlBoat* panel = SeaState::Of(SeaModule::Get()).qm_CtrlBoat.get();
    const TDrel_BoatManager* boats = SeaState::Of(SeaModule::Get()).qm_BoatManager.get();
    const TDrel_Boat* ship = boats ? boats->OwnShip : nullptr;
    if (!panel || !panel->Visible || !ship) return false;
    // A ship's id is its captain's.
    const Tqm_Man* own = OwnMan();
    if (own && boats->OwnShipId == static_cast<uint32_t>(own->Id) && !boats->IsOwnShipMoving()) return false;
    x = ship->X;
    y = ship->Y;
    return true;
  };
  SeaSceneHooks.ShipPosition = [](int32_t& x, int32_t& y) {
    const TDrel_BoatManager* boats = SeaState::Of(SeaModule::Get()).qm_BoatManager.get();
    const TDrel_Boat* ship = boats ? boats->OwnShip : nullptr;
    if (!ship) return false;
    x = ship->X;
    y = ship->Y;
    return true;
  };
}

void SeaModule::CartsFrameTick() {
  if (SeaState::Of(SeaModule::Get()).CartManager) SeaState::Of(SeaModule::Get()).CartManager->UpdateAll();
}

void SeaModule::FrameTick() {
  if (SeaState::Of(SeaModule::Get()).AmmuManager) SeaState::Of(SeaModule::Get()).AmmuManager->Update();
  if (SeaState::Of(SeaModule::Get()).qm_BoatManager) SeaState::Of(SeaModule::Get()).qm_BoatManager->Tick();
}

namespace {

// The scene kinds whose labels pass draws the ammunition: the map view, a
// scene, a headquarters and a house (not a battle, a mini game, the dice
// table, the ship yard or the lantern screens).
bool AmmunitionShown() {
  const uint8_t kind = ViewSceneKind();
  return kind == 0 || kind == 1 || kind == 6 || kind == 8;
}

}  // namespace

void SeaModule::DrawPass() {
  if (!qm_MapCtrl) return;
  // The headquarters' layout editor shows its facilities over the sea.
  if (ViewSceneKind() == 12) {
    SeaZoneEditFrame(qm_MapCtrl->OriginX, qm_MapCtrl->OriginY);
    return;
  }
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  if (ViewSceneKind() == 0 && SeaState::Of(SeaModule::Get()).qm_BoatManager) {
    // The shots in flight are the sailing panel's to draw.
    SeaState::Of(SeaModule::Get()).qm_BoatManager->DrawEffects(ox, oy);
    if (SeaState::Of(SeaModule::Get()).qm_BoatManager->OnDeck) SeaState::Of(SeaModule::Get()).qm_BoatManager->DrawDeckFires(ox, oy);
  }
}

void SeaModule::DrawAmmunition(Tqm_MemSur& screen) {
  if (!qm_MapCtrl || !AmmunitionShown()) return;
  TDrel_AmmuManager* ammunition = SeaState::Of(SeaModule::Get()).AmmuManager.get();
  if (!ammunition) return;
  ammunition->DrawShots(qm_MapCtrl->OriginX, qm_MapCtrl->OriginY, screen);
  ammunition->DrawEffects(qm_MapCtrl->OriginX, qm_MapCtrl->OriginY, screen);
}

void SeaModule::NamePass(Tqm_MemSur& dest) {
  // The ships' names are names over the map: they follow the names option.
  if (!qm_MapCtrl || ViewSceneKind() != 0 || !Tqm_MapCtrl::NamesShown()) return;
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager) return;
  SeaState::Of(SeaModule::Get()).qm_BoatManager->DrawNames(qm_MapCtrl->OriginX, qm_MapCtrl->OriginY, dest);
}

bool SeaModule::DrawHoverLabel(TObject* hovered, int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (const auto* cart = dynamic_cast<const TDrel_Cart*>(hovered)) {
    cart->DrawInfo(dest);
    return true;
  }
  if (const auto* ship = dynamic_cast<const TDrel_Boat*>(hovered)) {
    ship->DrawName(originX, originY, dest);
    return true;
  }
  if (const auto* npcShip = dynamic_cast<const TDrel_NpcBoat*>(hovered)) {
    npcShip->DrawName(originX, originY, dest);
    return true;
  }
  return false;
}
