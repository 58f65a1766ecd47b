#pragma once

// Homes, headquarters, plots and building, the headquarters' workshop and holy beast.
// Depends on: bank, crafting, items, minigames, org, pets, sea, services, skills, trade

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/module_slot.h"

class TObject;
class Tqm_MemSur;
class Tqm_MsgSender;
struct LayoutEntryRd;
struct Tqm_InputRegistry;

// What the rest of the game asks of the homes, the headquarters and the work
// zones. The windows and records stay the feature's own (building_state.h);
// built by the shell at start-up (BuildModules) in the listed order.
class BuildingState;
class BuildingModule : public ModuleSlot<BuildingModule> {
 public:
  BuildingModule();
  ~BuildingModule();

  // ---- the shell's wiring ----
  // The building's part in the game's input (the building and furnishing
  // modes, homes, the NPC modules, the work window).
  // Adds the building's steps to the input router's lists (WireGameInput).
  void WireInput(Tqm_InputRegistry& input);
  // What the building feature adds to the shared windows (ui/registries.h):
  // the command panel's home state and house tax commands and the zone work window the
  // side buttons hide for.
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();
  // The home objects of the game stage (the work zones, the home state, the
  // furniture layout store, the home drawing object and their headquarters
  // twins): made when the game stage begins, freed when it ends; a global
  // that is already set (a test's) is left alone.
  void MakeHomeObjects(Tqm_MsgSender* sender);
  void FreeHomeObjects();

  // The feature's share of a map frame: the own work at a spot (work byte
  // 5) with the role's current tool and the fields' growth on the farm
  // maps.
  void FrameStep();
  // A map frame's house title goes out before the event objects are looked
  // for; the door test shows it again while the own character or the
  // pointer is at a house door.
  void ClearHouseTitle();
  // The frame of the placement scenes: the furnishing of the own house and
  // the arranging of a headquarters zone step at the mouse.
  void PlacementStep();

  // ---- the work zones ----
  // The own role starts its work at the point with its tool; false without
  // the work zones or when the point offers no work.
  bool StartWorkAt(int32_t x, int32_t y, uint16_t itemId, uint16_t itemWord, uint8_t itemByte);
  // The zone of the kind at the point; nothing without the work zones.
  std::optional<int32_t> WorkZoneAt(int32_t x, int32_t y, int32_t kind) const;
  // Whether a player holds the field at the point (the own character's
  // current field).
  bool FieldTakenAt(int32_t x, int32_t y) const;
  // Whether the resource spot of the kind is being worked.
  bool IsWorkSpotBusy(int32_t kind, int32_t spot) const;
  // A farm plot's growth stage and crop; 0 for a plot the zones do not know.
  uint8_t FarmPlotStage(int32_t plot) const;
  int32_t FarmPlotCrop(int32_t plot) const;
  // A child takes a field, sets its stage and starts its growth.
  void OccupyWorkZone(int32_t childId, int32_t field, uint16_t crop);
  void SetWorkZoneState(int32_t field, uint8_t stage);
  void StartWorkZoneGrowth(int32_t field);
  // The own gathering work stops showing.
  void ClearOwnWork();

  // ---- the homes ----
  // The plots of a village or town map: the sold plots' label, the
  // signboards and the title of the house at whose door the own character
  // stands.
  void DrawPlotTexts(Tqm_MemSur& dest, int32_t originX, int32_t originY);
  // The house's ground and floor pieces, their standing pieces given to the
  // map view to draw among the characters.
  void DrawHouseGround(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawFurniturePiece(int32_t record, Tqm_MemSur& dest);
  // The label of the hovered object when it is a guardian beast of the
  // headquarters (its name by its war state) or a piece of the house (its
  // group's name); false for any other object.
  bool DrawHoverLabel(TObject* hovered, int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // The furnishing view, at its own origin.
  void DrawFurnishing(Tqm_MemSur& screen);
  // A house door touched on a home map: true when it lets the own character in.
  bool TouchHouseDoor(int32_t house);
  // The way out of the house the own character stands in; false outside one.
  bool HouseExit(uint16_t& map, uint16_t& x, uint16_t& y, uint8_t& dir);
  bool IsHouseOpen(int32_t map) const;
  // The settlement map's picture slots the last settlement messages left.
  const std::vector<int32_t>& SettlementLayout() const;
  // The kind of the current house; 0 without one.
  int32_t CurrentHouseKind() const;
  // The kind of the home furniture at a slot (1..120); 0 without the
  // home's layout or for another slot.
  int32_t FurnitureKindOfSlot(int32_t slot) const;
  // The house's attribute window closes (a settlement loaded).
  void CloseHouseAttributes();
  // The answers to the house's price questions of a game and of a rest
  // (1 yes), sent through the sender.
  void AnswerGamePrice(Tqm_MsgSender* sender, uint8_t answer);
  void AnswerRestPrice(Tqm_MsgSender* sender, uint8_t answer);
  // The home's board games: the window opens with the games, a game ends.
  void OpenGameBoard();
  void EndGameBoard();
  bool IsGameBoardOpen() const;

  // ---- the floor grid the own character walks on (the house's in a house
  // scene, the headquarters' otherwise) ----
  void FloorMapToCell(int32_t x, int32_t y, int32_t& a, int32_t& b) const;
  void FloorCellToMap(int32_t a, int32_t b, int32_t& x, int32_t& y) const;
  void FloorSnapToCell(int32_t x, int32_t y, int32_t& cx, int32_t& cy) const;
  // True also without a grid.
  bool IsFloorCellBlocked(int32_t a, int32_t b) const;
  bool IsFloorPointBlocked(int32_t x, int32_t y) const;

  // ---- the headquarters ----
  // The headquarters layout's working copy of a zone: its entries and the
  // count it holds, after the zone's layer is loaded into it when `loadZone`
  // is not negative; nothing without the layout store.
  std::optional<std::span<const LayoutEntryRd>> ZoneLayout(int32_t loadZone, int32_t& count);
  // A building of the layout takes a state (2 destroyed).
  void SetZoneSlotState(int32_t slot, uint8_t state);
  // The holy beast's window, when open, shows the feeding total; it closes.
  void ShowHolyBeastExperience(int32_t total);
  void CloseHolyBeast();

  // The headquarters' scenes (their hooks): the zone and the buildings in
  // it, the house scene, the guardian beasts' labels; the beasts' war states
  // come from the caller.
  void WireHeadquartersScene(std::function<void(int32_t kind, uint8_t& state, uint8_t& level)> beastWarState);
  // The holy beasts' records (beast 1..8: its kind, level, feeding total and
  // figure) are the sacred beasts the server gave.
  void WireHolyBeasts();
  // The sacred beast of slot 1..8 as the server gave it: its kind (0 none),
  // level, feeding total and picture; false, and nothing set, for another
  // slot.
  bool SacredBeast(int32_t slot, uint8_t& kind, uint8_t& level, int32_t& feeding, int32_t& picture) const;
 private:
  friend class BuildingState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<BuildingState> state_;
};
