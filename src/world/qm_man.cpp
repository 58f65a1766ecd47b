#include "world/qm_man.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "protocol/requests/move.h"
#include "protocol/requests/sender.h"
#include "world/drel_childmanager.h"
#include "world/qm_car.h"
#include "world/qm_groupmanager.h"
#include "world/qm_horse.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_placement.h"
#include "world/qm_role.h"
#include "world/qm_walkground.h"
#include "world/rf_pet.h"

namespace {

int ManSign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The own role's walked distance, the counter of the encounters, grows by
// the step's length (1000 for a jump to a far target).
void CountWalked(const Tqm_Man& m, float step) {
  if (qm_Role1 && &m == OwnMan()) qm_Role1->FWalkDistance += step;
}

// The walking position of one frame on the point (px, py), from the clock:
// the segment's start, the pace and the time elapsed since its start. On
// land the camera follows the own character; on a ship's deck it does not.
// False when the step ended before moving along the segment (an empty
// segment, or the jump to a far target): nothing more is done this frame.
bool WalkStep(Tqm_Man& m, int32_t& px, int32_t& py, int32_t pace, uint32_t elapsed, bool onLand) {
  const int64_t dx = static_cast<int64_t>(m.TargetX) - m.StartX;
  const int64_t dy = static_cast<int64_t>(m.TargetY) - m.StartY;
  if (dx == 0 && dy == 0) {
    m.Action = 0;
    return false;
  }
  if (dx < -Tqm_Man::kFarLeg || dx >= Tqm_Man::kFarLeg || dy < -Tqm_Man::kFarLeg || dy >= Tqm_Man::kFarLeg) {
    px = m.TargetX;
    py = m.TargetY;
    m.Action = 0;
    CountWalked(m, 1000.0f);
    return false;
  }
  const int32_t fromX = px, fromY = py;
  int64_t x = 0, y = 0;
  m.SegmentPoint(pace, elapsed, x, y);
  if (px <= m.TargetX) {
    if (x >= px) px = static_cast<int32_t>(x);
  } else if (x < px) {
    px = static_cast<int32_t>(x);
  }
  if (py <= m.TargetY) {
    if (y >= py) py = static_cast<int32_t>(y);
  } else if (y < py) {
    py = static_cast<int32_t>(y);
  }
  if (px == m.TargetX && py == m.TargetY) m.Action = 0;
  if (onLand && qm_Role1 && qm_Role1->FCameraFollow == 1 && qm_MapCtrl && &m == OwnMan()) qm_MapCtrl->CenterOn(px, py);
  // The step's length only for the own role's count (most walkers are others).
  if (qm_Role1 && &m == OwnMan()) {
    const float sx = static_cast<float>(px - fromX), sy = static_cast<float>(py - fromY);
    CountWalked(m, std::sqrt(sx * sx + sy * sy));
  }
  return true;
}

}  // namespace

void Tqm_Man::SegmentPoint(int32_t pace, uint32_t elapsed, int64_t& x, int64_t& y) const {
  const int64_t dx = static_cast<int64_t>(TargetX) - StartX;
  const int64_t dy = static_cast<int64_t>(TargetY) - StartY;
  // The leg's length is single precision; delta times pace is a 32-bit
  // product and its product with the elapsed time 64-bit (a long leg at a
  // high pace after a long pause passes 32 bits). Each sum is rounded to
  // single precision, then truncated: a walk to the left or up moves on as
  // soon as it passes a pixel.
  const float dist = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  const double span = static_cast<double>(dist) * 2000.0;
  const auto along = [&](int32_t start, int32_t delta) {
    const int64_t covered = static_cast<int64_t>(delta * pace) * static_cast<int64_t>(elapsed);
    return static_cast<int64_t>(static_cast<float>(static_cast<double>(start) + static_cast<double>(covered) / span));
  };
  x = along(StartX, dx);
  y = along(StartY, dy);
  if ((x + y) % 2 == 1) x += 1;
  if ((TargetX >= StartX && x >= TargetX) || (TargetX <= StartX && x <= TargetX)) x = TargetX;
  if ((TargetY >= StartY && y >= TargetY) || (TargetY <= StartY && y <= TargetY)) y = TargetY;
}

Tqm_Man::Tqm_Man() : FrameTime(qm_NowTime) {}

Tqm_Man::~Tqm_Man() {
  FreePet();
  FreeCastPictures(this);
  for (Tqm_Car*& car : Followers) {
    delete car;
    car = nullptr;
  }
  Dismount();
}

