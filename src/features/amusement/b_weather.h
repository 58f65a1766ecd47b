// The map's weather: the weather the server announces, the scenes that may
// show it, and the weather manager that the scene draw renders.
#pragma once
#include <cstdint>

// The weather last announced by the server: kind (0 none, 2 rain, 3..6 the
// other falling kinds) and level (1..3, 0 none). Both 0 at start.
struct TServerWeather {
  uint8_t Kind = 0;
  uint8_t Level = 0;
};
extern TServerWeather ServerWeather;

// The weather a map shows: its kind and level, set by SetWeather.
class TB_WeatherManager {
 public:
  uint8_t Kind = 0;
  uint8_t Level = 0;
  // Set while the manager follows the scenes' own weather.
  uint8_t SceneDefault = 0;
  void SetWeather(uint8_t kind, uint8_t level) {
    Kind = kind;
    Level = level;
  }
};

// The weather manager (null until a weather is first needed).
extern TB_WeatherManager* WeatherMgr;
// The manager, made when there is none.
TB_WeatherManager& EnsureWeatherMgr();

// Whether an announced weather of the kind shows on the map: rain (kind 2)
// only on a few mountain and snow maps, the other kinds on the maps of the
// open world.
bool WeatherAllowedInScene(uint8_t kind, uint16_t map);
