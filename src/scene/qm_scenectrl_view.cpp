// The scene's share of the map view's frame: the ground of the scene kind,
// the standing pieces that the map view sorts with the characters, and what
// lies above them; the walk tests of the two ground grids. The controller
// hands these to the map view (MapViewHooks) when it makes the world.
#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "scene/house_scene_hooks.h"
#include "scene/hq_scene_hooks.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "world/mapview_hooks.h"
#include "world/qm_mapctrl.h"

void Tqm_SceneCtrl::InstallViewHooks() {
  ViewHooksInstalled = true;
  Tqm_MapViewHooks& h = MapViewHooks;
  h.SceneKind = [this] { return SceneKind; };
  h.MapNumber = [this] { return MapId; };
  h.DrawKindGround = [this](uint8_t kind, int32_t ox, int32_t oy, Tqm_MemSur& dest) { DrawGroundPass(kind, ox, oy, dest); };
  h.DrawGroundElement = [this](uint8_t kind, int32_t index, int32_t drawIndex, uint8_t strip, int32_t ox, int32_t oy,
                               Tqm_MemSur& dest) { DrawStandingPiece(kind, index, drawIndex, strip, ox, oy, dest); };
  h.ElementNumber = [](int32_t index) -> int64_t {
    int64_t number = 0;
    if (!SceneHandle || index < 0 || index >= Wex_SceneHandle::kLayerSlots) return -1;
    return ParseDecimalName(SceneHandle->Element(3, index).Name, number) ? number : -1;
  };
  h.ClearGroundPick = [] {
    if (MibDraw) MibDraw->HitKind = -1;
  };
  h.DrawKindTopLayers = [this](uint8_t kind, int32_t ox, int32_t oy, Tqm_MemSur& dest) { DrawTopPass(kind, ox, oy, dest); };
  h.MapBlocked = [](int32_t cellX, int32_t cellY) { return !MibDraw || MibDraw->IsBlocked(cellX, cellY); };
  h.SceneBlocked = [](int32_t row, int32_t column) { return !SceneHandle || SceneHandle->IsBlocked(row, column); };
}

void Tqm_SceneCtrl::RemoveViewHooks() {
  ViewHooksInstalled = false;
  Tqm_MapViewHooks& h = MapViewHooks;
  h.SceneKind = nullptr;
  h.MapNumber = nullptr;
  h.DrawKindGround = nullptr;
  h.DrawGroundElement = nullptr;
  h.ElementNumber = nullptr;
  h.ClearGroundPick = nullptr;
  h.DrawKindTopLayers = nullptr;
  h.MapBlocked = nullptr;
  h.SceneBlocked = nullptr;
}

void Tqm_SceneCtrl::DrawGroundPass(uint8_t kind, int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  StandingDecos.clear();
  SortedElements.clear();
  // The map's own ground clears the frame where its tiles leave it
  // uncovered; any other ground is drawn over a cleared frame.
  const bool mapGround = (kind == 0 || kind == 12) && !(kind == 0 && (MapId == 9902 || MapId == 9903)) && MibDraw &&
                         MibDraw->MapWidth > 0;
  if (!mapGround || &dest != &ScreenPic) PayScreenClear();
  // The deck of the own ship (maps 9902, 9903) is an element scene shown in
  // the map view.
  if (kind == 1 || (kind == 0 && (MapId == 9902 || MapId == 9903))) {
    if (!SceneHandle || !SceneHandle->GroundLoaded) return;
    // A scene smaller than the screen shows black around it.
    if (dest.Pixels && dest.Width == kScreenWidth && dest.Height >= kScreenHeight &&
        (originX < 0 || originY < 0 || SceneHandle->PixelWidth - originX < kScreenWidth ||
         SceneHandle->PixelHeight - originY < kScreenHeight))
      FillRows(dest.Pixels, 0, kScreenHeight);
    int32_t count = 0;
    SceneHandle->DrawBase(originX, originY, count, SortedElements, dest);
    LastDrawn = 2;
    // The sorted layer goes among the characters at its depth key.
    if (!qm_MapCtrl) return;
    // The scene's (and the deck's) elements follow every object of their row.
    for (const Wex_SceneHandle::SortedItem& item : SortedElements)
      qm_MapCtrl->AddDrawItem(nullptr, item.Slot, 65535, item.Key);
    return;
  }
  if ((kind == 6 || kind == 7) && HqSceneHooks.DrawGround) {
    HqSceneHooks.DrawGround(originX, originY, dest);
    LastDrawn = 1;
    return;
  }
  if (kind == 8) {
    if (!HouseSceneHooks.DrawGround) return;
    HouseSceneHooks.DrawGround(originX, originY, dest);
    LastDrawn = 1;
    return;
  }
  if (kind != 0 && kind != 12) return;
  if (!MibDraw || MibDraw->MapWidth <= 0) return;
  MibDraw->DrawGround(originX, originY, dest, StandingDecos, &ScreenClearOwed);
  LastDrawn = 1;
  // A standing decoration stands at the lower edge of its row.
  if (!qm_MapCtrl) return;
  for (int32_t record : StandingDecos) {
    const MapDecoRec& d = MibDraw->Decorations(TMib_Draw::kStandingDecos)[record];
    qm_MapCtrl->AddDrawItem(nullptr, record, d.Column * 48, d.Row * 48 + 48);
  }
}

void Tqm_SceneCtrl::DrawStandingPiece(uint8_t kind, int32_t index, int32_t drawIndex, uint8_t strip,
                                      int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (kind == 1 || (kind == 0 && (MapId == 9902 || MapId == 9903))) {
    if (SceneHandle) SceneHandle->DrawElement(originX, originY, index, strip, 0, dest);
  } else if (kind == 6 || kind == 7) {
    if (HqSceneHooks.DrawPiece) HqSceneHooks.DrawPiece(index, originX, originY, dest);
  } else if (kind == 8) {
    if (HouseSceneHooks.DrawPiece) HouseSceneHooks.DrawPiece(index, originX, originY, dest);
  } else if (MibDraw) {
    // The animation state goes with the entry's place in the draw list,
    // not with the record.
    MibDraw->DrawStandingDecoration(originX, originY, index, drawIndex, dest);
  }
}

void Tqm_SceneCtrl::DrawTopPass(uint8_t kind, int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (kind == 1 || (kind == 0 && (MapId == 9902 || MapId == 9903))) {
    if (SceneHandle && SceneHandle->GroundLoaded) SceneHandle->DrawTopLayers(originX, originY, dest);
    return;
  }
  // The sea-zone editor shows the map's decorations alone: no layer above
  // them.
  if (kind == 0 && MibDraw && MibDraw->MapWidth > 0) {
    MibDraw->DrawOverlayDecorations(dest);
    MibDraw->DrawTopDecorations(dest);
  }
}
