// The boat manager's shots, effects, deck fires, rain and the NPC ships'
// sight checks.
#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/sea_state.h"
#include "graphics/sound_manager.h"
#include "platform/random.h"
#include "protocol/requests/sea.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_manmanager.h"

namespace {

// Gives 0 when there is no own man. A caller that compares ids must rule out 0 itself, because an
// NPC ship that chases nobody also has ChaseId 0.
uint32_t OwnId() {
  const Tqm_Man* own = OwnMan();
  return own ? static_cast<uint32_t>(own->Id) : 0;
}

// Values outside 16 bits stop at the ends instead of wrapping: -12 becomes 0 and 70000 becomes
// 65535.
uint16_t Clamp16(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); }

}  // namespace

// ---- shots -------------------------------------------------------------------------

int32_t TDrel_BoatManager::AddShot(uint32_t shotId, uint8_t kind, int32_t elevation, int32_t sx, int32_t sy, int32_t tx,
                                   int32_t ty, uint8_t reports, uint8_t fromNpc, int32_t gunClass) {
  // Takes the lowest free slot; when all are taken, nothing changes and the result is -1.
  int32_t slot = -1;
  for (int32_t i = 0; i < kShotSlots && slot < 0; ++i)
    if (!Shots[static_cast<size_t>(i)]) slot = i;
  if (slot < 0) return -1;
  ++ShotCount;
  // Slots at or above the mark are empty, so the lowest free slot is at most the mark itself, and
  // the mark grows only when that slot is used. RemoveShot and DrawShots look no further than the
  // mark.
  if (slot == ShotHighWater) ++ShotHighWater;
  auto shot = std::make_unique<TDrel_Ammunition>(kind, elevation, sx, sy, tx, ty, gunClass);
  shot->ShotId = shotId;
  // Tick drops a shot with Mode 0 without updating or reporting it, so a new shot must start with
  // another value.
  shot->Mode = 1;
  shot->Reports = reports;
  shot->FromNpc = fromNpc;
  Shots[static_cast<size_t>(slot)] = std::move(shot);
  return slot;
}

// Frees every shot in use with this id, not just the first. The id comes by value, so Tick can
// pass it from the very shot that is freed here.
void TDrel_BoatManager::RemoveShot(uint32_t shotId) {
  bool any = false;
  for (int32_t i = 0; i < ShotHighWater; ++i) {
    auto& s = Shots[static_cast<size_t>(i)];
    if (s && s->ShotId == shotId) {
      s.reset();
      --ShotCount;
    }
    any = any || s != nullptr;
  }
  int32_t high = 0;
  for (int32_t i = 0; i < ShotHighWater; ++i)
    if (Shots[static_cast<size_t>(i)]) high = i + 1;
  // The mark falls to one past the highest shot left: with slots 0 and 2 filled, removing the shot
  // in 2 takes it from 3 to 1. With none left it keeps its value, and the next AddShot fills slot
  // 0 without raising it.
  if (any) ShotHighWater = high;
}

