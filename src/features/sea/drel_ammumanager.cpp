/*
 * Keeps projectiles and the effects they leave in two slot tables, scanned up to a high-water
 * mark. SnowballThrow picks an elevation with FestivalAim and adds a shot; Update moves it and,
 * for the player's own throw, reports where it landed and whom it hit. SnowballLanding then puts
 * the matching effect on the map. Shots are moved by Update and merely drawn by DrawShots, while
 * effects advance as they are drawn.
 */
#include "features/sea/drel_ammumanager.h"

#include <algorithm>
#include <cmath>

#include "base/qm_frameclock.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/sea_state.h"
#include "gamedata/data_file.h"
#include "graphics/mrgfile.h"
#include "protocol/requests/sea.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

TDrel_AmmuManager& EnsureAmmuManager() {
  // Created on first use. The reference is good until FreeAll, so fetch it again rather than
  // keeping it.
  if (!SeaState::Of(SeaModule::Get()).AmmuManager) SeaState::Of(SeaModule::Get()).AmmuManager.reset(new TDrel_AmmuManager());
  return *SeaState::Of(SeaModule::Get()).AmmuManager;
}

namespace {

// Moves a throw's start as the projectile will (by its direction code).
void MoveThrowStart(uint8_t d, int32_t& sx, int32_t& sy) {
  // These shifts must match those of the projectile, or FestivalAim measures from the wrong point.
  // Direction 2 turns a start of (500, 400) into (470, 375).
  switch (d) {
    case 0: sy -= 50; break;
    case 1: case 2: case 3: sx -= 30, sy -= 25; break;
    case 4: sy += 10; break;
    default: sx += 30, sy -= 25; break;
  }
}

}  // namespace

TDrel_AmmuManager::TDrel_AmmuManager(bool loadTable) {
  if (loadTable)
    if (auto bytes = gamedata::ReadDataFile(MrgResolveName("dat\\snowlen.dat"))) ReadSnowLen(*bytes);
  Drel_SeaBoat::BuildSineTable();
}

void TDrel_AmmuManager::ReadSnowLen(const std::vector<uint8_t>& bytes) {
  for (auto& row : SnowLen) row.fill(0);
  // A record is a length byte and up to 123 characters: 31 groups of three digits, four characters
  // apart. The text "045 120" gives 45 and 120.
  constexpr size_t kRecord = 124;
  // Stops at the first incomplete record; the rows not read keep the zeros set above.
  for (size_t r = 0; r < 360 && (r + 1) * kRecord <= bytes.size(); ++r) {
    const uint8_t length = bytes[r * kRecord];
    const size_t text = std::min<size_t>(length, 123);
    for (size_t k = 0; k < 31; ++k) {
      const size_t at = k * 4;
      if (at + 3 > text) break;
      int32_t v = 0;
      for (size_t i = 0; i < 3; ++i) {
        const char c = static_cast<char>(bytes[r * kRecord + 1 + at + i]);
        // Characters other than digits are passed over, so " 45" still reads as 45.
        if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
      }
      SnowLen[r][k] = static_cast<uint16_t>(v);
    }
  }
}

int32_t TDrel_AmmuManager::AddShot(uint32_t shotId, uint8_t kind, uint8_t throwKind, int32_t gunClass, uint8_t reports,
                                   uint8_t fromNpc, int32_t elevation, int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
  int32_t slot = -1;
  for (int32_t i = 0; i < kSlots && slot < 0; ++i)
    if (!Shots[static_cast<size_t>(i)]) slot = i;
  // A full table refuses the shot before any counter changes; callers see -1.
  if (slot < 0) return -1;
  ++ShotCount;
  // The lowest free slot is taken, so it lies at most at the mark, and the mark grows by one just
  // when no gap below it was free.
  if (slot == ShotHighWater) ++ShotHighWater;
  auto s = std::make_unique<TDrel_Ammunition>(kind, elevation, sx, sy, tx, ty, gunClass);
  s->ShotId = shotId;
  s->Mode = 1;
  s->ThrowKind = throwKind;
  s->Reports = reports;
  s->FromNpc = fromNpc;
  Shots[static_cast<size_t>(slot)] = std::move(s);
  return slot;
}

int32_t TDrel_AmmuManager::AddArcShot(uint32_t shotId, uint8_t kind, int32_t gunClass, uint8_t reports, uint8_t fromNpc,
                                      int32_t elevation, int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
  const int32_t slot = AddShot(shotId, kind, 0, gunClass, reports, fromNpc, elevation, sx, sy, tx, ty);
  // AddShot sets mode 1 for all shots, so the arc mode has to be written afterwards.
  if (slot >= 0) Shots[static_cast<size_t>(slot)]->Mode = 4;
  return slot;
}

