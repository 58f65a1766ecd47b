#pragma once

// The world map, the region maps, the treasure map, the weather, gushing items.
// Depends on: services

#include "features/map/b_weather.h"

class TDrel_Treasure;
class TMib_MapForm;
class TPya_GushItemMrg;
class TPya_MapForm;

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class MapModule {
 public:
  static MapModule& Get();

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
