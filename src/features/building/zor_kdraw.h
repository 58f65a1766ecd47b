// The home drawing and placement object: the diamond cell grid of a house
// floor, the grid of blocked cells that path finding reads inside a house,
// the three draw lists of the placed pictures, the kind groups with their
// stock, the placement rules and the furnishing mode in which the owner or
// renter rearranges a floor.
//
// Cells (a, b), each 0..299, are diamonds 96 x 32 pixels; the centre of cell
// (a, b) lies at (W/2 - 48 + 48 (b - a), 16 - H/2 + 16 (a + b)) where W and H
// are the layout's pixel size (set by SetupHouse).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "features/building/kbuilding_packs.h"
#include "graphics/mem8bit.h"

class Tqm_MsgSender;
class Tqm_MemSur;
class TKZOR_CachePic;
class TZOR_NPCModule;

// One picture of a placed piece in a draw list; picture 0 is an empty record.
struct DrawPieceRd {
  uint16_t Picture = 0;
  int32_t A = 0, B = 0;  // its cell
  int32_t X = 0, Y = 0;  // its sort point on the map
  uint16_t Entry = 0;    // the layout entry it belongs to
};

// A group of kinds (the orientations of one piece) and the stock of it the
// player may still place.
struct KindEntryRd {
  uint16_t First = 0;
  uint16_t Count = 0;
  uint16_t Stock = 0;
};

// A fixed list of draw records kept sorted by map y, then map x. A new record
// goes in after the records it does not sort before, so a list is built in
// order without sorting it again.
class TDrawPieceList {
 public:
  static constexpr size_t kCapacity = 2500;
  // False (nothing added) when the list is full.
  bool Insert(const DrawPieceRd& record);
  void Clear() { count_ = 0; }
  size_t Count() const { return count_; }
  const DrawPieceRd& operator[](size_t i) const { return records_[i]; }

 private:
  std::array<DrawPieceRd, kCapacity> records_{};
  size_t count_ = 0;
};

// A house scene: the maps 23000..24999.
bool IsHouseScene(int32_t map);

class TZOR_KDraw {
 public:
  static constexpr int32_t kCells = 300;
  static constexpr int32_t kGridRows = 38;   // a div 8, a in 0..303
  static constexpr int32_t kGridCols = 301;  // b in 0..300
  static constexpr size_t kGroups = 22;
  static constexpr size_t kLists = 3;

  TZOR_KDraw();
  // With a picture cache of the caller's (the headquarters' twin).
  explicit TZOR_KDraw(std::unique_ptr<TKZOR_CachePic> cache);
  virtual ~TZOR_KDraw();
  TZOR_KDraw(const TZOR_KDraw&) = delete;
  TZOR_KDraw& operator=(const TZOR_KDraw&) = delete;

  // ---- input flags the menu handler sets -----------------------------------
  uint8_t Furnishing = 0;   // the furnishing window takes map clicks
  uint8_t DropFlag = 0;     // the left button is held on the map
  uint8_t ReleaseFlag = 1;  // the button was released since the last step
  // The last mouse point on the screen.
  virtual void FollowMouse(int32_t x, int32_t y) { SetMousePos(x, y); }
  void SetMousePos(int32_t x, int32_t y) { MouseX = x, MouseY = y; }
  int32_t MouseX = 0, MouseY = 0;

  // ---- the house --------------------------------------------------------------
  uint8_t UpperDoor = 0;   // the upper floor's door: 1 open, 2 closed
  uint8_t SizeClass = 0;   // 1, 4, 5 or 7 by house style
  uint8_t HouseStyle = 0;  // 1..20
  int32_t HouseMap = 0;    // the house scene shown
  // The closed upper door drawn over a ground floor, by house style:
  // "210902", "210906", "210904", "210903" of pic\Scene6.mrg, read on first
  // use.
  std::array<Tqm_Mem8bit, 4> DoorPictures;
  uint8_t DoorPicturesRead = 0;
  void DrawDoorOverlay(Tqm_MemSur& target, int32_t originX, int32_t originY);
  // The size class of a house style (0 for a style outside 1..20).
  static uint8_t SizeClassOfStyle(int32_t style);