Tqm_Car* Tqm_Man::SetFollowerCar(int slot, int32_t kind) {
  if (slot < 0 || slot >= static_cast<int>(Followers.size())) return nullptr;
  Tqm_Car*& car = Followers[static_cast<size_t>(slot)];
  delete car;
  car = nullptr;
  if (kind == 0) return nullptr;
  car = new Tqm_Car(this);
  car->SetKind(kind);
  car->X = car->StartX = car->TargetX = X;
  car->Y = car->StartY = car->TargetY = Y;
  return car;
}

void Tqm_Man::SetPet(uint32_t kind, const std::string& name) {
  if (!Pet) Pet = new Trf_Pet(this);
  Pet->SetKind(kind);
  if (!name.empty()) Pet->Name = name;
  Pet->X = Pet->StartX = Pet->TargetX = X;
  Pet->Y = Pet->StartY = Pet->TargetY = Y;
  PetKind = kind;
}

void Tqm_Man::FreePet() {
  delete Pet;
  Pet = nullptr;
  PetKind = 0;
}

// A record that names the bodyguard or the mercenary makes it anew at the
// character's place, also of the kind it already has: a character the
// record moves has his followers beside him, not where he was.
void Tqm_Man::SetBodyguard(uint16_t itemId) {
  Bodyguard = itemId;
  SetFollowerCar(kBodyguardCar, itemId);
}

void Tqm_Man::SetMercenary(uint32_t kind, const std::string& name) {
  MercenaryId = kind;
  MercenaryName = name;
  if (Tqm_Car* car = SetFollowerCar(kMercenaryCar, static_cast<int32_t>(kind))) car->SetName(name);
}

void Tqm_Man::PlaceInLine(const TObject* follower, int32_t& count, int32_t& place) const {
  const int32_t guard = Followers[kBodyguardCar] ? 1 : 0;
  const int32_t mercenary = Followers[kMercenaryCar] ? 1 : 0;
  const int32_t master = Followers[kFollowerDCar] ? 1 : 0;
  count = guard + mercenary + (Horse ? 1 : 0) + master;
  if (follower && follower == Horse) {
    place = count - 1;
    return;
  }
  const auto* car = dynamic_cast<const Tqm_Car*>(follower);
  switch (car ? car->Category : 0) {
    case 7: place = guard; break;
    case 8: place = guard + mercenary; break;
    case 9:
      count += Followers[kFollowerCCar] ? 1 : 0;
      place = guard + mercenary + master;
      break;
    default: place = 0; break;
  }
}

void Tqm_Man::Mount(uint32_t kind) {
  Dismount();
  Horse = new Tqm_Horse(this);
  Horse->SetKind(kind);
  if (Figure == 6 || Figure == 7 || Figure == 8 || Figure == 132 || Figure == 133 || Figure == 134)
    Horse->BodyCode += 6;
  Horse->X = Horse->StartX = Horse->TargetX = X;
  Horse->Y = Horse->StartY = Horse->TargetY = Y;
}

void Tqm_Man::Dismount() {
  delete Horse;
  Horse = nullptr;
  // Off a ridden horse the walk goes on from where it is, at the base speed.
  if (Riding) {
    RebaseMove();
    SetSpeed(20);
  }
  Riding = 0;
}

void Tqm_Man::StartRiding() {
  if (!Horse) return;
  StartX = X;
  StartY = Y;
  StartTime = qm_NowTime;
  Riding = 1;
  Horse->SetRidden();
}

void Tqm_Man::StopRiding() {
  Riding = 0;
  StartX = X;
  StartY = Y;
  StartTime = qm_NowTime;
  RebaseMove();
  SetSpeed(20);
  if (Horse) Horse->Stop();
}

void Tqm_Man::SetSpeed(uint8_t level) {
  Speed = 260 + 14 * (static_cast<int32_t>(level) - 20);
  if (Speed < 20) Speed = 20;
  WalkFrameInterval = 26000 / Speed;
  if (WalkFrameInterval > 100) WalkFrameInterval = 100;
  if (ChildManager) ChildManager->SetChildSpeed(static_cast<uint32_t>(Id), Speed);
}

void Tqm_Man::SetAuraByLevel(uint8_t level) {
  AuraStart = qm_NowTime;
  if (level < 1 || level > 5) return;
  AuraLevel = level <= 2 ? 1u : 7u - level;
  AuraDuration = 1000000;
}

void Tqm_Man::SetAction(uint8_t action, uint8_t frame, uint8_t frameCount, uint16_t frameDelay) {
  if (action == Action) return;
  Action = action;
  Frame = frame;
  FrameCount = frameCount;
  FrameDelay = frameDelay;
}

