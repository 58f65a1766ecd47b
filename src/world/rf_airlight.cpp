/*
 * Moves the released lanterns frame by frame and draws them in layers. The manager owns the
 * lanterns in a fixed slot table: Add fills a slot, and DrawInFront advances each lantern and
 * deletes it once it has expired. Advance computes the screen points that the glow and text passes
 * then read, so those passes show the places of the latest advance. Lanterns on other maps keep
 * moving and ageing, and only their drawing is left out.
 */
#include "world/rf_airlight.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "world/mainrole.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

Trf_AirLightManager* AirLightManager = nullptr;

namespace {

// These kinds draw the figure with DrawRole, while kind 0 uses DrawRole2. They also have their own
// text distances.
bool FullSizeKind(uint8_t kind) { return kind == 1 || kind == 6 || kind == 8; }

}  // namespace

// Meant for a fresh object: Height and the screen points are not reset. The start time comes from
// the caller, so a lantern released some time ago has that much less life left.
void Trf_AirLight::Setup(const std::string& lower, uint16_t itemId, uint16_t map, uint32_t start, int32_t x,
                         int32_t y, const std::string& upper, uint8_t sceneKind) {
  ReleaseX = x;
  ReleaseY = y;
  MapNo = map;
  StartTime = start;
  UpperText = upper;
  LowerText = lower;
  UpperColour = 0xF800;
  LowerColour = 0xFFE0;
  Active = 1;
  Phase = 1;
  FrameNo = 0;
  FrameTime = qm_NowTime;
  HoverDuration = 10000;
  // Other scene kinds keep the defaults of the class, a lifetime of 60000 and a frame interval of
  // 80.
  if (sceneKind == 0 || FullSizeKind(sceneKind)) {
    Lifetime = sceneKind == 0 ? 50000 : 60000;
    FrameInterval = 160;
  }
  FigureCode = itemId == 40497 ? 42006 : itemId == 40498 ? 42005 : itemId == 40499 ? 42004 : 0;
  GlowOffset = 90;
  RiseLimit = 250;
}

// The rise counts calls, not time: one pixel a call, so the hover begins at the 251st call. The
// hover and the lifetime run by the clock, and the lifetime can end a lantern in any phase.
void Trf_AirLight::Advance(int32_t originX, int32_t originY, bool shown, Tqm_MemSur* dest) {
  if (Phase == 1) {
    ++Height;
    if (Height > RiseLimit) {
      Phase = 2;
      HoverStart = qm_NowTime;
    }
  } else if (Phase == 2) {
    if (qm_NowTime - HoverStart > HoverDuration) Phase = 3;
  } else if (Phase == 3) {
    ++Height;
  }
  // A hovering lantern stands at height 251 and so has glow 66003. The first pixel of the second
  // rise makes 252 and switches to 66004.
  GlowCode = Height < 150 ? 66002 : Height <= 251 ? 66003 : 66004;
  FigureX = ReleaseX - originX;
  FigureY = ReleaseY - originY - Height;
  GlowX = ReleaseX - originX;
  // The glow leaves out Height: it stays by the release point while the figure climbs away from
  // it.
  GlowY = ReleaseY - originY + GlowOffset;
  LightX = FigureX;
  LightY = FigureY - (FigureCode == 42005 ? 86 : 70);
  if (shown && dest) {
    DrawFigure(*dest);
    DrawLight(*dest);
  }
  if (qm_NowTime - StartTime > Lifetime) {
    Active = 0;
  } else if (qm_NowTime - FrameTime > FrameInterval) {
    // Runs through frames 0 to 6 and starts over.
    FrameNo = static_cast<uint8_t>(FrameNo >= 6 ? 0 : FrameNo + 1);
    FrameTime = qm_NowTime;
  }
}

namespace {

bool OnOwnMap(uint16_t map) {
  const Tqm_Man* own = OwnMan();
  return own && own->MapNo == map;
}

}  // namespace

// Scene kinds other than 0, 1, 6 and 8 draw no figure, though the glow and light have no such
// limit.
void Trf_AirLight::DrawFigure(Tqm_MemSur& dest) const {
  if (!MainRole || !OnOwnMap(MapNo)) return;
  const uint8_t kind = ViewSceneKind();
  if (kind == 0)
    MainRole->DrawRole2(FigureX, FigureY, nullptr, FigureCode, 2, 0, FrameNo, dest, 0, 0, kState1, kState2, 0, 0);
  else if (FullSizeKind(kind))
    MainRole->DrawRole(FigureX, FigureY, nullptr, FigureCode, 2, 0, FrameNo, dest, 0, 0, kState1, kState2, 0, 0);
}

void Trf_AirLight::DrawGlow(Tqm_MemSur& dest) const {
  if (!MainRole || !OnOwnMap(MapNo)) return;
  MainRole->DrawRole(GlowX, GlowY, nullptr, GlowCode, 2, 0, FrameNo, dest, 0, 0, kState1, kState2, 0, 0);
}

