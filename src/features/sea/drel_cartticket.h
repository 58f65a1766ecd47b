// The coach and ferry ticket office: at a station the player picks a route,
// a destination stop on it and a passenger count (one, or a group ticket
// for seven); the window shows the price and the buy button sends the
// purchase. The ticket reaches the player's items through the server. The
// window is modal and exists at most once; the three lists (routes,
// destinations, passenger kinds) are chosen from by entry.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TDrel_CartPop;

class TDrel_CartTicket : public Tqm_Form {
 public:
  TDrel_CartTicket();
  ~TDrel_CartTicket() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  std::string StationTitle;
  int32_t TitleOffset = 0;
  uint8_t StationCode = 0;
  // The routes the office lists, the destination names of the chosen
  // route (the stops after the boarding position) and the passenger kinds
  // ("个人票", and "七人团体票" on a coach route).
  std::vector<int> Routes;
  std::vector<std::string> DestinationNames;
  std::vector<std::string> PassengerKinds;
  // The choices (-1 none): an index into the lists above.
  int32_t RouteChoice = -1, DestinationChoice = -1, PassengerChoice = -1;
  // The price of the chosen ride; 0 until both destination and passengers
  // are chosen.
  int64_t Price = 0;
  Tqm_Button* BuyButton = nullptr;  // children: freed with the window
  Tqm_Button* CloseButton = nullptr;
  // The route, destination and passenger lists (windows of their own,
  // freed with this one).
  TDrel_CartPop* RoutePop = nullptr;
  TDrel_CartPop* DestinationPop = nullptr;
  TDrel_CartPop* PassengerPop = nullptr;

  // Fills the route list of the station; active and modal.
  void Open(uint8_t station);
  // A route entry chosen: refused (with the note) when the route does not
  // stop at this station; else the destinations of the route anew.
  void SelectRoute(int32_t entry);
  void SelectDestination(int32_t entry);
  void SelectPassengers(int32_t entry);
  void ComputePrice();
  // Refusals or the purchase; the window closes in every case.
  void BuyClick();
  // Leaves the modal state; the window goes and the global is cleared.
  void Close();

  int ChosenRoute() const;
  // The boarding position of the chosen route at the station (0 none).
  int BoardingPosition() const;

  // The NPC's opening: makes the window when there is none (a station code
  // outside 1..19 opens nothing).
  static void OpenAt(uint8_t station);
};
