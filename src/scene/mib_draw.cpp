/*
 * Loads a map's cells, bitmaps and textures from the archives and draws its ground through a cache
 * of rendered 48 x 48 tiles. LoadMap, which needs the archives opened first, settles the water and
 * ground flags, then reads the cells and loads the textures they use. Each DrawGround pass moves
 * the cache to the view, lets FillTileCache render tiles that lack their layer, lays them on the
 * screen, draws coasts, mountains and ground decorations over them and collects the standing
 * decorations for the caller. Counters of cache, flag and tile changes let a pass over an
 * unchanged view skip most of this work.
 */
#include "scene/mib_draw.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "gamedata/data_file.h"
#include "graphics/jpgtobmp.h"
#include "graphics/kernels.h"
#include "graphics/lzss.h"
#include "graphics/mrgfile.h"
#include "platform/random.h"
#include "scene/mib_cahpic.h"

TMib_Draw* MibDraw = nullptr;

namespace {

// The decimal value of the leading digits of text (0 when there are none).
int32_t LeadingValue(std::string_view text) {
  // Stopping once the value passes 100000000 keeps it inside int32: the largest result is
  // 1000000009. Text such as "12ab" gives 12.
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || value > 100000000) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

// substr shortens itself to the text, so a text shorter than the head compares unequal instead of
// throwing.
bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

std::string MapArchiveName(int32_t number) { return "pic\\MapMrg" + std::to_string(number) + ".mrg"; }

// The terrain table: code and texture number by rank.
constexpr int32_t kTerrainTable[][2] = {
    {0, 0},   {1, 1},   {2, 2},   {3, 3},   {10, 4},  {4, 5},   {8, 21},  {12, 6},  {20, 7},
    {24, 14}, {30, 15}, {34, 13}, {35, 29}, {36, 30}, {37, 31}, {38, 8},  {40, 9},  {44, 10},
    {48, 11}, {52, 12}, {54, 26}, {56, 27}, {60, 22}, {62, 16}, {64, 17}, {80, 18}, {84, 19},
    {88, 20}, {90, 23}, {92, 24}, {94, 25}, {96, 28}, {98, 32}, {99, 33}, {100, 34},
};

// The position is the texture number in the second column of the terrain table, so the order is
// fixed: terrain code 10 has number 4, "GWater2".
const char* const kTextureNames[TMib_Draw::kTextureNameCount] = {
    "Dirt1",  "Poison", "Blood",  "FireSt",      "GWater2",   "Dirt2",      "Dirt3",  "Road1",  "Desert1",
    "Leave",  "Grass1", "Grass2", "Grass3",      "Desert2",   "StonePlace1", "MudPlace1", "Ice1", "Snow1",
    "Water1", "Water2", "Water3", "Dirt4",       "SnowGround", "Water4",    "Water5", "Water6", "Grass4",
    "Grass5", "GWater1", "Desert3", "Desert4",   "DRoad",     "water13",    "water14", "water15"};

// The code of a base water code (80, 90, 98) at a water phase; other codes
// stay.
int32_t PhaseCode(int32_t code, int32_t phase) {
  // Code 80 at phase 1 becomes 84, and 98 at phase 2 becomes 100. A phase outside 0..2 counts as
  // 0.
  static constexpr int32_t k80[] = {80, 84, 88}, k90[] = {90, 92, 94}, k98[] = {98, 99, 100};
  if (phase < 0 || phase > 2) phase = 0;
  if (code == 80) return k80[phase];
  if (code == 90) return k90[phase];
  if (code == 98) return k98[phase];
  return code;
}

// Just these three codes change with the water phase and use all three layers of a tile; a cell
// that holds 84 or 92 itself stays on layer 0.
bool IsBaseWater(int32_t code) { return code == 80 || code == 90 || code == 98; }

// The cache starts one column and one row before the view, so the 18 columns shown are cache
// columns 1 to 18 and need a width of at least 19.
constexpr int32_t kCacheColumns = 20;
constexpr int32_t kCacheRows = 15;
// Rows of tiles that cover the whole screen height at any sub-cell offset
// (600 + 47 pixels): the ground reaches the screen's lower edge, not only
// the 512 rows above the control panel.
constexpr int32_t kScreenRows = (kScreenHeight + 47) / 48 + 1;
// LayTiles reads cache rows 1 to kScreenRows. For 600 rows that is 647 / 48 + 1 = 14, the last row
// of a cache of 15.
static_assert(kScreenRows < kCacheRows);

}  // namespace