// Shifts the ship's position to the point the shot leaves from, for kinds 3 to 6. Other kinds, or
// a direction above 7, leave x and y as they came. A ship of kind 3 with direction 2 that fires in
// direction 4 gets (-25, 15) added.
void TDrel_BoatManager::MuzzlePoint(uint8_t kind, uint8_t shipDirection, uint8_t firing, int32_t& x, int32_t& y) {
  // Rows by the ship's direction, columns by the firing direction.
  static constexpr int8_t kMiddle[8][8][2] = {
      {{0, -10}, {-20, -10}, {-20, -10}, {-20, -10}, {0, -10}, {20, -10}, {20, -10}, {20, -10}},
      {{-10, -25}, {-25, 10}, {-25, 10}, {-25, 10}, {-25, 10}, {-10, -25}, {-10, -25}, {-10, -25}},
      {{-25, -15}, {-25, -15}, {-25, 0}, {-25, 15}, {-25, 15}, {-25, 15}, {-25, 0}, {-25, -15}},
      {{-15, -10}, {-15, -10}, {-15, -10}, {-15, -10}, {10, 15}, {10, 15}, {10, 15}, {10, 15}},
      {{0, -10}, {-20, -10}, {-20, -10}, {-20, -10}, {0, -10}, {20, -10}, {20, -10}, {20, -10}},
      {{15, -10}, {-10, 15}, {-10, 15}, {-10, 15}, {-10, 15}, {15, -10}, {15, -10}, {15, -10}},
      {{10, -10}, {10, -10}, {10, 0}, {10, 15}, {10, 15}, {10, 15}, {10, 0}, {10, -10}},
      {{0, -20}, {0, -20}, {0, -20}, {0, -20}, {25, 0}, {25, 0}, {25, 0}, {25, 0}}};
  static constexpr int8_t kLarge[4][8][2] = {
      {{0, -10}, {-30, -10}, {-30, -10}, {-30, -10}, {0, -10}, {30, -10}, {30, -10}, {30, -10}},
      {{0, -10}, {-20, 15}, {-20, 15}, {-20, 15}, {0, -10}, {20, -15}, {20, -15}, {20, -15}},
      {{0, -20}, {0, -20}, {0, 0}, {0, 20}, {0, 20}, {0, 20}, {0, 0}, {0, -20}},
      {{0, -10}, {-40, -10}, {-40, -10}, {-40, -10}, {0, -10}, {20, 15}, {20, 15}, {20, 15}}};
  if (shipDirection > 7 || firing > 7) return;
  if (kind == 3 || kind == 4) {
    x += kMiddle[shipDirection][firing][0];
    y += kMiddle[shipDirection][firing][1];
  } else if (kind == 5 || kind == 6) {
    // Opposite directions share a row: direction 6 uses row 2, so firing direction 3 adds (0, 20).
    x += kLarge[shipDirection % 4][firing][0];
    y += kLarge[shipDirection % 4][firing][1];
  }
}

// Starts a shot and, at the same starting point, an effect of kind 1 that is pinned to no ship. A
// shooter that is not found fires nothing.
void TDrel_BoatManager::FireShot(uint32_t shooter, int32_t tx, int32_t ty, uint32_t shotId, uint8_t kind,
                                 int32_t elevation, uint8_t reports, int32_t gunClass) {
  const bool npc = shooter > static_cast<uint32_t>(sea::kNpcIdBase);
  TDrel_ShipBase* ship = npc ? static_cast<TDrel_ShipBase*>(NpcById(shooter)) : BoatById(shooter);
  if (!ship) return;
  int32_t x = ship->X, y = ship->Y;
  // The firing direction is measured from the ship's position, so this must come before
  // MuzzlePoint moves x and y.
  const uint8_t d = Drel_SeaBoat::DirectionTo(x, y, tx, ty);
  if (ship->Kind >= 3 && ship->Kind <= 6) MuzzlePoint(ship->Kind, ship->Direction, d, x, y);
  // For an NPC ship the argument is overruled: its shot is reported only if it chases the own
  // player. The test for 0 keeps an NPC ship without a target from matching when there is no own
  // man.
  if (npc) reports = static_cast<TDrel_NpcBoat*>(ship)->ChaseId == OwnId() && OwnId() != 0 ? 1 : 0;
  AddShot(shotId, kind, elevation, x, y, tx, ty, reports, npc ? 1 : 0, gunClass);
  AddFire(shotId, 1, x - 32, y - 40, 0);
}

// Adds the effects of a hit, all under the shot's id and pinned to the ship. A type 0 hit on hull
// size 4 at (1000, 1000) gives kind 3 at (895, 815) and kind 7 at (865, 830). Hull sizes outside 1
// to 6 get the sound only.
void TDrel_BoatManager::ShowHit(uint32_t shotId, uint8_t hullSize, int32_t x, int32_t y, uint32_t hitShip,
                                uint8_t hitType) {
  const auto add = [&](uint8_t kind, int32_t ex, int32_t ey) { AddFire(shotId, kind, ex, ey, hitShip); };
  if (hullSize >= 1 && hullSize <= 6) {
    if (hitType == 1) add(10, x - 45, y - 65);
    else if (hitType == 0 && hullSize <= 4) add(hullSize <= 2 ? 2 : 3, x - 105, y - 185);
    else if (hitType == 0) add(9, x - 55, y - 140);
    // These come on top of the effect chosen above, whatever the hit type is.
    if (hullSize == 3 || hullSize == 4) add(7, x - 135, y - 170);
    if (hullSize == 5 || hullSize == 6) add(8, x - 155, y - 170);
  }
  if (IsNearView(x, y)) {
    if (hitType == 0) PlaySound("Ammu01", true);
    else if (hitType == 1) PlaySound("Ammu08", true);
  }
}

