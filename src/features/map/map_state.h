// The map feature's windows and records: the world and region maps, the
// treasure map, the weather managers and the gushing items. Only the
// feature's own files (and its tests) reach them; others call MapModule.
#pragma once

#include <memory>

#include "features/map/b_weather.h"
#include "features/map/map_module.h"
#include "graphics/qm_menuhandler.h"

class TDrel_Treasure;
class TMib_MapForm;
class TPya_GushItemMrg;
class TPya_MapForm;

class MapState {
 public:
  MapState();
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  MapState(const MapState&) = delete;
  MapState& operator=(const MapState&) = delete;

  static MapState& Of(MapModule& module) { return *module.state_; }

  // b_weather
  TServerWeather ServerWeather{};
  // The map's weather manager (null until a weather is first needed).
  std::unique_ptr<TB_WeatherManager> WeatherMgr;
  // The zodiac band's falling pieces, in screen coordinates (null outside a
  // draw with effects on).
  std::unique_ptr<TB_WeatherManager> BallWeatherMgr;

  // drel_treasure
  // The window while it is open (null otherwise).
  OwnedForm<TDrel_Treasure> DrelTreasure;

  // mib_mapform
  // The world map of the game stage (null outside it).
  OwnedForm<TMib_MapForm> MapForm;

  // pya_gushitem
  // The manager while items fly (null otherwise).
  std::unique_ptr<TPya_GushItemMrg> GushItems;

  // pya_mapform
  // The region map window; null until first used.
  OwnedForm<TPya_MapForm> PyaMapForm;
};