TMib_Draw::TMib_Draw()
    : BlockBits(kBlockBytes, 0), SeaBits(kSeaBytes, 0), cells_(static_cast<size_t>(kMaxColumns) * kMaxRows) {
  WaterStepTime = qm_NowTime;
  // The lists get their full size once; ReadMapData overwrites entries by index, and DecoCount
  // tells how many of them are valid.
  for (auto& list : decos_) list.resize(kMaxDecorations);
  TileCache.Init(kCacheColumns, kCacheRows);
  TransitionScratch.SetSize(TMib_CahPic::kSide, TMib_CahPic::kSide);
  TransitionScratch.SetTransparent(true);
  TransitionScratch.SetKeyColor(0);
  TransitionMask.SetTransparent(true);
  TransitionMask.SetKeyColor(0xFFFF);
  // Every texture number points at slot 0, the default texture added next, until LoadTextures
  // gives out slots.
  TextureSlots.fill(0);
  Textures.push_back(std::make_unique<Tqm_PlainPic>(kTextureWidth, kTextureHeight));
  for (int32_t c = 0; c < kCacheColumns; ++c)
    for (int32_t r = 0; r < kCacheRows; ++r) {
      tiles_.push_back(std::make_unique<TMib_CahPic>());
      // The tile keeps a pointer to this object's counter, and FillTileCache compares that counter
      // to learn whether a finished walk still stands.
      tiles_.back()->CountFlagChangesIn(&groundChanges_);
      // tiles_ owns the pictures and the cache is handed bare pointers, so tiles_ must not drop a
      // picture while the cache is in use.
      TileCache.SetCellPicture(c, r, tiles_.back().get());
    }
  for (Tqm_Mem8bit* sheet : {&MountainSheet, &CoastSheet}) {
    sheet->SetTransparent(true);
    sheet->SetKeyColor(0);
  }
  for (auto& pic : workPictures_) pic.SetTransparent(true), pic.SetKeyColor(0);
  for (auto& pic : cropPictures_) pic.SetTransparent(true), pic.SetKeyColor(0);
  for (auto& kind : kinds_) kind = std::make_unique<TMib_Com>(this);
  for (auto& slot : PictureCache) slot.Picture.SetTransparent(true), slot.Picture.SetKeyColor(0);
  ResetView();
  InitRegions();
}

TMib_Draw::~TMib_Draw() = default;

void TMib_Draw::PrepareForScene() {
  SetPictureBudget(kScenePictureBudget);
  OpenArchives();
}

void TMib_Draw::OpenArchives() {
  // Index 0 holds archive 15 and index 10 archive 5. ReadMapEntry searches from index 0, so a map
  // found in a higher-numbered archive wins.
  for (int32_t n = 15; n >= 5; --n) mapArchives_[15 - n] = std::make_unique<Tqm_MrgFile>(MapArchiveName(n));
  seaArchives_[0] = std::make_unique<Tqm_MrgFile>("dat\\SeaBK.mrg");
  seaArchives_[1] = std::make_unique<Tqm_MrgFile>("dat\\SeaBK1.mrg");
  for (int32_t n : {5, 4, 3, 2})
    textureArchives_[n] = std::make_unique<Tqm_MrgFile>("pic\\Mib_J" + std::to_string(n) + ".mrg");
  SetTextureArchive(0, std::make_unique<Tqm_MrgFile>("pic\\Mib_J.mrg"));
  // Number 9 does not exist and SetDecorationArchive throws for it; number 5 also loads the
  // transition mask, and number 1 has no digit in its file name.
  for (int32_t n : {12, 11, 10, 8, 7, 6, 5, 4, 3, 2, 1})
    SetDecorationArchive(n, std::make_unique<Tqm_MrgFile>(n == 1 ? std::string("pic\\Mib_Com.mrg")
                                                                   : "pic\\Mib_Com" + std::to_string(n) + ".mrg"));
  SetCropArchive(std::make_unique<Tqm_MrgFile>("pic\\workpic2.mrg"));
  LoadWorkPictures();
  // Has to follow the loop above, as the sheet is read from decoration archive 1.
  LoadSheet(1, "Mt1", MountainSheet);
  LoadDecorationKinds();
}

void TMib_Draw::SetDecorationArchive(int32_t number, std::unique_ptr<Tqm_MrgFile> archive) {
  if (number < 1 || number > 12 || number == 9) throw std::out_of_range("invalid index");
  if (number == 5) {
    SetMaskArchive(std::move(archive));
    return;
  }
  decoArchives_[number] = std::move(archive);
}

void TMib_Draw::SetCropArchive(std::unique_ptr<Tqm_MrgFile> archive) { cropArchive_ = std::move(archive); }

// The result tells whether the entry exists, not whether it could be read: a damaged one gives
// true and an empty picture. A missing entry leaves the picture untouched, which is why callers
// such as LoadSheet empty it first.
bool TMib_Draw::LoadFromArchive(Tqm_MrgFile* archive, const std::string& entry, Tqm_Mem8bit& picture) {
  const int32_t index = archive ? archive->FindEntry(entry) : -1;
  if (index < 0) return false;
  try {
    archive->SeekEntry(index, 0);
    picture.LoadFromArchive(*archive, index);
  } catch (const EMrgError&) {
    picture.MakeEmpty();  // a damaged entry shows nothing
  }
  return true;
}

void TMib_Draw::LoadSheet(int32_t archive, const char* entry, Tqm_Mem8bit& sheet) {
  sheet.MakeEmpty();
  LoadFromArchive(decoArchives_[archive].get(), entry, sheet);
}

// The flags of the map choose the sheets, so LoadMap sets TimedWater and AnimatedGround before it
// calls this.
void TMib_Draw::LoadSheets() {
  if (TimedWater) LoadSheet(4, "Coast2", CoastSheet);
  else LoadSheet(1, "Coast", CoastSheet);
  if (AnimatedGround) LoadSheet(5, "MazRoad", MountainSheet);
  else LoadSheet(1, "Mt1", MountainSheet);
}

// Archive 0 holds the default texture, which is loaded at once; the others are read when a map
// needs them.
void TMib_Draw::SetTextureArchive(int32_t number, std::unique_ptr<Tqm_MrgFile> archive) {
  if (number < 0 || number > 5 || number == 1) throw std::out_of_range("invalid index");
  textureArchives_[number] = std::move(archive);
  if (number == 0) LoadDefaultTexture();
}

void TMib_Draw::SetMaskArchive(std::unique_ptr<Tqm_MrgFile> archive) {
  decoArchives_[5] = std::move(archive);
  TransitionMask.MakeEmpty();
  LoadFromArchive(decoArchives_[5].get(), "Mask3", TransitionMask);
}

