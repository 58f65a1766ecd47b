// The home drawing object's per-frame drawing: the three draw lists, the map
// view's floor list, the furnishing view and the preview of the kind being
// placed.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "features/building/building_state.h"
#include "features/building/zor_cachepic.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_npcmodule.h"
#include "gamedata/const_texts.h"
#include "graphics/memsur.h"
#include "graphics/missing_pictures.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "scene/qo_diamondgrid.h"
#include "scene/wex_scenehandle.h"

// The negated view origin is where the map's corner lies on the screen: with ViewX = 300, screen x
// 100 stands for map x 400. ViewX and ViewY must therefore be current before this is called.
void TZOR_KDraw::ScreenToCell(int32_t x, int32_t y, int32_t& a, int32_t& b) const {
  DiamondGrid::DiamondCellOfPoint(a, b, x, y, -ViewX, -ViewY, W, H);
}

int32_t TZOR_KDraw::DrawPicture(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t owner,
                                int32_t tintRow, int32_t tintColumn, uint16_t picture, int32_t list, int32_t a,
                                int32_t b) {
  return Cache ? Cache->DrawObject(target, *this, originX, originY, owner, tintRow, tintColumn, picture, list, a, b)
               : -1;
}

// Lists are painted in index order and records in their sorted order, so later lists, and pieces
// lower on the map, cover what was drawn before. The owner passed is 0, as no piece is made the
// hover object here.
void TZOR_KDraw::DrawAllLists(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  for (size_t list = 0; list < kLists; ++list)
    for (size_t i = 0; i < Lists[list].Count(); ++i) {
      const DrawPieceRd& r = Lists[list][i];
      DrawPicture(target, originX, originY, 0, 0, 0, r.Picture, static_cast<int32_t>(list), r.A, r.B);
    }
}

void TZOR_KDraw::LoadMarkers() {
  if (markersTried_ || !Cache) return;
  // Set before the read, so a missing strip is not looked for again on each frame. Without a cache
  // the flag stays clear and a later call can still try.
  markersTried_ = true;
  MarkerSurface.FreePixels();
  if (!Cache->LoadNamed("Mark12", MarkerStrip)) return;
  MarkerStrip.SetTransparent(true);
  MarkerStrip.SetKeyColor(0);
  MarkerSurface.SetSize(96, 32);
  // The zero fill comes first because the transparent draw below skips pixels; those must hold 0,
  // the surface's own key colour, or they would show as solid.
  for (int32_t y = 0; y < MarkerSurface.Height; ++y)
    std::fill(MarkerSurface.Row(y), MarkerSurface.Row(y) + MarkerSurface.Width, uint16_t{0});
  MarkerSurface.Draw(0, 0, MarkerStrip, true);
  MarkerSurface.SetTransparent(true);
  MarkerSurface.SetKeyColor(0);
}

// Looks at 401 x 401 cells around CenterA and CenterB, so these must have been refreshed for the
// current view. The drawing origin is a separate argument and has to belong to the same view.
void TZOR_KDraw::DrawBlockedCells(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  LoadMarkers();
  if (!MarkerSurface.Pixels) return;
  for (int32_t a = CenterA - 200; a <= CenterA + 200; ++a)
    for (int32_t b = CenterB - 200; b <= CenterB + 200; ++b) {
      int32_t x = 0, y = 0;
      CellToPoint(a, b, x, y);
      // 48 and 16 are half a cell, turning the cell's centre into the marker's top left corner.
      x -= originX + 48;
      y -= originY + 16;
      // Markers wholly off the picture would be clipped away.
      if (x <= -96 || y <= -32 || x >= target.Width || y >= target.Height) continue;
      if (IsCellBlocked(a, b)) target.Draw(x, y, MarkerSurface, true);
    }
}

void TZOR_KDraw::DrawModeMarker(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t a, int32_t b,
                                int32_t mode) {
  // Leaves before LoadMarkers, so the placing mode never causes the strip to be read from here.
  if (mode != 1 && mode != 2) return;
  LoadMarkers();
  if (!MarkerStrip.Pixels) return;
  int32_t x = 0, y = 0;
  CellToPoint(a, b, x, y);
  const int32_t top = mode == 1 ? 66 : 99;
  // The source rectangle's bottom is exclusive. For a cell centre at (500, 300) and an origin of
  // (100, 50) the marker goes to (352, 234).
  target.DrawRect(x - originX - 48, y - originY - 16, MarkerStrip, TRect{0, top, 96, top + 33}, true);
}

