// What the map view and the map helpers need of the scene (the scene kind,
// the ground, its walk tests and its elements). The scene sits beside the
// world and sets these at start-up; an unset hook answers as a map without
// ground: nothing drawn, nothing blocked.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class TObject;
class Tqm_MemSur;

struct Tqm_MapViewHooks {
  // The scene kind: 0 map view, 1 scene, 6 headquarters, 8 house, 12 sea-zone
  // editor; others draw no map objects.
  std::function<uint8_t()> SceneKind;
  // The current map number.
  std::function<uint16_t()> MapNumber;
  // Draws the ground of the scene kind at the origin and enters its visible
  // elements (decorations, scene elements, buildings) into the map view's
  // draw list (Tqm_MapCtrl::AddDrawItem with no object and the element's index).
  std::function<void(uint8_t kind, int32_t originX, int32_t originY, Tqm_MemSur& dest)> DrawKindGround;
  // Draws one element the ground entered, drawIndex being its entry's place
  // in the sorted draw list; strip 0 draws it whole, the deck of a ship
  // draws some with strip 1 or 6 (an upper band of the element).
  std::function<void(uint8_t kind, int32_t index, int32_t drawIndex, uint8_t strip, int32_t originX, int32_t originY,
                     Tqm_MemSur& dest)>
      DrawGroundElement;
  // The number in the name of an element the scene's ground entered; -1
  // when the name is no number.
  std::function<int64_t(int32_t index)> ElementNumber;
  // Forgets the map decoration picked under the pointer (the work cursor's
  // hit kind).
  std::function<void()> ClearGroundPick;
  // Draws what lies above every object (upper and top layers).
  std::function<void(uint8_t kind, int32_t originX, int32_t originY, Tqm_MemSur& dest)> DrawKindTopLayers;
  // Enters the visible objects of the other managers (NPCs, monsters, ground
  // items, bodies, ...) into the draw list.
  std::function<void(uint8_t kind, int32_t originX, int32_t originY)> AddObjects;
  // Draws an object of another manager that AddObjects entered.
  std::function<void(TObject* object, int32_t originX, int32_t originY, Tqm_MemSur& dest)> DrawForeignObject;
  // The object is a ship at sea: while Ctrl is held the map view draws the
  // ships after everything else, so that none covers what stands behind it.
  std::function<bool(const TObject* object)> IsShip;

  // Walk tests. Map view: the 16 x 16 block cell (x, y) is blocked.
  std::function<bool(int32_t cellX, int32_t cellY)> MapBlocked;
  // Scene: the 20 x 20 cell of (row, column) is blocked.
  std::function<bool(int32_t row, int32_t column)> SceneBlocked;
  // Headquarters (6) and house (8): the grid cell of a map point.
  std::function<void(uint8_t kind, int32_t x, int32_t y, int32_t& cellX, int32_t& cellY)> GridCellOfPoint;
  // Headquarters and house: the cell (toX, toY) can be reached from (fromX, fromY).
  std::function<bool(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)> CanReachCell;
  // The value the battle screen holds for the character a game master
  // watches (its answer to the watch request); 0 while it holds none.
  std::function<uint32_t()> WatchedValue;
  // Adds a line to the chat part of the message log (emote lines).
  std::function<void(const std::string& text, uint8_t colour)> TalkLine;
  // The position of the player's own child; false without one.
  std::function<bool(int32_t& x, int32_t& y)> OwnChildPosition;
  // Launches count firework rockets of the particle system around a map
  // point (kind 0: over 400 x 150 pixels, 1: over 800 x 400).
  std::function<void(int32_t x, int32_t y, int32_t count, int32_t kind)> EmitFireworks;

  // The own ride (a scheduled cart or ferry) is shown from inside; scene
  // says whether the interior's elements and top layers are drawn (the ride
  // moves).
  std::function<bool(bool& scene)> RideSeenFromInside;
  // The players on seats 1..20 (0 empty) of the vehicle; false when the
  // cart manager holds no vehicle of that id.
  std::function<bool(int32_t cartId, std::array<int32_t, 21>& seats)> CartSeats;
  // The deck of the own ship is shown.
  std::function<bool()> DeckShown;
  // The phase of the own ship's event (0 none), which picks the deck
  // elements shown.
  std::function<uint8_t()> DeckEventPhase;
  // The own ship's crew at places 1..7 (0 empty); false without a crew list.
  std::function<bool(std::array<uint32_t, 8>& crew)> ShipCrew;
};

// Set by the scene at start-up; tests set what they need.
extern Tqm_MapViewHooks MapViewHooks;
// The scene kind through the hook; 0 while none is installed.
inline uint8_t ViewSceneKind() { return MapViewHooks.SceneKind ? MapViewHooks.SceneKind() : 0; }