// False means that the entry is missing, so the caller can try another archive. A damaged entry
// counts as found and gives true.
bool TMib_Draw::LoadTexture(Tqm_MrgFile* archive, const std::string& name, Tqm_PlainPic& picture) {
  const int32_t index = archive ? archive->FindEntry(name) : -1;
  if (index < 0) return false;
  picture.SetSize(kTextureWidth, kTextureHeight);
  TIJL_JpgToBmp jpeg;
  decodeBuffer_.assign(static_cast<size_t>(kTextureWidth) * 3 * kTextureHeight + 10, 0);
  try {
    jpeg.LoadFromMrg(index, *archive);
  } catch (const EMrgError&) {
    return true;  // a damaged entry: the texture stays black
  }
  jpeg.DecodeRect(decodeBuffer_.data(), decodeBuffer_.size(), TRect{0, 0, kTextureWidth, kTextureHeight});
  picture.FromBgr24(decodeBuffer_.data());
  return true;
}

void TMib_Draw::LoadDefaultTexture() {
  // The default texture is the last entry of Textures; LoadTextures and FreeTextures keep it
  // there.
  Tqm_PlainPic& pic = *Textures.back();
  if (!LoadTexture(textureArchives_[0].get(), kTextureNames[0], pic)) pic.SetSize(kTextureWidth, kTextureHeight);
}

// The row is the terrain's rank, which decides whose edge covers whose, and it does not follow the
// codes: code 10 has rank 4 and code 4 has rank 5. An unlisted code gives -1, below every listed
// terrain.
int32_t TMib_Draw::TerrainOrder(int32_t code) {
  for (int32_t row = 0; row < static_cast<int32_t>(std::size(kTerrainTable)); ++row)
    if (kTerrainTable[row][0] == code) return row;
  return -1;
}

int32_t TMib_Draw::TextureNumber(int32_t code) {
  const int32_t row = TerrainOrder(code);
  return row < 0 ? -1 : kTerrainTable[row][1];
}

const char* TMib_Draw::TextureName(int32_t number) {
  if (number < 0 || number >= kTextureNameCount) throw std::out_of_range("invalid index");
  return kTextureNames[number];
}

// Marks the texture numbers the map's cells use, gives those numbers consecutive slots and loads
// one picture for each. With numbers 0, 7 and 12 in use the slots are 0, 1 and 2, and the default
// texture gets index 3.
void TMib_Draw::LoadTextures() {
  std::array<bool, kTextureNameCount> used{};
  for (int32_t x = 0; x < MapWidth; ++x)
    for (int32_t y = 0; y < MapHeight; ++y) {
      const int32_t code = cells_[static_cast<size_t>(x) * kMaxRows + y].Terrain;
      // Base water needs the textures of all three phases now, because the phase moves on while
      // drawing and nothing is loaded then.
      for (int32_t phase = 0; phase < (IsBaseWater(code) ? 3 : 1); ++phase) {
        const int32_t number = TextureNumber(PhaseCode(code, phase));
        if (number >= 0) used[number] = true;
      }
    }
  TextureSlots.fill(-1);
  int32_t n = 0;
  for (int32_t number = 0; number < kTextureNameCount; ++number)
    if (used[number]) TextureSlots[number] = n++;
  // The default texture is taken out before the list is cleared and put back behind the new
  // pictures, so it survives each map without being read again.
  std::unique_ptr<Tqm_PlainPic> defaultTexture = std::move(Textures.back());
  Textures.clear();
  for (int32_t i = 0; i < n; ++i) Textures.push_back(std::make_unique<Tqm_PlainPic>(kTextureWidth, kTextureHeight));
  Textures.push_back(std::move(defaultTexture));
  DefaultTextureIndex = n;
  for (int32_t number = 0; number < kTextureNameCount; ++number) {
    if (!used[number]) continue;
    std::string name = kTextureNames[number];
    const bool water = (number >= 18 && number <= 20) || (number >= 23 && number <= 25) || (number >= 32 && number <= 34);
    // Timed water uses the textures six numbers on: "Water1" becomes "water7" and "Water6" becomes
    // "water12". The names water13 to water15 have seven characters and stay.
    if (TimedWater && water && name.size() == 6 && StartsWith(name, "Water"))
      name = "water" + std::to_string(name[5] - '0' + 6);
    Tqm_PlainPic& pic = *Textures[TextureSlots[number]];
    // Archive 5 is asked before archive 4. A texture in neither stops the load, and LoadMap then
    // clears the map.
    if (!LoadTexture(textureArchives_[5].get(), name, pic) && !LoadTexture(textureArchives_[4].get(), name, pic))
      throw EMapLoadError(name + "缺图");
  }
}

void TMib_Draw::FreeTextures() {
  std::unique_ptr<Tqm_PlainPic> defaultTexture = std::move(Textures.back());
  Textures.clear();
  Textures.push_back(std::move(defaultTexture));
  // Slots of -1 send TexturePictureIndex to the default texture, now the only one and at index 0.
  TextureSlots.fill(-1);
  DefaultTextureIndex = 0;
  PrevViewColumn = -1;  // the tiles were rendered from the freed textures
}

int32_t TMib_Draw::TexturePictureIndex(int32_t code) const {
  // The phase is applied first, so a base water cell gets the texture of the current phase. A code
  // without a number or a loaded slot falls back to the default texture.
  const int32_t number = TextureNumber(PhaseCode(code, WaterPhase));
  if (number < 0 || TextureSlots[number] < 0) return DefaultTextureIndex;
  return TextureSlots[number];
}