// The placement rule is passed as a plain function pointer, so the lambda must stay without
// captures. Without a work form there is no mode to read and nothing is drawn.
void TZOR_KDraw::DrawPreview(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  if (BuildingState::Of(BuildingModule::Get()).HomeWorkForm)
    DrawPlacementPreview(target, originX, originY, BuildingState::Of(BuildingModule::Get()).HomeWorkForm->Mode,
                         [](TZOR_KDraw& draw, int32_t a, int32_t b) { return draw.CanPlaceAt(a, b); });
}

void TZOR_KDraw::DrawPlacementPreview(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t mode,
                                      bool (*canPlace)(TZOR_KDraw&, int32_t a, int32_t b)) {
  // The mouse's cell comes from ViewX and ViewY while the drawing uses the origin arguments; the
  // two must agree or the preview stands away from the pointer.
  int32_t a = 0, b = 0;
  ScreenToCell(MouseX, MouseY, a, b);
  // These modes return before the placement test, so PlaceAllowed keeps the value of the last
  // frame that showed a piece.
  if (mode == 1 || mode == 2) {
    DrawModeMarker(target, originX, originY, a, b, mode);
    return;
  }
  if (PlaceKind == 0) return;
  PlaceAllowed = canPlace(*this, a, b) ? 1 : 0;
  // One refusal tints every part, since the answer is for the whole shape. Parts are offset from
  // the mouse's cell: at (20, 24) a part with DA = -1 and DB = 0 is drawn at (19, 24).
  for (size_t i = 0; i < Shape.Count; ++i) {
    const ShapePartRd& p = Shape.Parts[i];
    DrawPicture(target, originX, originY, 0, 0, PlaceAllowed ? 0 : 1, p.Picture, 2, a + p.DA, b + p.DB);
  }
}

void TZOR_KDraw::DrawHouseGround(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  if (!SceneHandle || !SceneHandle->GroundLoaded) return;
  // The ground floor of a town house lies 20 pixels lower.
  const bool townGround = HouseMap / 1000 == 24 && HouseMap % 2 != 0;
  // DrawBase needs these two arguments, but nothing reads them afterwards: the furniture is drawn
  // from the draw lists instead.
  int32_t count = 0;
  std::vector<Wex_SceneHandle::SortedItem> sorted;
  SceneHandle->DrawBase(originX, originY + (townGround ? 35 : 15), count, sorted, target);
}

int32_t TZOR_KDraw::DrawOwnedPicture(Tqm_MemSur& target, int32_t originX, int32_t originY, const DrawPieceRd& r,
                                     uint16_t picture, int32_t list) {
  // The draw has to come first, because LastHit is read below as the answer for this picture.
  const int32_t result = DrawPicture(target, originX, originY, r.Entry, 0, 0, picture, list, r.A, r.B);
  // In the map view a clickable piece under the mouse is the object there.
  TZOR_KBuildingNPC* store = BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC.get();
  // A later hit replaces an earlier one, so where pieces overlap the one painted last becomes the
  // hover object. The entry is checked against kSlots before it indexes Modules.
  if (Cache && Cache->LastHit && store && r.Entry < TZOR_KBuildingNPC::kSlots && store->Modules[r.Entry].Flag &&
      qm_MenuHandler)
    qm_MenuHandler->Hover = &store->Modules[r.Entry];
  return result;
}

