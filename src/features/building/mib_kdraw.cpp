// The headquarters drawing object's kinds, placement, redraws and arranging.
#include "features/building/mib_kdraw.h"

#include <algorithm>
#include <string>

#include "features/building/building_state.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kindgroups.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/zor_cachepic.h"
#include "graphics/kits/b_chooseform.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "protocol/requests/group.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

// May be null: the chest menu and the free functions below test it before use.
TMib_KDraw* KDraw = nullptr;

namespace {

// Kinds 160..162 count too. CollectHits skips all these kinds, so they cannot be removed or picked
// up, and IsPresetEntry keeps them out of the committed records.
bool MibIsBeast(int32_t kind) { return (kind >= 93 && kind <= 97) || (kind >= 160 && kind <= 162); }
// These maps use the fence column and the blocked cells to test a placement, where other maps use
// bands or the Placement rectangle.
bool MibIsYardMap(int32_t map) { return map >= 9606 && map <= 9613; }

// The blocks byte of a placement class: 1 blocks walking, 2 is placed
// among the blocking pieces without blocking walking, 0 lies on the ground.
uint8_t MibBlocksOfClass(uint8_t placeClass) { return placeClass <= 3 ? 1 : placeClass <= 5 ? 2 : 0; }

// The two kinds of a row share one limit: 30 pieces of kind 98 and 20 of 155 reach the 50. Kinds
// 77 and 78 have the same name but separate rows, so each has its own 50.
struct MibLimit {
  uint16_t First, Second;  // the kinds counted (Second 0: only First)
  int32_t Limit;
  const char* Name;
};

constexpr MibLimit kMibLimits[] = {
    {1, 0, 50, "石柱"},     {77, 0, 50, "石门"},     {78, 0, 50, "石门"},     {98, 155, 50, "石墙"},
    {99, 156, 80, "木柱"},  {100, 0, 30, "箭塔"},    {101, 0, 20, "火箭塔"}, {102, 0, 20, "冰箭塔"},
    {103, 0, 15, "毒气柱"}, {104, 0, 15, "喷火柱"},
};

// The fence column of a yard zone: a piece anchored past it is refused.
int32_t MibFenceColumn(int32_t map) {
  // SetupZones stands its row of kind 42 on these same columns, so a change here must be made
  // there too.
  switch (map) {
    case 9606: return 148;
    case 9607: return 152;
    case 9608: case 9612: return 150;
    case 9609: case 9613: return 151;
    case 9610: case 9611: return 146;
    default: return 299;
  }
}

}  // namespace

// The building pictures' animation phases come from their own sequence: the
// headquarters drawing object, made with the game stage, leaves the shared
// random sequence to the rest of the program.
TMib_KDraw::TMib_KDraw() : TZOR_KDraw(std::make_unique<TKZOR_CachePic>(0x4D49424Bu)) {
  FillGroups();
  if (Cache) Cache->Headquarters = 1;
}

// Rows are copied up to the shorter of the table and the list. Each stock starts at 0, so nothing
// can be placed by hand until SetKindStock has given a number.
void TMib_KDraw::FillGroups() {
  auto fill = [](auto& table, std::span<const HqKindGroup> rows) {
    for (size_t i = 0; i < rows.size() && i < table.size(); ++i)
      table[i] = {static_cast<uint16_t>(rows[i].firstKind), static_cast<uint16_t>(rows[i].kinds), 0};
  };
  fill(WarGroups, HqWarGroups());
  fill(HallGroups, HqHallGroups());
  fill(YardGroups, HqYardGroups());
}

void TMib_KDraw::LoadPicturePacks() {
  const std::string attributes = platform::ProgramPath("pic\\Mib_Kbjs.pkb");
  // When the attribute file is missing the packs stay unloaded and no error is raised.
  if (platform::FileExists(attributes))
    Packs.LoadPicturePacks(attributes, platform::ProgramPath("pic\\Mib_Kcbs.pkb"), false);
}

// The rows are pointers into this object's own tables, so a caller that changes Stock changes the
// real stock.
std::vector<KindEntryRd*> TMib_KDraw::CurrentGroups() {
  std::vector<KindEntryRd*> rows;
  const int32_t map = HqCurrentMap();
  auto take = [&rows](auto& table, size_t used) {
    for (size_t i = 0; i < used; ++i) rows.push_back(&table[i]);
  };
  // The war maps must be tested before the general 96xx case, which would otherwise take
  // 9600..9605 as yards.
  if (HqBattleZoneActive() || (map >= 9600 && map <= 9605)) take(WarGroups, kWarGroups);
  else if (map / 100 == 96) take(YardGroups, kYardGroups);
  else if (map / 100 == 97) take(HallGroups, HqHallGroups().size());
  return rows;
}

