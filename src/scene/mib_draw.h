// The ground of the map view: for the current map the cell grid (terrain,
// transition masks, mountain and coast pieces), the four lists of placed
// decorations, the walk block bitmap and the sea block bitmap; the archives
// the map data comes from. Also the resource work under way (its kind 1..4
// and the marker drawn on the map).
//
// Grids over world pixels: map cells of 48 x 48 (cell grid, decorations),
// block cells of 16 x 16, three per map cell each way (walk bitmap), sea
// cells of 48 x 48 over the whole sea world (sea bitmap).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_cachearray.h"
#include "scene/mib_com.h"

class Tqm_MrgFile;
class TMib_CahPic;

// The numbers of the standing decoration records to be sorted with the
// characters (0-based record numbers of the standing list).
using TMib_ComArray = std::vector<int32_t>;

// What the decorations learn from the features above the scene: the work
// zones and farm plots of the work feature, the children feature's mode. An
// unset hook answers "none" (no zone, plot state 0, item 0, mode 0).
struct TMib_DrawHooks {
  // The work zone of kind (1..3) under world pixel (x, y); 0 or less: none.
  std::function<int32_t(int32_t x, int32_t y, int32_t kind)> WorkZoneUnder;
  // Whether the resource flag of zone of kind is set.
  std::function<bool(int32_t kind, int32_t zone)> WorkZoneResource;
  // The state byte and the crop item id of farm plot 1..20.
  std::function<uint8_t(int32_t plot)> FarmPlotState;
  std::function<int32_t(int32_t plot)> FarmPlotItem;
  // The children manager's current mode byte.
  std::function<uint8_t()> ChildMode;
};

// A piece of the coast or mountain layer: the source rectangle of the sheet
// and the offset from its cell's screen position.
struct MibPiece {
  TRect Source;
  int32_t OffsetX = 0, OffsetY = 0;
};

// A map that cannot be loaded: its entry is missing, damaged or beyond the
// capacities ("express error" for a bad unpacked length).
class EMapLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One map cell (5 bytes in the map data).
struct MapCellRec {
  uint8_t Terrain = 0;     // terrain kind; 80, 90 and 98 are the animated waters
  uint8_t MaskColumn = 0;  // transition mask column when the terrain spills onto a neighbour
  uint8_t Skip = 0;        // non-zero: never rendered into the tile cache
  uint8_t Mountain = 0;    // 0 none, else mountain piece + 1
  uint8_t Coast = 0;       // 0 none, else coast piece + 1
};

// One placed decoration (12 bytes): id, column and row in map cells.
struct MapDecoRec {
  int32_t Id = 0;
  int32_t Column = 0;
  int32_t Row = 0;
};

class TMib_Draw {
 public:
  // ---- capacities ----
  static constexpr int32_t kMaxColumns = 640;
  static constexpr int32_t kMaxRows = 480;
  static constexpr int32_t kMaxDecorations = 3600;  // per list
  static constexpr int32_t kDecoKindCount = 3600;
  static constexpr int32_t kBlockColumnBytes = 241;
  static constexpr int32_t kBlockRows = 1441;
  static constexpr int32_t kBlockBytes = kBlockColumnBytes * kBlockRows;  // 347,281
  static constexpr int32_t kSeaColumnBytes = 80;
  static constexpr int32_t kSeaRows = 480;
  static constexpr int32_t kSeaBytes = kSeaColumnBytes * kSeaRows;  // 38,400
  static constexpr int32_t kCellBytes = 5;
  static constexpr int32_t kViewWidth = 800;
  static constexpr int32_t kViewHeight = 512;

  // The four decoration lists, in the order of the map data.
  enum DecoList { kGroundDecos = 0, kStandingDecos = 1, kOverlayDecos = 2, kTopDecos = 3 };

  TMib_Draw();
  ~TMib_Draw();
  TMib_Draw(const TMib_Draw&) = delete;
  TMib_Draw& operator=(const TMib_Draw&) = delete;

  // The decoration picture budget of the game's map view (bytes).
  static constexpr int32_t kScenePictureBudget = 3145728;