void TDrel_AmmuManager::RemoveShot(uint32_t shotId) {
  int32_t high = -1;
  for (int32_t i = 0; i < ShotHighWater; ++i) {
    auto& s = Shots[static_cast<size_t>(i)];
    if (s && s->ShotId == shotId) {
      s.reset();
      --ShotCount;
    }
    if (s) high = i;
  }
  // The mark falls to just past the last shot left: with slots 0, 2 and 5 in use, removing the
  // shot in 5 gives 3.
  if (high >= 0) ShotHighWater = high + 1;
}

int32_t TDrel_AmmuManager::AddFire(uint32_t id, uint8_t kind, int32_t x, int32_t y, uint32_t characterId, uint8_t look) {
  int32_t slot = -1;
  for (int32_t i = 0; i < kSlots && slot < 0; ++i)
    if (!Fires[static_cast<size_t>(i)]) slot = i;
  if (slot < 0) return -1;
  ++FireCount;
  if (slot == FireHighWater) ++FireHighWater;
  auto f = std::make_unique<TDrel_AmmuFire>(kind);
  f->Id = id;
  f->X = x;
  f->Y = y;
  if (characterId != 0 && ManManager) {
    const int32_t index = ManManager->IndexOfId(characterId);
    if (const Tqm_Man* m = ManManager->Items(index)) {
      f->AttachSlot = index;
      f->OffsetX = m->X - x;
      f->OffsetY = m->Y - y;
      (void)look;
    }
  }
  Fires[static_cast<size_t>(slot)] = std::move(f);
  // DrawFires clears this flag once the table is empty, so without setting it again the new effect
  // would not be drawn.
  FiresActive = 1;
  return slot;
}

void TDrel_AmmuManager::Update() {
  for (int32_t i = 0; i < ShotHighWater; ++i) {
    TDrel_Ammunition* s = Shots[static_cast<size_t>(i)].get();
    if (!s) continue;
    // A projectile that came down without landing (its start and target
    // one point, or flown too long) leaves in the frame after.
    if (s->Mode == 0) {
      FreeShot(i);
      continue;
    }
    s->Update();
    if (!s->JustLanded) continue;
    // A projectile that lands leaves in the frame it lands in.
    s->JustLanded = 0;
    // ThrowKind 1 marks the player's own snowball, so landings of other people's throws are not
    // reported from here.
    if (s->ThrowKind == 1 && qm_MsgSender) {
      const uint8_t k = TDrel_Ammunition::ReportOffset();
      // The reported point is shifted by k, which is sent along, while HitList gets the real
      // point. The clamp keeps a point off the map's edge from wrapping in 16 bits.
      SendSnowballLanding(*qm_MsgSender, static_cast<uint16_t>(s->ShotId), static_cast<uint16_t>(std::clamp(s->X + k, 0, 65535)),
                          static_cast<uint16_t>(std::clamp(s->Y + k, 0, 65535)), k, HitList(s->X, s->Y));
    }
    FreeShot(i);
  }
}

void TDrel_AmmuManager::FreeShot(int32_t slot) {
  TDrel_Ammunition* s = Shots[static_cast<size_t>(slot)].get();
  // Snowballs leave by their shot id, other shots from this table alone.
  if (s->Kind == 11) {
    RemoveShot(s->ShotId);
  } else {
    Shots[static_cast<size_t>(slot)].reset();
    --ShotCount;
  }
}

void TDrel_AmmuManager::DrawShots(int32_t ox, int32_t oy, Tqm_MemSur& dest) const {
  for (int32_t i = 0; i < ShotHighWater; ++i)
    if (const TDrel_Ammunition* s = Shots[static_cast<size_t>(i)].get()) s->Draw(ox, oy, dest);
}

void TDrel_AmmuManager::DrawEffects(int32_t ox, int32_t oy, Tqm_MemSur& screen) {
  if (FiresActive) DrawFires(ox, oy, screen);
}

void TDrel_AmmuManager::DrawFires(int32_t ox, int32_t oy, Tqm_MemSur& screen) {
  int32_t empty = 0;
  for (int32_t i = 0; i < FireHighWater; ++i) {
    auto& f = Fires[static_cast<size_t>(i)];
    if (!f) {
      ++empty;
      continue;
    }
    f->DrawOnScreen(ox, oy, screen);
    if (f->Finished) {
      f.reset();
      --FireCount;
    }
  }
  // Effects that ended in this pass were not counted as empty, so the flag falls one pass after
  // the last one has gone.
  if (empty == FireHighWater) FiresActive = 0;
}

