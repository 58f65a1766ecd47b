// What the scene asks of the map's weather (set up with the weather manager
// of the amusement features): drawing it over the scene, bringing it in line
// after a scene load, forcing snow on the special maps, and bringing back the
// scene's own weather when a forced one ends. Unset hooks do nothing.
#pragma once
#include <cstdint>

class Tqm_MemSur;

struct TSceneWeatherHooks {
  // Steps and draws the weather onto dest (the screen work picture): the main
  // weather, then the second one (the zodiac draw's pieces) unless mainOnly
  // (the battle screen shows only the main weather).
  void (*Render)(Tqm_MemSur& dest, bool mainOnly) = nullptr;
  // After a scene load; checkSaved is false for a switch by a map code.
  void (*SceneChanged)(uint16_t map, bool checkSaved) = nullptr;
  // Makes the manager when there is none and sets the kind and level.
  void (*Force)(uint8_t kind, uint8_t level) = nullptr;
  // The scene's own weather for the map (a forced weather ended).
  void (*Update)(uint16_t map) = nullptr;
};

extern TSceneWeatherHooks SceneWeatherHooks;
