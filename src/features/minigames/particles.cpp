/*
 * Keeps rockets and sparks in one singly linked list, which Emit fills, Tick advances and Draw
 * projects onto the screen. State tells what a particle is and selects its branch in StepAll: a
 * rocket goes from 7 to 5 to 6, and a spark keeps its burst class from 1 to 4. Positions are
 * worked out from a start point and the time passed, so they don't depend on the frame rate.
 * First, Last and Count must change together wherever the list changes.
 */
#include "features/minigames/particles.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "graphics/cachepicdb.h"
#include "graphics/memsur.h"
#include "platform/random.h"

namespace {

constexpr float kParticleTilt = 0.866f;

// The launch rectangle of an emitter kind on the ground.
bool ParticleKindSize(int32_t kind, float& w, float& h) {
  if (kind == 0) {
    w = 400.0f;
    h = 150.0f;
    return true;
  }
  if (kind == 1) {
    w = 800.0f;
    h = 400.0f;
    return true;
  }
  return false;
}

// Class 1 gives 0.5 and class 4 gives 0.8, in ground pixels per 10 ms.
float ParticleSpeedFactor(uint16_t burstClass) { return 0.4f + 0.1f * static_cast<float>(std::clamp<uint16_t>(burstClass, 1, 4)); }

int32_t ParticleLookUp(const char* name) { return PicDB ? PicDB->FindPicture(name) : -1; }

}  // namespace