  // ---- geometry and the blocked grid ------------------------------------------
  int32_t W = 0, H = 0;  // layout size in pixels
  void MapToCell(int32_t x, int32_t y, int32_t& a, int32_t& b) const;
  void CellToPoint(int32_t a, int32_t b, int32_t& x, int32_t& y) const;
  void SnapToCell(int32_t x, int32_t y, int32_t& sx, int32_t& sy) const;
  // A cell outside 0..299 counts as blocked.
  bool IsBlocked(int32_t x, int32_t y) const;
  bool IsCellBlocked(int32_t a, int32_t b) const;
  // Sets (1) or clears (any other value) a cell of the grid's storage (a in
  // 0..303, b in 0..300; others are ignored).
  void SetCellBlocked(int32_t a, int32_t b, uint8_t blocked);
  void BlockAll();
  // The cells that are walkable before furniture is added, inclusive, and
  // the cells a footprint must lie in.
  struct CellRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  CellRect Room, Placement;
  // Chooses the room and the scene template of a house scene, loads it and
  // takes its size, then redraws the floor. Answers the template's name.
  std::string SetupHouse(int32_t map);
  // The room and the template of a house scene (no loading).
  static std::string HouseTemplate(int32_t map, uint8_t sizeClass, CellRect& room);
  void RebuildBlockGrid();
  void RebuildEditGrid();
  uint8_t GridShown = 0;

  // ---- kinds -----------------------------------------------------------------
  std::array<KindEntryRd, kGroups> Groups{};
  // The group 1..22 of a kind 1..77; 0 for any other kind.
  static int32_t GroupOfKind(int32_t kind);
  int32_t PlaceKind = 0;   // the current kind, 0 none
  int32_t GroupFirst = 0;  // first kind of its group
  uint8_t Variant = 0;
  KindShapeRd Shape;
  void SelectKind(int32_t kind);
  void RotateKind();
  TKBuildingPacks Packs;
  // Reads the packs beside the program (when the attribute pack exists).
  void LoadPicturePacks();
  // Reads the kind's shape from the packs, then adjusts it (AdjustKindShape).
  void LoadKindShape(int32_t kind);
  // The house exchanges pictures 443 and 444 among the pieces.
  virtual void AdjustKindShape(int32_t kind);

  // ---- placement --------------------------------------------------------------
  bool CanPlaceAt(int32_t a, int32_t b);
  void PlaceCurrentKind(int32_t a, int32_t b);
  void PlaceFurnitureByRules(int32_t kind, int32_t a, int32_t b);
  // Stores a piece of a received layout on the current floor with its
  // pictures: no placement test, stall rule or stock.
  void PlaceHomeFurniture(int32_t kind, int32_t a, int32_t b);
  void RemoveAt(int32_t a, int32_t b);
  void PickUpAt(int32_t a, int32_t b);
  int32_t PurchaseStalls = 0, SellingStalls = 0;
  // The working entries whose footprint holds the cell, in slot order.
  std::array<int32_t, 120> Hits{};
  int32_t HitCount = 0;
  void CollectHits(int32_t a, int32_t b);

  // ---- draw lists ---------------------------------------------------------------
  std::array<TDrawPieceList, kLists> Lists;
  void AddDrawPiece(uint16_t picture, int32_t a, int32_t b, size_t list, uint16_t entry);
  void ClearLists();
  void RebuildFromFloor();
  void RebuildFromWork();

  // ---- furnishing mode -----------------------------------------------------------
  void BeginFurnishing();
  // One frame's step of the press: by the work window's mode, place, remove,
  // pick up or put down at the mouse's cell.
  void FurnishStep();
  // Sends the working layer: 0x9D 0x02, then kind, a, b per used entry.
  void CommitLayout(Tqm_MsgSender* sender);
  // The stock of a group 1..22 (others are ignored).
  void AddKindStock(int32_t group, int32_t count);
  void CountFloorPieces();

  // ---- view ---------------------------------------------------------------------
  int32_t ViewX = 0, ViewY = 0;              // scroll origin of the furnishing view
  int32_t CenterA = 0, CenterB = 0;          // the cell under the view origin
  void EdgeScroll();
  void KeyScroll(int32_t direction);
  void ClampView();
  // The cell under a screen point of the furnishing view.
  void ScreenToCell(int32_t x, int32_t y, int32_t& a, int32_t& b) const;
  void OriginCell(int32_t& a, int32_t& b) const { ScreenToCell(0, 0, a, b); }

