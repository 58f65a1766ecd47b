// The map view's fireworks shows: bursts of firework sparks launched at
// fixed screen positions while a fireworks event runs.
#include "base/qm_frameclock.h"
#include "platform/random.h"
#include "world/drel_fire.h"
#include "world/qm_mapctrl.h"

namespace {

constexpr uint16_t kParticles[5] = {30, 30, 30, 40, 30};
constexpr int8_t kSpreads[5] = {10, 20, 5, 1, 1};
constexpr int32_t kLaunchX[5] = {100, 600, 300, 530, 350};
constexpr int32_t kLaunchY[5] = {100, 250, 150, 380, 300};

// Cycles through the five launch places: step 7 gives 2, the place (300, 150). A negative
// remainder becomes 0, so the tables are not read before their start.
int32_t LaunchIndex(int16_t step) {
  const int32_t i = step % 5;
  return i < 0 ? 0 : i;
}

}  // namespace

Tqm_MapCtrl::~Tqm_MapCtrl() = default;

// Takes the first slot whose Kind is 0; a kind or style outside 1..5 would miss the tables and
// starts nothing. Sparks are created at map points (screen point plus origin), so a burst stays
// over its place on the map while the view scrolls.
void Tqm_MapCtrl::AddFireworks(int32_t x, int32_t y, uint8_t kind, uint8_t style) {
  if (kind < 1 || kind > 5 || style < 1 || style > 5) return;
  for (int32_t s = 0; s < kShowCount; ++s) {
    FireShow& show = Shows[static_cast<size_t>(s)];
    if (show.Kind != 0) continue;
    show.Kind = kind;
    show.Count = kParticles[kind - 1];
    show.Spread = kSpreads[style - 1];
    show.Particles.clear();
    for (uint16_t i = 0; i < show.Count; ++i) {
      auto p = std::make_unique<TDrel_Fire>(kind, style, OriginX + x, OriginY + y);
      p->Speed += p->SpeedBoost;
      // Varies the lift within one show: style 2 has spread 20, so a spark gains 0 to 19, or -10
      // to 9 when its Motion is set.
      p->Lift = static_cast<int16_t>(p->Lift + platform::Random(show.Spread) - (p->Motion != 0 ? 10 : 0));
      show.Particles.push_back(std::move(p));
    }
    ShowFrames[static_cast<size_t>(s)] = 1;
    return;
  }
}

void Tqm_MapCtrl::AdvanceFireworks() {
  // At step 0 the shows stay at their first frame until DrawShows has counted a step.
  if (!FireActive || FireStep < 1) return;
  bool allIdle = true;
  for (int32_t s = 0; s < kShowCount; ++s) {
    int16_t& frame = ShowFrames[static_cast<size_t>(s)];
    FireShow& show = Shows[static_cast<size_t>(s)];
    if (frame <= 0) continue;
    allIdle = false;
    if (frame < 100) {
      for (auto& p : show.Particles)
        if (p) p->Tick(frame);
      ++frame;
    } else {
      // Kind 0 frees the slot for AddFireworks. The show still counted as busy in this call, so
      // the event ends on the next one at the earliest.
      show.Kind = 0;
      show.Particles.clear();
      frame = 0;
    }
  }
  // An event that still launches (its first show goes up in the overlay
  // pass after this step) lives on; once the launches are over, the last
  // show burnt out ends it.
  if (allIdle && FireStep >= 75) FireActive = 0;
}

void Tqm_MapCtrl::LaunchFireworks() {
  if (FirePendingFirst) {
    AddFireworks(100, 100, 5, 2);
    FirePendingFirst = 0;
    return;
  }
  const int32_t i = LaunchIndex(FireStep);
  const auto r = static_cast<uint8_t>(platform::Random(5) + 1);
  constexpr uint8_t kKinds[5] = {5, 2, 3, 1, 4};
  AddFireworks(kLaunchX[i], kLaunchY[i], kKinds[i], i == 0 ? 2 : r);
}

// Places 0 to 2 use the first kind, 3 and 4 the second: set 3 at step 8 launches kind 4 at (530,
// 380).
void Tqm_MapCtrl::LaunchFireworksOfKind(uint8_t kind) {
  uint8_t first = 2, second = 3;
  if (kind == 2) first = 4, second = 5;
  else if (kind == 3) first = 1, second = 4;
  const int32_t i = LaunchIndex(FireStep);
  AddFireworks(kLaunchX[i], kLaunchY[i], i <= 2 ? first : second, 2);
}

void Tqm_MapCtrl::DrawShows(Tqm_MemSur& dest) {
  if (!FireActive) return;
  // An event started at step 70 goes through places 0 to 4 once before the launches stop; shows
  // already running are still drawn.
  if (FireStep < 75) {
    if (FireLauncherKind >= 1 && FireLauncherKind <= 3) LaunchFireworksOfKind(FireLauncherKind);
    else LaunchFireworks();
    if (qm_NowTime - FireStepTime > 300) {
      ++FireStep;
      FireStepTime = qm_NowTime;
    }
  }
  DrawFireworks(dest);
}

void Tqm_MapCtrl::DrawFireworks(Tqm_MemSur& dest) const {
  for (int32_t s = 0; s < kShowCount; ++s) {
    const int16_t frame = ShowFrames[static_cast<size_t>(s)];
    const FireShow& show = Shows[static_cast<size_t>(s)];
    if (frame < 1 || frame > 99 || show.Kind == 0) continue;
    for (const auto& p : show.Particles)
      if (p) p->Draw(OriginX, OriginY, dest);
  }
}