int32_t TDrel_AmmuManager::FestivalAim(int32_t sx, int32_t sy, int32_t tx, int32_t ty) const {
  const uint8_t d = Drel_SeaBoat::DirectionTo(sx, sy, tx, ty);
  // This changes the local copies alone. SnowballThrow gives AddShot the unmoved start, as the
  // projectile shifts it itself.
  MoveThrowStart(d, sx, sy);
  const double dx = static_cast<double>(sx) - tx, dy = static_cast<double>(sy) - ty;
  const int32_t dist = static_cast<int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
  const uint16_t h = Drel_SeaBoat::HeadingTo(d, sx, sy, tx, ty);
  const auto& row = SnowLen[h % 360];
  // Column k holds the distance reached at elevation 15 + k, so the ends of the row are 15 and 45.
  // With 100, 110, 125 in the first columns, a distance of 118 gives 16. A row of zeros gives 45.
  if (dist >= row[30]) return 45;
  if (dist < row[0]) return 15;
  for (int32_t k = 0; k < 30; ++k)
    if (row[static_cast<size_t>(k)] <= dist && dist < row[static_cast<size_t>(k + 1)]) return 15 + k;
  // A row that is not rising has no band for the distance: the nearest
  // column that does not pass it.
  int32_t best = 0;
  for (int32_t k = 0; k <= 30; ++k)
    if (row[static_cast<size_t>(k)] <= dist) best = k;
  return 15 + best;
}

uint8_t TDrel_AmmuManager::ThrowSector(uint8_t direction, int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
  const int32_t h = Drel_SeaBoat::HeadingTo(direction, sx, sy, tx, ty);
  // Twelve sectors of 30 headings, the first lying around 0: 346 to 15 is sector 0, 16 to 45
  // sector 1, and 316 to 345 sector 11.
  if (h >= 346 || h <= 15) return 0;
  return static_cast<uint8_t>((h - 16) / 30 + 1);
}

uint32_t TDrel_AmmuManager::HitList(int32_t x, int32_t y) const {
  if (!ManManager || !qm_MapCtrl) return 0;
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  const Tqm_Man* own = OwnMan();
  int32_t listed = 0;
  for (int32_t i = 0; listed < 255; ++i) {
    const Tqm_Man* m = ManManager->Items(i);
    // A gap in the table is skipped; the search ends at an empty slot at or past the high-water
    // mark.
    if (!m) {
      if (i >= ManManager->GetHighWater()) break;
      continue;
    }
    if (m == own) continue;  // only the others can be hit
    // Characters outside the 800 x 600 view are not candidates and do not count toward the limit
    // of 255.
    if (m->X < ox || m->X >= ox + 800 || m->Y < oy || m->Y >= oy + 600) continue;
    ++listed;
    const int32_t px = m->X + 5, py = m->Y - 40;
    // The first match in table order is returned, not the nearest. For x = 1000, a body point from
    // 900 to 1099 is within reach.
    if (px >= x - 100 && px < x + 100 && py >= y - 100 && py < y + 100) return static_cast<uint32_t>(m->Id);
  }
  return 0;
}

void TDrel_AmmuManager::SnowballThrow(uint32_t thrower, uint16_t shotId, int32_t tx, int32_t ty) {
  uint8_t throwKind = 0;
  const Tqm_Man* own = OwnMan();
  if (own && static_cast<uint32_t>(own->Id) == thrower) {
    // The item is taken off before the thrower is looked up, so it goes even when no character is
    // found to throw from.
    if (qm_Role1) qm_Role1->RemoveItem(kSnowballItem, 0, 200, 0);  // byte 200, state 0
    throwKind = 1;
  }
  Tqm_Man* m = ManManager ? ManManager->FindMan(thrower) : nullptr;
  if (!m) return;
  // The thrower stands and turns toward the target, unless he keeps his
  // stall (its mark holds his facing).
  constexpr uint8_t kStallMark = 8;
  if ((m->StatusFlags1 & kStallMark) == 0) m->FacePoint(tx, ty);
  const int32_t sx = m->X - 5, sy = m->Y - 40;
  const int32_t a = FestivalAim(sx, sy, tx, ty);
  // Kind 11 is what FreeShot tests to remove a snowball by its shot id.
  AddShot(shotId, 11, throwKind, 4, 0, 0, a, sx, sy, tx, ty);
}

void TDrel_AmmuManager::SnowballLanding(uint16_t shotId, int32_t x, int32_t y, uint32_t hit) {
  if (x < 0 || y < 0) return;
  // The shifts are half the frame sizes of the two effects, 60 and 100 pixels, which centres them
  // on the landing point. A hit also passes the character's id on to AddFire.
  if (hit != 0) AddFire(shotId, 12, x - 30, y - 30, hit, 0);
  else AddFire(shotId, 11, x - 50, y - 50);
}

void TDrel_AmmuManager::FreeAll() {
  // Destroys the manager with all its shots and effects; the next EnsureAmmuManager builds an
  // empty one.
  SeaState::Of(SeaModule::Get()).AmmuManager.reset();
}
