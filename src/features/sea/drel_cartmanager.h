// The scheduled carts and ferries of the current map, in 100 slots that may
// have gaps, the line files they run on, and the own player's ride:
// boarding, the inside view with the passengers on their seats, the ride
// buttons, leaving at a station and the fellow passengers for the chat line.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/sea/drel_cart.h"
#include "features/sea/drel_stagethings.h"

class Tqm_Button;
class Tqm_Man;

class TDrel_CartManager {
 public:
  static constexpr int32_t kSlotCount = 100;

  // A passenger record of the cart messages: player id and seat 1..20.
  struct Passenger {
    uint32_t PlayerId = 0;
    uint8_t Seat = 0;
  };

  // loadFiles: reads dat\CartSta.dat, dat\CartRoot.dat and dat\CartPath.dat
  // (a missing file leaves its table empty; a damaged one is logged and
  // read as far as it holds whole records).
  explicit TDrel_CartManager(bool loadFiles = false);
  ~TDrel_CartManager();
  TDrel_CartManager(const TDrel_CartManager&) = delete;
  TDrel_CartManager& operator=(const TDrel_CartManager&) = delete;

  // ---- the line files ----------------------------------------------------------
  void LoadStationsAndRoutes();
  void LoadPaths();
  // The path records into the leg waypoint lists (cleared first).
  static void BuildPaths(const std::vector<cartlines::CartPathRec>& paths);
  // 1-based index of the first station record with the id; -1 none.
  int32_t StationIndex(uint8_t stationId) const;
  const cartlines::CartStationRec* Station(int32_t index) const;
  // The route record of the line (1..6), null when the file had none.
  const cartlines::CartRouteRec* Route(int line) const;
  uint8_t StationOfStep(uint8_t step, uint8_t line) const;
  uint8_t StepOfStation(uint8_t stationId, uint8_t line, uint8_t entryIndex) const;
  int32_t MapEntryIndex(uint8_t line, uint8_t step, uint8_t ordinal) const;
  // Where the passengers of the line get off at the station: point C or D
  // of its record; nothing when the station has no record.
  bool DropOffPoint(uint8_t line, uint8_t stationId, cartlines::CartPoint& point) const;

  // ---- the slots ---------------------------------------------------------------
  int32_t FreeSlot() const;
  TDrel_Cart* Items(int32_t index) const;
  int32_t FindCart(int32_t id) const;
  // The slot of the vehicle id, made in a free slot when it is not held;
  // -1 when it is not held and no slot is free.
  int32_t MakeCart(int32_t id);
  // MakeCart for a vehicle met at a step of its schedule: its station and
  // map entry of that step, and the ferries' frame pace.
  int32_t MakeCartAtStep(int32_t id, uint8_t step);
  void RemoveCart(int32_t id);
  void ClearAll();
  void UpdateAll();
  void AddToDrawList(int32_t originX, int32_t originY);

  // ---- the cart messages (code 185, sub-codes 1..11) ----------------------------
  void HandleMessage(uint8_t sub, std::string_view rest);
  int32_t AddCart(int32_t id, uint8_t step, const std::vector<Passenger>& records);
  int32_t CartEntersScene(int32_t id, uint8_t step, const std::vector<Passenger>& records);
  int32_t NewCartAtStation(int32_t id, uint8_t stationId, const std::vector<Passenger>& records);
  void CartArrives(int32_t id, uint8_t stationId, const std::vector<Passenger>& records);
  void CartDeparts(int32_t id, uint8_t stationId);
  void Boarded(int32_t slot, const std::vector<Passenger>& records);
  void PassengersOff(int32_t slot, const std::vector<Passenger>& records);
  void PassengersLeft(int32_t id, const std::vector<uint32_t>& players);

  // ---- the ride ------------------------------------------------------------------
  void SeatPassengers();
  void FollowRide();
  void SetInsideCamera(uint8_t mode);
  void AskLeave();
  void LeaveAnswer(bool yes);
  void SendLeaveRequest(int32_t slot);
  int32_t PassengerAt(int32_t slot, int32_t seat) const;
  std::string PassengerNames() const;
  // A click on the own moving ride: the passengers seen from inside.
  void EnterInsideView(TDrel_Cart& cart);
  void ShowRideButtons();
  void HideRideButtons();
  // The role escorts goods, or a member of the own group has an escort
  // cart behind him.
  bool OwnGroupEscorts() const;
  // The vehicle a character on the map rides (0 none), as the cart
  // messages set it.
  uint16_t RidingCart(uint32_t playerId) const;
  // The same for the character the characters' table holds under that
  // character's id.
  uint16_t RidingCart(const Tqm_Man& character) const;

  // ---- placement by schedule ------------------------------------------------------
  int32_t PlaceByStep(int32_t slot, uint8_t step);
  void PlaceAtStation(int32_t slot, int32_t stationIndex, int n);
  void ArriveAtStation(int32_t slot, uint8_t stationId);
  void PlaceAtMapEntry(int32_t slot);
  void SetEntryLeg(int32_t slot, int j);
  void PlaceTravelling(uint8_t line, int32_t slot, uint8_t step);
  void PlaceOnSceneLeg(int32_t slot, uint8_t step, float distance);
  int32_t WaypointAtDistance(const std::vector<cartlines::CartPoint>& list, float distance);
  void PlaceAtWaypoint(int32_t slot, const std::vector<cartlines::CartPoint>& list, int32_t index, uint8_t from,
                       uint8_t to);
  // The minutes from the game minute m to the scheduled minute, taken round
  // the game day: -720..719.
  static int32_t MinutesAhead(int32_t scheduled, int32_t m);

  int32_t Count = 0;
  float DistanceSum = 0;
  std::array<TDrel_Cart*, kSlotCount> Carts{};
  int32_t SavedMapWidth = 0, SavedMapHeight = 0;
  int32_t SavedLimitX = 0, SavedLimitY = 0;
  int32_t HighWater = 0;  // slots 0 .. HighWater - 1 are in use (with gaps)
  uint8_t InsideView = 0;
  uint8_t RideWeather = 0;
  int32_t RideX = 0, RideY = 0;
  uint8_t BoardPending = 0;
  // The game clock time of the boarding request. A request the server has
  // not answered within kBoardWaitMs no longer holds the player back.
  uint32_t BoardAskedAt = 0;
  static constexpr uint32_t kBoardWaitMs = 8000;
  // The boarding request is sent: wait for its answer.
  void BoardRequested();
  // A boarding request still waits for its answer (one past the wait is
  // given up, with an error-log line).
  bool BoardWaiting();

  std::vector<cartlines::CartStationRec> Stations;
  std::vector<cartlines::CartRouteRec> Routes;

 private:
  // Seats a passenger record on the vehicle and moves its character there.
  void SeatPassenger(TDrel_Cart& cart, const Passenger& p);
  // Puts a passenger off the vehicle at the point.
  void PutOff(TDrel_Cart& cart, const Passenger& p, cartlines::CartPoint at);
  void ArrivalLine(const TDrel_Cart& cart) const;
  uint16_t CurrentMap() const;
};
