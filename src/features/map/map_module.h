#pragma once

// The world map, the region maps, the treasure map, the weather, gushing items.
// Depends on: services

#include <cstdint>
#include <functional>
#include <memory>

#include "base/module_slot.h"

class Tqm_MemSur;
class Tqm_MenuHandler;
struct Tqm_InputRegistry;

// What the maps read of the features above them: the sea feature sets these
// hooks when it makes its state. Unset, the role rides nothing.
struct TMapHooks {
  // The map position of the scheduled cart or ferry `cartId` while the cart
  // manager holds it: true with x and y set, else false.
  std::function<bool(int32_t cartId, int32_t& x, int32_t& y)> RidePosition;
};
extern TMapHooks MapHooks;

// What the rest of the game asks of the maps, the weather and the gushing
// items. The windows and records stay the feature's own (map_state.h);
// built by the shell at start-up (BuildModules) in the listed order.
class MapState;
class MapModule : public ModuleSlot<MapModule> {
 public:
  MapModule();
  ~MapModule();

  // The treasure map's window opens on the place (map, x, y) in the mode
  // given, unless one shows; and whether one shows. The treasure-map item
  // 58100 opens it on kTreasureItemMap, kTreasureItemX, kTreasureItemY.
  static constexpr uint16_t kTreasureItemMap = 9806, kTreasureItemX = 8736, kTreasureItemY = 2304;
  void OpenTreasureMap(uint16_t map, uint16_t x, uint16_t y, uint8_t mode);
  bool IsTreasureMapOpen() const;

  // ---- the shell's wiring ----
  // The world map's part in the game's input (Ctrl+M opens it, any key closes it).
  // Adds the world map's steps to the input router's lists (WireGameInput).
  void WireInput(Tqm_InputRegistry& input);

  // ---- the world and region maps ----
  // The game stage's world map is made (once) and registered.
  void MakeWorldMap();
  // The world map and the region map go with the talk windows.
  void FreeMapWindows();
  // The world map hides at the handler's next hide pass.
  void HideWorldMap(Tqm_MenuHandler& handler);

  // ---- the weather ----
  // The map's weather manager (made when there is none) takes the weather.
  void StartWeather(uint8_t kind, uint8_t level);
  void RenderWeather(Tqm_MemSur& dest);
  // The map's weather manager goes.
  void DropWeather();
  // The zodiac band's falling pieces: they start (once), burst, go.
  void StartBallWeather();
  void BurstBallWeather(uint8_t batch, int32_t x, int32_t y);
  void DropBallWeather();

  // ---- the gushing items ----
  // The flying items' step of a frame.
  void StepGushItems();
  // The flying items join the map view's draw list.
  void AddGushItemsToDrawList(int32_t viewX, int32_t viewY);
  // Hands the map view the flying items (kept beside any other manager's) and
  // the ground items' removal the items still in the air.
  void WireGushItemsView();
  // An item still in the air is taken out of it; false when none flies so.
  bool RemoveFlyingItem(uint16_t itemId, uint16_t count, uint16_t x, uint16_t y, uint8_t itemKind);

  // Boarding a cart or ferry stops the scene's own weather; leaving it brings
  // the weather of the scene back.
  void WeatherRideBoarded();
  void WeatherRideLeft();

  // The scenes' weather draws the map's weather (its hooks).
  void WireSceneWeather();
 private:
  friend class MapState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<MapState> state_;
};