KindEntryRd* TMib_KDraw::GroupOfKind(int32_t kind) {
  if (kind <= 0) return nullptr;
  // Some kinds are the turned form of another and lie outside its run of numbers, so they are
  // looked up by the group's first kind: 35 finds the group of 3, and 156 on a yard map the group
  // of 99. With first at 0 the kind is matched against each group's run.
  int32_t first = 0;
  if (kind == 3 || kind == 35) first = 3;
  else if (kind == 72 || kind == 80) first = 72;
  else if (MibIsYardMap(HqCurrentMap())) {
    if (kind == 98 || kind == 155) first = 98;
    else if (kind == 99 || kind == 156) first = 99;
    else if (kind == 100) first = 100;
  }
  const std::vector<KindEntryRd*> rows = CurrentGroups();
  for (KindEntryRd* g : rows)
    if (first != 0 ? g->First == first : (kind >= g->First && kind < g->First + g->Count)) return g;
  return nullptr;
}

std::string TMib_KDraw::GroupName(const KindEntryRd* group) const {
  // The group is recognised by its address, so only a pointer into this object's tables finds a
  // name; a copy of a row gives the empty text, as null does.
  auto in = [group](const auto& table, std::span<const HqKindGroup> rows) -> const char* {
    for (size_t i = 0; i < table.size() && i < rows.size(); ++i)
      if (&table[i] == group) return rows[i].name;
    return nullptr;
  };
  for (const char* name :
       {in(WarGroups, HqWarGroups()), in(HallGroups, HqHallGroups()), in(YardGroups, HqYardGroups())})
    if (name) return name;
  return "";
}

// Sets the kind, its group and its shape together, since placing and drawing read all of them.
// Kind 0 has no group and serves as nothing selected.
void TMib_KDraw::SelectKind(int32_t kind) {
  PlaceKind = kind;
  const KindEntryRd* group = GroupOfKind(kind);
  GroupFirst = group ? group->First : 0;
  // A turned kind outside the group's run leaves Variant as it was, because its distance from
  // First would not be a variant number.
  if (group && kind >= group->First && kind < group->First + group->Count)
    Variant = static_cast<uint8_t>(kind - group->First);
  LoadKindShape(kind);
}

void TMib_KDraw::AdjustKindShape(int32_t kind) {
  // 105..108 lie inside the wider range below, so they must be tested first. Class 7 makes a piece
  // lie on the ground, while class 1 makes it block walking.
  if (kind >= 105 && kind <= 108) Shape.PlaceClass = 7;
  else if (kind >= 98 && kind <= 159) Shape.PlaceClass = 1;
}

void TMib_KDraw::RotateKind() {
  // These pairs are not neighbours in number, so stepping Variant cannot reach the other form: 98
  // + 57 is 155 and 99 + 57 is 156.
  switch (PlaceKind) {
    case 3: return SelectKind(35);
    case 35: return SelectKind(3);
    case 72: return SelectKind(80);
    case 80: return SelectKind(72);
    case 98: case 99: return SelectKind(PlaceKind + 57);
    case 155: case 156: return SelectKind(PlaceKind - 57);
    default: break;
  }
  const KindEntryRd* group = GroupOfKind(PlaceKind);
  if (!group || group->Count == 0) return;
  // Steps round the group: with 4 kinds, variant 3 goes back to 0. The test above keeps a count of
  // 0 out of the remainder.
  Variant = static_cast<uint8_t>((Variant + 1) % group->Count);
  SelectKind(group->First + Variant);
}

void TMib_KDraw::SetKindStock(int32_t kind, int32_t count) {
  // The stock of 75 is kept under 76 and that of 77 under 78, so the row to update is the one
  // starting with the second kind.
  if (kind == 75) kind = 76;
  if (kind == 77) kind = 78;
  // Stock is 16 bits wide, so 70000 is held at 65535 and a negative count at 0 instead of wrapping
  // round.
  const uint16_t stock = static_cast<uint16_t>(std::clamp<int32_t>(count, 0, 0xFFFF));
  // All three tables are updated, whatever the current map, so the number holds after a change of
  // map.
  for (KindEntryRd& g : WarGroups)
    if (g.First == kind && g.Count) g.Stock = stock;
  for (KindEntryRd& g : HallGroups)
    if (g.First == kind && g.Count) g.Stock = stock;
  for (KindEntryRd& g : YardGroups)
    if (g.First == kind && g.Count) g.Stock = stock;
  if (BuildingState::Of(BuildingModule::Get()).ZoneWorkForm) BuildingState::Of(BuildingModule::Get()).ZoneWorkForm->FillKindList();
}