  // The map view as the game sets it up: the decoration picture budget of
  // kScenePictureBudget, then the archives opened (OpenArchives).
  void PrepareForScene();
  // Opens the map archives ("pic\MapMrg15.mrg" down to "pic\MapMrg5.mrg")
  // and the sea archives ("dat\SeaBK1.mrg", "dat\SeaBK.mrg") of the data
  // folder; a missing file is an empty archive.
  void OpenArchives();
  // Puts an archive in place of the map archive number (5..15) or of the sea
  // archive (0: "dat\SeaBK.mrg", 1: "dat\SeaBK1.mrg").
  void SetMapArchive(int32_t number, std::unique_ptr<Tqm_MrgFile> archive);
  void SetSeaArchive(int32_t number, std::unique_ptr<Tqm_MrgFile> archive);
  // Texture archives: 0 "pic\Mib_J.mrg" (the default texture), 4
  // "pic\Mib_J4.mrg", 5 "pic\Mib_J5.mrg"; and "pic\Mib_Com5.mrg" (the
  // transition mask "Mask3"). Setting them loads the default texture and the
  // mask again.
  void SetTextureArchive(int32_t number, std::unique_ptr<Tqm_MrgFile> archive);
  void SetMaskArchive(std::unique_ptr<Tqm_MrgFile> archive);

  // ---- terrain ----
  static constexpr int32_t kTextureWidth = 480;
  static constexpr int32_t kTextureHeight = 384;
  static constexpr int32_t kTextureNameCount = 35;
  // The rank of a terrain code (its row of the terrain table), -1 for none.
  static int32_t TerrainOrder(int32_t code);
  // The texture number of a terrain code, -1 for none.
  static int32_t TextureNumber(int32_t code);
  static const char* TextureName(int32_t number);
  // The textures the map uses, from the texture archives; a texture that
  // neither "pic\Mib_J5.mrg" nor "pic\Mib_J4.mrg" holds raises
  // EMapLoadError (its name followed by "缺图").
  void LoadTextures();
  // Frees the map's textures before a map change; the default texture stays,
  // so that a ground pass before the next load draws it everywhere.
  void FreeTextures();
  // Index in the texture array of the texture of code (water codes at the
  // current phase); the default texture for codes without a loaded texture.
  int32_t TexturePictureIndex(int32_t code) const;
  // Sets TextureSourceX/Y: the 48 x 48 piece of the texture for cell (x, y).
  void TextureSourcePos(int32_t x, int32_t y, int32_t code);
  // The ground pass of one frame at view origin (viewX, viewY) in world
  // pixels, drawn onto screen: the terrain tiles (800 x 512), the coast and
  // mountain layers and the ground decorations; standing receives the
  // standing records near the view, to be sorted with the characters.
  // With clearOwed true, screen (800 x 600) is cleared just before the tiles
  // go on unless they cover every pixel (GroundCovers), and clearOwed
  // becomes false.
  void DrawGround(int32_t viewX, int32_t viewY, Tqm_MemSur& screen, TMib_ComArray& standing,
                  bool* clearOwed = nullptr);
  // The tiles of the ground at view origin (viewX, viewY) write every pixel
  // of screen opaquely: every cell of the view draws its cached tile unkeyed
  // (a cell off the map or skipped keeps the tile's last picture), so only
  // an origin left of or above the map's corner leaves a strip uncovered.
  static bool GroundCovers(int32_t viewX, int32_t viewY, const Tqm_MemSur& screen);
  // The same for a caller that draws no standing decorations.
  void DrawGround(int32_t viewX, int32_t viewY, Tqm_MemSur& screen);
  // The cached tile of map cell (column, row), or null outside the cache.
  TMib_CahPic* Tile(int32_t column, int32_t row) const;

  // ---- coasts and mountains (drawn by DrawGround after the tiles) ----
  void DrawCoasts(Tqm_MemSur& screen);
  void DrawMountains(Tqm_MemSur& screen);
  // The piece of a coast byte, of a mountain byte with the mountain byte of
  // the cell two rows below (0: none), and of a road byte of the maze-road
  // maps; false: the byte draws nothing.
  static bool CoastPiece(uint8_t b, MibPiece& piece);
  static bool MountainPiece(uint8_t b, uint8_t below, MibPiece& piece);
  static bool RoadPiece(uint8_t b, MibPiece& piece);
  Tqm_Mem8bit MountainSheet;  // "Mt1", or "MazRoad" on maze-road maps; key colour 0
  Tqm_Mem8bit CoastSheet;     // "Coast", or "Coast2" on timed-water maps; key colour 0