// Must run before DrawFurniturePiece in a frame: it stores the view origin that method draws with
// and hands out the record numbers it accepts.
size_t TZOR_KDraw::DrawInMapView(Tqm_MemSur& target, int32_t originX, int32_t originY,
                                 std::array<int32_t, 2500>& indices) {
  if (Cache) Cache->PhaseIndex = 0;
  // Counts 0..99 and wraps, so 99 is followed by 0.
  FrameCounter = static_cast<uint8_t>((FrameCounter + 1) % 100);
  ViewX = originX;
  ViewY = originY;
  OriginCell(CenterA, CenterB);
  DrawHouseGround(target, originX, originY);
  for (size_t i = 0; i < Lists[0].Count(); ++i)
    DrawOwnedPicture(target, originX, originY, Lists[0][i], Lists[0][i].Picture, 0);
  const size_t count = Lists[1].Count();
  // The indices are simply 0, 1, 2 and so on, since the list is already in depth order. The
  // array's 2500 places equal the list's capacity, so it cannot overrun.
  for (size_t i = 0; i < count; ++i) indices[i] = static_cast<int32_t>(i);
  // Drawn after the floor list but before the map view takes its turn with list 1, so those pieces
  // can cover the door.
  DrawDoorOverlay(target, originX, originY);
  return count;
}

void TZOR_KDraw::DrawDoorOverlay(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  // Only a ground floor (odd map number) whose upper door is closed.
  if (HouseMap % 2 == 0 || UpperDoor != 2) return;
  struct Door {
    uint8_t FirstStyle, SecondStyle;
    const char* Picture;
    int32_t X, Y;
  };
  // The order must match DoorPictures, because the same index serves both. X and Y are map
  // positions, from which the origin is subtracted when drawing.
  static constexpr Door kDoors[] = {
      {1, 2, "210902", 685, 210}, {7, 8, "210906", 64, 198}, {12, 13, "210904", 847, 61}, {17, 18, "210903", 180, 47}};
  for (size_t i = 0; i < std::size(kDoors); ++i) {
    const Door& d = kDoors[i];
    if (HouseStyle != d.FirstStyle && HouseStyle != d.SecondStyle) continue;
    if (!DoorPicturesRead) {
      // Set before the archive is opened, so a failed read is not repeated each frame. All four
      // pictures are read together, as a later house may need another one.
      DoorPicturesRead = 1;
      const std::string archiveName = "pic\\Scene6.mrg";
      try {
        Tqm_MrgFile archive(archiveName);
        for (size_t k = 0; k < std::size(kDoors); ++k) {
          Tqm_Mem8bit& picture = DoorPictures[k];
          const int32_t entry = archive.FindEntry(kDoors[k].Picture);
          // A name not found leaves the picture without pixels; it is then noted as missing, and
          // the draw below is skipped.
          if (entry >= 0) {
            archive.SeekEntry(entry, 0);
            picture.LoadFromArchive(archive, entry);
          }
          if (!picture.Pixels) NoteMissingPicture(archiveName, kDoors[k].Picture);
          picture.SetTransparent(true);
          picture.SetKeyColor(0);
        }
      } catch (const EMrgError&) {
        for (const Door& each : kDoors) NoteMissingPicture(archiveName, each.Picture);
      }
    }
    if (DoorPictures[i].Pixels) target.Draw(d.X - originX, d.Y - originY, DoorPictures[i], true);
    return;
  }
}

// EdgeScroll may move the view, so it runs before the centre cell is computed, and everything
// after it draws with ViewX and ViewY instead of the arguments. The preview and then the blocked
// markers come last so that furniture does not hide them.
void TZOR_KDraw::DrawEditView(Tqm_MemSur& target, int32_t originX, int32_t originY) {
  if (Cache) Cache->PhaseIndex = 0;
  FrameCounter = static_cast<uint8_t>((FrameCounter + 1) % 100);
  ViewX = originX;
  ViewY = originY;
  EdgeScroll();
  OriginCell(CenterA, CenterB);
  DrawHouseGround(target, ViewX, ViewY);
  DrawAllLists(target, ViewX, ViewY);
  if (Furnishing) DrawPreview(target, ViewX, ViewY);
  if (GridShown) DrawBlockedCells(target, ViewX, ViewY);
}

void TZOR_KDraw::DrawFurniturePiece(Tqm_MemSur& target, size_t record) {
  if (record >= Lists[1].Count()) return;
  const DrawPieceRd& r = Lists[1][record];
  // Stays 0 when there is no store or the floor or entry is out of range, and the piece then shows
  // its own picture.
  uint8_t state = 0;
  if (BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC &&
      BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->CurrentFloor < TZOR_KBuildingNPC::kFloors &&
      r.Entry < TZOR_KBuildingNPC::kSlots)
    state = BuildingState::Of(BuildingModule::Get())
                .ZorKBuildingNPC->Floors[BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->CurrentFloor][r.Entry]
                .State;
  // Only the picture is replaced; the record's cell and entry stay, so the piece can still become
  // the hover object.
  const uint16_t picture = state == 1 || state == 2 ? 916 : r.Picture;
  DrawOwnedPicture(target, ViewX, ViewY, r, picture, 1);
}

