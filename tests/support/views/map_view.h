// What a test looks at of the map module in use (the one the test's fresh
// modules built), and what it puts in place that no message reaches in a
// unit test.
#pragma once

#include <memory>
#include <utility>

#include "features/map/b_weather.h"
#include "features/map/drel_treasure.h"
#include "features/map/map_module.h"
#include "features/map/map_state.h"
#include "features/map/mib_mapform.h"
#include "features/map/pya_gushitem.h"
#include "features/map/pya_mapform.h"
#include "support/views/hand_over.h"

class MapView {
 public:
  explicit MapView(MapModule& module = MapModule::Get()) : state_(MapState::Of(module)) {}

  // ---- what a test looks at ----
  // The weather the server last gave (its kind and level).
  const TServerWeather& ServerWeather() const { return state_.ServerWeather; }
  // The map's weather while one has been needed, else null.
  TB_WeatherManager* Weather() const { return state_.WeatherMgr.get(); }
  // The zodiac band's falling pieces during a draw with effects, else null.
  TB_WeatherManager* ZodiacWeather() const { return state_.BallWeatherMgr.get(); }
  // The treasure map window while it is open, else null.
  TDrel_Treasure* TreasureWindow() const { return state_.DrelTreasure.get(); }
  // The world map of the game stage, else null.
  TMib_MapForm* WorldMap() const { return state_.MapForm.get(); }
  // The items flying out of a chest while they fly, else null.
  TPya_GushItemMrg* GushItems() const { return state_.GushItems.get(); }
  // The region map window once it has been used, else null.
  TPya_MapForm* RegionMap() const { return state_.PyaMapForm.get(); }

  // ---- what a test puts in place ----
  // (a window or manager handed over is the module's from then on)
  TMib_MapForm& PlaceWorldMap(std::unique_ptr<TMib_MapForm> window) {
    return test_views::HandOver(state_.MapForm, std::move(window));
  }
  TPya_MapForm& PlaceRegionMap(std::unique_ptr<TPya_MapForm> window) {
    return test_views::HandOver(state_.PyaMapForm, std::move(window));
  }
  TPya_GushItemMrg& PlaceGushItems(std::unique_ptr<TPya_GushItemMrg> items) {
    return test_views::HandOver(state_.GushItems, std::move(items));
  }
  TB_WeatherManager& PlaceWeather(std::unique_ptr<TB_WeatherManager> weather) {
    return test_views::HandOver(state_.WeatherMgr, std::move(weather));
  }
  // The windows go (out of the window manager first), as when they close.
  void FreeTreasureWindow() { state_.DrelTreasure.reset(); }
  void FreeWorldMap() { state_.MapForm.reset(); }
  void FreeRegionMap() { state_.PyaMapForm.reset(); }
  // The server's weather is `weather`.
  void SetServerWeather(const TServerWeather& weather) { state_.ServerWeather = weather; }

 private:
  MapState& state_;
};
