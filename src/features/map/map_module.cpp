#include "features/map/map_module.h"

#include "base/game_events.h"
#include "features/map/b_weather.h"
#include "features/map/map_hooks.h"
#include "features/map/map_state.h"
#include "features/map/mib_mapform.h"
#include "features/map/pya_gushitem.h"
#include "features/map/pya_mapform.h"
#include "graphics/qm_menuhandler.h"

MapState::MapState() {
  GameEvent<MapChanged>::Subscribe(kMapChangedGushItems, [](const MapChanged&) { FreeGushItems(); });
  GameEvent<GameLeaving>::Subscribe(kGameLeavingMap, [](const GameLeaving&) {
    MapModule::Get().DropWeather();
    FreeGushItems();
  });
}

TMapHooks MapHooks;

MapState& MapState::Get() {
  static MapState state;
  return state;
}

MapModule::MapModule() { MapState::Get(); }

MapModule& MapModule::Get() {
  static MapModule module;
  return module;
}

void MapModule::MakeWorldMap() {
  if (MapState::Get().MapForm) return;
  MapState::Get().MapForm = new TMib_MapForm();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(MapState::Get().MapForm);
}

void MapModule::FreeMapWindows() {
  FreeManagedForm(MapState::Get().MapForm);
  FreeManagedForm(MapState::Get().PyaMapForm);
}

void MapModule::HideWorldMap(Tqm_MenuHandler& handler) {
  if (MapState::Get().MapForm) handler.AddHideForm(MapState::Get().MapForm);
}

void MapModule::StartWeather(uint8_t kind, uint8_t level) {
  if (!MapState::Get().WeatherMgr) MapState::Get().WeatherMgr = new TB_WeatherManager();
  MapState::Get().WeatherMgr->SetWeather(kind, level);
}

void MapModule::RenderWeather(Tqm_MemSur& dest) {
  if (MapState::Get().WeatherMgr) MapState::Get().WeatherMgr->Render(dest);
}

void MapModule::DropWeather() {
  TB_WeatherManager* weather = MapState::Get().WeatherMgr;
  MapState::Get().WeatherMgr = nullptr;
  delete weather;
}

void MapModule::StartBallWeather() {
  if (MapState::Get().BallWeatherMgr) return;
  MapState::Get().BallWeatherMgr = new TB_WeatherManager();
  MapState::Get().BallWeatherMgr->SetWeather(10, 2);
}

void MapModule::BurstBallWeather(uint8_t batch, int32_t x, int32_t y) {
  if (MapState::Get().BallWeatherMgr) MapState::Get().BallWeatherMgr->Burst(batch, x, y);
}

void MapModule::DropBallWeather() {
  delete MapState::Get().BallWeatherMgr;
  MapState::Get().BallWeatherMgr = nullptr;
}

void MapModule::StepGushItems() {
  if (MapState::Get().GushItems) MapState::Get().GushItems->Step();
}

void MapModule::AddGushItemsToDrawList(int32_t viewX, int32_t viewY) {
  if (MapState::Get().GushItems) MapState::Get().GushItems->AddToDrawList(viewX, viewY);
}

bool MapModule::RemoveFlyingItem(uint16_t itemId, uint16_t count, uint16_t x, uint16_t y, uint8_t itemKind) {
  TPya_GushItemMrg* gush = MapState::Get().GushItems;
  if (!gush || gush->IndexOf(itemId, count, x, y, itemKind) < 0) return false;
  gush->Remove(itemId, count, x, y, itemKind);
  return true;
}

void MapModule::WireSceneWeather() { InstallSceneWeather(); }
