// The element scenes (the walk-in scenes of scene mode 1): the scene of the
// current map read from the scene archives: its size, the blocked cells, its
// ground picture, four layers of elements and its battle areas; drawing it
// around the characters and the queries of path finding and the battle.
//
// Cells are 20 x 20 pixels; pixel (x, y) lies in row y / 20 and column
// x / 20. The layers keep the numbers 2..5 of the scene files: layer 2 is
// drawn with the ground, layer 3 (the sorted layer) among the characters by
// depth, layers 4 and 5 over everything.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/scene_elm.h"
#include "scene/scene_ground.h"

class Tqm_MrgFile;
class Tqm_MemSur;

// One battle area: its point, a second point, and the cells of the battle
// grid (4 bytes each) in a Size x Size block, [group][cell] as stored.
struct BattleArea {
  static constexpr int32_t kMaxSize = 251;
  int16_t X = 0, Y = 0, X2 = 0, Y2 = 0;
  int32_t Size = 0;
  std::vector<uint8_t> Cells;  // kMaxSize x kMaxSize x 4 bytes
  const uint8_t* Cell(int32_t group, int32_t cell) const {
    return Cells.data() + (static_cast<size_t>(group) * kMaxSize + cell) * 4;
  }
  uint8_t* Cell(int32_t group, int32_t cell) { return Cells.data() + (static_cast<size_t>(group) * kMaxSize + cell) * 4; }
};

// A scene record as read from its entry, before it reaches the handle.
struct SceneRecord {
  struct Element {
    uint16_t FrameDelay = 0;
    std::string Name;
    uint16_t Width = 0, Height = 0, X = 0, Y = 0, Reserved = 0;
    int16_t Depth = 0;
    uint8_t Kind = 0, FrameCount = 0, ExtraCols = 0, ExtraRows = 0;
  };
  struct Area {
    int16_t X = 0, Y = 0, X2 = 0, Y2 = 0;
    uint8_t Size = 0;
    std::string_view Cells;  // Size x Size x 4 bytes of the entry
  };
  std::string GroundName;
  uint16_t PixelWidth = 0, PixelHeight = 0, RowCount = 0, ColCount = 0;
  std::string_view BlockedBits;  // RowCount rows of ColCount / 8 + 1 bytes
  std::array<std::vector<Element>, 4> Layers;
  std::vector<Area> Areas;
};

// Reads a scene record field by field. A short record, a length byte above
// 50, more than 350 rows or 343 columns, a layer of more than 200 elements,
// more than 10 areas or an area above 251 is refused: false and error says
// which field at which offset. The record refers to bytes.
bool ReadSceneRecord(std::string_view bytes, SceneRecord& record, std::string& error);

// What the scene handle needs of the layers above it; unset hooks do
// nothing (and answer false).
struct TSceneHandleHooks {
  // A battle is in progress.
  std::function<bool()> BattleRunning;
  // The running battle keeps its ground name as given (battle mode 3 with a
  // sub-mode in 5609..5708).
  std::function<bool()> BattleKeepsGroundName;
  // The scene weather of a load outside a battle: map is the own character's
  // map, rainItem whether the map lies in 10804..10852 and the own role
  // carries item 60547 (the scene controller forces rain then, and restores
  // its saved switch on the next load without).
  std::function<void(int32_t map, bool rainItem)> SceneWeather;
  // The control panel's plot flags 1..22.
  std::function<void()> ClearPlotFlags;
  std::function<bool(int32_t plot)> PlotFlag;
};
extern TSceneHandleHooks SceneHandleHooks;

class Wex_SceneHandle {
 public:
  static constexpr int32_t kCell = 20;
  static constexpr int32_t kMaxRows = 350;
  static constexpr int32_t kMaxCols = 343;
  static constexpr int32_t kGrid = 350;
  static constexpr int32_t kBitBytes = 43;
  static constexpr int32_t kLayerSlots = 200;
  static constexpr int32_t kMaxAreas = 10;
  static constexpr size_t kMaxNameLength = 50;
  static constexpr int32_t kSceneArchiveCount = 12;

  // Opens the element picture archives, the ground archives and the twelve
  // scene archives ("dat\WSG.dat", "dat\WSG2.dat" .. "dat\WSG11.dat",
  // "dat\WSG99.dat"); a missing file is an empty archive, a damaged one is
  // logged and taken as empty. With openFiles false every archive starts
  // empty (tests put their own).
  explicit Wex_SceneHandle(bool openFiles = true);
  ~Wex_SceneHandle();
  Wex_SceneHandle(const Wex_SceneHandle&) = delete;
  Wex_SceneHandle& operator=(const Wex_SceneHandle&) = delete;

  // Scene archive by search rank: 0 "dat\WSG99.dat", 1 "dat\WSG11.dat",
  // 2..10 "dat\WSG10.dat" .. "dat\WSG2.dat", 11 "dat\WSG.dat".
  void SetSceneArchive(int32_t rank, std::unique_ptr<Tqm_MrgFile> archive);