// Leaves its result in TextureSourceX and TextureSourceY, so a caller has to use them before the
// next call. Codes 1, 2, 3 and 10 scroll and repeat over 9 x 7 tiles (432 x 336 pixels): column 10
// with a scroll of 5 starts at 48 + 5 = 53. Other codes repeat by TextureTilesAcross and
// TextureTilesDown and stand still.
void TMib_Draw::TextureSourcePos(int32_t x, int32_t y, int32_t code) {
  if (code == 1 || code == 2 || code == 3 || code == 10) {
    TextureSourceX = ((x % 9) * 48 + TextureScrollX) % 432;
    TextureSourceY = ((y % 7) * 48 + TextureScrollY) % 336;
  } else {
    TextureSourceX = (x % TextureTilesAcross) * 48;
    TextureSourceY = (y % TextureTilesDown) * 48;
  }
}

// Column and row are map cells; a cell outside the cache's present window gives null.
TMib_CahPic* TMib_Draw::Tile(int32_t column, int32_t row) const {
  const int32_t c = column - TileCache.OriginX, r = row - TileCache.OriginY;
  if (c < 0 || r < 0 || c >= TileCache.Cols || r >= TileCache.Rows) return nullptr;
  TileCell cell;
  TileCache.GetCell(c, r, cell);
  return static_cast<TMib_CahPic*>(cell.Picture);
}

void TMib_Draw::FillTileCache() {
  // Off a maze-road map a walk leaves every tile it reaches rendered: the
  // next walk over the same tiles at the same water phase (or with no water
  // among them) finds nothing to do and sets the layers shown as they are.
  if (walked_ && !AnimatedGround && walkColumn_ == ViewColumn && walkRow_ == ViewRow &&
      (walkPhase_ == WaterPhase || !walkSawWater_) && walkCacheChanges_ == TileCache.Changes &&
      walkGroundChanges_ == groundChanges_)
    return;
  // The walk may change which layer a tile shows, so LayTiles has to collect the shown pictures
  // again.
  shownCurrent_ = false;
  bool water = false;
  // Column by column, as the cells lie; each tile is rendered on its own, so
  // the order draws the same pixels.
  for (int32_t column = std::max(ViewColumn, 0); column <= std::min(ViewColumn + 17, kMaxColumns - 1); ++column)
    for (int32_t row = std::max(ViewRow, 0); row <= std::min(ViewRow + kScreenRows - 1, kMaxRows - 1); ++row) {
      const MapCellRec& cell = cells_[static_cast<size_t>(column) * kMaxRows + row];
      if (cell.Skip) continue;
      TMib_CahPic* tile = Tile(column, row);
      if (!tile) continue;
      const bool isWater = IsBaseWater(cell.Terrain);
      water = water || isWater;
      tile->ShownLayer = isWater ? WaterPhase : 0;
      // A layer that is rendered is left alone, except on a map with animated ground, where the
      // scrolled texture has moved. Water fills its three layers one by one as the phases come
      // round.
      if (!AnimatedGround && tile->Flag(tile->ShownLayer)) continue;
      TextureSourcePos(column, row, cell.Terrain);
      const Tqm_PlainPic& texture = *Textures[TexturePictureIndex(cell.Terrain)];
      Tqm_PlainPic& layer = tile->Layers[tile->ShownLayer];
      layer.DrawRect(0, 0, texture, TRect{TextureSourceX, TextureSourceY, TextureSourceX + 48, TextureSourceY + 48}, false);
      // LayTiles compares this count to notice that pixels changed although the same layer
      // pictures are shown.
      ++tileDraws_;
      tile->SetFlag(tile->ShownLayer, 1);
      ComposeTransitions(column, row, *tile);
    }
  // The state is noted after the loop because rendering sets tile flags, which counts in
  // groundChanges_. Noted earlier, the walk's own changes would make the next pass walk again.
  walked_ = true;
  walkColumn_ = ViewColumn;
  walkRow_ = ViewRow;
  walkPhase_ = WaterPhase;
  walkSawWater_ = water;
  walkCacheChanges_ = TileCache.Changes;
  walkGroundChanges_ = groundChanges_;
}

// Neighbours of higher rank spill over this tile's edge. They are sorted by ascending rank, so the
// highest is drawn last and lies on top where edges meet.
void TMib_Draw::ComposeTransitions(int32_t x, int32_t y, TMib_CahPic& tile) {
  const int32_t own = TerrainOrder(cells_[static_cast<size_t>(x) * kMaxRows + y].Terrain);
  struct Entry {
    int32_t rank = 0, code = 0, mask = 0, direction = 0;
  } entries[8];
  // The mask row is 7 - n: the upper left neighbour (n = 0) uses row 7, the lower right one row 0.
  // A neighbour outside the map keeps rank 0, which is not above any listed terrain, so it draws
  // nothing over one.
  static constexpr int32_t kOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (int32_t n = 0; n < 8; ++n) {
    const int32_t nx = x + kOffsets[n][0], ny = y + kOffsets[n][1];
    entries[n].direction = 7 - n;
    if (nx < 0 || ny < 0 || nx >= MapWidth || ny >= MapHeight) continue;
    const MapCellRec& c = cells_[static_cast<size_t>(nx) * kMaxRows + ny];
    entries[n] = Entry{TerrainOrder(c.Terrain), c.Terrain, c.MaskColumn, 7 - n};
  }
  for (int32_t i = 0; i < 8; ++i)
    for (int32_t j = i + 1; j < 8; ++j)
      if (entries[j].rank < entries[i].rank) std::swap(entries[i], entries[j]);
  for (const Entry& e : entries)
    if (e.rank > own) DrawTransition(x, y, e.mask, e.direction, e.code, tile);
}

