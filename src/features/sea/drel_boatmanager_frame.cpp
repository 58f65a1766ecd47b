// The sea's share of the frame: the tick of every ship, shot, structure and
// effect, the objects the map view sorts into its draw list, the overlay
// passes after it, the screen shake, the deck hot spots and the click that
// steers the own ship.
#include <exception>
#include <string>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/sea_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

// Runs one object's share of the frame; a failure is logged once per object
// kind and the loop goes on.
template <typename F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogWarning(std::string("sea frame, ") + what + ": " + e.what());
  }
}

struct HotSpot {
  int32_t Left, Top, Right, Bottom;
};
constexpr HotSpot kSmallDeck[] = {{423, 818, 572, 890},
                                  {776, 935, 990, 1028},
                                  {1046, 379, 1131, 451},
                                  {1296, 392, 1456, 473},
                                  {1458, 566, 1490, 626}};
constexpr HotSpot kLargeDeck[] = {
    {1057, 351, 1100, 400}, {1372, 225, 1518, 301}, {1506, 400, 1593, 475}, {1630, 485, 1770, 560}};

}  // namespace

void TDrel_BoatManager::Tick() {
  const uint32_t now = qm_NowTime;
  for (int32_t i = 0; i < ShipHighWater; ++i)
    if (TDrel_Boat* b = Ships[static_cast<size_t>(i)].get()) Guarded("ship", [b] { b->Update(); });
  for (int32_t i = 0; i < kShotSlots; ++i) {
    TDrel_Ammunition* s = Shots[static_cast<size_t>(i)].get();
    if (!s) continue;
    // A shot that came down without landing (its start and target one
    // point, or flown too long) leaves in the frame after.
    if (s->Mode == 0) {
      RemoveShot(s->ShotId);
      continue;
    }
    Guarded("shot", [s] { s->Update(); });
    if (s->JustLanded) {
      // A shot that lands leaves in the frame it lands in.
      s->JustLanded = 0;
      if (s->Reports) ReportLanding(*s, s->X, s->Y);
      RemoveShot(s->ShotId);
    }
  }
  for (int32_t i = 0; i < NpcHighWater; ++i) {
    TDrel_NpcBoat* n = NpcShips[static_cast<size_t>(i)].get();
    if (!n) continue;
    if (n->Gone) RemoveBoat(n->Id);
    else Guarded("NPC ship", [n] { n->Update(); });
  }
  for (int32_t i = 0; i < EquipmentCount; ++i) {
    TPelk_SeaZoneEqu* e = Equipment[static_cast<size_t>(i)].get();
    if (!e) continue;
    Guarded("structure", [e] {
      e->Update();
      if (e->Shots) e->Shots->Update();
    });
  }
  for (int32_t i = 0; i < EquipmentCount; ++i) {
    TPelk_SeaZoneEqu* e = Equipment[static_cast<size_t>(i)].get();
    if (!e) continue;
    for (auto& fx : e->Effects)
      if (fx && fx->Finished) fx.reset();
  }
  if (FiresActive) {
    for (int32_t i = 0; i < FireHighWater; ++i) {
      auto& f = Fires[static_cast<size_t>(i)];
      if (f && f->Finished) {
        f.reset();
        --FireCount;
      }
    }
  }
  if (Shaking && now - ShakeTime > 100) {
    if (qm_MapCtrl) {
      qm_MapCtrl->OriginX += platform::Random(100) - 50;
      qm_MapCtrl->OriginY += platform::Random(100) - 50;
    }
    ShakeTime = now;
    if (++ShakeCount > 10) {
      ShakeCount = 0;
      Shaking = 0;
    }
  }
  if (RainOn)
    for (auto& d : RainDrops)
      if (d) d->Update();
  if (OnDeck && qm_Cursor) {
    const bool h = OverDeckHotSpot();
    // The map view's work kind follows the hot spot: a press with cursor 21
    // fishes from the deck.
    if (qm_Cursor->CurrentCursor == 20 && h) {
      qm_Cursor->ChangeCursor(21);
      if (MibDraw) MibDraw->HitKind = 2;
    } else if (qm_Cursor->CurrentCursor == 21 && !h) {
      qm_Cursor->ChangeCursor(20);
      if (MibDraw) MibDraw->HitKind = -1;
    }
  }
  const Tqm_Man* own = OwnMan();
  if (qm_Role1 && qm_Role1->FShipId != 0 && own && OwnShipId == static_cast<uint32_t>(own->Id) && OwnShip &&
      OwnShip->Kind != 7 && now - SightCheckTime > 4000) {
    CheckNpcSight();
    CheckNpcFollow();
    SightCheckTime = now;
  }
}

