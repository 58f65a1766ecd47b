// What the scene asks of the shipyard (set up by the shell with the docks'
// model): while the scene kind is 5 the yard takes the map's place, stepped
// by the scene's tick and drawn by its drawing. An unset hook does nothing.
#pragma once

class Tqm_MemSur;

struct TSceneYardHooks {
  void (*Step)() = nullptr;
  void (*Frame)(Tqm_MemSur& dest) = nullptr;
};

extern TSceneYardHooks SceneYardHooks;