void Trf_AirLight::DrawLight(Tqm_MemSur& dest) const {
  if (!OnOwnMap(MapNo)) return;
  // Odd frames take picture 1, even ones picture 0. At the wrap from frame 6 to 0, picture 0
  // therefore stays for two frames.
  const Tqm_PlainPic& light = MaskPic1[FrameNo % 2 == 1 ? 1 : 0];
  if (!light.Pixels || !dest.Pixels) return;
  // Centred on the light point; the surface's own drawing clips.
  dest.DrawAdditive(LightX - light.Width / 2, LightY - light.Height / 2, light, true);
}

// Centres each text in a field of 8 or 10 bytes at 6 pixels a byte. An upper text of 4 bytes moves
// right by (8 - 4) * 6 / 2 = 12, so it starts at FigureX - 18. Longer texts count as full and
// start at the field's left edge.
void Trf_AirLight::TextPlaces(uint8_t sceneKind, int32_t& upperX, int32_t& upperY, int32_t& lowerX,
                              int32_t& lowerY) const {
  const auto upperLength = static_cast<int32_t>(std::min<size_t>(UpperText.size(), 8));
  const auto lowerLength = static_cast<int32_t>(std::min<size_t>(LowerText.size(), 10));
  int32_t d = 0;
  if (FullSizeKind(sceneKind)) d = (FigureCode == 42005 || FigureCode == 42006) ? 128 : 118;
  else d = FigureCode == 42004 ? 100 : FigureCode == 42005 ? 113 : 108;
  upperX = FigureX - 30 + ((8 - upperLength) * 6) / 2;
  upperY = FigureY - d;
  lowerX = FigureX - 35 + ((10 - lowerLength) * 6) / 2;
  lowerY = FigureY - ((FigureCode == 42005 || FigureCode == 42006) ? 23 : 33);
}

void Trf_AirLight::DrawTexts(Tqm_MemSur& dest) const {
  if (!Active || !OnOwnMap(MapNo) || !ChineseFont) return;
  int32_t ux = 0, uy = 0, lx = 0, ly = 0;
  TextPlaces(ViewSceneKind(), ux, uy, lx, ly);
  if (!UpperText.empty()) DrawText(ux, uy, 0, UpperColour, 0, 128, 18, UpperText, dest, true);
  if (!LowerText.empty()) DrawText(lx, ly, 0, LowerColour, 0, 128, 18, LowerText, dest, true);
}

Trf_AirLightManager::~Trf_AirLightManager() {
  for (Trf_AirLight*& a : Slots) {
    delete a;
    a = nullptr;
  }
}

Trf_AirLight* Trf_AirLightManager::Items(int32_t slot) const {
  if (slot < 0 || slot >= kCapacity) return nullptr;
  return Slots[static_cast<size_t>(slot)];
}

int32_t Trf_AirLightManager::Add(const std::string& lower, uint16_t itemId, uint16_t map, uint32_t start, int32_t x,
                                 int32_t y, const std::string& upper) {
  int32_t slot = 0;
  // The mark is included in the search, since it is normally the next unused slot. With the mark
  // at 0 the first lantern takes slot 0 and moves the mark to 1. The mark stops at 1999 and is not
  // lowered when lanterns expire.
  const int32_t last = std::min(HighWater, kCapacity - 1);
  for (int32_t i = 0; i <= last; ++i)
    if (!Slots[static_cast<size_t>(i)]) {
      slot = i;
      break;
    }
  Trf_AirLight*& at = Slots[static_cast<size_t>(slot)];
  // Frees the lantern that gives way when the table is full. In the usual case the slot is null
  // and this does nothing.
  delete at;
  at = new Trf_AirLight;
  at->Setup(lower, itemId, map, start, x, y, upper, ViewSceneKind());
  if (slot == HighWater && HighWater < kCapacity - 1) ++HighWater;
  return slot;
}

void Trf_AirLightManager::DrawInFront(int32_t originX, int32_t originY, bool shown, Tqm_MemSur* dest) {
  for (int32_t i = 0; i <= std::min(HighWater, kCapacity - 1); ++i) {
    Trf_AirLight*& a = Slots[static_cast<size_t>(i)];
    if (!a) continue;
    a->Advance(originX, originY, shown, dest);
    if (!a->Active) {
      delete a;
      // The null marks the slot as free for Add and keeps the other passes off the deleted
      // lantern.
      a = nullptr;
    }
  }
}

void Trf_AirLightManager::DrawBehind(Tqm_MemSur& dest) const {
  for (int32_t i = 0; i <= std::min(HighWater, kCapacity - 1); ++i)
    if (const Trf_AirLight* a = Slots[static_cast<size_t>(i)]) a->DrawGlow(dest);
}

void Trf_AirLightManager::DrawLabels(Tqm_MemSur& dest) const {
  for (int32_t i = 0; i <= std::min(HighWater, kCapacity - 1); ++i)
    if (const Trf_AirLight* a = Slots[static_cast<size_t>(i)]) a->DrawTexts(dest);
}