  // ---- decorations ----
  static constexpr int32_t kCacheSlots = 50;
  static constexpr int32_t kWorkPictures = 18;
  static constexpr int32_t kCropPictures = 29;
  // Decoration archives by number: 1 "pic\Mib_Com.mrg", 2..8 and 10..12
  // "pic\Mib_ComN.mrg" (5 also holds "Mask3" and "MazRoad", 4 "Coast2").
  void SetDecorationArchive(int32_t number, std::unique_ptr<Tqm_MrgFile> archive);
  // "pic\workpic2.mrg", the crop pictures.
  void SetCropArchive(std::unique_ptr<Tqm_MrgFile> archive);
  // Loads the work pictures (from archive 1) and the crop pictures; an absent
  // entry leaves its picture empty.
  void LoadWorkPictures();
  // Reads the decoration kinds from the position file ("pic\Comt2.Pos",
  // 8-byte records of id and offset) and the kind file ("Pic\S02.pak");
  // records that do not fit the kind file, or whose id has no slot, are
  // skipped. The files' form reads them from the data folder (a missing file
  // gives no kinds).
  void LoadDecorationKinds(std::string_view positions, std::string_view kinds);
  void LoadDecorationKinds();
  // The kind of slot index (DecorationIndex); null outside the slots.
  TMib_Com* Kind(int32_t slot) { return slot >= 0 && slot < kDecoKindCount ? kinds_[slot].get() : nullptr; }

  void DrawGroundDecorations(Tqm_MemSur& screen);
  void CollectStandingDecorations(TMib_ComArray& list);
  // Draws standing record (0-based) with the view at (viewX, viewY).
  void DrawStandingDecoration(int32_t viewX, int32_t viewY, int32_t record, int32_t drawIndex, Tqm_MemSur& screen);
  void DrawOverlayDecorations(Tqm_MemSur& screen);
  void DrawTopDecorations(Tqm_MemSur& screen);
  // Frees cache pictures, oldest first, until the cache holds the budget.
  void TrimPictureCache();
  void SetHitKind(int32_t id);
  void SetPictureBudget(int32_t bytes) { PictureBudget = bytes; }
  // The picture of decoration id in the cache, loading it on a miss (a kind
  // whose entry is in no archive gets an empty picture); null for no kind.
  Tqm_Mem8bit* CachedPicture(const TMib_Com& kind);
  // The work picture or crop picture a farm plot's crop item shows.
  const Tqm_Mem8bit& CropPicture(int32_t itemId) const;
  const Tqm_Mem8bit& WorkPicture(int32_t index) const { return workPictures_.at(index); }

  struct CacheSlot {
    int32_t Id = -1;
    Tqm_Mem8bit Picture;
  };
  std::array<CacheSlot, kCacheSlots> PictureCache;
  int32_t NextCacheSlot = 0;
  // Decoration pictures loaded into the cache so far (its misses).
  int32_t PicturesLoaded = 0;
  TMib_DrawHooks Hooks;

  // ---- picking ----
  // The kind of the decoration picked this frame (-1 none, 1 trees, 2
  // fishing water, 3 ore, 4 fields): the work a click starts there.
  int32_t HitKind = -1;
  int32_t HitDecorationId = -1; // its id
  int32_t PickedGroundRecord = 0;  // 1-based ground record picked last
  uint8_t WorkPickFlag = 0;     // set by the work feature
  uint8_t ChildPickFlag = 0;    // set by the children feature
  int32_t PickedValue = -1;     // the child pick's mode byte, -1 none
  uint8_t PickedFlag = 0;       // set by the child pick
  int32_t CurrentGroundRecord = 0;
  bool PickedThisFrame = false; // a decoration was picked since the ground pass began

  // ---- battle field and region anchors ----
  // Sets BattleFieldId for a fight at world pixel (pixelX, pixelY) with the
  // own man facing facing.
  void ComputeBattleField(uint16_t pixelX, uint16_t pixelY, uint8_t facing);
  // Whether a ground decoration of a special place lies next to the cell;
  // value receives what it adds to the base.
  bool SpecialGroundField(int32_t column, int32_t row, int32_t& value) const;
  // Moves (x, y) to the anchor cell of its region on world maps 1000..6000.
  void RegionAnchor(int32_t mapId, int32_t& x, int32_t& y) const;
  struct WorldRegionRec {
    TRect Area;
    int32_t Column = 0, Row = 0;
  };
  std::array<std::array<WorldRegionRec, 30>, 6> Regions;
  void InitRegions();

