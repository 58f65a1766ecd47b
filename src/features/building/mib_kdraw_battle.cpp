// The headquarters drawing object on the battle field: the placed buildings
// the battle's depth list takes, the battle frame's view, and the drawing
// of one record with the battle's pictures, layer and highlight.
#include <algorithm>

#include "features/building/building_state.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/zor_cachepic.h"
#include "graphics/memsur.h"

// Serves the battle field from the depth-sorted records in Lists[1], where a building index is a
// record index. BeginBattleFrame has to run first in a frame: it sets the view and fills
// battleFirst_, from which FirstBuildingOfSlot then answers. To draw a record, DrawBattleRecord
// takes the picture for the building's state from BattleRecordPicture, lets JoinedPictures split a
// wall into a lower and an upper part, and hands the parts to DrawPicture.
int32_t TMib_KDraw::BattleBuildingSlot(size_t building) const {
  return building < Lists[1].Count() ? static_cast<int32_t>(Lists[1][building].Entry) : -1;
}

int32_t TMib_KDraw::FirstBuildingOfSlot(int32_t slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= battleFirst_.size()) return -1;
  return battleFirst_[static_cast<size_t>(slot)];
}

void TMib_KDraw::BattleBuildingPoint(size_t building, int32_t& x, int32_t& y) const {
  const DrawPieceRd& r = Lists[1][building];
  x = r.X;
  y = r.Y;
}

void TMib_KDraw::BeginBattleFrame(int32_t originX, int32_t originY) {
  if (Cache) Cache->PhaseIndex = 0;
  FrameCounter = static_cast<uint8_t>((FrameCounter + 1) % 100);
  ViewX = originX;
  ViewY = originY;
  OriginCell(CenterA, CenterB);
  std::fill(battleFirst_.begin(), battleFirst_.end(), -1);
  // Walked backwards so that the lowest index is written last and stays: records 4, 9 and 12 of
  // one slot leave 4.
  for (size_t i = Lists[1].Count(); i-- > 0;) {
    const uint16_t slot = Lists[1][i].Entry;
    if (slot < battleFirst_.size()) battleFirst_[slot] = static_cast<int32_t>(i);
  }
}

uint16_t TMib_KDraw::BattleRecordPicture(size_t record, int32_t& dx, int32_t& dy) const {
  dx = dy = 0;
  if (record >= Lists[1].Count() || !BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return 0;
  const DrawPieceRd& r = Lists[1][record];
  if (r.Entry >= TMib_KBuildingNPC::kSlots) return 0;
  if (!HqBattleZoneActive()) return BuildingPicture(record, dx, dy);
  const LayoutEntryRd& e = BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->ZoneCopy[r.Entry];
  return DamagedPicture(e.Code, r.Picture, e.State, dx, dy);
}

void TMib_KDraw::DrawBattleRecord(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t layer, int32_t effect,
                                  size_t record) {
  int32_t dx = 0, dy = 0;
  const uint16_t picture = BattleRecordPicture(record, dx, dy);
  if (picture == 0) return;
  DrawPieceRd r = Lists[1][record];
  // The state's picture goes in before the joining, so a wall marked with 916 is outside 1..6 and
  // passes through unjoined.
  r.Picture = picture;
  uint16_t first = 0, upper = 0;
  JoinedPictures(r, 1, first, upper);
  // The picture cache shows the battle's own forms (304, 705..708) and
  // lets 912 fall in.
  auto draw = [&](uint16_t id, int32_t raise) {
    if (id == 0) return;
    // The origin is subtracted from a point, so taking dx off it moves the picture right by dx,
    // and adding 160 lifts it.
    DrawPicture(target, originX - dx, originY - dy + raise, r.Entry, layer, effect, id, 1, r.A, r.B);
  };
  draw(first, 0);
  draw(upper, 160);
}
