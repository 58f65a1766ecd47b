// What the scene's hover pass asks of the features whose map objects can lie
// under the mouse (the headquarters' and the houses' modules, carts and
// ships, riddle lanterns, wishing lights, resource spots): the label of the
// hovered one, after the scene's own classes. Set by the stage controller
// while the game stage runs; unset, no feature object shows a label.
#pragma once
#include <cstdint>
#include <functional>

class TObject;
class Tqm_MemSur;

struct TSceneHoverHooks {
  // Draws the label of the hovered object into the frame when it is a map
  // object of a feature; false when it is none of theirs.
  std::function<bool(TObject* hovered, int32_t originX, int32_t originY, Tqm_MemSur& frame)> DrawFeatureLabel;
};

extern TSceneHoverHooks SceneHoverHooks;