  // Loads the map whose decimal id is name: the sea bitmap, the data-name
  // substitutions, the coast and mountain choices, the map data. A map that
  // cannot be loaded raises EMapLoadError and leaves an empty map (no cells,
  // every block cell blocked, no decorations).
  void LoadMap(const std::string& name);
  // As LoadMap, for the scene load: a map that cannot be loaded is logged to
  // the terminal and shown as an empty ground; returns whether it loaded.
  bool TryLoadMap(const std::string& name);
  // Reads unpacked map data (width, height, scroll steps, cells, the four
  // lists, the reserved bytes, the block bitmap). Raises EMapLoadError for
  // short data or sizes and counts beyond the capacities, leaving an empty map.
  void ReadMapData(std::string_view data);
  // Forgets the map: no cells, no decorations, a clear block bitmap.
  void ClearMap();

  // The name whose map data a map shows (the data-name substitutions).
  static std::string DataName(const std::string& name);
  // Whether map name draws with the timed water coast sheet ("Coast2").
  static bool UsesTimedWater(const std::string& name);
  // Whether map name is a maze-road map (animated ground, "MazRoad").
  static bool UsesAnimatedGround(const std::string& name);
  // The kind slot of a decoration id, -1 for none.
  static int32_t DecorationIndex(int32_t id);

  // The walk test, in block cells: outside the map is blocked.
  bool IsBlocked(int32_t x, int32_t y) const;
  // Sets or clears the block cell under a world pixel; outside the map it
  // does nothing.
  void SetBlocked(int32_t pixelX, int32_t pixelY, bool blocked);
  // The sailing test, in world pixels: outside the sea world (either side)
  // is blocked.
  bool IsSeaCellBlocked(int32_t pixelX, int32_t pixelY) const;
  // Loads "dat\9857.sbk" into the sea bitmap and opens its gate.
  void LoadSeaBattleBitmap();
  // Resets the view state (visible cells, scroll, animation bytes).
  void ResetView();

  // The cell at (column, row); out-of-range raises std::out_of_range. A cell
  // changed through the second form is changed before the next pass.
  const MapCellRec& Cell(int32_t column, int32_t row) const;
  MapCellRec& Cell(int32_t column, int32_t row);
  // The used records of a decoration list.
  const MapDecoRec* Decorations(DecoList list) const { return decos_[list].data(); }

  // ---- state read by others ----
  int32_t MapWidth = 0;   // in map cells
  int32_t MapHeight = 0;
  std::array<int32_t, 4> DecoCount{};  // records used in the four lists
  int32_t ScrollStepX = 1;
  int32_t ScrollStepY = 1;
  uint8_t TimedWater = 0;       // 1: the coast sheet is "Coast2"
  uint8_t AnimatedGround = 0;   // 1: a maze-road map
  int32_t PictureBudget = 0;
  uint16_t BattleFieldId = 10000;

  // ---- view state ----
  int32_t ViewSubX = 0;  // -16 after a reset
  int32_t ViewSubY = 0;
  int32_t ViewColumn = 0;
  int32_t ViewRow = 0;
  int32_t PrevViewColumn = -1;
  int32_t PrevViewRow = -1;
  int32_t VisibleColumns = 18;
  int32_t VisibleRows = 12;
  int32_t TextureTilesAcross = 10;
  int32_t TextureTilesDown = 8;
  int32_t FrameCounter = 0;
  int32_t WaterPhase = 0;
  uint32_t WaterStepTime = 0;
  int32_t TextureScrollX = 0;  // 0..431
  int32_t TextureScrollY = 0;  // 0..335
  int32_t TextureSourceX = 0;
  int32_t TextureSourceY = 0;
  std::array<int32_t, kTextureNameCount> TextureSlots{};  // per texture number, -1 not loaded
  int32_t DefaultTextureIndex = 0;
  // The map's textures in ascending texture number, the default texture last.
  std::vector<std::unique_ptr<Tqm_PlainPic>> Textures;
  Tqm_Mem8bit TransitionMask;     // "Mask3", key colour white
  Tqm_PlainPic TransitionScratch; // 48 x 48, key colour 0
  Tqm_CacheArray TileCache;       // 20 x 15 tiles
  std::array<uint8_t, 1024> PhaseBytes{};
  std::array<uint8_t, 1024> SpeedBytes{};

  // The raw bitmaps, column-major (block: bit 0x80 >> x mod 8; sea: bit
  // 1 << x mod 8).
  std::vector<uint8_t> BlockBits;
  std::vector<uint8_t> SeaBits;

