// The headquarters drawing object's per-frame drawing: damaged buildings,
// wall joining, the map view's records, the battle field's draws and the
// guardian beasts' labels.
#include <vector>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "features/building/building_state.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_npcmodule.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/zor_cachepic.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"

namespace {

// One row maps an inclusive range of a building code's pictures to the damaged ones. Code 45023
// with picture 357 shows 360 in state 3 and 363 in state 4; picture 360 shows nothing in state 3
// and 363 in state 4.
struct MibDamageRow {
  uint16_t Code, First, Last;
  int16_t State3, State4;  // added to the picture; -1 nothing
};

constexpr MibDamageRow kMibDamage[] = {
    {45023, 356, 358, 3, 6},   {45023, 359, 361, -1, 3}, {45024, 365, 367, 3, 6},  {45024, 368, 370, -1, 3},
    {45025, 305, 311, 7, 14},  {45025, 312, 318, -1, 7}, {45026, 326, 330, 5, 10}, {45026, 331, 335, -1, 5},
    {45027, 341, 345, 5, 10},  {45027, 346, 350, -1, 5}, {45028, 18, 20, 3, 6},    {45028, 33, 35, 3, 6},
    {45028, 21, 23, -1, 3},    {45028, 36, 38, -1, 3},   {45029, 27, 29, 3, -1},   {45029, 42, 44, 3, -1},
};

// The battle glow of the poison and fire pillars: the sheet, its frame size,
// the counter choosing the column (and how many steps a frame stays) and the
// frame's place relative to the building's screen point. Counters 0 and 2
// run through 54 steps (18 frames of three steps), counter 1 through 17.
struct MibGlowRow {
  // Sheet is the archive's entry number, turned into a TenthPictures slot by taking kFirstTenth
  // off; Counter is an index into GlowCounters.
  uint16_t Picture;
  int32_t Sheet, Width, Height;
  size_t Counter;
  int32_t Divisor, Dx, Dy;
};

constexpr MibGlowRow kMibGlow[] = {
    {356, 36, 147, 92, 0, 3, -73, -150},   {357, 36, 147, 92, 0, 3, -60, -150},
    {360, 37, 185, 120, 1, 1, -92, -170},  {363, 37, 185, 120, 1, 1, -92, -160},
    {365, 38, 192, 130, 0, 3, -96, -190},  {366, 38, 192, 130, 0, 3, -80, -190},
    {369, 39, 231, 151, 2, 3, -115, -200}, {372, 39, 231, 151, 2, 3, -115, -190},
};

struct MibLabelOffsets {
  int16_t X[6], Y[6];  // base, then levels 1..5
};

// Kinds 160, 161 and 162 share the offsets of 96, 95 and 97. The tables are static, so the
// returned pointer outlives the call; null means the kind has no offsets.
const MibLabelOffsets* MibLabelsOf(int32_t kind) {
  static constexpr MibLabelOffsets k93{{-47, -60, -47, -47, -47, -47}, {-121, -160, -180, -200, -220, -360}};
  static constexpr MibLabelOffsets k94{{-48, -47, -47, -70, -47, -47}, {-241, -286, -341, -331, -331, -331}};
  static constexpr MibLabelOffsets k95{{-9, -70, -70, -60, -60, -60}, {-177, -250, -250, -260, -290, -290}};
  static constexpr MibLabelOffsets k96{{-42, -77, -67, -67, -87, -87}, {-244, -281, -301, -321, -340, -341}};
  static constexpr MibLabelOffsets k97{{-37, -65, -85, -65, -65, -115}, {-192, -241, -261, -261, -281, -281}};
  switch (kind) {
    case 93: return &k93;
    case 94: return &k94;
    case 95: case 161: return &k95;
    case 96: case 160: return &k96;
    case 97: case 162: return &k97;
    default: return nullptr;
  }
}

}  // namespace