void TMib_Draw::DrawTransition(int32_t x, int32_t y, int32_t maskColumn, int32_t direction, int32_t code,
                               TMib_CahPic& tile) {
  const int32_t own = cells_[static_cast<size_t>(x) * kMaxRows + y].Terrain;
  // Water codes 80 to 94 spill over one another but not over other ground.
  if (code >= 80 && code <= 94 && !(own >= 80 && own <= 94)) return;
  TextureSourcePos(x, y, code);
  const Tqm_PlainPic& texture = *Textures[TexturePictureIndex(code)];
  // The neighbour's texture is laid down first, then the mask over it, where mask pixels of the
  // key colour 0xFFFF let the texture stand. The scratch picture has key colour 0, so wherever the
  // mask wrote 0 the tile below stays visible in the last draw.
  TransitionScratch.DrawRect(0, 0, texture, TRect{TextureSourceX, TextureSourceY, TextureSourceX + 48, TextureSourceY + 48},
                             false);
  TransitionScratch.DrawRect(0, 0, TransitionMask,
                             TRect{maskColumn * 48, direction * 48, maskColumn * 48 + 48, direction * 48 + 48}, true);
  tile.Layers[tile.ShownLayer].Draw(0, 0, TransitionScratch, true);
}

void TMib_Draw::DrawGround(int32_t viewX, int32_t viewY, Tqm_MemSur& screen) {
  // For callers that need just the ground: the standing decorations are collected into a local
  // list and dropped.
  TMib_ComArray standing;
  DrawGround(viewX, viewY, screen, standing);
}

bool TMib_Draw::GroundCovers(int32_t viewX, int32_t viewY, const Tqm_MemSur& screen) {
  // The tiles start at most 47 pixels left of and above the screen's corner
  // and reach 18 (kScreenRows) cells on.
  return viewX >= 0 && viewY >= 0 && screen.Pixels && screen.Width <= 18 * 48 - 47 &&
         screen.Height <= kScreenRows * 48 - 47;
}

void TMib_Draw::DrawGround(int32_t viewX, int32_t viewY, Tqm_MemSur& screen, TMib_ComArray& standing,
                           bool* clearOwed) {
  // View position 100 gives column 2 and 4 pixels into it.
  ViewColumn = viewX / 48;
  ViewRow = viewY / 48;
  ViewSubX = viewX % 48;
  ViewSubY = viewY % 48;
  // What the mouse picked is forgotten here, before anything is drawn, so a pick of the pass
  // before does not linger.
  HitKind = -1;
  HitDecorationId = -1;
  PickedThisFrame = false;
  // A previous column of -1 marks the cached tiles as worthless, as after a map change or freed
  // textures; otherwise the cache just scrolls when the view enters another cell.
  if (PrevViewColumn == -1) {
    TileCache.ResetAll(ViewColumn - 1, ViewRow - 1);
  } else if (ViewColumn != PrevViewColumn || ViewRow != PrevViewRow) {
    TileCache.ScrollAndClear(ViewColumn - 1, ViewRow - 1);
  }
  if (TimedWater) {
    if (qm_NowTime - WaterStepTime > 1200) {
      WaterPhase = (WaterPhase + 1) % 3;
      WaterStepTime = qm_NowTime;
    }
  } else {
    // Passes 0-6 of every 20 show phase 0, 7-13 phase 1 and 14-19 phase 2. The counter wraps at
    // 100, a multiple of 20, so the cycle runs on without a jump.
    WaterPhase = (FrameCounter % 20) / 7;
  }
  // Comes after the phase is settled, since the phase decides which layer of a water tile is
  // rendered and shown.
  FillTileCache();
  // The caller owes the screen a clear; it is done only if the tiles would leave part of the
  // screen uncovered, and the debt is settled either way.
  if (clearOwed && *clearOwed) {
    if (!GroundCovers(viewX, viewY, screen)) FillRows(screen.Pixels, 0, kScreenHeight);
    *clearOwed = false;
  }
  // A maze-road map draws every tile of the view again each pass (its
  // textures scroll): its ground is never kept.
  const bool keep = !AnimatedGround && screen.Allocated && screen.Width == kScreenWidth &&
                    screen.Height == kScreenHeight && GroundCovers(viewX, viewY, screen);
  // The order is the layering: tiles at the bottom, then coasts, mountains and ground decorations.
  LayTiles(viewX, viewY, screen, keep);
  DrawCoasts(screen);
  DrawMountains(screen);
  DrawGroundDecorations(screen);
  standing.clear();
  CollectStandingDecorations(standing);
  FrameCounter = (FrameCounter + 1) % 100;
  if (AnimatedGround) {
    // A positive step lowers the scroll, and going below 0 adds one full texture repeat, which
    // looks the same. A negative step lets it grow, and the remainder in TextureSourcePos folds it
    // back.
    if (FrameCounter % 6 == 0) {
      TextureScrollX -= ScrollStepX;
      TextureScrollY -= ScrollStepY;
    }
    if (TextureScrollX < 0) TextureScrollX += 432;
    if (TextureScrollY < 0) TextureScrollY += 336;
  }
  // Stored at the end, because the next pass compares its view with these to choose between
  // keeping and scrolling the cache.
  PrevViewColumn = ViewColumn;
  PrevViewRow = ViewRow;
  lastGroundX_ = viewX;
  lastGroundY_ = viewY;
}

