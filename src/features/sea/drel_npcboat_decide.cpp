// The decisions of an NPC ship that chases the own ship, made by the chased
// captain's client: its patrol zones and next destination, the choice of gun
// targets, the volleys and the aim.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/qm_frameclock.h"
#include "features/sea/drel_boat.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/sea_state.h"
#include "platform/random.h"
#include "protocol/requests/sea.h"

namespace {

constexpr uint8_t kZoneNext[13][5] = {{0, 0, 0, 0, 0},    {6, 8, 10, 11, 12}, {8, 9, 10, 11, 12}, {7, 9, 10, 11, 12},
                                      {5, 7, 9, 10, 11},  {4, 6, 8, 11, 12},  {1, 5, 7, 9, 10},   {3, 4, 6, 8, 12},
                                      {1, 2, 5, 7, 9},    {2, 3, 4, 6, 8},    {1, 2, 3, 4, 6},    {1, 2, 3, 4, 5},
                                      {1, 2, 3, 5, 7}};

constexpr uint16_t kNpcRange[8][31] = {
    {70, 74, 81, 82, 89, 91, 98, 100, 108, 109, 117, 123, 126, 133, 134, 190,
     194, 202, 206, 210, 278, 283, 288, 289, 290, 351, 356, 357, 360, 361, 396},
    {130, 133, 136, 132, 134, 138, 139, 142, 145, 147, 148, 151, 154, 154, 153, 204,
     210, 209, 214, 215, 279, 281, 278, 281, 282, 341, 338, 340, 340, 343, 441},
    {283, 284, 289, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 303, 304, 403,
     405, 406, 407, 408, 500, 502, 503, 504, 505, 548, 557, 559, 561, 562, 605},
    {210, 212, 209, 217, 214, 212, 209, 208, 214, 211, 210, 207, 204, 212, 208, 283,
     277, 274, 270, 276, 353, 348, 341, 348, 342, 406, 398, 392, 384, 389, 459},
    {70, 73, 69, 79, 76, 83, 82, 90, 100, 97, 94, 104, 101, 111, 109, 156,
     167, 163, 173, 170, 232, 227, 239, 235, 247, 295, 289, 293, 298, 292, 307},
    {198, 204, 202, 201, 198, 204, 202, 201, 199, 196, 193, 200, 197, 196, 192, 262,
     258, 254, 261, 257, 339, 334, 329, 323, 318, 377, 370, 364, 371, 364, 425},
    {304, 307, 309, 311, 310, 316, 313, 319, 316, 322, 319, 323, 322, 326, 323, 430,
     427, 429, 426, 427, 527, 519, 521, 521, 515, 582, 581, 573, 570, 569, 618},
    {129, 133, 135, 137, 140, 143, 144, 147, 150, 152, 155, 157, 159, 161, 160, 217,
     219, 221, 223, 224, 293, 291, 294, 296, 298, 358, 354, 359, 361, 355, 465}};

constexpr char kAimVariation[] = "1131112111";

}  // namespace

uint8_t TDrel_NpcBoat::ZoneNext(uint8_t zone, int32_t choice) {
  if (zone < 1 || zone > 12 || choice < 1 || choice > 5) return 0;
  return kZoneNext[zone][choice - 1];
}

uint16_t TDrel_NpcBoat::RangeOf(uint8_t direction, int32_t k) {
  return direction <= 7 && k >= 0 && k <= 30 ? kNpcRange[direction][k] : 0;
}

TDrel_NpcBoat::Rect TDrel_NpcBoat::ClampZone(Rect r) {
  if (r.Left < 0) r.Left = 0;
  if (r.Top < 0) r.Top = 0;
  if (r.Right >= sea::kSeaWidth) r.Right = 12750;
  if (r.Bottom >= sea::kSeaHeight) r.Bottom = 9550;
  return r;
}

void TDrel_NpcBoat::BuildZones() {
  const int32_t l = PatrolRect.Left, t = PatrolRect.Top;
  const int32_t w = (PatrolRect.Right - l) / 4, h = (PatrolRect.Bottom - t) / 4;
  for (int32_t k = 1; k <= 4; ++k) Zones[static_cast<size_t>(k)] = {l + (k - 1) * w, t, l + k * w, t + h};
  Zones[5] = {l, t + h, l + w, t + 2 * h};
  Zones[6] = {l + 3 * w, t + h, l + 4 * w, t + 2 * h};
  Zones[7] = {l, t + 2 * h, l + w, t + 3 * h};
  Zones[8] = {l + 3 * w, t + 2 * h, l + 4 * w, t + 3 * h};
  for (int32_t k = 9; k <= 12; ++k) Zones[static_cast<size_t>(k)] = {l + (k - 9) * w, t + 3 * h, l + (k - 8) * w, t + 4 * h};
  for (size_t k = 1; k <= 12; ++k) Zones[k] = ClampZone(Zones[k]);
}

