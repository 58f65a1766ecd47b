/*
 * Turns a burst message into timed flights and hands each finished one to the ground item manager.
 * LoadFromText fills slots and calls StartFlight, which fixes the arc once; Step then derives each
 * position from the time since the start. The manager's Step marks landed items dead but keeps
 * their objects for later records, and frees the whole manager on the first pass that finds
 * nothing alive. Alive says that a slot is in use, Landed that its flight is over.
 */
#include "features/map/pya_gushitem.h"

#include <cmath>
#include <numbers>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "features/map/map_state.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "world/mapview_hooks.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

void FreeGushItems() {
  MapState::Of(MapModule::Get()).GushItems.reset();
}

namespace {

// Rounds to the nearest whole number, halves to even.
int32_t GushRound(long double v) { return static_cast<int32_t>(std::nearbyint(v)); }

Tqm_NPC* GushSpecialNpc() {
  if (!NPCManager) return nullptr;
  const int32_t slot = NPCManager->FindFirstOfKind(TPya_GushItemMrg::kSpecialNpc);
  return slot >= 0 ? NPCManager->Items(slot) : nullptr;
}

}  // namespace

// ---- one flight ------------------------------------------------------------------

void TPya_GushItem::StartFlight(uint32_t now, int32_t randomSpeed, int32_t randomPeak) {
  Z = 0;
  StartX = X, StartY = Y;
  const int64_t dx = static_cast<int64_t>(TargetX) - X, dy = static_cast<int64_t>(TargetY) - Y;
  Distance = static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  Alive = 1;
  // Under 5 pixels there is no arc: the item counts as landed at once, the values below keep what
  // they held, and the manager's next Step puts it on the ground.
  if (Distance < 5) {
    Landed = 1;
    return;
  }
  Speed = 50 + randomSpeed;
  HalfDistance = GushRound(Distance / 2.0L);
  PeakHeight = -50 - randomPeak;
  // The height is a parabola, 0 at both ends and PeakHeight halfway, which is negative because up
  // is negative. For distance 200 and randomPeak 30, HalfDistance is 100, PeakHeight -80 and
  // ArcFactor 125, so Step gets 10000 / 125 - 80 = 0 at the start.
  ArcFactor = -(static_cast<double>(HalfDistance) * HalfDistance) / PeakHeight;
  // The two angles only carry signs: the cosine of AngleX is -1 to the left and 1 otherwise, the
  // sine of AngleY -1 downwards and 1 otherwise. The cosine of LineAngle is never negative, so it
  // needs them.
  AngleX = dx < 0 ? std::numbers::pi_v<long double> : 0.0L;
  AngleY = dy > 0 ? 3 * std::numbers::pi_v<long double> / 2 : std::numbers::pi_v<long double> / 2;
  if (dx != 0) {
    Slope = static_cast<long double>(Y - TargetY) / std::llabs(dx);
    LineAngle = std::atan(static_cast<long double>(Y - TargetY) / dx);
  } else {
    Slope = 0;
    LineAngle = std::numbers::pi_v<long double> / 2;
  }
  LastStep = StartTime = now;
}

void TPya_GushItem::Step(uint32_t now) {
  if (now - LastStep < 50) return;
  LastStep = now;
  if (Landed) return;
  if (X == TargetX && Y == TargetY) {
    Landed = 1;
    return;
  }
  // Pixels travelled since the start, not since the last step, so a late frame does not slow the
  // flight: speed 100 after 1500 ms gives 150.
  const int64_t t = static_cast<int64_t>(Speed) * (now - StartTime) / 1000;
  const long double cosX = std::cos(AngleX), sinY = std::sin(AngleY), cosLine = std::cos(LineAngle);
  const int32_t hx = GushRound(cosX * t * cosLine);
  int32_t vy;
  // A line steeper than about 60 degrees, where the cosine rounds to 0, climbs or falls the full t
  // pixels. A flatter one follows its slope times a factor that goes from about 0.92 to 1 at the
  // middle and back, which bends the path slightly.
  if (GushRound(cosLine) == 0) vy = GushRound(sinY * t);
  else
    vy = GushRound(cosLine * t * Slope *
                   std::cos((2.0L * t / Distance - 1) * std::numbers::pi_v<long double> / 8));
  const auto z = static_cast<int32_t>(static_cast<double>((t - HalfDistance) * (t - HalfDistance)) / ArcFactor + PeakHeight);
  X = StartX + hx;
  Y = StartY - vy;
  Z = z;
  // Passing the target on either axis ends the flight and snaps to it, since a step can jump over
  // the exact point tested above.
  if (cosX * (TargetX - X) < 0 || sinY * (Y - TargetY) < 0) {
    X = TargetX, Y = TargetY, Z = 0;
    Landed = 1;
  }
}

// ---- the manager -----------------------------------------------------------------

