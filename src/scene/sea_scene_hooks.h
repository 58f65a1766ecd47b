// What the scene controller asks of the sea feature: a sea map (98xx) has
// been loaded, and the sea takes up the own ship on it; where the ship the
// own role sails on stands, for the camera of a map entered at sea. An
// unset hook does nothing.
#pragma once
#include <cstdint>
#include <functional>

struct TSeaSceneHooks {
  std::function<void()> SeaMapLoaded;
  // The map's frame steps, only in a map scene and not while a scene change
  // is awaited: the carts and ferries (before the advanced skills' work),
  // then the festival's shots and the ships at sea (after it).
  std::function<void()> CartsFrame;
  std::function<void()> MapFrame;
  // The position of the ship the own role is aboard; false while there is
  // no ship list or no such ship in it.
  std::function<bool(int32_t& x, int32_t& y)> ShipPosition;
  // While the sailing panel is shown and the own character is not the
  // captain of a ship at rest, the camera follows the ship he is aboard:
  // its position; false otherwise.
  std::function<bool(int32_t& x, int32_t& y)> SailingCamera;
};

// Set by the stage controller while the game stage runs.
inline TSeaSceneHooks SeaSceneHooks;
