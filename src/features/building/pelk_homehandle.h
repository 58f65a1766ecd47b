// The player homes: the plots of the village or town map shown (villages
// 21000..21009 with plots 1..23, towns 22000..22006 with plots 1..22), the
// player's own houses, the house the player stands in, and the modes and
// counters of the home windows and the house stalls.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FieldReader;

// One plot as the server describes it (30 bytes on the wire).
struct RPelk_LandInfo {
  static constexpr size_t kSize = 30;
  static constexpr size_t kNameMax = 16;
  uint32_t Owner = 0;      // 0: the plot has no owner
  uint32_t Renter = 0;     // 0: not rented
  uint8_t Plot = 0;
  uint8_t HouseKind = 0;   // 0 no house, 1..20 the style
  uint8_t GroundDoor = 0;  // 2 closed, any other value open
  uint8_t UpperDoor = 0;
  uint8_t Signboard = 0;   // 0 none
  std::string OwnerName;   // at most 16 GBK bytes

  // Reads the record at the reader's position and moves past its 30 bytes.
  static RPelk_LandInfo Read(FieldReader& r);
};

// A plot record of the lists the home keeps.
struct RPelk_EmptySpace {
  uint16_t Map = 0;
  uint32_t Owner = 0;
  uint32_t Renter = 0;
  uint8_t Plot = 0;
  uint8_t HouseKind = 0;
  uint16_t GroundScene = 0, UpperScene = 0;  // the house's two floors
  uint8_t GroundDoor = 0, UpperDoor = 0;     // 1 open, 2 closed
  uint8_t Signboard = 0;
  std::string OwnerName;                     // at most 16 bytes
  uint8_t LoanLeft = 0;                      // house loan instalments left

  bool operator==(const RPelk_EmptySpace&) const = default;
};

class TPelk_homeHandle {
 public:
  static constexpr size_t kOwnHouses = 6;

  virtual ~TPelk_homeHandle() = default;
  uint8_t Consumed = 0;  // the last press was taken by the home
  // A press in a home scene at a map point.
  virtual void HomeClick(uint32_t shift, int32_t x, int32_t y) { (void)shift, (void)x, (void)y; }

  // The first floor of the house on plot p of settlement map w (the second
  // floor is one more): a plot outside 1..23 counts as 1; 0-based floors of
  // base 23000 for a village and 24000 for a town, plus 100 per map; 0 base
  // for any other map.
  static int32_t HouseMapOf(int32_t w, int32_t p);
  // Fills a plot list entry from a received plot of settlement map w.
  static void FillFromLand(RPelk_EmptySpace& e, uint16_t w, const RPelk_LandInfo& land);
  // Makes the plot list entry one of whose floors is mapNumber the current
  // plot and copies it into the current house (nothing when none is).
  void SelectCurrentHouse(int32_t mapNumber);
  // The current settlement and plot from a house floor's map number.
  void SetPlaceFromHouseMap(int32_t houseMap);
  // Whether the plot list holds a house floor of that map number with its
  // door open.
  bool IsHouseOpen(int32_t houseMap) const;
  // The upper-floor door state of the plot whose ground floor is that scene;
  // 0 when no plot of the list has it.
  uint8_t GetUpperDoorState(uint16_t groundScene) const;
  // The own man touched a house door on a home map, and the house it leads to.
  uint8_t DoorTouched = 0;
  uint16_t DoorHouse = 0;

  // The plots of the settlement shown (the last full list, or the single
  // plot of the last change), the same as the map builder read them, and
  // the plot list the windows use.
  std::vector<RPelk_LandInfo> LandList;
  std::vector<RPelk_LandInfo> MapLandList;
  std::vector<RPelk_EmptySpace> PlotList;
  // The player's own houses.
  std::array<RPelk_EmptySpace, kOwnHouses> OwnHouses{};
  // The plot list entry of the house the player is in, and its copy.
  uint8_t CurrentPlot = 0;
  RPelk_EmptySpace CurrentHouse;
  // The current place (set from a house map).
  uint16_t PlaceMap = 0;
  uint8_t PlacePlot = 0;

  uint8_t HouseChoiceMode = 0;  // 4 after the own-house list
  uint8_t HouseListAsked = 0;   // the own houses were asked for by an item
  uint8_t TradeMode = 0;        // 0 a rent offer, 1 an offer for a plot
  uint8_t GameBoardOpen = 0;
  // The sales stall: its goods count, the goods the keeper chose to take
  // off sale, and the keeper's window is open.
  uint8_t SalesCount = 0;
  uint8_t SelectedSalesKey = 0;
  uint8_t OwnerStallOpen = 0;
  // The purchase stall: the item of the order the keeper chose to remove.
  uint16_t SelectedPurchaseItem = 0;
  // A stall purchase ended; the item cells' mode (1 none, 2 the purchase
  // stall, 3 the buyer's basket).
  uint8_t StallDone = 0;
  uint8_t ItemCellMode = 1;
};

// The one instance, made with the scene singletons; null outside the game.
extern TPelk_homeHandle* HomeHandle;
