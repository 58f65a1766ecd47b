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
  std::string SignText;                      // the signboard, at most 15 bytes
  std::string Address;                       // the catalogue's address
  uint32_t Price = 0, LandTax = 0;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // the clickable area on the map
  int32_t LabelX = 0, LabelY = 0;            // where the plot's texts stand
  int32_t SignX = 0, SignY = 0;              // where the signboard hangs
  std::string Title;                         // the text over the plot

  bool operator==(const RPelk_EmptySpace&) const = default;
};

class Tqm_MemSur;
class Tqm_MsgSender;

class TPelk_homeHandle {
 public:
  static constexpr size_t kOwnHouses = 6;
  static constexpr size_t kCatalogueRows = 384;
  static constexpr size_t kMaxScenePlots = 256;

  virtual ~TPelk_homeHandle() = default;
  uint8_t Consumed = 0;  // the last press was taken by the home
  // A press on a village or town map at a map point (ClickMap on the map
  // shown).
  virtual void HomeClick(uint32_t shift, int32_t x, int32_t y);

  // ---- the plot catalogue ----------------------------------------------------------
  // Row 1..384 of the fixed catalogue (map, plot, address, price, area and
  // land tax filled); raises "invalid index" outside.
  static const RPelk_EmptySpace& CatalogueRow(int32_t row);
  // The row of a map's plot; 0 when none.
  static int32_t CatalogueRowOf(uint16_t map, uint8_t plot);
  // The map point of the house of a plot on a town or a village map.
  static bool HousePoint(bool town, int32_t plot, int32_t& x, int32_t& y);
  // The ground-floor scene of a plot (the upper floor is one more).
  static uint16_t HouseSceneNumber(uint16_t map, uint8_t plot) { return static_cast<uint16_t>(HouseMapOf(map, plot)); }
  void SetPlotFromScene(uint16_t scene) { SetPlaceFromHouseMap(scene); }
  // For a ground-floor scene: the plot, the house direction from its style
  // and the point in front of the house.
  void SetHouseExit(uint16_t scene);
  uint8_t HouseDirection = 0;
  int32_t HouseX = 0, HouseY = 0;

  // ---- clicks -------------------------------------------------------------------
  // A click at a map point of a village or town map: the first catalogue
  // row of that map whose area holds the point is the clicked plot.
  void ClickMap(uint16_t map, int32_t x, int32_t y);
  void ClickPlot();
  bool FindClickedPlot();
  int32_t ClickedRow = 0;
  uint16_t ClickedPlot = 0;
  uint16_t ClickedMap = 0;
  uint32_t ClickedOwner = 0;
  uint8_t ClickedHasHouse = 0;
  uint8_t ConfirmMode = 0, InputMode = 0, MenuMode = 0;
  // The message builder the clicks send through; null sends nothing.
  Tqm_MsgSender* Sender = nullptr;
  // A click on a placed piece of the current house: its group decides what
  // opens. A kind outside 1..77 does nothing.
  void ClickFurniture(uint8_t entry);
  // The plot menu's "build a house": the house window for the clicked plot.
  void ChooseHouseStyle();
  uint8_t ChosenEntry = 0;  // the piece's entry index + 1
  int32_t ChosenGroup = 0;

  // ---- texts over the map ---------------------------------------------------------
  uint8_t PlotTextsShown = 0;
  uint8_t HouseTitleFlag = 0;
  uint16_t HouseTitleScene = 0;
  void DrawSoldPlots(Tqm_MemSur& surface, int32_t originX, int32_t originY);
  void DrawSignboards(Tqm_MemSur& surface, int32_t originX, int32_t originY);
  void DrawHouseTitle(Tqm_MemSur& surface, int32_t originX, int32_t originY);
  void UpdateLabelPositions();
  void UpdateSignPositions();

  bool IsOwnPlayer(uint32_t id) const;
  bool OwnPlotsFull() const;
  bool IsHouseBuilt(uint16_t scene) const;

