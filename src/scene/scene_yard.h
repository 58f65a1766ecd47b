// What the scene asks of the shipyard (set up by the shell with the docks'
// model): while the scene kind is 5 the yard's frame step and drawing take
// the map's place. An unset hook draws nothing.
#pragma once

class Tqm_MemSur;

struct TSceneYardHooks {
  void (*Frame)(Tqm_MemSur& dest) = nullptr;
};

extern TSceneYardHooks SceneYardHooks;
