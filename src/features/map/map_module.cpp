/*
 * Keeps the map feature's state behind one module and forwards the game's calls to the windows,
 * weather managers and flying items in it. The parts are created when first wanted and may be null
 * at other times, so the forwarding calls test for them and do nothing without them. The state's
 * constructor also subscribes the cleanup for map changes and for leaving the game.
 */
#include "features/map/map_module.h"

#include "base/game_events.h"
#include "features/map/b_weather.h"
#include "features/map/drel_treasure.h"
#include "features/map/map_state.h"
#include "features/map/mib_mapform.h"
#include "features/map/pya_gushitem.h"
#include "features/map/pya_mapform.h"
#include "graphics/qm_menuhandler.h"

MapState::MapState() {
  GameEvent<MapChanged>::Subscribe(kMapChangedGushItems, [](const MapChanged&) { FreeGushItems(); });
  GameEvent<GameLeaving>::Subscribe(kGameLeavingMap, [](const GameLeaving&) {
    // The module is looked up when the event arrives, not captured, so the handler acts on the
    // module in use at that moment.
    MapModule::Get().DropWeather();
    FreeGushItems();
  });
}

TMapHooks MapHooks;

MapModule::MapModule() {
  state_ = std::make_unique<MapState>();
}

// Defined here, where MapState is a complete type: the header merely declares it, and the
// unique_ptr cannot delete an incomplete type.
MapModule::~MapModule() = default;

void MapModule::MakeWorldMap() {
  if (state_->MapForm) return;
  state_->MapForm.reset(new TMib_MapForm());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(state_->MapForm.get());
}

void MapModule::FreeMapWindows() {
  FreeManagedForm(state_->MapForm);
  FreeManagedForm(state_->PyaMapForm);
}

void MapModule::HideWorldMap(Tqm_MenuHandler& handler) {
  if (state_->MapForm) handler.AddHideForm(state_->MapForm.get());
}

void MapModule::StartWeather(uint8_t kind, uint8_t level) {
  if (!state_->WeatherMgr) state_->WeatherMgr.reset(new TB_WeatherManager());
  state_->WeatherMgr->SetWeather(kind, level);
}

void MapModule::RenderWeather(Tqm_MemSur& dest) {
  if (state_->WeatherMgr) state_->WeatherMgr->Render(dest);
}

void MapModule::DropWeather() {
  state_->WeatherMgr.reset();
}

void MapModule::StartBallWeather() {
  // A repeated start leaves the running pieces as they are; they begin afresh after
  // DropBallWeather.
  if (state_->BallWeatherMgr) return;
  state_->BallWeatherMgr.reset(new TB_WeatherManager());
  state_->BallWeatherMgr->SetWeather(10, 2);
}

void MapModule::BurstBallWeather(uint8_t batch, int32_t x, int32_t y) {
  if (state_->BallWeatherMgr) state_->BallWeatherMgr->Burst(batch, x, y);
}

void MapModule::DropBallWeather() {
  state_->BallWeatherMgr.reset();
}

void MapModule::StepGushItems() {
  if (state_->GushItems) state_->GushItems->Step();
}

void MapModule::AddGushItemsToDrawList(int32_t viewX, int32_t viewY) {
  if (state_->GushItems) state_->GushItems->AddToDrawList(viewX, viewY);
}

bool MapModule::RemoveFlyingItem(uint16_t itemId, uint16_t count, uint16_t x, uint16_t y, uint8_t itemKind) {
  TPya_GushItemMrg* gush = state_->GushItems.get();
  // The lookup comes first because its result is what the caller learns: false means no flying
  // item matched and nothing was removed.
  if (!gush || gush->IndexOf(itemId, count, x, y, itemKind) < 0) return false;
  gush->Remove(itemId, count, x, y, itemKind);
  return true;
}

void MapModule::WireSceneWeather() { InstallSceneWeather(); }

// The leading :: picks the free function; without it the member would call itself without end.
void MapModule::OpenTreasureMap(uint16_t map, uint16_t x, uint16_t y, uint8_t mode) { ::OpenTreasureMap(map, x, y, mode); }

bool MapModule::IsTreasureMapOpen() const { return state_->DrelTreasure != nullptr; }