// Shows where a shot came down: on a ship, on a blocked sea cell or on open water. Away from the
// view nothing is added, so no effect slots are used up there.
void TDrel_BoatManager::Impact(uint32_t shotId, int32_t x, int32_t y, uint32_t hitShip, uint8_t hullSize,
                               uint8_t hitType) {
  if (IsNearView(x, y)) {
    if (hitShip != 0) {
      ShowHit(shotId, hullSize, x, y, hitShip, hitType);
    } else if (sea::SeaCellBlocked(x, y)) {
      AddFire(shotId, 2, x - 105, y - 185, 0);
      PlaySound("Ammu01", true);
    } else {
      AddFire(shotId, 4, x - 25, y - 80, 0);
      PlaySound("Ammu02", true);
    }
  }
  // Stands outside the view test, since the own ship may be hit while the view is elsewhere. Tick
  // does the shaking in eleven jolts and then clears the flag.
  if (hitShip != 0 && hitShip == OwnShipId && OnDeck) {
    Shaking = 1;
    PlaySound("Ammu01", true);
  }
}

// Lists player and NPC ships in a box of 1000 by 800 around the point, without the own ship. The
// box is half open: for x = 1000 it takes 500 but not 1500.
std::vector<uint32_t> TDrel_BoatManager::ShipsNearPoint(int32_t x, int32_t y) const {
  std::vector<uint32_t> ids;
  const auto near = [x, y](int32_t px, int32_t py) { return px >= x - 500 && px < x + 500 && py >= y - 400 && py < y + 400; };
  for (int32_t i = 0; i < ShipHighWater; ++i) {
    const TDrel_Boat* b = Ships[static_cast<size_t>(i)].get();
    if (b && b->Id != OwnShipId && near(b->X, b->Y)) ids.push_back(b->Id);
  }
  for (int32_t i = 0; i < NpcHighWater; ++i) {
    const TDrel_NpcBoat* n = NpcShips[static_cast<size_t>(i)].get();
    if (n && near(n->X, n->Y)) ids.push_back(n->Id);
  }
  return ids;
}

// The counterpart for shots from NPC ships: the own ship is included here and NPC ships are left
// out.
std::vector<uint32_t> TDrel_BoatManager::PlayerShipsNearPoint(int32_t x, int32_t y) const {
  std::vector<uint32_t> ids;
  for (int32_t i = 0; i < ShipHighWater; ++i) {
    const TDrel_Boat* b = Ships[static_cast<size_t>(i)].get();
    if (b && b->X >= x - 500 && b->X < x + 500 && b->Y >= y - 400 && b->Y < y + 400) ids.push_back(b->Id);
  }
  return ids;
}

// Sends the landing point with the ids of the ships near it. In a protected area the message still
// goes out, but its id list is empty.
void TDrel_BoatManager::ReportLanding(const TDrel_Ammunition& shot, int32_t x, int32_t y) {
  if (!qm_MsgSender) return;
  const uint8_t k = TDrel_Ammunition::ReportOffset();
  std::vector<uint32_t> ids;
  if (!Drel_SeaBoat::InSafeArea(qm_SceneCtrl ? qm_SceneCtrl->MapId : 0, x, y))
    ids = shot.FromNpc ? PlayerShipsNearPoint(x, y) : ShipsNearPoint(x, y);
  // The offset k is added to both coordinates before clamping and is also sent by itself. The shot
  // id is cut to its low 16 bits, so 65537 goes out as 1.
  SendShotLanding(*qm_MsgSender, shot.FromNpc != 0, static_cast<uint16_t>(shot.ShotId), Clamp16(x + k), Clamp16(y + k), k,
                  ids);
}

// ---- effects --------------------------------------------------------------------------

