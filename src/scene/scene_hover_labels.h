// What the scene's hover pass asks of the features: the home plots' labels,
// the label of a hovered map object of a feature (the headquarters' and the
// houses' modules, carts and ships, riddle lanterns, wishing lights, resource
// spots; after the scene's own classes) and the festival's shots. Set by the
// stage controller while the game stage runs; unset, nothing is drawn.
#pragma once
#include <cstdint>
#include <functional>

class TObject;
class Tqm_MemSur;

struct TSceneHoverHooks {
  // Draws the label of the hovered object into the frame when it is a map
  // object of a feature; false when it is none of theirs.
  std::function<bool(TObject* hovered, int32_t originX, int32_t originY, Tqm_MemSur& frame)> DrawFeatureLabel;
  // The home plots' labels of a village or town map into the frame, before
  // the hovered object's label: the sold plots' marks, the plots' names and
  // the title of the house at whose door the own character stands.
  std::function<void(int32_t originX, int32_t originY, Tqm_MemSur& frame)> DrawPlotLabels;
  // The festival's shots in flight and their effects into the frame, after
  // the hovered object's label.
  std::function<void(Tqm_MemSur& frame)> DrawAmmunition;
};

extern TSceneHoverHooks SceneHoverHooks;