bool TDrel_NpcBoat::ChooseTarget() {
  if (Following == 1) {
    const TDrel_Boat* ship =
        SeaState::Of(SeaModule::Get()).qm_BoatManager ? SeaState::Of(SeaModule::Get()).qm_BoatManager->BoatById(ChaseId) : nullptr;
    if (!ship) return false;
    if (std::abs(ship->X - X) < 100 && std::abs(ship->Y - Y) < 100) {
      TargetX = X > ship->X ? ship->X - 100 : ship->X + 100;
      TargetY = ship->Y < Y ? ship->Y - 100 : ship->Y + 100;
    } else {
      TargetX = ship->X;
      TargetY = ship->Y;
    }
    return true;
  }
  const uint8_t z = ZoneNext(Zone, platform::Random(5) + 1);
  if (z == 0) return false;
  const Rect& r = Zones[z];
  // A zone with no whole number strictly inside it on an axis has no
  // destination there.
  if ((r.Right - r.Left > 0 && r.Right - r.Left < 2) || (r.Bottom - r.Top > 0 && r.Bottom - r.Top < 2)) return false;
  int32_t x = 0, y = 0;
  if (r.Right - r.Left > 0) {
    do x = r.Left + 1 + platform::Random(r.Right - r.Left);
    while (!(r.Left < x && x < r.Right));
  }
  if (r.Bottom - r.Top > 0) {
    do y = r.Top + 1 + platform::Random(r.Bottom - r.Top);
    while (!(r.Top < y && y < r.Bottom));
  }
  TargetX = x;
  TargetY = y;
  Zone = z;
  CourseTime = qm_NowTime;
  return true;
}

int32_t TDrel_NpcBoat::AimAngle(int32_t x, int32_t y) const {
  const int32_t c = kAimVariation[platform::Random(10)] - '0';
  const double dx = static_cast<double>(X) - x, dy = static_cast<double>(Y) - y;
  const int32_t dist = static_cast<int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
  const uint8_t d = Drel_SeaBoat::DirectionTo(X, Y, x, y);
  for (int32_t a = 15; a <= 44; ++a) {
    if (RangeOf(d, a - 15) <= dist && dist < RangeOf(d, a - 14)) {
      const int32_t angle = c == 2 ? a - 10 : c == 3 ? a + 10 : a;
      return std::clamp(angle, 15, 85);
    }
  }
  return -1;
}

void TDrel_NpcBoat::PickGunTargets() {
  if (SeaState::Of(SeaModule::Get()).qm_BoatManager) {
    const int32_t chasedSlot = SeaState::Of(SeaModule::Get()).qm_BoatManager->FindBoat(ChaseId);
    if (const TDrel_Boat* ship = SeaState::Of(SeaModule::Get()).qm_BoatManager->GetBoat(chasedSlot)) {
      for (int32_t r = 1; r <= Guns && r <= 3; ++r) {
        ShotX[1][static_cast<size_t>(r)] = ship->X;
        ShotY[1][static_cast<size_t>(r)] = ship->Y;
      }
    }
    size_t row = 2;
    for (int32_t i = 0; i < SeaState::Of(SeaModule::Get()).qm_BoatManager->ShipHighWater && row <= 3; ++i) {
      const TDrel_Boat* b = SeaState::Of(SeaModule::Get()).qm_BoatManager->GetBoat(i);
      if (!b || i == chasedSlot || !SightRect.Holds(b->X, b->Y)) continue;
      for (int32_t r = 1; r <= Guns && r <= 3; ++r) {
        ShotX[row][static_cast<size_t>(r)] = b->X;
        ShotY[row][static_cast<size_t>(r)] = b->Y;
      }
      ++row;
    }
  }
  Round = 1;
  VolleyDone = 0;
  TargetPickTime = qm_NowTime;
}

void TDrel_NpcBoat::FireRound() {
  if (Round >= 1 && Round <= Guns && Round <= 3) {
    const size_t r = Round;
    for (size_t row = 1; row <= 3; ++row) {
      const int32_t x = ShotX[row][r], y = ShotY[row][r];
      if (x == 0 && y == 0) continue;
      const int32_t a = AimAngle(x, y);
      if (a == -1) continue;
      if (qm_MsgSender)
        SendNpcShipShot(*qm_MsgSender, Id, static_cast<uint16_t>(std::clamp(x, 0, 65535)),
                        static_cast<uint16_t>(std::clamp(y, 0, 65535)), static_cast<uint8_t>(a));
      ShotX[row][r] = 0;
      ShotY[row][r] = 0;
    }
  }
  ++Round;
  if (Round > Guns) VolleyDone = 1;
  VolleyTime = qm_NowTime;
}