 private:
  void LoadSea(const std::string& name);
  bool LoadTexture(Tqm_MrgFile* archive, const std::string& name, Tqm_PlainPic& picture);
  void LoadDefaultTexture();
  void FillTileCache();
  void ComposeTransitions(int32_t x, int32_t y, TMib_CahPic& tile);
  void DrawTransition(int32_t x, int32_t y, int32_t maskColumn, int32_t direction, int32_t code, TMib_CahPic& tile);
  std::vector<uint8_t> ReadMapEntry(const std::string& dataName);
  // Lays the view's tiles, tile by tile or, with keep (a whole screen the
  // tiles cover, on a map whose tiles are not all drawn again each pass),
  // the ones kept from an earlier pass in one copy while they are what the
  // tiles show.
  void LayTiles(int32_t viewX, int32_t viewY, Tqm_MemSur& screen, bool keep);

  std::vector<MapCellRec> cells_;  // column-major, kMaxRows per column
  // The view's tiles as a pass laid them on a whole screen, kept when the
  // view stayed from the pass before (a still view's ground, most frames):
  // laid again in one copy while the view, the picture every tile shows and
  // the count of pictures drawn into the tiles are the same.
  Tqm_PlainPic keptGround_;
  bool groundKept_ = false;
  int32_t keptViewX_ = 0, keptViewY_ = 0;
  uint64_t keptTileDraws_ = 0;
  std::vector<const Tqm_PlainPic*> keptTiles_;  // the picture each tile showed, in the cache's order
  std::vector<const Tqm_PlainPic*> shownTiles_;  // the same for this pass
  bool shownCurrent_ = false;  // shownTiles_ holds what the tiles show now (no walk since)
  bool shownAreKept_ = false;  // and equals keptTiles_
  // The last walk of the tiles (FillTileCache): the view's cell, the water
  // phase, whether a water cell was among them, and the tile cache's and the
  // ground's counts of changes after it. The ground counts the tiles' flag
  // changes and the cells handed out for change; after the map's own loads
  // and clears of its cells and textures the next pass resets the tile cache.
  bool walked_ = false;
  int32_t walkColumn_ = 0, walkRow_ = 0, walkPhase_ = 0;
  bool walkSawWater_ = false;
  uint64_t walkCacheChanges_ = 0, walkGroundChanges_ = 0;
  uint64_t groundChanges_ = 0;
  uint64_t tileDraws_ = 0;  // pictures drawn into the tiles so far
  int32_t lastGroundX_ = INT32_MIN, lastGroundY_ = INT32_MIN;  // the view of the last pass
  std::array<std::vector<MapDecoRec>, 4> decos_;
  std::array<std::unique_ptr<Tqm_MrgFile>, 11> mapArchives_;  // [0] = MapMrg15 .. [10] = MapMrg5
  std::array<std::unique_ptr<Tqm_MrgFile>, 2> seaArchives_;   // [0] SeaBK, [1] SeaBK1
  std::array<std::unique_ptr<Tqm_MrgFile>, 6> textureArchives_;  // [n] = Mib_Jn (Mib_J at 0)
  void LoadSheets();
  void LoadSheet(int32_t archive, const char* entry, Tqm_Mem8bit& sheet);
  bool LoadFromArchive(Tqm_MrgFile* archive, const std::string& entry, Tqm_Mem8bit& picture);
  void DrawDecorationList(DecoList list, Tqm_MemSur& screen);
  bool InDecorationWindow(const MapDecoRec& d) const;

  std::array<std::unique_ptr<Tqm_MrgFile>, 13> decoArchives_;  // [n] = Mib_ComN (Mib_Com at 1; 0, 9 unused)
  std::unique_ptr<Tqm_MrgFile> cropArchive_;
  std::array<std::unique_ptr<TMib_Com>, kDecoKindCount> kinds_;
  std::array<Tqm_Mem8bit, kWorkPictures> workPictures_;
  std::array<Tqm_Mem8bit, kCropPictures> cropPictures_;
  std::vector<std::unique_ptr<TMib_CahPic>> tiles_;
  std::vector<uint8_t> decodeBuffer_;
  std::vector<uint8_t> windowBytes_;  // DrawCoasts' bytes of the cells in view, row by row
};

// The one instance; null outside the game.
extern TMib_Draw* MibDraw;