  // ---- loading ----
  // Loads the scene of a map id written in decimal (through its base scene)
  // or of a battle-ground name beginning with "g". A scene already loaded
  // under the same entry name costs nothing; an entry no archive holds, or a
  // record that is refused, leaves the loaded scene as it was.
  void LoadScene(const std::string& name);
  // The entry name LoadScene looks up for a name ("2" -> "0002").
  std::string EntryNameFor(const std::string& name) const;
  // Every element of the four layers: state 0, no picture.
  void ResetElements();
  // Forgets the loaded scene: no ground, no cells (all blocked), no
  // elements, no areas, no name (the next LoadScene reads its entry again).
  void Clear();
  void ResetBattleAreas();
  // Shows, renames or hides the sorted layer's elements from a list of
  // numbers, one per slot (entries beyond slot 199 are ignored).
  void SetSortedLayerItems(const std::vector<int32_t>& ids);
  // Replaces a map id by its base scene id (ids without an entry stay).
  static void MapToBaseScene(int32_t& id);

  // ---- drawing ----
  struct SortedItem {
    int32_t Slot = 0;
    int32_t Key = 0;  // 20 x Depth + 20: the y the characters are ordered against
  };
  // Draws the ground and layer 2 for view origin (x, y) and lists the sorted
  // layer's elements near the view.
  void DrawBase(int32_t x, int32_t y, int32_t& count, std::vector<SortedItem>& list, Tqm_MemSur& screen);
  // Draws one element of the sorted layer with the given draw modes (kept
  // for the following draws).
  void DrawElement(int32_t x, int32_t y, int32_t slot, uint8_t stripMode, uint8_t tint, Tqm_MemSur& screen);
  // Draws layers 4 and 5 (layer 5 only while ListSorted is false), with the
  // draw modes back at 0.
  void DrawTopLayers(int32_t x, int32_t y, Tqm_MemSur& screen);
  // Describes one element of the sorted layer.
  void GetElement(int32_t x, int32_t y, int32_t slot, int32_t& dx, int32_t& dy, std::string& name,
                  int32_t& count) const;

  // ---- queries ----
  // Outside the scene is blocked.
  bool IsBlocked(int32_t row, int32_t col) const {
    if (row < 0 || row > static_cast<int32_t>(RowCount) - 1 || col < 0 || col > static_cast<int32_t>(ColCount) - 1)
      return true;
    return Blocked[static_cast<size_t>(row) * kGrid + col] == 1;
  }
  // Moves (x, y) onto a free cell, probing around it; when no probe within
  // the scene's cell count is free, the point stays as given.
  void FindFreePoint(int32_t& x, int32_t& y) const;
  int32_t NearestBattleArea(int32_t x, int32_t y) const;
  // Marks the footprint of the large objects 41378..41390 at (x, y) blocked.
  void BlockObjectFootprint(uint16_t id, uint16_t x, uint16_t y);
  // The plot rule of the plot maps 17152..17158 and their copies: may move
  // the sorted-layer element of slot, and says whether it is drawn.
  bool IsPlotElementShown(int32_t slot, int32_t v);

  TElmHandle& Element(int32_t layer, int32_t slot);
  const TElmHandle& Element(int32_t layer, int32_t slot) const;
  uint16_t ElementCount(int32_t layer) const { return ElementCounts.at(static_cast<size_t>(layer - 2)); }

  // The own character's map number (0 without one).
  static int32_t OwnMapNumber();

  TGroundHandle Ground;
  std::string GroundName;
  uint16_t RowCount = 0, ColCount = 0;
  std::vector<uint8_t> Blocked;      // kGrid x kGrid, row-major
  std::vector<uint8_t> BlockedBits;  // kGrid rows of kBitBytes
  bool GroundLoaded = false;
  std::string CurrentName;
  bool ListSorted = true;
  uint8_t StripMode = 0;
  uint8_t Tint = 0;
  int32_t BattleAreaCount = 0;
  std::array<BattleArea, kMaxAreas> BattleAreas;
  uint16_t PixelWidth = 0, PixelHeight = 0;
  std::array<uint16_t, 4> ElementCounts{};
  // Why the last LoadScene kept the old scene (empty after a load).
  std::string LastLoadError;

 private:
  void Commit(const SceneRecord& record, const std::string& entryName);
  void AdjustElements();
  void ApplyFixedPlacements(const std::vector<int32_t>& ids, size_t n);

  std::array<std::unique_ptr<Tqm_MrgFile>, kSceneArchiveCount> sceneArchives_;
  std::array<std::array<std::unique_ptr<TElmHandle>, kLayerSlots>, 4> elements_;
};

// The one scene handle of the game stage; null outside it.
extern Wex_SceneHandle* SceneHandle;

// The game master's ground display switch (flipped by the repeated command
// "地表透明").
extern uint8_t GmGroundSwitch;