uint8_t Tqm_Man::DirectionTo(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const double a = static_cast<double>(x0) - x1;
  const double b = static_cast<double>(y1) - y0;
  constexpr double k = 0.41421;
  const int s1 = ManSign(k * a - b), s2 = ManSign(a - k * b), s3 = ManSign(a + k * b), s4 = ManSign(k * a + b);
  int sector = 0;
  if (s4 >= 0 && s3 < 0) sector = 1;
  if (s1 <= 0 && s4 < 0) sector = 2;
  if (s2 <= 0 && s1 > 0) sector = 3;
  if (s3 <= 0 && s2 > 0) sector = 4;
  if (s4 <= 0 && s3 > 0) sector = 5;
  if (s1 >= 0 && s4 > 0) sector = 6;
  if (s2 >= 0 && s1 < 0) sector = 7;
  return static_cast<uint8_t>((sector + 4) % 8);
}

void Tqm_Man::StartWalk(int32_t fromX, int32_t fromY, int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  StartX = fromX;
  StartY = fromY;
  StartTime = qm_NowTime;
  SetAction(1, 0, 8, 100);
  Dir = DirectionTo(fromX, fromY, x, y);
}

void Tqm_Man::WalkTo(int32_t x, int32_t y) { WalkWithFollowers(x, y, false); }

void Tqm_Man::WalkWithFollowers(int32_t x, int32_t y, bool petAlways) {
  StartWalk(X, Y, x, y);
  if (HasChild && ChildManager) {
    if (this == OwnMan()) ChildManager->OwnChildFollow(x, y, Dir);
    else ChildManager->ChildWalkNear(static_cast<uint32_t>(Id) + TDrel_ChildMan::kIdOffset, TargetX, Dir, TargetY);
  }
  for (Tqm_Car* car : Followers)
    if (car) car->WalkTo(x, y);
  if (Pet && (petAlways || !(Pet->StayA && Pet->StayB))) Pet->Follow(x, y);
  if (Horse && !Riding && Horse->State != Tqm_Horse::kComing) Horse->WalkTo(x, y);
}

void Tqm_Man::WalkFromTo(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  X = static_cast<int32_t>((static_cast<uint32_t>(X) + static_cast<uint32_t>(x0)) >> 1);
  Y = static_cast<int32_t>((static_cast<uint32_t>(Y) + static_cast<uint32_t>(y0)) >> 1);
  // The walk the server reports takes the pet along also when it stays.
  WalkWithFollowers(x1, y1, true);
}

void Tqm_Man::WalkAboardTo(int32_t x, int32_t y) {
  StartWalk(DeckX, DeckY, x, y);
  if (HasChild && ChildManager && this == OwnMan()) ChildManager->OwnChildFollowOnDeck(x, y, Dir);
}

bool Tqm_Man::IsNearServiceNpc(int32_t npcNumber, int32_t px, int32_t py) const {
  const bool listed = npcNumber == 41003 || npcNumber == 41006 || npcNumber == 41027 ||
                      (npcNumber >= 41262 && npcNumber <= 41268) || npcNumber == 42001 || npcNumber == 42002 ||
                      npcNumber == 42003 || npcNumber == 42115 || npcNumber == 42116 || npcNumber == 45411 ||
                      npcNumber == 45431;
  if (!listed) return false;
  const int64_t sx = X - (qm_MapCtrl ? qm_MapCtrl->OriginX : 0), sy = Y - (qm_MapCtrl ? qm_MapCtrl->OriginY : 0);
  const int64_t dx = sx - px, dy = sy - py;
  return dx * dx + dy * dy <= 25600;
}

int32_t Tqm_Man::GetClickId() const {
  if (this == OwnMan() || Disguised() || Group != 0 || Id == 0) return -1;
  return static_cast<int32_t>(Id);
}