// When keep is set and neither the view, the shown pictures nor the tile draws have changed, one
// copy of the kept ground replaces 18 x 14 tile draws. Otherwise it lays the tiles and may keep
// the result.
void TMib_Draw::LayTiles(int32_t viewX, int32_t viewY, Tqm_MemSur& screen, bool keep) {
  const auto tileAt = [this](int32_t c, int32_t r) {
    TileCell cell;
    TileCache.GetCell(c, r, cell);
    const auto* tile = static_cast<const TMib_CahPic*>(cell.Picture);
    return &tile->Layers[tile->ShownLayer];
  };
  if (keep) {
    // The pictures shown change only in a walk of the tiles.
    if (!shownCurrent_) {
      // The list holds pointers to layer pictures, so comparing it with the kept one tells a
      // change of layer or tile, such as a new water phase. A changed content behind the same
      // pointer shows in tileDraws_ instead.
      shownTiles_.clear();
      for (int32_t r = 1; r <= kScreenRows; ++r)
        for (int32_t c = 1; c <= 18; ++c) shownTiles_.push_back(tileAt(c, r));
      shownCurrent_ = true;
      shownAreKept_ = groundKept_ && keptTiles_ == shownTiles_;
    }
    if (groundKept_ && keptViewX_ == viewX && keptViewY_ == viewY && keptTileDraws_ == tileDraws_ && shownAreKept_) {
      screen.Draw(0, 0, keptGround_, false);
      return;
    }
  }
  for (int32_t r = 1; r <= kScreenRows; ++r)
    for (int32_t c = 1; c <= 18; ++c)
      screen.Draw((c + ViewColumn - 1) * 48 - viewX, (r + ViewRow - 1) * 48 - viewY, *tileAt(c, r), false);
  // A view that stayed since the last pass keeps its tiles as laid.
  if (keep && viewX == lastGroundX_ && viewY == lastGroundY_) {
    // Keeping waits for a second pass at the same position, so a moving view does not pay for a
    // screen copy each pass.
    if (keptGround_.Width != kScreenWidth || keptGround_.Height != kScreenHeight)
      keptGround_.SetSize(kScreenWidth, kScreenHeight);
    // The screen holds nothing but tiles here, as coasts, mountains and decorations follow after
    // LayTiles; they are drawn afresh over the kept ground.
    keptGround_.Draw(0, 0, screen, false);
    keptViewX_ = viewX;
    keptViewY_ = viewY;
    keptTileDraws_ = tileDraws_;
    keptTiles_ = shownTiles_;
    shownAreKept_ = true;
    groundKept_ = true;
  }
}

void TMib_Draw::SetMapArchive(int32_t number, std::unique_ptr<Tqm_MrgFile> archive) {
  if (number < 5 || number > 15) throw std::out_of_range("invalid index");
  // Archive 15 goes to index 0 and archive 5 to index 10, the order in which ReadMapEntry
  // searches.
  mapArchives_[15 - number] = std::move(archive);
}

void TMib_Draw::SetSeaArchive(int32_t number, std::unique_ptr<Tqm_MrgFile> archive) {
  if (number < 0 || number > 1) throw std::out_of_range("invalid index");
  seaArchives_[number] = std::move(archive);
}

// Several maps share the cells of another, for example 9853 those of 9120, and all names beginning
// with 95 those of 9501. The sea bitmap is still looked up under the map's own name.
std::string TMib_Draw::DataName(const std::string& name) {
  if (name == "9853" || name == "9854" || name == "9855" || name == "9856") return "9120";
  if (name == "9140" || name == "9141") return "9122";
  if (name == "6457") return "1000";
  if (name == "8201") return "9501";
  if (name == "9302") return "9103";
  if (name == "9301") return "9104";
  if (StartsWith(name, "95")) return "9501";
  return name;
}

// LoadMap passes the data name, not the map's: 9853 arrives as 9120 and is found in the first
// range.
bool TMib_Draw::UsesTimedWater(const std::string& name) {
  if (StartsWith(name, "98")) return true;
  const int32_t v = LeadingValue(name);
  return (v >= 9119 && v <= 9120) || (v >= 9220 && v <= 9223) || (v >= 9136 && v <= 9137) || (v >= 9314 && v <= 9316);
}

bool TMib_Draw::UsesAnimatedGround(const std::string& name) {
  // Just the first four characters count, so a longer name such as "91301" is judged as 9130.
  const int32_t v = LeadingValue(std::string_view(name).substr(0, 4));
  return (v >= 9130 && v <= 9134) || v == 9306 || (v >= 9311 && v <= 9313);
}

int32_t TMib_Draw::DecorationIndex(int32_t id) {
  if (id >= 0 && id <= 999) return id;
  if (id >= 1000 && id <= 1999) return id - 500;
  if (id >= 2000 && id <= 2199) return id - 1300;
  if (id >= 2200 && id <= 2399) return id - 1450;
  if (id >= 2400 && id <= 2599) return id - 1600;
  if (id >= 2600 && id <= 2999) return id - 1750;
  if (id >= 3000 && id <= 3199) return id - 2100;
  if (id >= 3200 && id <= 5839) return id - 2250;
  if (id >= 9990 && id <= 9999) return id - 6400;
  return -1;
}

void TMib_Draw::ResetView() {
  VisibleColumns = (kViewWidth - ViewSubX) / 48 + 2;
  VisibleRows = (kViewHeight - ViewSubY) / 48 + 2;
  PrevViewColumn = -1;
  PrevViewRow = -1;
  ViewSubX = -16;
  ViewSubY = -16;
  ScrollStepX = 1;
  ScrollStepY = 1;
  TextureTilesAcross = 10;
  TextureTilesDown = 8;
  FrameCounter = 0;
  CurrentGroundRecord = 0;
  // Clears cells within the current size, so ReadMapData calls this before it fills them.
  for (int32_t x = 0; x < MapWidth; ++x)
    std::fill_n(cells_.begin() + static_cast<size_t>(x) * kMaxRows, MapHeight, MapCellRec{});
  for (auto& b : PhaseBytes) b = static_cast<uint8_t>(platform::Random(8));
  for (auto& b : SpeedBytes) b = static_cast<uint8_t>(platform::Random(8));
}

