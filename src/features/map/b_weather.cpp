/*
 * Moves and draws weather particles over the map and decides when a scene shows them. SetWeather
 * picks a kind, loads its pictures and fills the element list; from then on Render takes one
 * snapshot of clock, view origin and battle state, steps the elements with it and draws them. The
 * scene functions further down start, empty or free the shared manager from map lists, the day
 * period, the weather switch and forced weather. InstallSceneWeather connects all this to the
 * scene through hooks, so the manager can come and go between frames.
 */
#include "features/map/b_weather.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "features/map/map_module.h"
#include "features/map/map_state.h"
#include "graphics/mem8bit.h"
#include "graphics/mrgfile.h"
#include "platform/clock.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_weather.h"
#include "world/qm_mapctrl.h"

// The reference is good only until FreeWeatherMgr runs, so callers should ask again rather than
// keep it.
TB_WeatherManager& EnsureWeatherMgr() {
  if (!MapState::Of(MapModule::Get()).WeatherMgr) MapState::Of(MapModule::Get()).WeatherMgr.reset(new TB_WeatherManager());
  return *MapState::Of(MapModule::Get()).WeatherMgr;
}

void FreeWeatherMgr() {
  MapState::Of(MapModule::Get()).WeatherMgr.reset();
}

namespace {

// ---- the kinds -----------------------------------------------------------------

constexpr int32_t kWeatherFall[5] = {60, 70, 80, 90, 100};
// Picked by Variant together with the fall table: variant 0 sways by 2 and falls 60 pixels per
// cycle, variant 4 sways by 10 and falls 100. Kind 10 draws its sway separately, since its
// variants reach 6 and would overrun the five entries.
constexpr int32_t kWeatherSway[5] = {2, 4, 6, 8, 10};
// Pixels below the view's top edge after which an element may land; level 1 uses the single value
// below instead.
constexpr int32_t kWeatherLandDepth[5] = {150, 250, 250, 400, 450};
constexpr int32_t kWeatherLandDepthLevel1 = 350;

struct WeatherKindInfo {
  const char* archive;
  int groups, frames;
  int elements[3];     // at levels 1, 2, 3
  // True fills the sway table with one sine wave; false leaves it at a constant 1.0, so the
  // element falls straight.
  bool sine;
  // Milliseconds as a base plus a random part below the second number: 3000 and 500 give cycles of
  // 3000..3499.
  uint32_t cycleBase, cycleRandom;
  uint32_t frameBase, frameRandom;
};

// Indexed directly by kind, so the empty row 0 must stay. Kind 10 has 200 elements at any level
// because Burst splits them into two batches of 100.
constexpr WeatherKindInfo kWeatherKinds[11] = {
    {"", 0, 0, {0, 0, 0}, false, 0, 0, 0, 0},
    {"pic\\ItemNpc1.mrg", 5, 4, {200, 400, 700}, true, 3000, 500, 1000, 500},
    {"pic\\ItemNpc1.mrg", 5, 4, {200, 400, 700}, true, 3000, 500, 1000, 500},
    {"pic\\ItemNpc3.mrg", 5, 4, {200, 400, 700}, false, 50, 150, 200, 300},
    {"pic\\ItemNpc3.mrg", 5, 6, {8, 25, 50}, true, 600, 4000, 1500, 800},
    {"pic\\ItemNpc3.mrg", 5, 6, {8, 25, 50}, true, 600, 4000, 1500, 800},
    {"pic\\ItemNpc3.mrg", 5, 6, {8, 25, 50}, true, 600, 4000, 1500, 800},
    {"pic\\Twelve2.mrg", 5, 5, {200, 400, 700}, false, 50, 150, 200, 300},
    {"pic\\Twelve2.mrg", 5, 5, {200, 400, 700}, false, 50, 150, 200, 300},
    {"pic\\Twelve.mrg", 5, 5, {8, 25, 50}, false, 600, 4000, 1500, 800},
    {"pic\\ItemNpc6.mrg", 7, 6, {200, 200, 200}, true, 600, 1000, 1500, 800},
};

// The archive entry of group g (1-based) and frame f (0-based) of a kind.
std::string WeatherEntryName(uint8_t kind, int g, int f) {
  const std::string G = std::to_string(g);
  switch (kind) {
    case 1:
    // Kinds 1 and 2 read the same entries, with frames counted from 1: group 2, frame 0 is
    // "snow2_1".
    case 2: return "snow" + G + "_" + std::to_string(f + 1);
    // Only the first frame depends on the group; later ones are shared, so frame 1 is "rain11" for
    // all groups.
    case 3: return f == 0 ? "rain" + G : "rain" + std::to_string(10 + f);
    // Later frames append their number to the group: group 2 has "leaf2", then "leaf21", "leaf22"
    // and so on.
    case 4: return f == 0 ? "leaf" + G : "leaf" + std::to_string(g * 10 + f);
    case 5: return f == 0 ? "flower" + G : "flower" + std::to_string(g * 10 + f);
    case 6: return f == 0 ? "maple" + G : "maple" + std::to_string(g * 10 + f);
    case 7: return f == 0 ? "Ice" + G : "Ice" + std::to_string(10 + f);
    case 8: return f == 0 ? "Flame" + G : "Flame" + std::to_string(10 + f);
    case 9: {
      // First number of each frame's run, to which the group is added: group 3, frame 2 gives 39 +
      // 2 = "Twelve41". The last frame shows the pictures of frame 1 again.
      static constexpr int kBase[5] = {31, 35, 39, 42, 35};
      return "Twelve" + std::to_string(kBase[f] + g - 1);
    }
    default: return "Piece0" + G + "0" + std::to_string(f);
  }
}

// Rounds to the nearest integer, halves to even.
int32_t WeatherRound(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// ---- the scene lists -------------------------------------------------------------

using MapRange = std::pair<uint16_t, uint16_t>;

// Each pair is the first and last map of a range, both included; a single map is written twice.
constexpr MapRange kWeatherLevel1Maps[] = {
    {66, 66},       {1200, 1200},   {1306, 1308},   {1500, 1500},   {1602, 1603},   {1900, 1901},
    {1907, 1907},   {2100, 2102},   {2107, 2108},   {2200, 2201},   {2203, 2203},   {2300, 2303},
    {2400, 2402},   {2500, 2501},   {2806, 2810},   {3000, 3000},   {3100, 3100},   {3305, 3306},
    {3501, 3501},   {3701, 3701},   {4000, 4000},   {4100, 4100},   {4200, 4200},   {4300, 4300},
    {4400, 4400},   {4500, 4500},   {4600, 4600},   {5100, 5100},   {5200, 5200},   {8000, 8000},
    {9501, 9522},
};
constexpr MapRange kWeatherLevel2Maps[] = {
    {20, 24},     {1000, 1000}, {1300, 1305},   {2800, 2803},   {3300, 3304},
    {5000, 5000}, {6000, 6000}, {8100, 8106},   {21000, 21007}, {22000, 22006},
};
constexpr MapRange kWeatherLevel3Maps[] = {
    {1400, 1401}, {2000, 2000}, {3200, 3201}, {9122, 9122}, {10100, 10102},
};

constexpr MapRange kRainMaps[] = {{1400, 1401}, {3200, 3202}, {9122, 9122}, {10100, 10109}};

// Used for announced weather of every kind but 2. It is separate from the level lists above, which
// rule the scene's own snow.
constexpr MapRange kWeatherMaps[] = {
    {66, 66},       {1000, 1000},   {1100, 1100},   {1200, 1200},   {1300, 1305},   {1400, 1401},
    {1500, 1502},   {1510, 1510},   {1600, 1602},   {1700, 1700},   {1900, 1901},   {2000, 2000},
    {2100, 2102},   {2108, 2108},   {2200, 2201},   {2203, 2203},   {2300, 2303},   {2400, 2402},
    {2449, 2449},   {2500, 2501},   {2800, 2803},   {2806, 2810},   {3000, 3000},   {3100, 3100},
    {3200, 3202},   {3300, 3304},   {3400, 3400},   {3404, 3404},   {3500, 3502},   {3701, 3701},
    {3706, 3706},   {3800, 3800},   {3802, 3802},   {3809, 3809},   {4000, 4000},   {4100, 4100},
    {4200, 4200},   {4300, 4302},   {4500, 4501},   {4600, 4600},   {4802, 4802},   {4901, 4901},
    {5000, 5000},   {5100, 5100},   {5200, 5200},   {5301, 5302},   {6000, 6000},   {6100, 6100},
    {6200, 6200},   {6301, 6301},   {6400, 6400},   {6450, 6450},   {7000, 7000},   {7101, 7102},
    {7201, 7202},   {7301, 7301},   {7303, 7303},   {7305, 7305},   {8000, 8000},   {8100, 8106},
    {9000, 9000},   {9121, 9124},   {9501, 9524},   {10100, 10109}, {10200, 10201}, {10300, 10301},
    {10307, 10307}, {10309, 10309}, {10400, 10400}, {10701, 10706}, {21000, 21009}, {22000, 22007},
};

template <size_t N>
bool MapInRanges(const MapRange (&ranges)[N], uint16_t map) {
  for (const MapRange& r : ranges) {
    if (map >= r.first && map <= r.second) return true;
  }
  return false;
}

// The frame of the map's weather: the frame clock, the map view's origin and
// the fast fall of battle fields 5633..5640 of battle kind 3.
TWeatherFrame MapWeatherFrame() {
  // Without a map view the origin stays 0,0, and outside battle mode 3 the fall stays normal.
  TWeatherFrame f;
  f.Now = qm_NowTime;
  if (qm_MapCtrl) {
    f.OriginX = qm_MapCtrl->OriginX;
    f.OriginY = qm_MapCtrl->OriginY;
  }
  if (QoFight && QoFight->BattleMode == 3) f.FastFall = QoFight->BattleMap >= 5633 && QoFight->BattleMap <= 5640;
  return f;
}

}  // namespace

// ---- the element -----------------------------------------------------------------

void TB_WeatherElement::Step(TB_WeatherManager& owner, const TWeatherFrame& f) {
  // The time test also protects the unsigned subtractions below, which would wrap to a huge value
  // if the cycle started after this frame.
  if (Kind < 1 || Kind > 10 || f.Now < CycleStart) return;
  if (Landed) {
    Animate(owner, f);
    return;
  }
  // Kind 10 turns while it falls and never lands, so its frames advance here; the other kinds
  // animate only after landing.
  if (Kind == 10) Animate(owner, f);
  // The strict test keeps the duration above zero for the division below. A cycle of 3499 becomes
  // 499 and is then too short to be cut again.
  if (f.FastFall && CycleDuration > 3000) CycleDuration -= 3000;
  double p = static_cast<double>(f.Now - CycleStart) / static_cast<double>(CycleDuration);
  if (p > 1.0) {
    CycleStart = f.Now;
    p = 0;
    // The next cycle starts at the height reached in the last frame, so the fall goes on without a
    // jump while the sway begins its wave anew.
    StartY = Y;
  }
  // Progress 0..1 maps to entries 0..1000, which is why the table needs 1001 of them: p = 0.25
  // reads entry 250, the sine's peak.
  const double sway = owner.SwayTable.size() == 1001 ? owner.SwayTable[static_cast<size_t>(WeatherRound(p * 1000))] : 1.0;
  if (Kind == 10) {
    X = StartX + WeatherRound(sway * SwayAmplitude);
    Y = StartY + WeatherRound(FallPerCycle * p);
    if (Y > 600) Active = 0;
    return;
  }
  // Elements wrap around the moving view instead of being made anew. With the origin at 500, a
  // start of 1510 lies beyond 1500 and becomes 310. The shift of 1200 equals the width from 200
  // left of the view to 1000 right of its origin.
  if (StartX > f.OriginX + 1000) StartX -= 1200;
  else if (StartX < f.OriginX - 200) StartX += 1200;
  if (StartY < f.OriginY - 200) StartY += 800;
  X = StartX + WeatherRound(sway * SwayAmplitude);
  Y = StartY + WeatherRound(FallPerCycle * p);
  const int32_t depth = Level == 1 ? kWeatherLandDepthLevel1 : kWeatherLandDepth[Variant % 5];
  // Past the landing depth an element has one chance in 50 per frame, so elements settle at
  // different heights and times. The cycle start then becomes the clock of the landing frames.
  if (!Landed && Y - f.OriginY > depth && owner.Random(50) == 0) {
    Landed = 1;
    CycleStart = f.Now;
  }
}

// Plays the frames over FramePeriod, measured from the same CycleStart as the fall. When the
// period is over, kind 10 goes inactive, and any other element returns to a random place at or
// above the top of the view and falls again.
void TB_WeatherElement::Animate(TB_WeatherManager& owner, const TWeatherFrame& f) {
  // A period of 0 counts as already over, which avoids a division by zero.
  const double pf = FramePeriod ? static_cast<double>(f.Now - CycleStart) / static_cast<double>(FramePeriod) : 2.0;
  if (pf > 1.0) {
    CycleStart = f.Now;
    Landed = 0;
    if (Kind == 10) {
      Active = 0;
    } else {
      StartX = f.OriginX - 200 + owner.Random(1200);
      StartY = f.OriginY - owner.Random(200);
    }
    X = StartX;
    Y = StartY;
    Frame = 0;
    return;
  }
  if (Kind == 10) {
    // Spreads the period over six pictures: halfway, 5.5 rounds to the even 6 and gives frame 3;
    // the end, 11, gives frame 5.
    Frame = static_cast<uint8_t>(WeatherRound(pf * 11) / 2);
    return;
  }
  // Steps 0..2 show frame 0, 3..5 frame 1, 6..8 frame 2 and 9..10 frame 3, so landing uses four
  // frames even for kinds that load more.
  const int32_t r = WeatherRound(pf * 10);
  Frame = static_cast<uint8_t>(r <= 2 ? 0 : r <= 5 ? 1 : r <= 8 ? 2 : 3);
}

// ---- the manager -----------------------------------------------------------------

TB_WeatherManager::TB_WeatherManager() = default;
TB_WeatherManager::~TB_WeatherManager() = default;

int32_t TB_WeatherManager::Random(int32_t n) {
  // The distribution needs an upper bound not below its lower one, so an empty range is answered
  // here.
  if (n <= 0) return 0;
  return static_cast<int32_t>(std::uniform_int_distribution<int32_t>(0, n - 1)(random_));
}

const Tqm_Mem8bit* TB_WeatherManager::Picture(uint8_t group, uint8_t frame) const {
  if (group >= Pictures.size() || frame >= Pictures[group].size()) return nullptr;
  return Pictures[group][frame].get();
}

void TB_WeatherManager::SetWeather(uint8_t kind, uint8_t level) {
  Kind = kind;
  if (kind > 10) return;
  if (kind == 0) {
    Elements.clear();
    return;
  }
  // MakeElements opens the archive by this name, so it must be set before the call.
  ArchiveName = kWeatherKinds[kind].archive;
  MakeElements(level, kind);
}

void TB_WeatherManager::MakeElements(uint8_t level, uint8_t kind) {
  if (kind < 1 || kind > 10) return;
  if (kind != 10 && (level < 1 || level > 3)) return;
  const WeatherKindInfo& info = kWeatherKinds[kind];
  // Kind 10 accepts any level, even 0, so its count must not be looked up through the level.
  const int count = info.elements[kind == 10 ? 0 : level - 1];
  SwayTable.assign(1001, 1.0);
  if (info.sine)
    for (size_t i = 0; i <= 1000; ++i) SwayTable[i] = std::sin(static_cast<double>(i) * 2 * std::numbers::pi / 1000);
  // The kind's pictures, colour-keyed on black.
  Tqm_MrgFile archive(ArchiveName);
  Pictures.clear();
  Pictures.resize(static_cast<size_t>(info.groups));
  for (int g = 0; g < info.groups; ++g) {
    for (int fr = 0; fr < info.frames; ++fr) {
      auto picture = std::make_unique<Tqm_Mem8bit>();
      const int32_t entry = archive.FindEntry(WeatherEntryName(kind, g + 1, fr));
      // A missing entry still adds an empty picture, keeping the frame numbers in step; drawing
      // skips pictures without pixels.
      if (entry >= 0) {
        archive.SeekEntry(entry, 0);
        picture->LoadFromArchive(archive, entry);
      }
      picture->SetTransparent(true);
      picture->SetKeyColor(0);
      Pictures[static_cast<size_t>(g)].push_back(std::move(picture));
    }
  }
  random_.seed(static_cast<uint32_t>(platform::MonotonicMs()));
  const TWeatherFrame f = MapWeatherFrame();
  Elements.assign(static_cast<size_t>(count), TB_WeatherElement{});
  for (int i = 0; i < count; ++i) {
    TB_WeatherElement& e = Elements[static_cast<size_t>(i)];
    e.Kind = kind;
    e.Level = level;
    if (kind == 10) {
      // The first hundred start on the left at x 149..298, the second hundred on the right at
      // 501..650. All wait inactive until Burst places them.
      e.StartX = i < 100 ? 149 + Random(150) : 501 + Random(150);
      e.StartY = 237 - Random(70);
      e.Active = 0;
    } else {
      // The start area covers 1200 by 800 pixels around the view, so the weather is already spread
      // over the screen in its first frame.
      e.StartX = f.OriginX - 200 + Random(1200);
      e.StartY = f.OriginY - 200 + Random(800);
    }
    e.X = e.StartX;
    e.Y = e.StartY;
    e.CycleStart = qm_NowTime;
    e.Frame = 0;
    // Level 1 uses only the two slowest variants, 0 and 1. The value also picks the picture group,
    // so it must stay below the kind's number of groups.
    e.Variant = level == 1 ? Random(2) : Random(5);
    if (kind == 10) {
      e.Variant = Random(7);
      e.Group = static_cast<uint8_t>(e.Variant);
      e.SwayAmplitude = kWeatherSway[Random(5)];
      e.FallPerCycle = 60;
    } else {
      e.Group = static_cast<uint8_t>(e.Variant);
      e.SwayAmplitude = kWeatherSway[e.Variant];
      e.FallPerCycle = kWeatherFall[e.Variant];
    }
    e.CycleDuration = info.cycleBase + static_cast<uint32_t>(Random(static_cast<int32_t>(info.cycleRandom)));
    e.FramePeriod = info.frameBase + static_cast<uint32_t>(Random(static_cast<int32_t>(info.frameRandom)));
  }
}

void TB_WeatherManager::Render(Tqm_MemSur& dest) {
  if (qm_SceneCtrl) {
    const Tqm_SceneCtrl& scene = *qm_SceneCtrl;
    // SceneDefault lets the scene rules block the automatic snow, for example during a ride, even
    // when switch and day period allow it.
    const bool wanted = scene.WeatherOn && DayPeriodAllowsWeather() && SceneDefault;
    if (Kind == 0 && !WeatherForced() && wanted) SetWeather(1, SceneWeatherLevel(scene.MapId));
    else if (Kind == 1 && !WeatherForced() && !wanted && scene.SceneKind != 3) SetWeather(0, 2);
  }
  // Stepping and drawing share one snapshot, so the wrap test and the drawing offset use the same
  // view origin.
  const TWeatherFrame f = MapWeatherFrame();
  StepElements(f);
  DrawElements(dest, f);
}

void TB_WeatherManager::StepElements(const TWeatherFrame& f) {
  for (TB_WeatherElement& e : Elements) {
    if (Kind == 10 && !e.Active) continue;
    e.Step(*this, f);
  }
}

void TB_WeatherManager::DrawElements(Tqm_MemSur& dest, const TWeatherFrame& f) const {
  if (Kind < 1 || Kind > 10 || !dest.Pixels) return;
  for (const TB_WeatherElement& e : Elements) {
    if (Kind == 10 && !e.Active) continue;
    const Tqm_Mem8bit* picture = Picture(e.Group, e.Frame);
    if (!picture || !picture->Pixels) continue;
    // Kind 10 holds screen positions and is drawn as it is; the others hold map positions and need
    // the view origin taken off.
    if (Kind == 10) dest.Draw(e.X, e.Y, *picture, true);
    else dest.Draw(e.X - f.OriginX, e.Y - f.OriginY, *picture, true);
  }
}

void TB_WeatherManager::Burst(uint8_t batch, int32_t x, int32_t y) {
  if (Kind != 10 || batch < 1 || batch > 2) return;
  // Batch 1 covers elements 0..99 and batch 2 covers 100..199, whether or not they are still
  // falling. X and Y are left alone because the next step works them out from the new start.
  const size_t first = static_cast<size_t>(batch) * 100 - 100;
  for (size_t i = first; i < first + 100 && i < Elements.size(); ++i) {
    TB_WeatherElement& e = Elements[i];
    e.Active = 1;
    e.CycleStart = qm_NowTime;
    e.Frame = 0;
    e.StartX = x + Random(150);
    e.StartY = y - Random(70);
  }
}

// ---- the scene rules -------------------------------------------------------------

bool SceneHasWeather(uint16_t scene) { return SceneWeatherLevel(scene) != 0; }

// The first list that holds the scene decides, so a map entered in two lists would get the lower
// level.
uint8_t SceneWeatherLevel(uint16_t scene) {
  if (MapInRanges(kWeatherLevel1Maps, scene)) return 1;
  if (MapInRanges(kWeatherLevel2Maps, scene)) return 2;
  if (MapInRanges(kWeatherLevel3Maps, scene)) return 3;
  return 0;
}

bool WeatherAllowedInScene(uint8_t kind, uint16_t map) {
  return kind == 2 ? MapInRanges(kRainMaps, map) : MapInRanges(kWeatherMaps, map);
}

bool DayPeriodAllowsWeather() {
  if (!qm_SceneCtrl) return false;
  const uint8_t p = qm_SceneCtrl->Period;
  return p == 0 || p == 1 || p == 5 || p == 6 || p == 7 || p == 11;
}

// A saved weather or a battle weather is enough; while either is set, Render neither starts nor
// stops the scene's snow.
bool WeatherForced() { return qm_SceneCtrl && (qm_SceneCtrl->SavedWeather != 0 || qm_SceneCtrl->BattleWeather != 0); }

void UpdateSceneWeather(uint16_t scene) {
  const bool on = qm_SceneCtrl && qm_SceneCtrl->WeatherOn;
  if (DayPeriodAllowsWeather() && on && SceneHasWeather(scene)) {
    EnsureWeatherMgr().SetWeather(1, SceneWeatherLevel(scene));
    return;
  }
  // Switching off never makes a manager, so with none there is nothing to do.
  if (!MapState::Of(MapModule::Get()).WeatherMgr) return;
  if (on) FreeWeatherMgr();
  else
    MapState::Of(MapModule::Get()).WeatherMgr->SetWeather(0, 2);
}

void UpdateSceneWeatherFor(uint16_t scene) {
  UpdateSceneWeather(scene);
  // The update may just have freed the manager, so it is looked up again.
  if (MapState::Of(MapModule::Get()).WeatherMgr) MapState::Of(MapModule::Get()).WeatherMgr->SceneDefault = SceneHasWeather(scene) ? 1 : 0;
}

void WeatherAfterSceneChange(uint16_t scene, bool checkSaved) {
  if ((checkSaved && WeatherForced()) || !MapState::Of(MapModule::Get()).WeatherMgr) return;
  // Running snow of kind 1 follows the new scene's own rule. Any other state, kind 0 included, is
  // set again from the last server announcement if the new map allows that kind, and is emptied
  // otherwise.
  if (MapState::Of(MapModule::Get()).WeatherMgr->Kind == 1) {
    UpdateSceneWeatherFor(scene);
    return;
  }
  if (WeatherAllowedInScene(MapState::Of(MapModule::Get()).ServerWeather.Kind, scene)) {
    MapState::Of(MapModule::Get()).WeatherMgr->SetWeather(MapState::Of(MapModule::Get()).ServerWeather.Kind, MapState::Of(MapModule::Get()).ServerWeather.Level);
    // The thunder timer restarts with the weather that returns; where the map does not allow it,
    // the timer is cleared.
    if (qm_SceneCtrl && qm_SceneCtrl->Thunder) qm_SceneCtrl->ThunderTime = qm_NowTime;
  } else {
    MapState::Of(MapModule::Get()).WeatherMgr->SetWeather(0, 2);
    if (qm_SceneCtrl) qm_SceneCtrl->ThunderTime = 0;
  }
}

void MapModule::WeatherRideBoarded() {
  // Scene 7 is in none of the level lists, so this ends the snow: the manager is freed with the
  // switch on and emptied with it off. Clearing SceneDefault on one that remains keeps Render from
  // starting it again.
  UpdateSceneWeather(7);
  if (MapState::Of(MapModule::Get()).WeatherMgr) MapState::Of(MapModule::Get()).WeatherMgr->SceneDefault = 0;
}

void MapModule::WeatherRideLeft() {
  if (qm_SceneCtrl) UpdateSceneWeatherFor(qm_SceneCtrl->MapId);
}

void SceneWeatherOn() {
  if (qm_SceneCtrl) qm_SceneCtrl->WeatherOn = 1;
  // Nothing is started here. The manager is made even for a scene without snow, and Render begins
  // the snow once SceneDefault, switch and day period agree.
  EnsureWeatherMgr().SceneDefault = qm_SceneCtrl && SceneHasWeather(qm_SceneCtrl->MapId) ? 1 : 0;
}

void ForceWeather(uint8_t kind, uint8_t level) { EnsureWeatherMgr().SetWeather(kind, level); }

void InstallSceneWeather() {
  // Both managers are looked up on every call, as either may be made or freed between frames. With
  // mainOnly set, the ball window's weather is left out.
  SceneWeatherHooks.Render = [](Tqm_MemSur& dest, bool mainOnly) {
    if (MapState::Of(MapModule::Get()).WeatherMgr) MapState::Of(MapModule::Get()).WeatherMgr->Render(dest);
    if (!mainOnly && MapState::Of(MapModule::Get()).BallWeatherMgr)
      MapState::Of(MapModule::Get()).BallWeatherMgr->Render(dest);
  };
  SceneWeatherHooks.SceneChanged = WeatherAfterSceneChange;
  SceneWeatherHooks.Force = ForceWeather;
  SceneWeatherHooks.Update = UpdateSceneWeatherFor;
}