int32_t TDrel_BoatManager::AddFire(uint32_t id, uint8_t kind, int32_t x, int32_t y, uint32_t pin) {
  // Slots and high-water mark work as in AddShot, and a full array gives -1.
  int32_t slot = -1;
  for (int32_t i = 0; i < kFireSlots && slot < 0; ++i)
    if (!Fires[static_cast<size_t>(i)]) slot = i;
  if (slot < 0) return -1;
  ++FireCount;
  if (slot == FireHighWater) ++FireHighWater;
  auto fire = std::make_unique<TDrel_AmmuFire>(kind);
  fire->Id = id;
  fire->X = x;
  fire->Y = y;
  // A pinned effect keeps the ship's slot and id, and its distance from the ship: ship X 1000 and
  // effect X 895 give OffsetX 105. If the ship is not found, the effect stays unpinned at x, y.
  if (pin != 0) {
    const bool npc = pin > static_cast<uint32_t>(sea::kNpcIdBase);
    const int32_t at = npc ? FindNpcBoat(pin) : FindBoat(pin);
    if (at >= 0) {
      const TDrel_ShipBase& s = npc ? static_cast<const TDrel_ShipBase&>(*NpcShips[static_cast<size_t>(at)])
                                    : *Ships[static_cast<size_t>(at)];
      fire->AttachSlot = at;
      fire->AttachId = pin;
      fire->OffsetX = s.X - x;
      fire->OffsetY = s.Y - y;
      fire->AttachNpc = npc ? 1 : 0;
    }
  }
  Fires[static_cast<size_t>(slot)] = std::move(fire);
  // Tick frees finished effects and DrawEffects draws them only while this is set; DrawFires
  // clears it once it finds all slots below the mark empty.
  FiresActive = 1;
  return slot;
}

// Searches from the top, so the first filled slot met is the highest. With no effect left the mark
// stays as it is.
void TDrel_BoatManager::TrimFireHighWater() {
  for (int32_t i = kFireSlots - 1; i >= 0; --i)
    if (Fires[static_cast<size_t>(i)]) {
      FireHighWater = i + 1;
      return;
    }
}

// Takes the first free slot; with none free the fire is dropped without notice.
void TDrel_BoatManager::AddDeckFire(uint32_t id, uint8_t kind, int32_t x, int32_t y) {
  for (auto& f : DeckFires) {
    if (f) continue;
    f = std::make_unique<TDrel_BoatFire>(kind, x, y);
    f->Id = id;
    return;
  }
}

void TDrel_BoatManager::LightDeckFires() {
  struct Point {
    int16_t X, Y;
  };
  static constexpr Point kLargeKind1[] = {{223, 390}, {380, 330}, {169, 386}, {267, 450}, {313, 630}, {745, 655},
                                          {815, 686}, {825, 630}, {900, 650}, {907, 528}, {946, 466}, {688, 463},
                                          {752, 515}, {1414, 654}, {1235, 574}, {778, 825}, {1634, 750}, {787, 283}};
  static constexpr Point kLargeKind2[] = {{840, 530}, {988, 542}, {757, 444}, {385, 614}, {1173, 579},
                                          {1308, 603}, {551, 704}, {985, 855}, {1550, 627}, {1107, 480}};
  static constexpr Point kSmallKind1[] = {{784, 644}, {822, 667}, {880, 638}, {963, 697},  {1015, 677},
                                          {1055, 720}, {944, 554}, {1005, 558}, {1174, 652}, {1235, 660},
                                          {1350, 709}, {630, 615}, {586, 575}, {885, 372}};
  // The control panel's ship kind goes before that of the own ship. With neither, kind is 0 and no
  // fire is placed.
  const uint8_t kind = SeaState::Of(SeaModule::Get()).qm_CtrlBoat ? SeaState::Of(SeaModule::Get()).qm_CtrlBoat->ShipKind
                       : OwnShip                    ? OwnShip->Kind
                                                    : 0;
  if (kind >= 3 && kind <= 6) {
    // Each effect kind has its own shift from the listed point: (223, 390) puts a fire of kind 1
    // at (98, 195). These two lists need 28 free slots, and the kind 2 fires, coming last, are the
    // first to be dropped.
    for (const Point& p : kLargeKind1) AddDeckFire(918, 1, p.X - 125, p.Y - 195);
    for (const Point& p : kLargeKind2) AddDeckFire(918, 2, p.X - 115, p.Y - 205);
  } else if (kind == 1 || kind == 2) {
    for (const Point& p : kSmallKind1) AddDeckFire(918, 1, p.X - 125, p.Y - 195);
  }
  DeckFiresLit = 1;
}

void TDrel_BoatManager::ClearDeckFires() {
  for (auto& f : DeckFires) f.reset();
}