// The picture indexes are looked up only here, so PicDB has to exist by now; otherwise they stay
// at -1.
TParticleSystem::TParticleSystem() {
  for (size_t a = 0; a < Directions.size(); ++a) {
    const double r = static_cast<double>(a) * std::numbers::pi / 180.0;
    Directions[a] = {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
  }
  static constexpr const char* kSparks[5] = {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006"};
  for (size_t i = 0; i < 5; ++i) {
    SparkPictures[i] = ParticleLookUp(kSparks[i]);
    BurstPictures[i] = ParticleLookUp("cfb002");
  }
}

TParticleSystem::~TParticleSystem() { Clear(); }

float TParticleSystem::Units(uint32_t stamp) {
  // The signed cast makes a stamp in the future negative: a rocket due in 4000 ms gives -400. It
  // also carries the difference over a wrap of the clock.
  return static_cast<float>(static_cast<int32_t>(qm_NowTime - stamp)) / 10.0f;
}

void TParticleSystem::Clear() {
  TParticle* p = First;
  while (p) {
    TParticle* next = p->Next;
    delete p;
    p = next;
  }
  First = Last = nullptr;
  Count = 0;
}

void TParticleSystem::Append(TParticle* p) {
  if (Last) Last->Next = p;
  else First = p;
  Last = p;
  ++Count;
}

void TParticleSystem::Emit(int32_t x, int32_t y, int32_t count, int32_t kind) {
  float w = 0, h = 0;
  if (!ParticleKindSize(kind, w, h)) {
    LogWarning("fireworks: emitter kind " + std::to_string(kind) + " unknown, nothing launched");
    return;
  }
  // The map point as a screen point put onto the ground.
  const float baseX = static_cast<float>(x) - w / 2.0f;
  // Doubled because drawing halves the ground y: a map y of 300 is stored around 600 and comes out
  // at 300 again.
  const float baseY = static_cast<float>(y) * 2.0f - h / 2.0f;
  const uint32_t t0 = qm_NowTime;
  for (int32_t i = 1; i <= count && Count < Capacity; ++i) {
    // Picks one of 18 cells, six across and three deep. For example, 8 is column 2, row 1, and the
    // random offset below moves the rocket by less than 10 pixels.
    const int32_t r = platform::Random(18);
    auto* p = new TParticle();
    p->StartX = baseX + static_cast<float>(r % 6) * w / 6.0f + static_cast<float>(platform::GlobalRandom().NextDouble() * 10.0);
    p->StartY = baseY + static_cast<float>(r / 6) * h / 3.0f + static_cast<float>(platform::GlobalRandom().NextDouble() * 10.0);
    p->StartZ = 0.0f;
    p->X = p->StartX;
    p->Y = p->StartY;
    p->State = 7;
    p->Row = static_cast<uint16_t>(i % 5 + 1);
    p->BurstClass = static_cast<uint16_t>(i % 4 + 1);
    // A start time in the future is what makes a rocket wait in state 7. The third one starts 4000
    // ms after the first.
    p->Time = t0 + static_cast<uint32_t>(i - 1) * 2000u;
    // Negative is upwards, so the burst height is passed after 25 units, a quarter of a second.
    p->SpeedZ = -10.0f;
    p->BurstHeight = -250.0f;
    Append(p);
  }
}

void TParticleSystem::ThrowSparks(TParticle& rocket) {
  const float f = ParticleSpeedFactor(rocket.BurstClass);
  TParticle* behind = &rocket;
  for (int32_t n = 1; n <= kSparksPerSet && Count < Capacity; ++n) {
    auto* s = new TParticle();
    // The class doubles as the spark's state. It has to stay within 1 to 4, since 5 to 7 would
    // turn the spark into a rocket.
    s->State = rocket.BurstClass;
    s->Time = qm_NowTime;
    s->StartX = s->X = rocket.StartX;
    s->StartY = s->Y = rocket.StartY;
    s->StartZ = s->Z = rocket.BurstHeight;
    s->Picture = rocket.Row;
    s->Row = static_cast<uint16_t>(n / 4);
    const auto& d = Directions[static_cast<size_t>(platform::Random(360))];
    s->SpeedX = d[0] * f;
    s->SpeedY = d[1] * f;
    s->SpeedZ = -f;
    // Linked in right behind the rocket, so the running pass of StepAll reaches the new sparks
    // too. Last must follow if the rocket was the tail, or the next Append would cut them off.
    s->Next = behind->Next;
    behind->Next = s;
    if (Last == behind) Last = s;
    behind = s;
    ++Count;
  }
}

void TParticleSystem::StepAll() {
  TParticle* prev = nullptr;
  TParticle* p = First;
  while (p) {
    const float dt = Units(p->Time);
    bool dies = false;
    switch (p->State) {
      case 7:
        if (dt > 0.0f) {
          p->State = 5;
          p->Time = qm_NowTime;
        }
        break;
      case 5:
        p->Z = p->StartZ + p->SpeedZ * dt;
        if (p->Z < p->BurstHeight) {
          p->State = 6;
          p->Time = p->BurstTime = qm_NowTime;
          p->X = p->StartX;
          p->Y = p->StartY;
          p->Z = p->BurstHeight;
          ThrowSparks(*p);
        }
        break;
      case 6:
        if (dt > 20.0f) {
          p->Time = qm_NowTime;
          ThrowSparks(*p);
        }
        // Measured from BurstTime, because Time restarts with each set of sparks thrown.
        if (Units(p->BurstTime) > 400.0f) dies = true;
        break;
      case 1: case 2: case 3: case 4:
        p->FrameValue = 0.1f * dt;
        p->X = p->StartX + p->SpeedX * dt;
        p->Y = p->StartY + p->SpeedY * dt;
        // The last term is gravity. After 200 units a class 1 spark is at -250 - 100 + 160 = -190,
        // still above the default Floor, so its frame limit ends it after two seconds.
        p->Z = p->StartZ + p->SpeedZ * dt + 0.5f * 0.008f * dt * dt;
        dies = p->Z > Floor || p->FrameValue > 20.0f;
        break;
      default:
        break;
    }
    // Read only after the switch, since ThrowSparks may have put new particles behind p.
    TParticle* next = p->Next;
    if (dies) {
      if (prev) prev->Next = next;
      else First = next;
      if (Last == p) Last = prev;
      delete p;
      --Count;
    } else {
      prev = p;
    }
    p = next;
  }
}

void TParticleSystem::Tick() {
  try {
    StepAll();
  } catch (const std::exception& e) {
    // A failed allocation throws before any link is changed, so Clear can still walk the list.
    LogWarning(std::string("fireworks: step failed, every particle dropped: ") + e.what());
    Clear();
  }
}

void TParticleSystem::DrawAll(Tqm_MemSur& dest, int32_t viewX, int32_t viewY) {
  if (!PicDB) return;
  for (const TParticle* p = First; p; p = p->Next) {
    if (p->State >= 1 && p->State <= 4) {
      if (p->Picture < 1 || p->Picture > 5) continue;
      const int32_t sx = static_cast<int32_t>(p->X) - viewX;
      const int32_t sy = static_cast<int32_t>(0.5f * p->Y + kParticleTilt * p->Z) - viewY;
      // A spark lives until its value passes 20, but the last cell is 19, so the rounded value is
      // capped.
      const int32_t frame = std::min(static_cast<int32_t>(std::nearbyint(p->FrameValue)), 19);
      const int32_t ch = (p->Picture == 3 || p->Picture == 5) ? 14 : 12;
      const TRect cell{12 * frame, ch * p->Row, 12 * frame + 12, ch * p->Row + ch};
      PicDB->DrawRectToMem(SparkPictures[p->Picture - 1], dest, sx - 6, sy - 6, cell, true);
    } else if (p->State == 5) {
      // A rising rocket: the first cell of its class's burst picture at its
      // start point and current height.
      const int32_t sx = static_cast<int32_t>(p->StartX) - viewX;
      // A rocket at ground y 600 and height -250 comes to 300 - 216.5, so y 83 before the view's
      // origin is taken off.
      const int32_t sy = static_cast<int32_t>(0.5f * p->StartY + kParticleTilt * p->Z) - viewY;
      PicDB->DrawRectToMem(BurstPictures[static_cast<size_t>(std::clamp<uint16_t>(p->BurstClass, 1, 4) - 1)], dest,
                           sx - 18, sy - 18, TRect{0, 0, 36, 36}, true);
    }
  }
}

void TParticleSystem::Draw(Tqm_MemSur& dest, int32_t viewX, int32_t viewY) {
  try {
    DrawAll(dest, viewX, viewY);
  } catch (const std::exception& e) {
    LogWarning(std::string("fireworks: drawing failed, every particle dropped: ") + e.what());
    Clear();
  }
}
