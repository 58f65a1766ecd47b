// What the scene controller asks of the building feature in a player's house
// (scene kind 8) and while its owner furnishes it (scene kind 9): draw the
// floor's ground and its floor pieces and enter the standing pieces into the
// map view's draw list; draw one standing piece; draw the furnishing view in
// place of the map view (the label of the piece under the mouse is the
// scene's hover pass's, SceneHoverHooks). An unset hook draws nothing.
#pragma once
#include <cstdint>
#include <functional>

class Tqm_MemSur;

struct THouseSceneHooks {
  std::function<void(int32_t originX, int32_t originY, Tqm_MemSur& dest)> DrawGround;
  std::function<void(int32_t record, int32_t originX, int32_t originY, Tqm_MemSur& dest)> DrawPiece;
  std::function<void(Tqm_MemSur& screen)> DrawHouseFurnishing;
};

// Set by the stage controller while the game stage runs.
extern THouseSceneHooks HouseSceneHooks;