// ---- placement ------------------------------------------------------------------------

bool TMib_KDraw::CanPlaceAt(int32_t a, int32_t b) {
  // The cell (a, b) is the high corner of the footprint: a piece 2 wide and 3 high at (10, 10)
  // covers a 9..10 and b 8..10. The test can turn the selected piece, and the turn stays even when
  // the answer is then false.
  const int32_t map = HqCurrentMap();
  const bool battle = HqBattleZoneActive();
  int32_t w = Shape.Width, h = Shape.Height;
  if (MibIsYardMap(map)) {
    if (a > MibFenceColumn(map)) return false;
    for (int32_t ca = a - w + 1; ca <= a; ++ca)
      for (int32_t cb = b - h + 1; cb <= b; ++cb)
        if (IsCellBlocked(ca, cb)) return false;
  } else {
    // The two slanting bands exist only on 97xx maps outside a battle. Elsewhere both tests below
    // answer false, so on maps that are not yards pieces of class 2 and 3 find no place.
    const bool lines = !battle && map / 100 == 97;
    auto onA = [lines](int32_t ca, int32_t cb) {
      // The band moves one cell in a for each step in b: b 47 takes a 50..64, and b 55 takes a
      // 58..72.
      return lines && cb >= 47 && cb <= 55 && ca >= 50 + (cb - 47) && ca <= 64 + (cb - 47);
    };
    auto onB = [lines](int32_t ca, int32_t cb) {
      // The other band runs along a: a 48 takes b 49..65, and a 56 takes b 57..73.
      return lines && ca >= 48 && ca <= 56 && cb >= ca + 1 && cb <= ca + 17;
    };
    // A piece facing the wrong way for the band under its anchor is turned to fit it. RotateKind
    // loads a new shape, so the width and height must be read again.
    if ((onA(a, b) && Shape.PlaceClass == 3) || (onB(a, b) && Shape.PlaceClass == 2)) {
      RotateKind();
      w = Shape.Width;
      h = Shape.Height;
    }
    // Read after the possible turn, because the class decides which band has to hold the
    // footprint.
    const uint8_t cls = Shape.PlaceClass;
    if (cls == 2 || cls == 3) {
      for (int32_t ca = a - w + 1; ca <= a; ++ca)
        for (int32_t cb = b - h + 1; cb <= b; ++cb)
          if (cls == 2 ? !onA(ca, cb) : !onB(ca, cb)) return false;
    } else {
      // Other classes must lie wholly inside the Placement rectangle, whose edges count as inside.
      const int32_t left = a - (w - 1), top = b - (h - 1);
      if (left < Placement.Left || top < Placement.Top || a > Placement.Right || b > Placement.Bottom) return false;
    }
  }
  if (!BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return true;
  // Right and bottom are one past the last cell, so pieces that only touch do not overlap. A piece
  // on columns 9..10 has left 9 and right 11; an entry ending at column 8 gives 9 < 9, which is
  // false.
  const int32_t left = a - (w - 1), top = b - (h - 1), right = a + 1, bottom = b + 1;
  const bool ground = Shape.PlaceClass == 7;
  bool shrine = false;
  for (const LayoutEntryRd& e : BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->Working) {
    if (e.Kind == 0) continue;
    // One such entry anywhere in the layer makes the test after the loop keep cells 30..33 by
    // 62..65 free of pieces that are not class 7.
    if (e.Kind == 95 || e.Kind == 97 || e.Kind == 161 || e.Kind == 162) shrine = true;
    // Ground pieces are compared only with ground entries and the rest only with the rest, so a
    // building may stand on a ground piece.
    if (ground ? e.Blocks != 0 : e.Blocks == 0) continue;
    const int32_t el = e.A - static_cast<int32_t>(e.Width) + 1, et = e.B - static_cast<int32_t>(e.Height) + 1;
    if (left < e.A + 1 && el < right && top < e.B + 1 && et < bottom) return false;
  }
  // A shrine keeps the square in front of it free.
  if (shrine && !ground && left < 34 && 30 < right && top < 66 && 62 < bottom) return false;
  return true;
}

// Draws with the loaded Shape, so the kind must have been selected before the call. The entry is
// the slot number, which ties each picture to its building.
void TMib_KDraw::AddBuildingPictures(int32_t kind, int32_t a, int32_t b, uint16_t entry, bool ground) {
  if (kind >= 160 && kind <= 162) {
    AddDrawPiece(static_cast<uint16_t>(1006 + (kind - 160)), a, b + 1, 1, entry);
    return;
  }
  const size_t list = ground ? 0 : 1;
  if (kind == 1 || kind == 2) {
    // Both wall arrays are flat: by a, then b, then list, the same order WallAt reads.
    const size_t at = (static_cast<size_t>(a) * kCells + static_cast<size_t>(b)) * kLists + list;
    uint16_t& picture = walls_[at];
    // 0 means no picture has been chosen for this cell yet. The chosen one stays until ClearWalls,
    // so another wall added at the same cell and list shows the same picture.
    if (picture == 0) picture = static_cast<uint16_t>((kind == 1 ? 1 : 4) + platform::Random(3));
    wallEntries_[at] = entry;
    AddDrawPiece(picture, a, b, list, entry);
    return;
  }
  for (size_t i = 0; i < Shape.Count; ++i) {
    const ShapePartRd& p = Shape.Parts[i];
    const int32_t pa = a + p.DA, pb = b + p.DB;
    // A part past the edge of the grid is left out while the rest of the building is still drawn.
    if (pa < 0 || pa >= kCells || pb < 0 || pb >= kCells) continue;
    AddDrawPiece(p.Picture, pa, pb, list, entry);
  }
}

uint16_t TMib_KDraw::WallAt(int32_t a, int32_t b, size_t list) const {
  // 0 stands for a cell outside the grid as well as for one without a wall.
  if (a < 0 || a >= kCells || b < 0 || b >= kCells || list >= kLists) return 0;
  return walls_[(static_cast<size_t>(a) * kCells + static_cast<size_t>(b)) * kLists + list];
}

void TMib_KDraw::PlaceCurrentKind(int32_t a, int32_t b) {
  if (a < 0 || a >= kCells || b < 0 || b >= kCells || !BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return;
  if (!CanPlaceAt(a, b)) return;
  TMib_KBuildingNPC& store = *BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC;
  // Read only now, because CanPlaceAt may have turned the piece into another kind, such as 98 into
  // 155.
  const int32_t kind = PlaceKind;
  // A kind appears in at most one row, so the search ends at the first match; a kind without a row
  // has no limit of its own. The count comes from the working layer, so removed pieces free their
  // share at once.
  for (const MibLimit& l : kMibLimits) {
    if (kind != l.First && (l.Second == 0 || kind != l.Second)) continue;
    int32_t placed = 0;
    for (const LayoutEntryRd& e : store.Working)
      if (e.Kind != 0 && (e.Kind == l.First || (l.Second != 0 && e.Kind == l.Second))) ++placed;
    if (placed >= l.Limit) {
      AddNote(std::string(l.Name) + "布置数量已达上限", 0);
      return;
    }
    break;
  }
  KindEntryRd* group = GroupOfKind(kind);
  if (!group || group->Stock == 0) {
    // With no stock left the selection is dropped, so a held button does not go on trying.
    SelectKind(0);
    return;
  }
  const uint8_t blocks = MibBlocksOfClass(Shape.PlaceClass);
  const int32_t slot = store.AddWorkEntry(static_cast<uint16_t>(kind), a, b, Shape.Width, Shape.Height, blocks);
  if (slot < 0) {
    // The stock stays with the group when nothing is placed.
    AddNote("布置物不能超过1400个物品", 0);
    return;
  }
  --group->Stock;
  if (BuildingState::Of(BuildingModule::Get()).ZoneWorkForm) BuildingState::Of(BuildingModule::Get()).ZoneWorkForm->FillKindList();
  // The new piece is drawn on top of what is there, with no full rebuild, so the selected kind
  // stays ready for the next placement.
  AddBuildingPictures(kind, a, b, static_cast<uint16_t>(slot), blocks == 0);
  if (GridShown) RebuildEditGrid();
}

void TMib_KDraw::PlaceZoneBuilding(int32_t kind, int32_t a, int32_t b) {
  // The shape loaded must be that of the kind, since the footprint and pictures below come from
  // it. No overlap, limit or stock test is made here, unlike in PlaceCurrentKind.
  if (kind != PlaceKind) SelectKind(kind);
  if (a < 0 || a >= kCells || b < 0 || b >= kCells || !BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return;
  const uint8_t blocks = MibBlocksOfClass(Shape.PlaceClass);
  const int32_t slot = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->AddZoneEntry(static_cast<uint16_t>(kind), a, b,
                                                                           Shape.Width, Shape.Height, blocks);
  // A full zone gives -1, and then nothing is drawn, so no picture stands without an entry.
  if (slot >= 0) AddBuildingPictures(kind, a, b, static_cast<uint16_t>(slot), blocks == 0);
}

void TMib_KDraw::PlaceWorkBuilding(int32_t kind, int32_t a, int32_t b) {
  // Like PlaceZoneBuilding but for the working layer; the stock is not charged.
  if (kind != PlaceKind) SelectKind(kind);
  if (a < 0 || a >= kCells || b < 0 || b >= kCells || !BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return;
  const uint8_t blocks = MibBlocksOfClass(Shape.PlaceClass);
  const int32_t slot = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->AddWorkEntry(static_cast<uint16_t>(kind), a, b,
                                                                           Shape.Width, Shape.Height, blocks);
  if (slot >= 0) AddBuildingPictures(kind, a, b, static_cast<uint16_t>(slot), blocks == 0);
}

void TMib_KDraw::CollectHits(int32_t a, int32_t b) {
  // Unused places hold -1, and HitCount tells how many are valid. Slots are walked upwards, so
  // Hits[0] is the lowest slot covering the cell.
  Hits.fill(-1);
  HitCount = 0;
  if (!BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return;
  const TMib_KBuildingNPC::Layer& work = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->Working;
  for (size_t slot = 0; slot < work.size() && HitCount < 101; ++slot) {
    const LayoutEntryRd& e = work[slot];
    // Kinds 72..74 and 80 and the beasts and shrines are passed over, so neither RemoveAt nor
    // PickUpAt can take them away.
    if (e.Kind == 0 || (e.Kind >= 72 && e.Kind <= 74) || e.Kind == 80 || MibIsBeast(e.Kind)) continue;
    if (e.Covers(a, b)) Hits[static_cast<size_t>(HitCount++)] = static_cast<int32_t>(slot);
  }
}

// Reads the shown zone instead of the working layer, and leaves out no kind and sets no limit on
// hits.
std::vector<int32_t> TMib_KDraw::CollectZoneHits(int32_t a, int32_t b) const {
  std::vector<int32_t> hits;
  if (!BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return hits;
  const TMib_KBuildingNPC::Layer& copy = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->ZoneCopy;
  for (size_t slot = 0; slot < copy.size(); ++slot)
    if (copy[slot].Kind != 0 && copy[slot].Covers(a, b)) hits.push_back(static_cast<int32_t>(slot));
  return hits;
}

namespace {

// Empties a working slot; its group's stock comes back.
void MibTakeBackWorkPiece(TMib_KDraw& draw, TMib_KBuildingNPC& store, int32_t slot) {
  // The group must be found before RemoveWorkEntry sets the kind to 0. A kind without a group on
  // this map gives nothing back, but its slot is still emptied.
  if (KindEntryRd* group = draw.GroupOfKind(store.Working[static_cast<size_t>(slot)].Kind))
    group->Stock = static_cast<uint16_t>(std::min<int32_t>(group->Stock + 1, 0xFFFF));
  if (BuildingState::Of(BuildingModule::Get()).ZoneWorkForm) BuildingState::Of(BuildingModule::Get()).ZoneWorkForm->FillKindList();
  store.RemoveWorkEntry(slot);
}

}  // namespace

void TMib_KDraw::RemoveAt(int32_t a, int32_t b) {
  if (!BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return;
  CollectHits(a, b);
  if (HitCount == 0) return;
  MibTakeBackWorkPiece(*this, *BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC, Hits[0]);
  // Pictures are not taken out one by one: the lists are cleared and drawn again from the working
  // layer.
  RebuildFromWork();
  if (GridShown) RebuildEditGrid();
}

void TMib_KDraw::PickUpAt(int32_t a, int32_t b) {
  if (!BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return;
  CollectHits(a, b);
  if (HitCount == 0) return;
  // Kept now, since taking the piece back clears the kind in its slot.
  const uint16_t kind = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->Working[static_cast<size_t>(Hits[0])].Kind;
  // Mode 3 is the carrying state, in which ZoneFurnishStep puts the piece down at a later press.
  if (BuildingState::Of(BuildingModule::Get()).ZoneWorkForm) BuildingState::Of(BuildingModule::Get()).ZoneWorkForm->Mode = 3;
  MibTakeBackWorkPiece(*this, *BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC, Hits[0]);
  RebuildFromWork();
  // Must follow the rebuild, which selects the kind of each piece it draws and would leave the
  // last of them selected.
  SelectKind(kind);
  if (GridShown) RebuildEditGrid();
}

// ---- redraws ----------------------------------------------------------------------------

void TMib_KDraw::ClearWalls() {
  std::fill(walls_.begin(), walls_.end(), 0);
  std::fill(wallEntries_.begin(), wallEntries_.end(), 0);
}

void TMib_KDraw::ClearZone() {
  ClearLists();
  ClearWalls();
  BlockAll();
  if (BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->ClearZone();
}

void TMib_KDraw::RebuildFromZone() {
  ClearLists();
  ClearWalls();
  BlockAll();
  if (!BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return;
  TMib_KBuildingNPC& store = *BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC;
  const int32_t zone = HqCurrentZone();
  store.Counts.fill(0);
  // A reference into Counts, so the loop below fills in the zone's number directly. LoadZoneLayer
  // copies that number and therefore has to come after the loop.
  int32_t& count = store.Counts[static_cast<size_t>(zone)];
  int32_t last = -1;
  // A copy, so the test of the last piece below sees the layer as it was before SetupZones adds to
  // it.
  const TMib_KBuildingNPC::Layer layer = store.Zones[static_cast<size_t>(zone)];
  for (size_t slot = 0; slot < layer.size(); ++slot) {
    const LayoutEntryRd& e = layer[slot];
    if (e.Kind == 0) continue;
    // Loads the shape that AddBuildingPictures draws; the selection the caller had is lost.
    SelectKind(e.Kind);
    AddBuildingPictures(e.Kind, e.A, e.B, static_cast<uint16_t>(slot), e.Blocks == 0);
    ++count;
    last = static_cast<int32_t>(slot);
  }
  store.LoadZoneLayer(zone);
  // The fixed structures are added when the zone is empty or its last used slot holds no beast or
  // shrine. Loading the copy first matters: done afterwards, it would overwrite the 1 x 1
  // footprint of kind 94.
  if (last < 0 || !MibIsBeast(layer[static_cast<size_t>(last)].Kind)) SetupZones();
  // Comes last so that structures just added by SetupZones are part of the grid.
  RebuildBlockGrid();
}

void TMib_KDraw::RebuildFromWork() {
  ClearLists();
  ClearWalls();
  if (!BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return;
  TMib_KBuildingNPC& store = *BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC;
  // RemoveWorkEntry does not lower the count, so it is counted again here from the slots in use.
  store.WorkingCount = 0;
  for (size_t slot = 0; slot < store.Working.size(); ++slot) {
    const LayoutEntryRd e = store.Working[slot];
    if (e.Kind == 0) continue;
    SelectKind(e.Kind);
    AddBuildingPictures(e.Kind, e.A, e.B, static_cast<uint16_t>(slot), e.Blocks == 0);
    ++store.WorkingCount;
  }
  RebuildEditGrid();
}

void TMib_KDraw::SetupZones() {
  if (!BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return;
  TMib_KBuildingNPC& store = *BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC;
  const int32_t map = HqCurrentMap();
  const int32_t zone = HqCurrentZone();
  // A fixed structure already standing at its cell is not placed again
  // (a redraw of a zone that ends with one runs this again).
  auto place = [&](int32_t kind, int32_t a, int32_t b) {
    // The cell and the kind must both match; the same kind at another cell does not stop the
    // placement.
    for (const LayoutEntryRd& e : store.Zones[static_cast<size_t>(zone)])
      if (e.Kind == kind && e.A == a && e.B == b) return;
    PlaceZoneBuilding(kind, a, b);
  };
  if (!HqBattleZoneActive() && map / 100 == 96) {
    int32_t column = 0, first = 0, lastB = 0;
    // On maps 9600..9605 the row of kind 42 stands on column 90, at b 45, 50 and so on to 80,
    // which makes 8 pieces. IsPresetEntry knows these by that column.
    if (zone <= 11) column = 90, first = 45, lastB = 80;
    switch (map) {
      case 9606: column = 148, first = 87, lastB = 122; break;
      case 9607: column = 152, first = 96, lastB = 116; break;
      case 9608: case 9612: column = 150, first = 92, lastB = 122; break;
      case 9609: case 9613: column = 151, first = 93, lastB = 113; break;
      case 9610: case 9611: column = 146, first = 96, lastB = 116; break;
      default: break;
    }
    if (column != 0)
      for (int32_t b = first; b <= lastB; b += 5) place(42, column, b);
  }
  struct Fixed {
    int32_t Kind, A, B;
  };
  // The first row must stay the beast: withBeast replaces only that one to make the lists of maps
  // 9611..9613.
  static const std::vector<Fixed> k9608{
      {95, 88, 106}, {133, 117, 125}, {134, 104, 128}, {135, 95, 128}, {136, 84, 123}};
  static const std::vector<Fixed> k9609{{97, 83, 101},   {137, 143, 118}, {138, 130, 117}, {139, 111, 117},
                                        {140, 92, 117},  {141, 86, 107},  {142, 86, 97}};
  static const std::vector<Fixed> k9610{{96, 83, 101},   {144, 150, 118}, {145, 140, 118}, {147, 129, 117},
                                        {148, 99, 118},  {149, 92, 117},  {150, 76, 118},  {151, 88, 100},
                                        {152, 114, 119}, {154, 84, 108}};
  std::vector<Fixed> fixed;
  // The list is taken by value, so the shared static table keeps its own beast.
  auto withBeast = [](std::vector<Fixed> list, int32_t beast) {
    list[0].Kind = beast;
    return list;
  };
  switch (map) {
    case 9601: fixed = {{93, 32, 64}}; break;
    case 9602: fixed = {{94, 32, 64}}; break;
    case 9603: fixed = {{95, 32, 64}}; break;
    case 9604: fixed = {{97, 32, 64}}; break;
    case 9605: fixed = {{96, 32, 64}}; break;
    case 9606:
      fixed = {{126, 81, 100}, {93, 83, 102}, {122, 110, 123}, {123, 89, 120}, {124, 78, 106}, {125, 77, 98}};
      break;
    case 9607:
      fixed = {{127, 82, 101}, {153, 83, 104}, {94, 83, 101}, {128, 146, 121},
               {129, 128, 122}, {130, 107, 121}, {131, 86, 121}};
      break;
    case 9608: fixed = k9608; break;
    case 9609: fixed = k9609; break;
    case 9610: fixed = k9610; break;
    case 9611: fixed = withBeast(k9610, 160); break;
    case 9612: fixed = withBeast(k9608, 161); break;
    case 9613: fixed = withBeast(k9609, 162); break;
    default: break;
  }
  // Goes through place, so structures already in the zone are skipped and the others take the
  // first free slots.
  for (const Fixed& f : fixed) place(f.Kind, f.A, f.B);
  store.Counts[static_cast<size_t>(zone)] = store.ZoneCopyCount;
}

// ---- arranging -----------------------------------------------------------------------------

void TMib_KDraw::BeginZoneFurnishing() {
  if (!BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return;
  TMib_KBuildingNPC& store = *BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC;
  // Whole entries are reset, not only their kinds, so nothing of an earlier arrangement remains.
  std::fill(store.Working.begin(), store.Working.end(), LayoutEntryRd{});
  store.WorkingCount = 0;
  // Empty slots are skipped and each building takes the first free working slot, so gaps close up
  // and slot numbers can differ from the zone's.
  const TMib_KBuildingNPC::Layer zone = store.Zones[static_cast<size_t>(HqCurrentZone())];
  for (const LayoutEntryRd& e : zone)
    if (e.Kind != 0) PlaceWorkBuilding(e.Kind, e.A, e.B);
  // The calls above added pictures to those of the zone already shown; this clears the lists and
  // draws each working piece once.
  RebuildFromWork();
}

// Picks the pieces that belong in the committed records. Left out are those SetupZones places by
// itself: beasts and shrines, the row of kind 42 at column 90, and on yard maps all of kind 42 and
// kinds 105..154.
bool TMib_KDraw::IsPresetEntry(int32_t slot) const {
  if (!BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC || slot < 0 || slot >= static_cast<int32_t>(TMib_KBuildingNPC::kSlots))
    return false;
  const LayoutEntryRd& e = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->Working[static_cast<size_t>(slot)];
  if (e.Kind == 0 || MibIsBeast(e.Kind) || (e.Kind == 42 && e.A == 90)) return false;
  if (MibIsYardMap(HqCurrentMap()) && (e.Kind == 42 || (e.Kind >= 105 && e.Kind <= 154))) return false;
  return true;
}

void TMib_KDraw::CommitZoneLayout() {
  RebuildEditGrid();
  std::string records;
  if (BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC)
    for (size_t slot = 0; slot < TMib_KBuildingNPC::kSlots; ++slot) {
      if (!IsPresetEntry(static_cast<int32_t>(slot))) continue;
      const LayoutEntryRd& e = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->Working[slot];
      records += static_cast<char>(e.Kind);
      records += static_cast<char>(e.A);
      records += static_cast<char>(e.B);
    }
  // Sent even when no piece qualified, with an empty record text.
  if (qm_MsgSender) SendHqRequest(*qm_MsgSender, 5, static_cast<uint16_t>(HqCurrentMap()), records);
}

void TMib_KDraw::ZoneFurnishStep() {
  // Runs as a step while DropFlag is set, so in mode 0 a held button keeps placing as the mouse
  // moves; the overlap test in CanPlaceAt stops two pieces on one spot.
  if (DropFlag && BuildingState::Of(BuildingModule::Get()).ZoneWorkForm) {
    int32_t a = 0, b = 0;
    ScreenToCell(MouseX, MouseY, a, b);
    switch (BuildingState::Of(BuildingModule::Get()).ZoneWorkForm->Mode) {
      case 0: PlaceCurrentKind(a, b); break;
      case 1: RemoveAt(a, b); break;
      case 2: PickUpAt(a, b); break;
      case 3:
        if (ReleaseFlag) {
          PlaceCurrentKind(a, b);
          // The carried piece is let go even when the placement was refused. Its stock came back
          // when it was picked up, so it can be chosen again from the list.
          SelectKind(0);
        }
        break;
      default: break;
    }
    // A step of a held button uses the release up: a carried piece goes
    // down at the next press after the one that picked it up.
    ReleaseFlag = 0;
  }
}

void RequestZoneArrange() {
  const Tqm_Man* own = OwnMan();
  // Without an own man the map is 0, which fails the test below and shows the note.
  const uint16_t map = own ? own->MapNo : 0;
  if (map / 100 != 96 && map / 100 != 97) return AddNote("在总坛内才能布置", 0);
  if (qm_MsgSender) SendHqRequest(*qm_MsgSender, 4, map, "");
}

void PlaceZoneBuilding(int32_t kind, int32_t a, int32_t b) {
  // The drawing object stores the building with its real shape and draws it. Without one it is
  // stored as a blocking 1 x 1, though AddZoneEntry still gives beasts and shrines their fixed
  // size.
  if (KDraw) return KDraw->PlaceZoneBuilding(kind, a, b);
  if (BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC)
    BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->AddZoneEntry(static_cast<uint16_t>(kind), a, b, 1, 1, 1);
}

void TMib_KDraw::PlaceBuilding() { SaveZoneLayoutCopy(); }

void SaveZoneLayoutCopy() {
  if (!KDraw) return;
  if (BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) {
    // A full copy, so later edits of the working layer leave the saved one alone until
    // ZoneWorkUndo swaps them.
    BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->Saved = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->Working;
    BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->SavedCount = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->WorkingCount;
  }
}

namespace {

// While the choose form is up, the delete, grid and cancel commands do nothing.
bool MibChoosing() { return ChooseForm && ChooseForm->Visible; }

}  // namespace

void ZoneWorkUndo() {
  if (!KDraw || !BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return;
  // The layers trade places, so a second undo brings back the state before the first. The pictures
  // still show the old layer until the rebuild below.
  BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->SwapWithSaved();
  KDraw->RebuildFromWork();
  if (KDraw->GridShown) KDraw->RebuildEditGrid();
}

void ZoneWorkDeleteMode() {
  if (MibChoosing()) return;
  if (BuildingState::Of(BuildingModule::Get()).ZoneWorkForm) BuildingState::Of(BuildingModule::Get()).ZoneWorkForm->Mode = 1;
  if (KDraw) KDraw->Placing = 1;
}

void ZoneWorkMoveMode() {
  if (BuildingState::Of(BuildingModule::Get()).ZoneWorkForm) BuildingState::Of(BuildingModule::Get()).ZoneWorkForm->Mode = 2;
  if (KDraw) KDraw->Placing = 1;
}

void ZoneWorkToggleGrid() {
  if (MibChoosing() || !KDraw) return;
  // Built before the switch, so a grid that appears matches the pieces now standing.
  KDraw->RebuildEditGrid();
  KDraw->GridShown = KDraw->GridShown ? 0 : 1;
}

void ZoneWorkConfirm() {
  // With the form open its Finish takes over completely; the steps below serve only when there is
  // no form.
  if (BuildingState::Of(BuildingModule::Get()).ZoneWorkForm) return BuildingState::Of(BuildingModule::Get()).ZoneWorkForm->Finish();
  if (KDraw) {
    KDraw->RebuildEditGrid();
    KDraw->Placing = 0;
  }
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 6;
  if (KDraw) KDraw->CommitZoneLayout();
}

void ZoneWorkCancel() {
  if (MibChoosing()) return;
  FreeZoneWorkForm();
  if (KDraw) KDraw->Placing = 0;
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 6;
  if (qm_MsgSender) SendHqRequest(*qm_MsgSender, 7, static_cast<uint16_t>(HqCurrentMap()), "");
  // Draws the stored zone again, so the edits vanish from view. The working layer itself is left
  // alone and is refilled by the next BeginZoneFurnishing.
  if (KDraw) KDraw->RebuildFromZone();
}