  // ---- drawing ------------------------------------------------------------------
  std::unique_ptr<TKZOR_CachePic> Cache;
  uint8_t FrameCounter = 0;  // 0..99
  uint8_t PlaceAllowed = 0;
  // Forwards to the cache.
  int32_t DrawPicture(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t owner, int32_t tintRow,
                      int32_t tintColumn, uint16_t picture, int32_t list, int32_t a, int32_t b);
  void DrawAllLists(Tqm_MemSur& target, int32_t originX, int32_t originY);
  void DrawPreview(Tqm_MemSur& target, int32_t originX, int32_t originY);
  // The preview of both work windows, by the window's mode: the mode's
  // marker at the mouse's cell in the remove and pick-up modes (1, 2), else
  // the kind being placed there, tinted where canPlace refuses (the house's
  // and the headquarters' own placement rules).
  void DrawPlacementPreview(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t mode,
                            bool (*canPlace)(TZOR_KDraw&, int32_t a, int32_t b));
  // The map view's draw in a house scene: the floor list, and the indices of
  // the depth-sorted list's records for the map view to draw in turn.
  size_t DrawInMapView(Tqm_MemSur& target, int32_t originX, int32_t originY, std::array<int32_t, 2500>& indices);
  // The furnishing view: the ground, every list, the kind being placed and,
  // when shown, the editing grid, at the view origin (which the mouse at
  // the screen's edges scrolls).
  void DrawEditView(Tqm_MemSur& target, int32_t originX, int32_t originY);
  // The house scene's ground at an origin (20 pixels lower on the ground
  // floor of a town house).
  void DrawHouseGround(Tqm_MemSur& target, int32_t originX, int32_t originY);
  // One record of the depth-sorted list for the map view; a clickable piece
  // under the mouse becomes the object under it.
  void DrawFurniturePiece(Tqm_MemSur& target, size_t record);
  // The group name of the piece over its anchor cell, in the map view.
  void DrawFurnitureLabel(const TZOR_NPCModule& module, Tqm_MemSur& target, int32_t originX, int32_t originY);
  // Run by the cache after each picture it drew, with the picture and its
  // cell's screen point (the headquarters draws its battle glow here).
  virtual void AfterPicture(Tqm_MemSur& target, uint16_t picture, int32_t x, int32_t y) {
    (void)target, (void)picture, (void)x, (void)y;
  }

  // ---- the editing grid's markers ------------------------------------------------
  // The marker strip "Mark12" of the cache's archive: 96 pixels wide, one
  // marker every 33 rows (rows 66..98 the remove marker, 99..131 the pick-up
  // marker), and the 96 x 32 blocked-cell marker drawn from its top.
  Tqm_Mem8bit MarkerStrip;
  Tqm_PlainPic MarkerSurface;
  // Reads the strip from the cache's archives (once; a missing strip leaves
  // both empty and draws no marker).
  void LoadMarkers();
  // The marker at every blocked cell (cells outside the grid count as
  // blocked) within 200 cells of the view's centre cell, at the cell's
  // point minus (48, 16) relative to the origin.
  void DrawBlockedCells(Tqm_MemSur& target, int32_t originX, int32_t originY);
  // The work window's remove (1) or pick-up (2) marker at a cell.
  void DrawModeMarker(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t a, int32_t b, int32_t mode);

  // The answers to the house's price questions (1 yes).
  static void AnswerGamePrice(Tqm_MsgSender* sender, uint8_t answer);
  static void AnswerRestPrice(Tqm_MsgSender* sender, uint8_t answer);

 private:
  std::array<uint8_t, kGridRows * kGridCols> grid_{};
  bool markersTried_ = false;
  void FillGroups();
  // A record's picture drawn for its layout entry, which becomes the object
  // under the mouse when the picture is hit and the entry is clickable.
  int32_t DrawOwnedPicture(Tqm_MemSur& target, int32_t originX, int32_t originY, const DrawPieceRd& r, uint16_t picture,
                           int32_t list);
  void BlockFootprints(bool working, uint8_t blocks);
  // Adds the current shape's pieces at the anchor to its layer's list.
  void AddShapePieces(int32_t kind, int32_t a, int32_t b, uint16_t entry);
};

// The working layer is kept as the saved layer (the state before a press).
void SaveHomeLayoutCopy();
// Furnishing asked for from the house attribute window's furniture cell.
void RequestHomeArrange(Tqm_MsgSender* sender, int32_t choice);
// The work window's buttons.
void HomeWorkUndo();
void HomeWorkDeleteMode();
void HomeWorkMoveMode();
void HomeWorkToggleGrid();
void HomeWorkConfirm();
void HomeWorkCancel(Tqm_MsgSender* sender);