uint16_t TMib_KDraw::DamagedPicture(uint16_t code, uint16_t picture, uint8_t state, int32_t& dx, int32_t& dy) {
  dx = dy = 0;
  if (state == 0) return picture;
  if (state == 1 || state == 2) return 916;
  if (state > 4) return 0;
  // The ranges of one code do not overlap, so the first match decides. A code or picture in no row
  // falls through to 0 and is not drawn in states 3 and 4.
  for (const MibDamageRow& row : kMibDamage) {
    if (row.Code != code || picture < row.First || picture > row.Last) continue;
    const int16_t add = state == 3 ? row.State3 : row.State4;
    if (add < 0) return 0;
    // These tests look at the record's picture before the addend: 309 in state 3 becomes 316 moved
    // 48 to the right, and in state 4 it becomes 323 moved by 48 and 16.
    if (code == 45025) {
      if (state == 3 && picture == 309) dx = 48;
      if (state == 4 && (picture == 310 || picture == 316)) dx = 48;
      if (state == 4 && picture == 309) dx = 48, dy = 16;
    }
    return static_cast<uint16_t>(picture + add);
  }
  return 0;
}

void TMib_KDraw::LoadTenthPictures() {
  try {
    Tqm_MrgFile archive("pic\\Tenth.mrg");
    LoadTenthPictures(archive);
  } catch (const EMrgError& e) {
    LogWarning(std::string("headquarters glow pictures: ") + e.what());
  }
}

// Slot i holds the entry named 7 + i, so sheet 36 is slot 29. Each slot is emptied first, and a
// missing or failing entry leaves it empty without stopping the others.
void TMib_KDraw::LoadTenthPictures(Tqm_MrgFile& archive) {
  for (size_t i = 0; i < TenthPictures.size(); ++i) {
    Tqm_Mem8bit& picture = TenthPictures[i];
    picture.MakeEmpty();
    const int32_t entry = archive.FindEntry(std::to_string(kFirstTenth + static_cast<int32_t>(i)));
    if (entry < 0) continue;
    try {
      archive.SeekEntry(entry, 0);
      picture.LoadFromArchive(archive, entry);
    } catch (const EMrgError&) {
      picture.MakeEmpty();
    }
    picture.SetTransparent(true);
    picture.SetKeyColor(0);
  }
}

bool TMib_KDraw::GlowFrame(uint16_t picture, const std::array<int32_t, 3>& counters, GlowFrameRd& frame) {
  const MibGlowRow* row = nullptr;
  for (const MibGlowRow& r : kMibGlow)
    if (r.Picture == picture) row = &r;
  if (!row) return false;
  // Integer division holds a column for Divisor steps: picture 356 at counter 10 is column 3,
  // pixels 441 up to 588 of sheet 36.
  const int32_t column = counters[row->Counter] / row->Divisor;
  frame.Sheet = row->Sheet;
  frame.Source = TRect{column * row->Width, 0, (column + 1) * row->Width, row->Height};
  frame.Dx = row->Dx;
  frame.Dy = row->Dy;
  return true;
}

void TMib_KDraw::DrawBattleGlow(Tqm_MemSur& target, uint16_t picture, int32_t x, int32_t y) {
  if (!QoFight || QoFight->BattleMode != 5) return;
  auto step = [this](size_t counter, int32_t wrap) {
    // This runs per picture, so possibly several times in a frame; the time test keeps a counter
    // to one step per 80 ms however many pictures are drawn. A round of 54 steps thus takes over
    // 4.3 seconds.
    if (qm_NowTime - GlowTimes[counter] <= 80) return;
    GlowTimes[counter] = qm_NowTime;
    GlowCounters[counter] = (GlowCounters[counter] + 1) % wrap;
  };
  // Counter 2 steps for pictures without a glow as well, while counters 0 and 1 step only when a
  // glowing picture is being drawn.
  step(2, 54);
  GlowFrameRd frame;
  if (!GlowFrame(picture, GlowCounters, frame)) return;
  step(0, 54);
  step(1, 17);
  // Asked again because the steps above may have moved the counters; the first call served as the
  // test for a glow.
  GlowFrame(picture, GlowCounters, frame);
  const Tqm_Mem8bit& sheet = TenthPictures[static_cast<size_t>(frame.Sheet - kFirstTenth)];
  if (!sheet.Pixels || frame.Source.Right > sheet.Width || frame.Source.Bottom > sheet.Height) return;
  target.DrawAdditiveRect(x + frame.Dx, y + frame.Dy, sheet, frame.Source, true);
}

void TMib_KDraw::AfterPicture(Tqm_MemSur& target, uint16_t picture, int32_t x, int32_t y) {
  if (!qm_GameSet || qm_GameSet->ShowHeadquartersGlow()) DrawBattleGlow(target, picture, x, y);
}

