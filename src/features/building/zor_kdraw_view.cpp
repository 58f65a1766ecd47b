// The home drawing object's per-frame drawing: the three draw lists, the map
// view's floor list, the furnishing view and the preview of the kind being
// placed.
#include <algorithm>

#include "features/building/zor_cachepic.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "graphics/memsur.h"
#include "scene/qo_diamondgrid.h"
#include "features/building/building_module.h"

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

void TZOR_KDraw::LoadMarkers() {
  if (markersTried_ || !Cache) return;
  markersTried_ = true;
  MarkerSurface.FreePixels();
  if (!Cache->LoadNamed("Mark12", MarkerStrip)) return;
  MarkerStrip.SetTransparent(true);
  MarkerStrip.SetKeyColor(0);
  MarkerSurface.SetSize(96, 32);
  for (int32_t y = 0; y < MarkerSurface.Height; ++y)
    std::fill(MarkerSurface.Row(y), MarkerSurface.Row(y) + MarkerSurface.Width, uint16_t{0});
  MarkerSurface.Draw(0, 0, MarkerStrip, true);
  MarkerSurface.SetTransparent(true);
  MarkerSurface.SetKeyColor(0);
}

void TZOR_KDraw::DrawBlockedCells(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  LoadMarkers();
  if (!MarkerSurface.Pixels) return;
  for (int32_t a = CenterA - 200; a <= CenterA + 200; ++a)
    for (int32_t b = CenterB - 200; b <= CenterB + 200; ++b) {
      int32_t x = 0, y = 0;
      CellToPoint(a, b, x, y);
      x -= originX + 48;
      y -= originY + 16;
      // Markers wholly off the picture would be clipped away.
      if (x <= -96 || y <= -32 || x >= target.Width || y >= target.Height) continue;
      if (IsCellBlocked(a, b)) target.Draw(x, y, MarkerSurface, true);
    }
}

void TZOR_KDraw::DrawModeMarker(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t a, int32_t b,
                                int32_t mode) {
  if (mode != 1 && mode != 2) return;
  LoadMarkers();
  if (!MarkerStrip.Pixels) return;
  int32_t x = 0, y = 0;
  CellToPoint(a, b, x, y);
  const int32_t top = mode == 1 ? 66 : 99;
  target.DrawRect(x - originX - 48, y - originY - 16, MarkerStrip, TRect{0, top, 96, top + 33}, true);
}

void TZOR_KDraw::DrawPreview(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  if (BuildingModule::Get().HomeWorkForm)
    DrawPlacementPreview(target, originX, originY, BuildingModule::Get().HomeWorkForm->Mode,
                         [](TZOR_KDraw& draw, int32_t a, int32_t b) { return draw.CanPlaceAt(a, b); });
}

void TZOR_KDraw::DrawPlacementPreview(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t mode,
                                      bool (*canPlace)(TZOR_KDraw&, int32_t a, int32_t b)) {
  int32_t a = 0, b = 0;
  ScreenToCell(MouseX, MouseY, a, b);
  if (mode == 1 || mode == 2) {
    DrawModeMarker(target, originX, originY, a, b, mode);
    return;
  }
  if (PlaceKind == 0) return;
  PlaceAllowed = canPlace(*this, a, b) ? 1 : 0;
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
  if (GridShown) DrawBlockedCells(target, ViewX, ViewY);
}

void TZOR_KDraw::DrawFurniturePiece(Tqm_MemSur& target, size_t record) {
  if (record >= Lists[1].Count()) return;
  const DrawPieceRd& r = Lists[1][record];
  uint8_t state = 0;
  if (BuildingModule::Get().ZorKBuildingNPC &&
      BuildingModule::Get().ZorKBuildingNPC->CurrentFloor < TZOR_KBuildingNPC::kFloors &&
      r.Entry < TZOR_KBuildingNPC::kSlots)
    state = BuildingModule::Get()
                .ZorKBuildingNPC->Floors[BuildingModule::Get().ZorKBuildingNPC->CurrentFloor][r.Entry]
                .State;
  const uint16_t picture = state == 1 || state == 2 ? 916 : r.Picture;
  DrawPicture(target, ViewX, ViewY, r.Entry, 0, 0, picture, 1, r.A, r.B);
}