void TDrel_BoatManager::StartRain() {
  if (!OwnShip) return;
  // The square is laid around the ship's position at this moment, 1000 to each side.
  RainRect = {OwnShip->X - 1000, OwnShip->Y - 1000, OwnShip->X + 1000, OwnShip->Y + 1000};
  RainOn = 1;
  StartRainDrops();
}

// Fills 15 slots as a grid of three columns and five rows: i = 2, j = 3 puts a drop made with
// (600, 300) in slot 13. Drops already there are replaced.
void TDrel_BoatManager::StartRainDrops() {
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 5; ++j)
      RainDrops[static_cast<size_t>(i * 5 + j)] = std::make_unique<TDrel_SeaRain>(300 * i, 100 * j);
}

void TDrel_BoatManager::StopRain() {
  for (auto& d : RainDrops) d.reset();
  RainOn = 0;
}

// ---- NPC sight ----------------------------------------------------------------------

void TDrel_BoatManager::CheckNpcSight() {
  // An NPC ship without a target takes the own ship once it sees it, and gives it up when it no
  // longer does. One that chases another player is left alone. ChaseId changes even without a
  // sender, so the next pass does not repeat the step.
  if (!OwnShip) return;
  const uint32_t own = OwnId();
  for (int32_t i = 0; i < NpcHighWater; ++i) {
    TDrel_NpcBoat* n = NpcShips[static_cast<size_t>(i)].get();
    if (!n) continue;
    const bool sees = n->SightRect.Holds(OwnShip->X, OwnShip->Y);
    if (n->ChaseId == 0 && sees) {
      if (qm_MsgSender) SendNpcShipChase(*qm_MsgSender, n->Id, 1);
      n->ChaseId = OwnShip->Id;
    } else if (n->ChaseId == own && own != 0 && !sees) {
      if (qm_MsgSender) SendNpcShipChase(*qm_MsgSender, n->Id, 2);
      n->ChaseId = 0;
    }
  }
}

// Runs after CheckNpcSight in Tick, so a chase begun there already counts here. It covers chases
// of other players' ships too, and only ever sets Following.
void TDrel_BoatManager::CheckNpcFollow() {
  for (int32_t i = 0; i < NpcHighWater; ++i) {
    TDrel_NpcBoat* n = NpcShips[static_cast<size_t>(i)].get();
    if (!n || n->ChaseId == 0) continue;
    const TDrel_Boat* chased = BoatById(n->ChaseId);
    if (chased && n->SightRect.Holds(chased->X, chased->Y)) n->Following = 1;
  }
}

// ---- sea-zone structures ---------------------------------------------------------------

void TDrel_BoatManager::StructureShootAt(int32_t slot, int32_t tx, int32_t ty) {
  TPelk_SeaZoneEqu* e = slot >= 0 && slot < EquipmentCount ? Equipment[static_cast<size_t>(slot)].get() : nullptr;
  if (e) StructureShoot(slot, e->X, e->Y - 100, tx, ty);
}

// Only a cannon fires. Its shot manager is made with the first shot; Tick and DrawShots pass over
// structures that have none.
void TDrel_BoatManager::StructureShoot(int32_t slot, int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
  TPelk_SeaZoneEqu* e = slot >= 0 && slot < EquipmentCount ? Equipment[static_cast<size_t>(slot)].get() : nullptr;
  if (!e || e->Kind != TPelk_SeaZoneEqu::kCannon) return;
  if (!e->Shots) e->Shots = std::make_unique<TDrel_AmmuManager>(false);
  e->Shots->AddArcShot(1, 13, 5, 0, 0, 45, sx, sy, tx, ty);
  e->ShotX = tx;
  e->ShotY = ty;
  AddStructureEffect(slot, 1, 0, sx - 15, sy - 10);
  PlaySound("Ammu09", true);
}

// A new effect replaces the one in its slot even if that is still running. Tick frees it once it
// has finished.
void TDrel_BoatManager::AddStructureEffect(int32_t slot, uint8_t kind, int32_t effectSlot, int32_t x, int32_t y) {
  TPelk_SeaZoneEqu* e = slot >= 0 && slot < EquipmentCount ? Equipment[static_cast<size_t>(slot)].get() : nullptr;
  if (!e || effectSlot < 0 || effectSlot > 1) return;
  auto fx = std::make_unique<TDrel_AmmuFire>(kind);
  fx->X = x;
  fx->Y = y;
  e->Effects[static_cast<size_t>(effectSlot)] = std::move(fx);
}