namespace {

// How far left (dx) and up (dy) of its anchor cell's point a kind's label
// stands, kinds 1..77.
std::pair<int32_t, int32_t> FurnitureLabelOffset(int32_t kind) {
  struct Run {
    int32_t First, Last, Step, Dx, Dy;
  };
  // Step lets two runs interleave: {1, 3, 2} covers kinds 1 and 3, {2, 4, 2} covers 2 and 4, and
  // the step of 3 picks 65 and 68 around the run 66..67. A negative Dx puts the label to the right
  // of the anchor.
  static constexpr std::array<Run, 36> kRuns = {{
      {1, 3, 2, 80, 100},    {2, 4, 2, 0, 100},    {5, 7, 2, 60, 80},     {6, 8, 2, 10, 80},    {9, 11, 2, 70, 110},
      {10, 12, 2, -10, 110}, {13, 15, 2, 50, 130}, {14, 16, 2, -30, 130}, {17, 19, 2, 20, 90},  {18, 20, 2, 10, 90},
      {21, 24, 1, 20, 110},  {25, 27, 2, 60, 70},  {26, 28, 2, 0, 70},    {29, 31, 2, 30, 60},  {30, 32, 2, 0, 70},
      {33, 35, 2, 70, 150},  {34, 36, 2, 0, 150},  {37, 39, 2, 60, 100},  {38, 40, 2, 20, 100}, {41, 43, 2, 80, 120},
      {42, 44, 2, -30, 120}, {45, 47, 2, 70, 120}, {46, 48, 2, -30, 120}, {49, 51, 2, 50, 70},  {50, 52, 2, 15, 65},
      {53, 55, 2, 50, 65},   {54, 56, 2, 15, 65},  {57, 58, 1, 30, 80},   {59, 60, 1, 30, 70},  {61, 64, 1, 30, 70},
      {65, 68, 3, 0, 100},   {66, 67, 1, 30, 100}, {69, 74, 1, 0, 100},   {75, 75, 1, 32, 100}, {76, 76, 1, 30, 110},
      {77, 77, 1, 24, 58},
  }};
  // The first matching run wins. Kind 2 lies within the first run, but (2 - 1) % 2 is 1, so it
  // goes on to the second and gets (0, 100).
  for (const Run& r : kRuns)
    if (kind >= r.First && kind <= r.Last && (kind - r.First) % r.Step == 0) return {r.Dx, r.Dy};
  // A kind outside the table has its label right at the anchor's point.
  return {0, 0};
}

}  // namespace

void TZOR_KDraw::DrawFurnitureLabel(const TZOR_NPCModule& module, Tqm_MemSur& target, int32_t originX,
                                    int32_t originY) {
  const TZOR_KBuildingNPC* store = BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC.get();
  // Slot and floor are both checked because they index the stored layout directly below.
  if (!store || store->CurrentFloor >= TZOR_KBuildingNPC::kFloors || module.Slot >= TZOR_KBuildingNPC::kSlots) return;
  const LayoutEntryRd& e = store->Floors[store->CurrentFloor][module.Slot];
  const int32_t group = GroupOfKind(e.Kind);
  // Also covers an entry whose kind is 0, and keeps group - 1 from running below the name table.
  if (group == 0) return;
  int32_t x = 0, y = 0;
  CellToPoint(e.A, e.B, x, y);
  const auto [dx, dy] = FurnitureLabelOffset(e.Kind);
  // Both offsets are subtracted: kind 1 anchored at map point (500, 300), with the origin at (0,
  // 0), has its label at (420, 200).
  DrawText(x - dx - originX, y - dy - originY, 0, 0xFFE0, 0, 800, 20,
           gamedata::FurnitureGroupNames[static_cast<size_t>(group - 1)], target, true);
}
