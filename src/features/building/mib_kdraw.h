// The organisation headquarters drawing and placement object: the twin of
// the home drawing object over the headquarters zones (maps 96xx and 97xx).
// It keeps the home object's cell geometry, blocked grid, draw lists,
// picture packs and view, with the headquarters' three kind-group tables,
// its placement rules and limits, wall lines, fixed yard structures, the
// arranging mode and the drawing of damaged and joined buildings.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "world/layout_entry.h"

class Tqm_MemSur;
class Tqm_MrgFile;
class TMib_NPCModule;

class TMib_KDraw : public TZOR_KDraw {
 public:
  static constexpr size_t kWarGroups = 11;
  static constexpr size_t kHallGroups = 42;
  static constexpr size_t kYardGroups = 9;

  TMib_KDraw();

  uint8_t Placing = 0;  // the arranging mode's editing flag
  // The cabinet flag: 1 after a click on a locked cabinet, 0 after an
  // unlocked one; the cabinet's list, take and put requests read it.
  uint8_t ChestFlag = 0;
  // A left press while arranging: the layout before it is kept for the undo
  // (the frame's step then places at the mouse).
  virtual void PlaceBuilding();

  // ---- kinds --------------------------------------------------------------------
  // The war (A), hall (B, 34 of 42 rows used) and yard (C) groups with
  // their stock.
  std::array<KindEntryRd, kWarGroups> WarGroups{};
  std::array<KindEntryRd, kHallGroups> HallGroups{};
  std::array<KindEntryRd, kYardGroups> YardGroups{};
  // The table of the current zone: war in a headquarters battle and on maps
  // 9600..9605, yard on 9606..9699, hall on 97xx; empty elsewhere.
  std::vector<KindEntryRd*> CurrentGroups();
  // The group of the current zone's table that holds a kind (the special
  // groups of beds, cabinets and yard walls included); null for none.
  KindEntryRd* GroupOfKind(int32_t kind);
  // The name of a group of the three tables ("" for another record).
  std::string GroupName(const KindEntryRd* group) const;
  // Makes the kind the one being placed (0 none) and reads its shape.
  void SelectKind(int32_t kind);
  // The headquarters' placement class by kind: kinds 98..104 and 109..159
  // class 1, 105..108 class 7 (the pack's own class for the others).
  void AdjustKindShape(int32_t kind) override;
  void RotateKind();
  // The stock of every group, in each table, whose first kind is the kind
  // (75 counts as 76, 77 as 78); the building window's list follows.
  void SetKindStock(int32_t kind, int32_t count);
  void LoadPicturePacks();

  // ---- placement ---------------------------------------------------------------
  bool CanPlaceAt(int32_t a, int32_t b);
  void PlaceCurrentKind(int32_t a, int32_t b);
  // Stores a building of a received layout in the current zone with its
  // pictures (no placement test, limit or stock).
  void PlaceZoneBuilding(int32_t kind, int32_t a, int32_t b);
  // Stores a building in the working layer with its pictures (no placement
  // test, limit or stock).
  void PlaceWorkBuilding(int32_t kind, int32_t a, int32_t b);
  void CollectHits(int32_t a, int32_t b);
  void RemoveAt(int32_t a, int32_t b);
  void PickUpAt(int32_t a, int32_t b);
  // The used entries of the zone copy whose footprint holds the cell.
  std::vector<int32_t> CollectZoneHits(int32_t a, int32_t b) const;

  // ---- the zone ------------------------------------------------------------------
  // Loads the zone's scene template and sizes, then redraws the zone.
  // Answers the template's name ("" for none).
  std::string SetupZone(int32_t map);
  // The template and the placement and room rectangles of a map (no
  // loading); false for a map without a template.
  static bool ZoneTemplate(int32_t map, bool battle, std::string& name, CellRect& placement, CellRect& room);
  void SetupZones();
  // A received layout replaces the zone: the draw lists, the chosen wall
  // pictures and the grid are cleared with the zone's buildings.
  void ClearZone();
  void RebuildFromZone();
  void RebuildFromWork();
  void RebuildBlockGrid();
  void RebuildEditGrid();
  void BeginZoneFurnishing();
  // One frame's step of the press: by the building window's mode, place,
  // remove, pick up or put down at the mouse's cell.
  void ZoneFurnishStep();
  // Sends the working layer (kind, a, b per building the server keeps).
  void CommitZoneLayout();
  // Whether a working entry belongs to a commit or a saved arrangement.
  bool IsPresetEntry(int32_t slot) const;