namespace {

// The own character stopped: off a blocked cell by the scene's grid, the
// planned walk dropped, the stop reported (not while the ship sails) and,
// for a group leader, his members placed around the stop point.
void StopOwnMan(Tqm_Man& own) {
  int32_t x = own.X, y = own.Y;
  switch (WalkGround.Kind()) {
    case 0: Tqm_Placement::NudgeOffBlocked(x, y); break;
    case 1:
      if (WalkGround.SceneFreePoint) WalkGround.SceneFreePoint(x, y);
      break;
    case 6:
    case 8: Tqm_Placement::NudgeOffBlockedInHouse(x, y); break;
    default: break;
  }
  own.X = x;
  own.Y = y;
  if (ManManager) ManManager->WalkState = -1;
  if (!WalkGround.IsSailing() && qm_MsgSender)
    SendPosition(*qm_MsgSender, static_cast<uint16_t>(own.X), static_cast<uint16_t>(own.Y), own.Dir);
  Tqm_Group* group = OwnLedGroup();
  if (!group) return;
  try {
    group->SendStop(own.X, own.Y, own.Dir);
  } catch (const std::out_of_range& e) {
    // A member's place off the map: the stop stays the leader's alone.
    LogWarning(std::string("group stop: ") + e.what());
  }
}

// Another character whose step ended on a blocked cell of the scene's grid
// goes back to where it stood (its target is blocked too) or on to its
// target, and stops.
void KeepOffBlocked(Tqm_Man& m, int32_t fromX, int32_t fromY) {
  const int32_t kind = WalkGround.Kind();
  const int32_t cell = Tqm_Placement::CellSize(kind);
  if (cell == 0 || !WalkGround.GridBlocked(kind, m.X / cell, m.Y / cell)) return;
  if (WalkGround.GridBlocked(kind, m.TargetX / cell, m.TargetY / cell)) {
    m.X = fromX;
    m.Y = fromY;
  } else {
    m.X = m.TargetX;
    m.Y = m.TargetY;
  }
  m.StopHere();
}

// The own role holds item 40333 in a state 1..15 (the top bit ignored):
// the own character's aura is kept alive.
bool HoldsAuraItem() {
  if (!qm_Role1) return false;
  for (int c = 1; c <= Tqm_Role::kContainerCount; ++c)
    for (int i = 0; i < qm_Role1->UsedOf(c); ++i) {
      const RoleItemRec& s = qm_Role1->Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)];
      const int state = s.State & 0x7F;
      if (s.ItemId == 40333 && state >= 1 && state <= 15) return true;
    }
  return false;
}

}  // namespace

void Tqm_Man::StopHere() {
  TargetX = StartX = X;
  TargetY = StartY = Y;
  StartTime = qm_NowTime;
  SetAction(0, 0, 8, 100);
  if (ManManager && ManManager->OwnMan == this) StopOwnMan(*this);
  // The bodyguard and the mercenary stop with their owner; the two further
  // followers walk on to their places.
  for (Tqm_Car* car : {Followers[kBodyguardCar], Followers[kMercenaryCar]})
    if (car) car->Stop();
  if (Pet) Pet->Stop();
  if (Horse && !Riding && Horse->State == Tqm_Horse::kWalking) Horse->Stop();
}

void Tqm_Man::PlaceAt(int32_t x, int32_t y, uint8_t dir) {
  TargetX = StartX = X = x;
  TargetY = StartY = Y = y;
  StartTime = qm_NowTime;
  SetAction(0, 0, 8, 100);
  Dir = dir;
}

void Tqm_Man::JumpTo(int32_t x, int32_t y) {
  Dir = DirectionTo(X, Y, x, y);
  TargetX = StartX = X = x;
  TargetY = StartY = Y = y;
  StartTime = qm_NowTime;
  SetAction(0, 0, 8, 100);
}

void Tqm_Man::FacePoint(int32_t x, int32_t y) {
  SetAction(0, 0, 8, 100);
  Dir = DirectionTo(X, Y, x, y);
  Frame = 0;
  StartTime = qm_NowTime;
}

void Tqm_Man::SetDeckPosition(int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  Dir = DirectionTo(DeckX, DeckY, x, y);
  DeckX = x;
  DeckY = y;
  StartX = X;
  StartY = Y;
  StartTime = qm_NowTime;
  SetAction(0, 0, 8, 100);
}

void Tqm_Man::RebaseMove() {
  if (Action != 1) return;
  const double a = static_cast<double>(X) - StartX;
  const double b = static_cast<double>(Y) - StartY;
  if (a < -10000 || a > 10000 || b < -10000 || b > 10000) {
    StartTime = qm_NowTime;
  } else {
    const auto t = static_cast<uint32_t>(std::sqrt(a * a + b * b) * 2000.0 / Speed);
    if (t < qm_NowTime - StartTime) StartTime += t;
    else StartTime = qm_NowTime;
  }
  StartX = X;
  StartY = Y;
}

namespace {

void FrameClock(Tqm_Man& m, bool onLand) {
  if (m.FrameDelay == 0) return;
  uint32_t interval = m.FrameDelay;
  if (m.Action == 0) interval = m.FrameDelay + 50u;
  else if (m.Action == 1) interval = static_cast<uint32_t>(m.WalkFrameInterval);
  else if (onLand && m.Action == 4) interval = 50;
  else if (onLand && m.Action == 5) interval = m.FrameDelay + 50u;
  if (qm_NowTime - m.FrameTime > interval) {
    m.FrameTime = qm_NowTime;
    m.Frame = static_cast<uint8_t>(m.Frame + 1);
    if (m.Frame >= m.FrameCount) m.Frame = 0;
  }
}

void BubbleExpiry(Tqm_Man& m) {
  if (m.BubbleVisible && qm_NowTime - m.BubbleTime > 2000) {
    m.BubbleVisible = 0;
    m.BubbleText.clear();
  }
}

}  // namespace

