// The map's weather: falling snow, rain, leaves, flowers, maple leaves, ice,
// flames and the "Twelve" pictures drawn over the map, and the falling pieces
// of the ball window; the weather the server announces, the scenes that show
// it and the rules a scene change, a battle and the special maps keep.
#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

class Tqm_Mem8bit;
class Tqm_MemSur;

// The weather last announced by the server: kind (0 none, 2 rain, 3..6 the
// other falling kinds) and level (1..3, 0 none). Both 0 at start.
struct TServerWeather {
  uint8_t Kind = 0;
  uint8_t Level = 0;
};

class TB_WeatherManager;

// What one frame of the weather reads: the frame clock, the map view's origin
// and whether the battle field makes every fall fast.
struct TWeatherFrame {
  uint32_t Now = 0;
  int32_t OriginX = 0, OriginY = 0;
  bool FastFall = false;
};

// One particle. Positions are map pixels for kinds 1..9 and screen pixels for
// kind 10.
class TB_WeatherElement {
 public:
  uint8_t Level = 0;
  uint8_t Landed = 0;
  uint32_t FramePeriod = 0;   // ms of the landing (kind 10: turning) frames
  uint8_t Kind = 0;
  int32_t StartX = 0, StartY = 0;  // base of the current cycle
  int32_t X = 0, Y = 0;
  int32_t Variant = 0;
  int32_t SwayAmplitude = 0;
  int32_t FallPerCycle = 0;
  uint8_t Group = 0;
  uint8_t Frame = 0;
  uint32_t CycleStart = 0;
  uint32_t CycleDuration = 150;
  uint8_t Active = 1;  // kind 10: shown and moving

  // One frame of movement (and landing) of the element held by owner.
  void Step(TB_WeatherManager& owner, const TWeatherFrame& f);
  // The landing (kind 10: turning) frames.
  void Animate(TB_WeatherManager& owner, const TWeatherFrame& f);
};

class TB_WeatherManager {
 public:
  TB_WeatherManager();
  ~TB_WeatherManager();
  TB_WeatherManager(const TB_WeatherManager&) = delete;
  TB_WeatherManager& operator=(const TB_WeatherManager&) = delete;

  // Kind 0 empties the elements (pictures and sway table stay); kinds 1..10
  // load the kind's pictures and make its elements at the level; a kind
  // above 10 is only stored.
  void SetWeather(uint8_t kind, uint8_t level);
  void MakeElements(uint8_t level, uint8_t kind);
  // One frame of the scene draw: the automatic start and stop of the scene's
  // own snow, the step of every element, and the drawing onto dest.
  void Render(Tqm_MemSur& dest);
  // The step and the drawing alone, with the frame given (Render takes it
  // from the frame clock, the map view and the battle).
  void StepElements(const TWeatherFrame& f);
  void DrawElements(Tqm_MemSur& dest, const TWeatherFrame& f) const;
  // Kind 10: restarts the hundred elements of batch 1 or 2 at a screen point
  // (other batches do nothing).
  void Burst(uint8_t batch, int32_t x, int32_t y);

  // Uniform 0..n-1 (0 for n 0).
  int32_t Random(int32_t n);
  // The picture of an element's group and frame, or null.
  const Tqm_Mem8bit* Picture(uint8_t group, uint8_t frame) const;

  std::string ArchiveName;
  std::vector<TB_WeatherElement> Elements;
  std::vector<std::vector<std::unique_ptr<Tqm_Mem8bit>>> Pictures;
  std::vector<double> SwayTable;  // 1001 entries once made
  uint8_t Kind = 0;
  uint8_t SceneDefault = 0;

 private:
  std::mt19937 random_;
};

// The manager, made when there is none.
TB_WeatherManager& EnsureWeatherMgr();
// Frees the map's manager.
void FreeWeatherMgr();

// The scene's own snow: whether the scene has it and at which level (0 none).
bool SceneHasWeather(uint16_t scene);
uint8_t SceneWeatherLevel(uint16_t scene);
// Whether an announced weather of the kind shows on the map: rain (kind 2)
// only on a few mountain and snow maps, the other kinds on the maps of the
// open world.
bool WeatherAllowedInScene(uint8_t kind, uint16_t map);
// True in the two-hour periods 0, 1, 5, 6, 7 and 11 of the game day.
bool DayPeriodAllowsWeather();
// True while a battle, a special map or a war skill forces the weather.
bool WeatherForced();

// Brings the map's manager in line with the scene's own snow: started where
// the scene has it, the switch is on and the day period allows it; else a
// manager is freed (switch on) or emptied (switch off).
void UpdateSceneWeather(uint16_t scene);
// The same, then SceneDefault set from the scene when a manager remains.
void UpdateSceneWeatherFor(uint16_t scene);
// After a scene load (checkSaved: the forced-weather test applies).
void WeatherAfterSceneChange(uint16_t scene, bool checkSaved);
// The server switched the scenes' own weather on.
void SceneWeatherOn();
// A forced weather: a manager made when there is none and given the kind.
void ForceWeather(uint8_t kind, uint8_t level);

// Sets the scene's weather hooks (the drawing over the map, the scene
// changes and the restoring of a forced weather).
void InstallSceneWeather();