  // ---- drawing -------------------------------------------------------------------
  // The picture a building of the code shows in a damaged state (3 or 4)
  // instead of the record's picture, with the shift of its drawing; 0 when
  // the building is not drawn.
  static uint16_t DamagedPicture(uint16_t code, uint16_t picture, uint8_t state, int32_t& dx, int32_t& dy);
  // The label offset of a guardian beast by its war state and level.
  static void BeastLabelOffset(int32_t kind, uint8_t state, uint8_t level, int32_t& dx, int32_t& dy);
  // The name of a guardian beast or shrine ("" for another kind).
  static const char* BeastName(int32_t kind);
  // The war state (0 quiet; 1, 2, 3 at war) and level (1..5) of a guardian
  // beast, from the stage's war records; unset: quiet.
  std::function<void(int32_t kind, uint8_t& state, uint8_t& level)> BeastWarState;
  // The hovered beast's name at the label anchor plus its offset: quiet in
  // small yellow text, at war in big red, white or blue text.
  void DrawBeastLabel(const TMib_NPCModule& module, Tqm_MemSur& target) const;
  // While arranging: the kind being placed drawn at the mouse's cell, tinted
  // red where it may not stand (PlaceAllowed tells which); the mode's marker
  // at the mouse's cell in the remove and pick-up modes.
  void DrawZonePreview(Tqm_MemSur& target, int32_t originX, int32_t originY);
  // The picture and shift a record of the depth-sorted list shows now; 0
  // when it is not drawn.
  uint16_t BuildingPicture(size_t record, int32_t& dx, int32_t& dy) const;
  // Draws a record of the depth-sorted list (the map view's and the battle
  // field's draw); a building under the mouse becomes the hover object.
  void DrawBuilding(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t tintRow, int32_t tintColumn,
                    size_t record);
  // The zone's ground list and the indices of the depth-sorted records near
  // the view, for the map view to draw in turn.
  size_t DrawInMapView(Tqm_MemSur& target, int32_t originX, int32_t originY, std::array<int32_t, 2500>& indices);
  // The arranging view (scene kind 7) in place of the map view: the ground,
  // every list, the kind being placed while the arranging edits and, when
  // shown, the editing grid, at the view origin (which the mouse at the
  // screen's edges and the arrow keys scroll).
  void DrawEditView(Tqm_MemSur& target, int32_t originX, int32_t originY);
  // The battle field's draws: every record of a building entry, and the one
  // record of a building standing on a battle cell (the offset is added to
  // the layout's points; drawn as DrawBattleRecord draws, plain).
  void DrawBuildingInBattle(Tqm_MemSur& target, int32_t entry, int32_t offsetX, int32_t offsetY);
  void DrawBuildingCell(Tqm_MemSur& target, int32_t offsetX, int32_t offsetY, int32_t a, int32_t b,
                        int32_t entry);

  // ---- the battle glow ---------------------------------------------------------------
  // The pictures 7..39 of pic\Tenth.mrg (entries "7".."39"); "36".."39" are
  // the battle glow's effect sheets, frames side by side.
  static constexpr int32_t kFirstTenth = 7;
  std::array<Tqm_Mem8bit, 33> TenthPictures;
  void LoadTenthPictures();
  void LoadTenthPictures(Tqm_MrgFile& archive);
  // The glow's three frame counters (wrapping at 54, 17 and 54) and the
  // game-clock times of their last steps.
  std::array<int32_t, 3> GlowCounters{};
  std::array<uint32_t, 3> GlowTimes{};
  // The frame of the glow a picture shows at the counters: its sheet (36..39),
  // the frame's rectangle in the sheet and its place relative to the
  // building's screen point. False for a picture without a glow.
  struct GlowFrameRd {
    int32_t Sheet = 0;
    TRect Source;
    int32_t Dx = 0, Dy = 0;
  };
  static bool GlowFrame(uint16_t picture, const std::array<int32_t, 3>& counters, GlowFrameRd& frame);
  // During a battle of mode 5: steps the counters (more than 80 ms apart)
  // and adds the picture's glow frame at the building's screen point.
  void DrawBattleGlow(Tqm_MemSur& target, uint16_t picture, int32_t x, int32_t y);
  // After each picture: the battle glow while the game settings show the
  // headquarters' glow.
  void AfterPicture(Tqm_MemSur& target, uint16_t picture, int32_t x, int32_t y) override;