// The cells are cleared before the size goes to 0, because the size bounds the loop. With size 0
// IsBlocked answers true everywhere, so nothing can walk on a cleared map.
void TMib_Draw::ClearMap() {
  for (int32_t x = 0; x < MapWidth; ++x)
    std::fill_n(cells_.begin() + static_cast<size_t>(x) * kMaxRows, MapHeight, MapCellRec{});
  MapWidth = 0;
  MapHeight = 0;
  DecoCount = {};
  std::fill(BlockBits.begin(), BlockBits.end(), 0);
  PrevViewColumn = -1;
  PrevViewRow = -1;
}

// The data holds the size, two scroll steps, the cells column by column, four counted decoration
// lists, 8 skipped bytes and the block bitmap. A field that fails clears the map again, so no
// half-read map remains.
void TMib_Draw::ReadMapData(std::string_view data) {
  ClearMap();
  try {
    FieldReader r(data, "map data");
    const int32_t width = r.NextU16("width");
    const int32_t height = r.NextU16("height");
    // Size and decoration counts are checked against the fixed capacities before anything is
    // written by them.
    if (width > kMaxColumns) r.BadValue(0, width, "width");
    if (height > kMaxRows) r.BadValue(2, height, "height");
    MapWidth = width;
    MapHeight = height;
    ResetView();
    // The step is stored with 128 added: a byte of 129 means 1 and 127 means -1.
    ScrollStepX = static_cast<int32_t>(r.NextU8("scroll step x")) - 128;
    ScrollStepY = static_cast<int32_t>(r.NextU8("scroll step y")) - 128;
    for (int32_t x = 0; x < width; ++x) {
      const std::string_view column = r.NextBytes(static_cast<size_t>(kCellBytes) * height, "cells");
      // The data packs a column in height cells, but in memory columns lie kMaxRows apart whatever
      // the map's height, so each column is placed on its own.
      MapCellRec* out = &cells_[static_cast<size_t>(x) * kMaxRows];
      for (int32_t y = 0; y < height; ++y) {
        const auto* p = reinterpret_cast<const uint8_t*>(column.data()) + kCellBytes * y;
        out[y] = MapCellRec{p[0], p[1], p[2], p[3], p[4]};
      }
    }
    for (int list = 0; list < 4; ++list) {
      const size_t at = r.Position();
      const int32_t count = r.NextI32("decoration count");
      if (count < 0 || count > kMaxDecorations) r.BadValue(at, count, "decoration count");
      for (int32_t i = 0; i < count; ++i) {
        MapDecoRec& d = decos_[list][i];
        d.Id = r.NextI32("decoration id");
        d.Column = r.NextI32("decoration column");
        d.Row = r.NextI32("decoration row");
      }
      // Set after the whole list has been read, so the count never covers entries not yet filled.
      DecoCount[list] = count;
    }
    r.Skip(8, "reserved");
    const std::string_view block = r.NextBytes(kBlockBytes, "block bitmap");
    std::memcpy(BlockBits.data(), block.data(), kBlockBytes);
  } catch (const TFieldError& e) {
    ClearMap();
    throw EMapLoadError(e.what());
  }
}

std::vector<uint8_t> TMib_Draw::ReadMapEntry(const std::string& dataName) {
  // The first archive that has the entry decides: if the entry is damaged there the load fails,
  // and later archives are not tried.
  for (auto& archive : mapArchives_) {
    if (!archive) continue;
    const int32_t index = archive->FindEntry(dataName);
    if (index < 0) continue;
    std::vector<uint8_t> packed;
    try {
      packed = archive->ReadEntryBytes(index);
    } catch (const EMrgError& e) {
      throw EMapLoadError(e.what());
    }
    const int32_t length = LzssHeaderSize(packed.data(), packed.size());
    if (length <= 0) throw EMapLoadError("express error");
    // The largest map data: a full grid, full lists, the block bitmap.
    constexpr int64_t kLargest =
        6 + int64_t{kCellBytes} * kMaxColumns * kMaxRows + 4 * (4 + 12 * int64_t{kMaxDecorations}) + 8 + kBlockBytes;
    // The length comes from the entry itself, so one larger than a full map needs is refused
    // before memory is taken for it.
    if (length > kLargest) throw EMapLoadError("express error");
    std::vector<uint8_t> unpacked(static_cast<size_t>(length));
    // An entry shorter than the header would make the size subtraction wrap around; it counts as 0
    // bytes produced, which the next check refuses.
    const int32_t produced =
        packed.size() < static_cast<size_t>(kLzssHeaderLength)
            ? 0
            : LzssDecode(static_cast<int32_t>(packed.size() - kLzssHeaderLength), packed.data() + kLzssHeaderLength,
                         unpacked.data(), length);
    if (produced != length) throw EMapLoadError("express error");
    return unpacked;
  }
  throw EMapLoadError("map " + dataName + " not found");
}