void TDrel_BoatManager::AddToDrawList(int32_t ox, int32_t oy) {
  // Only the map view shows the sea's objects.
  if (!qm_MapCtrl || (qm_SceneCtrl && qm_SceneCtrl->SceneKind != 0)) return;
  const auto visible = [ox, oy](int32_t x, int32_t y) { return x >= ox - 150 && x < ox + 950 && y >= oy && y < oy + 740; };
  for (int32_t i = 0; i < ShipHighWater; ++i) {
    TDrel_Boat* b = Ships[static_cast<size_t>(i)].get();
    if (b && b->Placed == 1 && visible(b->X, b->Y)) qm_MapCtrl->AddDrawItem(b, 0, b->X, b->Y);
  }
  for (int32_t i = 0; i < NpcHighWater; ++i) {
    TDrel_NpcBoat* n = NpcShips[static_cast<size_t>(i)].get();
    if (n && visible(n->X, n->Y)) qm_MapCtrl->AddDrawItem(n, 0, n->X, n->Y);
  }
  for (int32_t i = 0; i < EquipmentCount; ++i) {
    TPelk_SeaZoneEqu* e = Equipment[static_cast<size_t>(i)].get();
    if (e && visible(e->X, e->Y)) qm_MapCtrl->AddDrawItem(e, 0, e->X, e->Y);
  }
}

void TDrel_BoatManager::DrawEffects(int32_t ox, int32_t oy) {
  if (FiresActive) DrawFires(ox, oy);
  if (RainOn)
    for (auto& d : RainDrops)
      if (d) d->Draw();
  for (int32_t i = 0; i < EquipmentCount; ++i) {
    TPelk_SeaZoneEqu* e = Equipment[static_cast<size_t>(i)].get();
    if (!e) continue;
    for (auto& fx : e->Effects)
      if (fx) fx->DrawStructureEffect(ox, oy);
  }
  if (ZoneMark && ZoneMark->Popup && !ZoneMark->Popup->Finished) ZoneMark->Popup->Draw(ox, oy);
}

void TDrel_BoatManager::DrawFires(int32_t ox, int32_t oy) {
  int32_t empty = 0;
  for (int32_t i = 0; i < FireHighWater; ++i) {
    if (TDrel_AmmuFire* f = Fires[static_cast<size_t>(i)].get()) f->Draw(ox, oy);
    else ++empty;
  }
  if (empty == FireHighWater) FiresActive = 0;
}

void TDrel_BoatManager::DrawShots(int32_t ox, int32_t oy) {
  for (int32_t i = 0; i < ShotHighWater; ++i)
    if (const TDrel_Ammunition* s = Shots[static_cast<size_t>(i)].get()) s->Draw(ox, oy, ScreenPic);
  for (int32_t i = 0; i < EquipmentCount; ++i) {
    TPelk_SeaZoneEqu* e = Equipment[static_cast<size_t>(i)].get();
    if (e && e->Shots) e->Shots->DrawShots(ox, oy, ScreenPic);
  }
}

void TDrel_BoatManager::DrawDeckFires(int32_t ox, int32_t oy) {
  if (!HeavyDamage) return;
  for (auto& f : DeckFires) {
    if (!f) continue;
    f->Update();
    f->Draw(ox, oy);
  }
}

void TDrel_BoatManager::DrawNames(int32_t ox, int32_t oy, Tqm_MemSur& dest) {
  if (!qm_MapCtrl) return;
  for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i) {
    TObject* o = qm_MapCtrl->GetDrawItem(i).Object;
    if (auto* b = dynamic_cast<TDrel_Boat*>(o)) {
      if (!b->Hidden) b->DrawName(ox, oy, dest);
    } else if (auto* n = dynamic_cast<TDrel_NpcBoat*>(o)) {
      n->DrawName(ox, oy, dest);
    }
  }
}

void TDrel_BoatManager::SailTo(int32_t x, int32_t y) {
  const Tqm_Man* own = OwnMan();
  if (!OwnShip || !own || OwnShipId != static_cast<uint32_t>(own->Id)) return;
  OwnShip->RequestCourse(x, y);
  if (TDrel_CtrlBoat* panel = SeaState::Of(SeaModule::Get()).qm_CtrlBoat.get()) {
    // A course of the player's own: a ship request may go out again.
    panel->RequestSent = 0;
    // A later boarding of the own ship on the sea map puts it at the point.
    panel->ShipX = x;
    panel->ShipY = y;
  }
}

bool TDrel_BoatManager::IsNearView(int32_t x, int32_t y) const {
  const int32_t ox = qm_MapCtrl ? qm_MapCtrl->OriginX : 0, oy = qm_MapCtrl ? qm_MapCtrl->OriginY : 0;
  return x >= ox - 800 && x < ox + 1200 && y >= oy - 600 && y < oy + 600;
}

bool TDrel_BoatManager::OverDeckHotSpot() const {
  if (!OwnShip || !qm_MenuHandler || !qm_MapCtrl) return false;
  const int32_t x = qm_MenuHandler->MouseX + qm_MapCtrl->OriginX, y = qm_MenuHandler->MouseY + qm_MapCtrl->OriginY;
  const auto in = [x, y](const auto& spots) {
    for (const HotSpot& h : spots)
      if (x >= h.Left && x < h.Right && y >= h.Top && y < h.Bottom) return true;
    return false;
  };
  const uint8_t k = OwnShip->Kind;
  if (k == 1 || k == 2 || k == 7) return in(kSmallDeck);
  if (k >= 3 && k <= 6) return in(kLargeDeck);
  return false;
}