void TPya_GushItemMrg::LoadFromText(std::string_view payload) {
  FieldReader r(payload, "gushing items (169/211)");
  Kind = r.NextU8("kind");
  int32_t startX = r.NextU16("start x");
  int32_t startY = r.NextU16("start y");
  if (Kind == 1) {
    // The special NPC, when it stands on the map, is the spot the items
    // gush from; without it they fly from the message's own start point.
    if (Tqm_NPC* npc = GushSpecialNpc()) {
      npc->SetShownFlag(1);
      startX = npc->X;
      startY = npc->Y;
    }
  }
  if (QoFight) return;
  // Whole 9-byte records; a partial one at the end is ignored.
  while (r.Remaining() >= 9) {
    // Dead slots are reused before Count grows; at 1999 slots with none dead the remaining records
    // are dropped.
    int32_t slot = IndexOfFree();
    if (slot < 0) {
      if (Count >= kSlots) break;
      slot = Count++;
      Items[static_cast<size_t>(slot)] = std::make_unique<TPya_GushItem>(0);
    }
    TPya_GushItem& item = *Items[static_cast<size_t>(slot)];
    item.ItemId = r.NextU16("item id");
    item.Count = r.NextU16("count");
    item.ItemKind = r.NextU8("item kind");
    item.TargetX = r.NextU16("target x");
    item.TargetY = r.NextU16("target y");
    item.X = startX;
    item.Y = startY;
    item.Landed = 0;
    const int64_t dx = static_cast<int64_t>(item.TargetX) - startX, dy = static_cast<int64_t>(item.TargetY) - startY;
    const auto distance = static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    item.StartFlight(qm_NowTime, distance >= 5 ? platform::Random(distance) : 0,
                     distance >= 5 ? platform::Random(100) : 0);
  }
}

void TPya_GushItem::DrawAt(int32_t originX, int32_t originY) const {
  if (!Alive || Landed || !ItemPicDB) return;
  if (QoFight) {
    // Under a battle (a spectator watching from the map) the item stands at
    // its place plus the origin, tested against no mouse point.
    ItemPicDB->DrawItemShadow(0, 0, X + originX, Y + originY, ItemId, 0, 1);
    ItemPicDB->DrawItemPicture(0, 0, X + originX, Y + Z + originY, ItemId);
    return;
  }
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX : -1;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY : -1;
  // Z is negative in flight, so adding it raises the picture above the shadow.
  ItemPicDB->DrawItemShadow(mx, my, X - 18 - originX, Y - 18 - originY, ItemId, 0, 1);
  ItemPicDB->DrawItemPicture(mx, my, X - 18 - originX, Y + Z - 18 - originY, ItemId);
}

void TPya_GushItemMrg::AddToDrawList(int32_t viewX, int32_t viewY) const {
  if (!qm_MapCtrl) return;
  const int32_t margin = ViewSceneKind() == 0 ? 14 : 18;
  for (int32_t i = 0; i < Count; ++i) {
    TPya_GushItem* item = Items[static_cast<size_t>(i)].get();
    if (!item || !item->Alive) continue;
    if (item->X < viewX - margin || item->X >= viewX + 800 + margin || item->Y < viewY - margin ||
        item->Y >= viewY + 540 + margin)
      continue;
    qm_MapCtrl->AddDrawItem(item, 0, item->X, item->Y);
  }
}

void TPya_GushItemMrg::Step() {
  int32_t dead = 0;
  for (int32_t i = 0; i < Count; ++i) {
    TPya_GushItem* item = Items[static_cast<size_t>(i)].get();
    if (!item || !item->Alive) {
      ++dead;
      continue;
    }
    item->Step(qm_NowTime);
    if (!item->Landed) continue;
    // During a battle a landed item goes without becoming a ground item.
    if (!QoFight && GdItemManager)
      GdItemManager->Add(item->ItemId, item->Count, static_cast<uint16_t>(item->TargetX),
                         static_cast<uint16_t>(item->TargetY), item->ItemKind);
    Kill(i);
  }
  // Items killed in this pass are not counted in dead, so the manager goes one pass later; with
  // Count 0 it goes at once.
  if (dead < Count) return;
  if (Kind == 1)
    if (Tqm_NPC* npc = GushSpecialNpc()) npc->SetShownFlag(0);
  // This deletes the object itself, so nothing may follow it here and a caller must not use the
  // manager afterwards.
  if (MapState::Of(MapModule::Get()).GushItems.get() == this) FreeGushItems();
}

int32_t TPya_GushItemMrg::IndexOf(uint16_t itemId, uint16_t count, int32_t targetX, int32_t targetY,
                                  uint8_t itemKind) const {
  for (int32_t i = 0; i < Count; ++i) {
    const TPya_GushItem* item = Items[static_cast<size_t>(i)].get();
    if (item && item->Alive && item->ItemId == itemId && item->Count == count && item->TargetX == targetX &&
        item->TargetY == targetY && item->ItemKind == itemKind)
      return i;
  }
  return -1;
}

// Of identical items only one goes, and it leaves no ground item, because Step skips dead slots.
void TPya_GushItemMrg::Remove(uint16_t itemId, uint16_t count, int32_t targetX, int32_t targetY, uint8_t itemKind) {
  const int32_t slot = IndexOf(itemId, count, targetX, targetY, itemKind);
  if (slot >= 0) Kill(slot);
}

int32_t TPya_GushItemMrg::IndexOfFree() const {
  for (int32_t i = 0; i < Count; ++i) {
    const TPya_GushItem* item = Items[static_cast<size_t>(i)].get();
    if (item && !item->Alive) return i;
  }
  return -1;
}

void TPya_GushItemMrg::Kill(int32_t slot) {
  if (slot >= 0 && slot < Count && Items[static_cast<size_t>(slot)]) Items[static_cast<size_t>(slot)]->Alive = 0;
}

void TPya_GushItemMrg::Clear() {
  for (auto& item : Items) item.reset();
  Count = 0;
}