  // The first floor of the house on plot p of settlement map w (the second
  // floor is one more): a plot outside 1..23 counts as 1; 0-based floors of
  // base 23000 for a village and 24000 for a town, plus 100 per map; 0 base
  // for any other map.
  static int32_t HouseMapOf(int32_t w, int32_t p);
  // The plots of settlement map w, the whole list: the plot list is made
  // anew from them and the texts over the map placed.
  void SetLands(uint16_t w, std::vector<RPelk_LandInfo> lands);
  // One plot of settlement map w changed: it alone is the land list; in the
  // plot list a plot without owner goes, another is filled anew, and a new
  // one (or the first of an empty list) is added; then the texts.
  void ChangeLand(uint16_t w, const RPelk_LandInfo& land);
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

  // The plots of the settlement shown (the last full list, or the single
  // plot of the last change), the same as the map builder read them, and
  // the plot list the windows use (at most kMaxPlots records).
  std::vector<RPelk_LandInfo> LandList;
  std::vector<RPelk_LandInfo> MapLandList;
  static constexpr size_t kMaxPlots = 256;
  std::vector<RPelk_EmptySpace> PlotList;
  // The player's own houses.
  std::array<RPelk_EmptySpace, kOwnHouses> OwnHouses{};
  // The plot list entry of the house the player is in, and its copy.
  uint8_t CurrentPlot = 0;
  RPelk_EmptySpace CurrentHouse;
  // The current place (set from a house map).
  uint16_t PlaceMap = 0;
  uint8_t PlacePlot = 0;

  // ---- the house styles and the current house's figures ------------------------------
  struct HomeStyleRow {
    const char* Name;
    int32_t TotalPrice;
    int32_t HouseTax;     // one payment
    int32_t LoanAmount;   // one instalment
  };
  // The row of house kind 1..20; null for any other kind.
  static const HomeStyleRow* StyleOf(uint8_t kind);
  // The size code sent with the house tax: 2, 3, 4 or 5 (0 outside 1..20).
  static uint8_t TaxSizeCode(uint8_t kind);
  // The current house's style figures and address from its kind, map and
  // plot (lookups that find nothing leave the fields as they were).
  void FillCurrentStyle();
  std::string StyleName;
  int32_t TotalPrice = 0, HouseTax = 0, LoanAmount = 0;
  // The own character's money; 0 outside the game.
  static uint32_t OwnMoney();
  // The keeper of the current house's stalls: the renter of a rented house,
  // else its owner.
  uint32_t StallKeeper() const { return CurrentHouse.Renter != 0 ? CurrentHouse.Renter : CurrentHouse.Owner; }

  // ---- what the home dialogs ask for and pass on ---------------------------------------
  uint32_t RenterId = 0, RentPrice = 0, BuyerId = 0, SalePrice = 0;
  uint8_t FurniturePermitKind = 0;  // 1 grant, 2 withdraw
  uint8_t SignboardKind = 0;        // 0..6, the line chosen in the signboard menu
  // The purchase stall entry chosen in a cell (its item id is
  // SelectedPurchaseItem): quantity, total, name and position.
  uint32_t StallQuantity = 0, StallTotal = 0;
  std::string StallItemName;
  uint8_t StallEntry = 0;
  // The bag item to put on the own selling stall, and the text of the entry
  // to take back (its number is SelectedSalesKey).
  uint16_t PutItemId = 0, PutWord = 0;
  uint8_t PutByte = 0;
  std::string TakeBackText;
  uint16_t TakeBackItemId = 0;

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
  // The item cells' mode (1 none, 2 the purchase stall, 3 the buyer's
  // basket).
  uint8_t ItemCellMode = 1;
  uint8_t CellsCreated = 0;  // a window made its item cells
};

// The message builder the home's windows send through: the home handle's,
// else the game's; null sends nothing.
Tqm_MsgSender* HomeSender();