int32_t Tqm_Man::GetPace() const {
  int32_t pace = Speed;
  const Tqm_Group* group = Group != 0 && qm_GroupManager ? qm_GroupManager->GroupOfLeader(static_cast<uint32_t>(Group)) : nullptr;
  if (!group || !ManManager) {
    TellChildPace(pace);
    return pace;
  }
  const auto slower = [&pace](uint32_t id) {
    if (const Tqm_Man* m = ManManager->FindMan(id)) pace = std::min(pace, m->Speed);
  };
  slower(group->LeaderId);
  for (int32_t k = 0; k < group->MemberCount; ++k) slower(group->Members[static_cast<size_t>(k)]);
  TellChildPace(pace);
  return pace;
}

void Tqm_Man::TellChildPace(int32_t pace) const {
  if (!HasChild || pace == ToldSpeed || !ChildManager) return;
  ChildManager->SetChildSpeed(static_cast<uint32_t>(Id), pace);
  ToldSpeed = pace;
}

void Tqm_Man::Update() {
  FrameClock(*this, true);
  const int32_t pace = GetPace();
  const uint32_t elapsed = qm_NowTime - StartTime;
  if (Action == 1) {
    const int32_t fromX = X, fromY = Y;
    // Another character that stepped onto a blocked cell is put back.
    if (WalkStep(*this, X, Y, pace, elapsed, true) && this != OwnMan() && !GmFlag) KeepOffBlocked(*this, fromX, fromY);
  } else if (Action == 4) {
    LeapStep();
  }
  else if (Action == 6 && PoseJoined) StepCouplePose(elapsed);
  BubbleExpiry(*this);
  // One follower's failing step does not stop the next one.
  for (Tqm_Car* car : Followers) {
    if (!car) continue;
    try {
      car->Update();
    } catch (...) {
    }
  }
  if (Horse) Horse->Update();
  if (Pet) Pet->Tick();
  UpdateTeleportCast();
  AdvanceGlowFrames();
  // The own aura runs out unless the role holds the item that keeps it.
  if (AuraLevel != 0 && qm_NowTime - AuraStart > AuraDuration && this == OwnMan()) {
    if (HoldsAuraItem()) AuraStart = qm_NowTime;
    else AuraLevel = 0;
  }
}

void Tqm_Man::UpdateAboard() {
  FrameClock(*this, false);
  const int32_t pace = GetPace();
  const uint32_t elapsed = qm_NowTime - StartTime;
  if (Action == 1) WalkStep(*this, DeckX, DeckY, pace, elapsed, false);
  else if (Action == 6 && PoseJoined) StepCouplePose(elapsed);
  BubbleExpiry(*this);
}

void Tqm_Man::SetEffect(int32_t picture, int32_t dx, int32_t dy, uint32_t duration) {
  EffectShown = 1;
  EffectPicture = picture;
  EffectX = dx;
  EffectY = dy;
  EffectStart = qm_NowTime;
  EffectDuration = duration;
}

void Tqm_Man::SetAuraByItem(uint16_t itemId) {
  struct Aura {
    uint16_t item;
    uint32_t level, duration;
  };
  static constexpr Aura kAuras[] = {{37001, 1, 600000}, {37002, 1, 900000}, {37003, 4, 900000},
                                    {37004, 3, 900000}, {37005, 2, 900000}, {37006, 1, 300000}};
  AuraStart = qm_NowTime;
  for (const Aura& a : kAuras)
    if (a.item == itemId) {
      AuraLevel = a.level;
      AuraDuration = a.duration;
    }
}

void Tqm_Man::ShowItemEffect(uint16_t itemId) {
  struct Effect {
    uint16_t item;
    int32_t dx, dy, picture;
  };
  static constexpr Effect kEffects[] = {{40304, -5, -40, 900001}, {40305, -1, -35, 900004},
                                        {40306, 0, -40, 900005},  {58509, 0, -40, 900011},
                                        {58510, 0, -40, 900012},  {58511, 0, -40, 900013},
                                        {58512, 0, -40, 900014}};
  for (const Effect& e : kEffects)
    if (e.item == itemId) return SetEffect(e.picture, e.dx, e.dy, 45000);
}
