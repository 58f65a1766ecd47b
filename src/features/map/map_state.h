// The map feature's windows and records: the world and region maps, the
// treasure map, the weather managers and the gushing items. Only the
// feature's own files (and its tests) reach them; others call MapModule.
#pragma once

#include "features/map/b_weather.h"
#include "features/map/map_module.h"

class TDrel_Treasure;
class TMib_MapForm;
class TPya_GushItemMrg;
class TPya_MapForm;

class MapState {
 public:
  MapState();
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  // Frees the windows and objects it still holds.
  ~MapState();
  MapState(const MapState&) = delete;
  MapState& operator=(const MapState&) = delete;

  static MapState& Of(MapModule& module) { return *module.state_; }

  // b_weather
  TServerWeather ServerWeather{};
  // The map's weather manager (null until a weather is first needed).
  TB_WeatherManager* WeatherMgr = nullptr;
  // The zodiac band's falling pieces, in screen coordinates (null outside a
  // draw with effects on).
  TB_WeatherManager* BallWeatherMgr = nullptr;

  // drel_treasure
  // The window while it is open (null otherwise).
  TDrel_Treasure* DrelTreasure = nullptr;

  // mib_mapform
  // The world map of the game stage (null outside it).
  TMib_MapForm* MapForm = nullptr;

  // pya_gushitem
  // The manager while items fly (null otherwise).
  TPya_GushItemMrg* GushItems = nullptr;

  // pya_mapform
  // The region map window; null until first used.
  TPya_MapForm* PyaMapForm = nullptr;
};