void TMib_Draw::LoadSea(const std::string& name) {
  // A clear bit is open sea, so a map with no entry in either archive has no barriers, and a short
  // entry leaves the rest open. Archive 1 is asked before archive 0.
  std::fill(SeaBits.begin(), SeaBits.end(), 0);
  for (int n : {1, 0}) {
    Tqm_MrgFile* archive = seaArchives_[n].get();
    if (!archive) continue;
    const int32_t index = archive->FindEntry(name);
    if (index < 0) continue;
    std::vector<uint8_t> bytes;
    try {
      bytes = archive->ReadEntryBytes(index);
    } catch (const EMrgError&) {
      bytes.clear();  // a damaged entry: the sea stays open
    }
    std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), kSeaBytes), SeaBits.begin());
    return;
  }
}

void TMib_Draw::LoadSeaBattleBitmap() {
  const auto bytes = gamedata::ReadDataFile(MrgResolveName("dat\\9857.sbk"));
  if (bytes) std::copy_n(bytes->begin(), std::min<size_t>(bytes->size(), kSeaBytes), SeaBits.begin());
  // Each byte covers eight sea columns: byte column 18 is columns 144 to 151 and byte column 19 is
  // 152 to 159. These bytes are opened in row 96 and in rows 96 to 99, whatever the file says.
  SeaBits[18 * kSeaRows + 96] = 0;
  for (int32_t row = 96; row <= 99; ++row) SeaBits[19 * kSeaRows + row] = 0;
}

void TMib_Draw::LoadMap(const std::string& requested) {
  const std::string name = requested == "9115" ? "9114" : requested;
  LoadSea(name);
  if (name == "9857") LoadSeaBattleBitmap();
  const std::string dataName = DataName(name);
  // Both flags have to be set before the sheets and textures are loaded, as they choose among the
  // entries.
  TimedWater = UsesTimedWater(dataName) ? 1 : 0;
  AnimatedGround = UsesAnimatedGround(dataName) ? 1 : 0;
  LoadSheets();
  std::vector<uint8_t> data;
  try {
    data = ReadMapEntry(dataName);
  } catch (...) {
    // The sea, flags and sheets already belong to the new map, so the old cells are cleared before
    // the error goes on.
    ClearMap();
    throw;
  }
  ReadMapData(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  try {
    LoadTextures();
  } catch (...) {
    TextureSlots.fill(-1);
    ClearMap();
    throw;
  }
  // The cached tiles show the map before, so all are reset around the present view.
  TileCache.ResetAll(ViewColumn - 1, ViewRow - 1);
  if (dataName == "2000") {
    // Positions are in pixels: 8501, 5572 opens block cell 531, 348.
    SetBlocked(8501, 5572, false);
    SetBlocked(8836, 5751, false);
  } else if (dataName == "1000") {
    SetBlocked(9624, 2011, false);
    SetBlocked(9305, 2200, false);
  }
}

// Turns a failed load into false, a line on stderr and an empty map, for callers that cannot take
// an exception.
bool TMib_Draw::TryLoadMap(const std::string& name) {
  try {
    LoadMap(name);
    return true;
  } catch (const std::exception& e) {
    ClearMap();
    std::fprintf(stderr, "falrenne: map %s not loaded: %s\n", name.c_str(), e.what());
    return false;
  }
}

// Takes block cells of 16 pixels, three to a map cell each way, and not pixels as SetBlocked does.
// Outside the map everything is blocked. The highest bit comes first: x = 10 is byte column 1 and
// mask 0x80 >> 2 = 0x20.
bool TMib_Draw::IsBlocked(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= 3 * MapWidth || y >= 3 * MapHeight) return true;
  return (BlockBits[static_cast<size_t>(x / 8) * kBlockRows + y] & (0x80 >> (x % 8))) != 0;
}

void TMib_Draw::SetBlocked(int32_t pixelX, int32_t pixelY, bool blocked) {
  const int32_t x = pixelX / 16;
  const int32_t y = pixelY / 16;
  if (x < 0 || y < 0 || x >= 3 * MapWidth || y >= 3 * MapHeight) return;
  uint8_t& b = BlockBits[static_cast<size_t>(x / 8) * kBlockRows + y];
  const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
  b = blocked ? static_cast<uint8_t>(b | bit) : static_cast<uint8_t>(b & ~bit);
}

bool TMib_Draw::IsSeaCellBlocked(int32_t pixelX, int32_t pixelY) const {
  const int32_t cx = pixelX / 48;
  const int32_t cy = pixelY / 48;
  // The limit is the size of the bitmap, not of the map, and beyond it the sea is blocked.
  if (cx < 0 || cy < 0 || cx / 8 >= kSeaColumnBytes || cy >= kSeaRows) return true;
  // Here the lowest bit comes first, the reverse of the block bitmap: sea column 10 is byte column
  // 1 and mask 1 << 2 = 4.
  return (SeaBits[static_cast<size_t>(cx / 8) * kSeaRows + cy] & (1 << (cx % 8))) != 0;
}

const MapCellRec& TMib_Draw::Cell(int32_t column, int32_t row) const {
  // Checked against the grid's capacity, not the map's size, so a cell beyond the map but inside
  // the grid can be read.
  if (column < 0 || row < 0 || column >= kMaxColumns || row >= kMaxRows) throw std::out_of_range("invalid index");
  return cells_[static_cast<size_t>(column) * kMaxRows + row];
}

MapCellRec& TMib_Draw::Cell(int32_t column, int32_t row) {
  ++groundChanges_;  // the cell may change: the next pass walks the tiles
  // Shares the range check of the const version; the cast is allowed since this object is not
  // const. The change is counted at the call, not at the write, so fetch the reference anew for
  // each change.
  return const_cast<MapCellRec&>(static_cast<const TMib_Draw&>(*this).Cell(column, row));
}
