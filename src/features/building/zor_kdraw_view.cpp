// The home drawing object's per-frame drawing: the three draw lists, the map
// view's floor list, the furnishing view and the preview of the kind being
// placed.
#include "features/building/zor_cachepic.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "graphics/memsur.h"
#include "scene/qo_diamondgrid.h"

void TZOR_KDraw::ScreenToCell(int32_t x, int32_t y, int32_t& a, int32_t& b) const {
  DiamondGrid::DiamondCellOfPoint(a, b, x, y, -ViewX, -ViewY, W, H);
}

int32_t TZOR_KDraw::DrawPicture(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t owner,
                                int32_t tintRow, int32_t tintColumn, uint16_t picture, int32_t list, int32_t a,
                                int32_t b) {
  return Cache ? Cache->DrawObject(target, *this, originX, originY, owner, tintRow, tintColumn, picture, list, a, b)
               : -1;
}

void TZOR_KDraw::DrawAllLists(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  for (size_t list = 0; list < kLists; ++list)
    for (size_t i = 0; i < Lists[list].Count(); ++i) {
      const DrawPieceRd& r = Lists[list][i];
      DrawPicture(target, originX, originY, 0, 0, 0, r.Picture, static_cast<int32_t>(list), r.A, r.B);
    }
}

void TZOR_KDraw::DrawPreview(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  if (!HomeWorkForm) return;
  int32_t a = 0, b = 0;
  ScreenToCell(MouseX, MouseY, a, b);
  if (HomeWorkForm->Mode == 1 || HomeWorkForm->Mode == 2) return;  // the marker strip shows the mode
  if (PlaceKind == 0) return;
  PlaceAllowed = CanPlaceAt(a, b) ? 1 : 0;
  for (size_t i = 0; i < Shape.Count; ++i) {
    const ShapePartRd& p = Shape.Parts[i];
    DrawPicture(target, originX, originY, 0, 0, PlaceAllowed ? 0 : 1, p.Picture, 2, a + p.DA, b + p.DB);
  }
}

size_t TZOR_KDraw::DrawInMapView(Tqm_MemSur& target, int32_t originX, int32_t originY,
                                 std::array<int32_t, 2500>& indices) {
  if (Cache) Cache->PhaseIndex = 0;
  FrameCounter = static_cast<uint8_t>((FrameCounter + 1) % 100);
  ViewX = originX;
  ViewY = originY;
  OriginCell(CenterA, CenterB);
  for (size_t i = 0; i < Lists[0].Count(); ++i) {
    const DrawPieceRd& r = Lists[0][i];
    DrawPicture(target, originX, originY, r.Entry, 0, 0, r.Picture, 0, r.A, r.B);
  }
  const size_t count = Lists[1].Count();
  for (size_t i = 0; i < count; ++i) indices[i] = static_cast<int32_t>(i);
  return count;
}

void TZOR_KDraw::DrawEditView(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  if (Cache) Cache->PhaseIndex = 0;
  FrameCounter = static_cast<uint8_t>((FrameCounter + 1) % 100);
  ViewX = originX;
  ViewY = originY;
  EdgeScroll();
  OriginCell(CenterA, CenterB);
  DrawAllLists(target, ViewX, ViewY);
  if (Furnishing) DrawPreview(target, ViewX, ViewY);
}

void TZOR_KDraw::DrawFurniturePiece(Tqm_MemSur& target, size_t record) {
  if (record >= Lists[1].Count()) return;
  const DrawPieceRd& r = Lists[1][record];
  uint8_t state = 0;
  if (ZorKBuildingNPC && ZorKBuildingNPC->CurrentFloor < TZOR_KBuildingNPC::kFloors && r.Entry < TZOR_KBuildingNPC::kSlots)
    state = ZorKBuildingNPC->Floors[ZorKBuildingNPC->CurrentFloor][r.Entry].State;
  const uint16_t picture = state == 1 || state == 2 ? 916 : r.Picture;
  DrawPicture(target, ViewX, ViewY, r.Entry, 0, 0, picture, 1, r.A, r.B);
}