  // The wall pictures chosen per cell and list (1..6, 0 none), read by the
  // wall joining.
  uint16_t WallAt(int32_t a, int32_t b, size_t list) const;

 private:
  void FillGroups();
  void ClearWalls();
  // Adds the pictures of a placed building (ground: list 0, else list 1):
  // the shrines' figures, a wall's picture chosen once per cell and list,
  // or the kind's shape pieces.
  void AddBuildingPictures(int32_t kind, int32_t a, int32_t b, uint16_t entry, bool ground);
  // The grid from a layer: the walkable cells, then the footprints of its
  // blocking buildings, then the gates' passages.
  void BuildGrid(const std::vector<LayoutEntryRd>& layer, bool editing);
  // The picture drawn for a list record through the wall joining (0 none)
  // and the second picture drawn 160 pixels higher (0 none).
  void JoinedPictures(const DrawPieceRd& r, size_t list, uint16_t& first, uint16_t& upper) const;
  // After a picture of a layout slot: when the mouse was on it (the map
  // view's hit test), the object of the slot's building kind becomes the
  // hover object and the picture's point the label anchor.
  void HoverSlotObject(uint16_t entry);
  // The ground list (walls joined with their neighbours) at an origin; a
  // building under the mouse becomes the hover object.
  void DrawZoneGroundList(Tqm_MemSur& target, int32_t originX, int32_t originY);
  std::vector<uint16_t> walls_ = std::vector<uint16_t>(kCells * kCells * kLists, 0);
  std::vector<uint16_t> wallEntries_ = std::vector<uint16_t>(kCells * kCells * kLists, 0);

  // ---- the battle field's buildings ----------------------------------------------
 public:
  // The placed buildings of a battle field are the records of the
  // depth-sorted list (one per picture; several may share a slot).
  size_t BattleBuildingCount() const { return Lists[1].Count(); }
  // The layout slot of a placed building (-1 past the list).
  int32_t BattleBuildingSlot(size_t building) const;
  // The first placed building of a layout slot this battle frame (-1 none):
  // a building of several pictures shows its ruin, life bar and collapse once.
  int32_t FirstBuildingOfSlot(int32_t slot) const;
  // A battle frame begins: the view origin, the cell under it, the
  // animation phases from the start, the frame counter stepped, and the
  // first building of every slot.
  void BeginBattleFrame(int32_t originX, int32_t originY);
  // The layout's point of a cell; a placed building's sort point (its
  // record's point).
  void LayoutCellPoint(int32_t a, int32_t b, int32_t& x, int32_t& y) const { CellToPoint(a, b, x, y); }
  void BattleBuildingPoint(size_t building, int32_t& x, int32_t& y) const;
  uint8_t DrawFrame() const { return FrameCounter; }
  void SetDrawFrame(uint8_t frame) { FrameCounter = frame; }
  // The picture a battle record shows by its building's state: in a battle
  // zone the zone copy's state (0 the record's picture, 1 or 2 the marked
  // picture, 3 and 4 its damaged picture as on the map, above 4 nothing),
  // else as the map view chooses it. 0 when nothing is drawn.
  uint16_t BattleRecordPicture(size_t record, int32_t& dx, int32_t& dy) const;
  // Draws a record of the depth-sorted list on the battle field with the
  // wall joining, the battle's pictures, the layer (tint row) and the
  // effect (tint column: 6, 8 and 10 the battle's highlights).
  void DrawBattleRecord(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t layer, int32_t effect,
                        size_t record);

 private:
  std::vector<int32_t> battleFirst_ = std::vector<int32_t>(1500, -1);  // per layout slot
};

extern TMib_KDraw* KDraw;

// Asks the server to arrange the headquarters the own man stands in (maps
// 96xx and 97xx); elsewhere a note says it cannot be done.
void RequestZoneArrange();
// Places a building of a received layout in the current zone (through the
// drawing object when there is one).
void PlaceZoneBuilding(int32_t kind, int32_t a, int32_t b);
// The building window's buttons.
void ZoneWorkUndo();
void ZoneWorkDeleteMode();
void ZoneWorkMoveMode();
void ZoneWorkToggleGrid();
void ZoneWorkConfirm();
void ZoneWorkCancel();
// The working layer is kept as the saved layer (the state before a press).
void SaveZoneLayoutCopy();