void TMib_KDraw::BeastLabelOffset(int32_t kind, uint8_t state, uint8_t level, int32_t& dx, int32_t& dy) {
  dx = dy = 0;
  const MibLabelOffsets* offsets = MibLabelsOf(kind);
  if (!offsets) return;
  // A quiet beast or a level outside 1..5 takes the base column 0; kind 93 at war on level 2 gets
  // (-47, -180).
  const int32_t column = state != 0 && level >= 1 && level <= 5 ? level : 0;
  dx = offsets->X[column];
  dy = offsets->Y[column];
}

const char* TMib_KDraw::BeastName(int32_t kind) {
  switch (kind) {
    case 93: return "玄武";
    case 94: return "朱雀";
    case 95: return "白虎";
    case 96: return "青龙";
    case 97: return "麒麟";
    case 160: return "圣鼎";
    case 161: return "战狼";
    case 162: return "灵蛇";
    default: return "";
  }
}

// LabelX and LabelY are set by HoverSlotObject, so the buildings have to be drawn before the label
// for the anchor to fit this frame.
void TMib_KDraw::DrawBeastLabel(const TMib_NPCModule& module, Tqm_MemSur& target) const {
  const std::string name = BeastName(module.Kind);
  if (name.empty() || !ChineseFont || !BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return;
  uint8_t state = 0, level = 0;
  if (BeastWarState) BeastWarState(module.Kind, state, level);
  int32_t dx = 0, dy = 0;
  BeastLabelOffset(module.Kind, state, level, dx, dy);
  const int32_t x = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->LabelX + dx,
                y = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->LabelY + dy;
  if (state == 0 || state > 3) {
    ChineseFont->DrawSmallText(x, y, 0, 0xFFE0, 0, 800, 20, name, target, true);
    return;
  }
  // 16-bit colours with 5, 6 and 5 bits: red for state 1, white for 2, blue for 3.
  const int32_t colour = state == 1 ? 0xF800 : state == 2 ? 0xFFFF : 0x001F;
  ChineseFont->DrawBigText(x, y, 0, colour, 0, 800, 24, name, target, true);
}

void TMib_KDraw::DrawZonePreview(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  if (BuildingState::Of(BuildingModule::Get()).ZoneWorkForm)
    DrawPlacementPreview(
        target, originX, originY, BuildingState::Of(BuildingModule::Get()).ZoneWorkForm->Mode,
        [](TZOR_KDraw& draw, int32_t a, int32_t b) { return static_cast<TMib_KDraw&>(draw).CanPlaceAt(a, b); });
}

// Outside a battle zone records are culled against CenterA and CenterB, so DrawInMapView,
// DrawEditView or BeginBattleFrame must have set them for this frame.
uint16_t TMib_KDraw::BuildingPicture(size_t record, int32_t& dx, int32_t& dy) const {
  dx = dy = 0;
  if (record >= Lists[1].Count() || !BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return 0;
  const DrawPieceRd& r = Lists[1][record];
  if (r.Entry >= TMib_KBuildingNPC::kSlots) return 0;
  if (HqBattleZoneActive()) {
    const uint8_t state = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->ZoneCopy[r.Entry].State;
    // In a battle zone no distance test is made and states 3 and up show nothing here;
    // BattleRecordPicture picks the damaged pictures itself through DamagedPicture.
    return state == 0 ? r.Picture : state <= 2 ? 916 : 0;
  }
  // While arranging the lists hold the working layer.
  const bool arranging = qm_SceneCtrl && qm_SceneCtrl->SceneKind == 7;
  const LayoutEntryRd& e =
      arranging ? BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->Working[r.Entry]
                : BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->Zones[static_cast<size_t>(HqCurrentZone())][r.Entry];
  // Outside the view (with the building's extent, doubled in the yards).
  const int32_t factor = HqCurrentMap() >= 9606 && HqCurrentMap() <= 9613 ? 2 : 1;
  // Extent 10 gives a margin of 20 in a yard, so the record shows up to 60 cells from the centre
  // cell on either axis; elsewhere up to 50.
  const int32_t margin = static_cast<int32_t>(e.Extent) * factor;
  if (r.A < CenterA - 40 - margin || r.A > CenterA + 40 + margin || r.B < CenterB - 40 - margin ||
      r.B > CenterB + 40 + margin)
    return 0;
  return DamagedPicture(e.Code, r.Picture, e.State, dx, dy);
}

// Pictures 1..3 and 4..6 are two separate wall families that join only with their own; any other
// picture passes unchanged with no upper part.
void TMib_KDraw::JoinedPictures(const DrawPieceRd& r, size_t list, uint16_t& first, uint16_t& upper) const {
  first = r.Picture;
  upper = 0;
  const uint16_t p = r.Picture;
  if (p < 1 || p > 6) return;
  const bool battle = qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2;
  // Tells whether a neighbour of the same family stands on the cell. In the battle scene a wall
  // whose building is in state 2 counts as missing, so the walls beside it change their pictures
  // too.
  auto wall = [&](int32_t a, int32_t b, uint16_t low, uint16_t high) {
    const uint16_t w = WallAt(a, b, list);
    if (w < low || w > high) return false;
    if (battle && BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) {
      // low is at least 1, so a cell without a wall has already answered false and wallEntries_ is
      // read only where WallAt gave a picture.
      const size_t at = (static_cast<size_t>(a) * kCells + static_cast<size_t>(b)) * kLists + list;
      if (BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->ZoneCopy[wallEntries_[at]].State == 2) return false;
    }
    return true;
  };
  if (p <= 3) {
    // Only the neighbours at a + 1 and b + 1 count. For picture 2, none gives 7 alone, b + 1 gives
    // 5 with 9 above, a + 1 gives 2 with 9 above, and both give just the upper 9.
    const int32_t bits = (wall(r.A + 1, r.B, 1, 3) ? 2 : 0) | (wall(r.A, r.B + 1, 1, 3) ? 1 : 0);
    switch (bits) {
      case 0: first = 7; break;
      case 1: first = static_cast<uint16_t>(p + 3), upper = static_cast<uint16_t>(p + 7); break;
      case 2: first = p, upper = static_cast<uint16_t>(p + 7); break;
      default: first = 0, upper = static_cast<uint16_t>(p + 7); break;
    }
    return;
  }
  const int32_t bits = (wall(r.A + 1, r.B, 4, 6) ? 4 : 0) | (wall(r.A, r.B + 1, 4, 6) ? 2 : 0) |
                       (wall(r.A - 1, r.B, 4, 6) ? 1 : 0) | (wall(r.A, r.B - 1, 4, 6) ? 8 : 0);
  // Bits 5 are both neighbours along a, bits 10 both along b: picture 4 becomes 11 or 14. A
  // corner, end, crossing or lone wall becomes 17.
  first = bits == 5 ? static_cast<uint16_t>(p + 7) : bits == 10 ? static_cast<uint16_t>(p + 10) : 17;
}

void TMib_KDraw::DrawBuilding(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t tintRow,
                              int32_t tintColumn, size_t record) {
  int32_t dx = 0, dy = 0;
  const uint16_t picture = BuildingPicture(record, dx, dy);
  if (picture == 0) return;
  DrawPieceRd r = Lists[1][record];
  r.Picture = picture;
  uint16_t first = 0, upper = 0;
  JoinedPictures(r, 1, first, upper);
  auto draw = [&](uint16_t id, int32_t lift) {
    if (id == 0) return;
    DrawPicture(target, originX - dx, originY - dy + lift, r.Entry, tintRow, tintColumn, id, 1, r.A, r.B);
    // Has to follow its own DrawPicture at once, because the hit and the point it reads from the
    // cache belong to the last picture drawn.
    HoverSlotObject(r.Entry);
  };
  draw(first, 0);
  draw(upper, 160);
}

void TMib_KDraw::HoverSlotObject(uint16_t entry) {
  TMib_KBuildingNPC* store = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC.get();
  if (!store || entry >= TMib_KBuildingNPC::kSlots || !Cache || !Cache->LastHit || !qm_MenuHandler) return;
  TMib_NPCModule* module = store->ModuleOfKind(store->Zones[static_cast<size_t>(HqCurrentZone())][entry].Kind);
  if (!module) return;
  qm_MenuHandler->Hover = module;
  store->LabelX = Cache->LastX;
  store->LabelY = Cache->LastY;
}

size_t TMib_KDraw::DrawInMapView(Tqm_MemSur& target, int32_t originX, int32_t originY,
                                 std::array<int32_t, 2500>& indices) {
  if (Cache) Cache->PhaseIndex = 0;
  FrameCounter = static_cast<uint8_t>((FrameCounter + 1) % 100);
  ViewX = originX;
  ViewY = originY;
  OriginCell(CenterA, CenterB);
  DrawZoneGroundList(target, originX, originY);
  size_t count = 0;
  for (size_t i = 0; i < Lists[1].Count() && count < indices.size(); ++i) {
    const DrawPieceRd& r = Lists[1][i];
    int32_t x = 0, y = 0;
    CellToPoint(r.A, r.B, x, y);
    x -= originX;
    y -= originY;
    // The margin is wide because only the cell's point is tested, and a picture can reach well
    // beyond that point.
    if (x < -400 || x > 1200 || y < -600 || y > 1200) continue;
    indices[count++] = static_cast<int32_t>(i);
  }
  return count;
}

void TMib_KDraw::DrawZoneGroundList(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  for (size_t i = 0; i < Lists[0].Count(); ++i) {
    uint16_t first = 0, upper = 0;
    JoinedPictures(Lists[0][i], 0, first, upper);
    const DrawPieceRd& r = Lists[0][i];
    // Each half is tested on its own, since a wall joined on both sides may have only the upper
    // one.
    if (first) {
      DrawPicture(target, originX, originY, r.Entry, 0, 0, first, 0, r.A, r.B);
      HoverSlotObject(r.Entry);
    }
    if (upper) {
      DrawPicture(target, originX, originY + 160, r.Entry, 0, 0, upper, 0, r.A, r.B);
      HoverSlotObject(r.Entry);
    }
  }
}

void TMib_KDraw::DrawEditView(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  if (Cache) Cache->PhaseIndex = 0;
  FrameCounter = static_cast<uint8_t>((FrameCounter + 1) % 100);
  ViewX = originX;
  ViewY = originY;
  // May move ViewX and ViewY, so it comes before OriginCell, and the drawing below uses the view
  // fields instead of the origin passed in.
  EdgeScroll();
  OriginCell(CenterA, CenterB);
  if (SceneHandle && SceneHandle->GroundLoaded) {
    int32_t drawn = 0;
    std::vector<Wex_SceneHandle::SortedItem> sorted;
    SceneHandle->DrawBase(ViewX, ViewY, drawn, sorted, target);
  }
  // Every list in index order: the ground pieces, the buildings, the rest.
  DrawZoneGroundList(target, ViewX, ViewY);
  for (size_t i = 0; i < Lists[1].Count(); ++i) DrawBuilding(target, ViewX, ViewY, 0, 0, i);
  for (size_t i = 0; i < Lists[2].Count(); ++i) {
    const DrawPieceRd& r = Lists[2][i];
    DrawPicture(target, ViewX, ViewY, 0, 0, 0, r.Picture, 2, r.A, r.B);
  }
  // Preview and grid come last so that they lie over the buildings.
  if (Placing) DrawZonePreview(target, ViewX, ViewY);
  if (GridShown) DrawBlockedCells(target, ViewX, ViewY);
}

void TMib_KDraw::DrawBuildingInBattle(Tqm_MemSur& target, int32_t entry, int32_t offsetX, int32_t offsetY) {
  // Runs through the whole list because a building can have several records. The offset is negated
  // into an origin: 100 becomes -100, which moves the pictures 100 to the right.
  for (size_t i = 0; i < Lists[1].Count(); ++i)
    if (Lists[1][i].Entry == entry) DrawBattleRecord(target, -offsetX, -offsetY, 0, 0, i);
}

void TMib_KDraw::DrawBuildingCell(Tqm_MemSur& target, int32_t offsetX, int32_t offsetY, int32_t a, int32_t b,
                                  int32_t entry) {
  for (size_t i = 0; i < Lists[1].Count(); ++i) {
    const DrawPieceRd& r = Lists[1][i];
    if (r.Entry == entry && r.A == a && r.B == b) DrawBattleRecord(target, -offsetX, -offsetY, 0, 0, i);
  }
}
