// What the scene controller asks of the building feature in a headquarters
// zone (scene kind 6) and in a house: set it up for a map, answering its size
// in pixels; draw its ground and enter its buildings into the map view's draw
// list; draw one building record; draw the arranging view of a zone (scene
// kind 7). An unset hook does nothing (size 0 x 0).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class Tqm_MemSur;
struct TZoneBuilding;

struct THqSceneHooks {
  std::function<void(int32_t map, int32_t& width, int32_t& height)> LoadZoneFloor;
  std::function<void(int32_t originX, int32_t originY, Tqm_MemSur& dest)> DrawGround;
  std::function<void(int32_t record, int32_t originX, int32_t originY, Tqm_MemSur& dest)> DrawPiece;
  // While a zone is arranged (scene kind 7): the arranging view in place of
  // the map view, with its own origin.
  std::function<void(Tqm_MemSur& screen)> DrawArranging;
  // A house (scene kind 8) alike: its floor with the stored furniture set
  // up for a map, answering its size (drawn through the house hooks).
  std::function<void(int32_t map, int32_t& width, int32_t& height)> LoadHouseFloor;
  // The house set up again after a battle: its drawing's setup for the map
  // alone, the furniture left as it stands; answers its size.
  std::function<void(int32_t map, int32_t& width, int32_t& height)> ReloadHouseFloor;
  // A village or town map is being loaded: the house window closes.
  std::function<void()> SettlementLoaded;
  // The kind (1-20) of the house the home handle prepared for the map
  // entered; 0 when it knows none.
  std::function<int32_t()> HouseKind;
  // A battle's headquarters zone: its buildings cleared, the given ones
  // placed, the fixed structures set up and the walking grid rebuilt.
  std::function<void(const std::vector<TZoneBuilding>& buildings)> PlaceZoneBuildings;
};

// Set by the stage controller while the game stage runs.
extern THqSceneHooks HqSceneHooks;
