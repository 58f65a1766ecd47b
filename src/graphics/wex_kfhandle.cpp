/*
 * Parses skill effects and plays them frame by frame. ParseKFEffect turns the bytes into an entry
 * that Take moves into a handle; after Rewind, Play draws the current frame through DrawLayers,
 * passes its visibility to PlaySounds and steps the counter in NextFrame. A run shows its start-up
 * frames in one place, then Kind chooses between a fixed spot and a path of offsets that BuildPath
 * makes once.
 */
#include "graphics/wex_kfhandle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/qm_fieldreader.h"
#include "graphics/memsur.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/zor_cooperatelight.h"
#include "platform/random.h"

namespace {

// Path points of one effect at most (a target far off the screen).
constexpr size_t kKFMaxPathPoints = 4096;

// Nine digits at most keep the value inside an int for atoi; "1000" passes, "999" and "12a" do
// not.
bool KFNameAbove999(const std::string& name) {
  if (name.empty() || name.size() > 9) return false;
  for (char c : name)
    if (c < '0' || c > '9') return false;
  return std::atoi(name.c_str()) > 999;
}

}  // namespace

KFEffectEntry ParseKFEffect(std::string_view bytes) {
  FieldReader r(bytes, "skill effect");
  KFEffectEntry e;
  for (uint8_t& b : e.Header) b = r.NextU8("header");
  e.LoopStart = r.NextU8("start-up frame");
  e.Kind = r.NextU8("kind");
  // The byte holds the index of the last frame, so 0 still means one frame.
  const int32_t frames = r.NextU8("last frame") + 1;
  for (int32_t f = 0; f < frames; ++f) {
    KFFrame frame;
    const uint8_t layers = r.NextU8("layer count");
    const uint8_t extras = r.NextU8("extra count");
    for (uint8_t i = 0; i < extras; ++i) {
      KFExtra x;
      x.A = r.NextU16("extra");
      x.B = r.NextU16("extra");
      x.C = r.NextU8("extra");
      x.Name = r.NextShort(60, nullptr, "extra name");
      x.D = r.NextU16("extra");
      x.E = r.NextU8("extra");
      x.F = r.NextU32("extra");
      x.G = r.NextU32("extra");
      frame.Extras.push_back(std::move(x));
    }
    for (uint8_t i = 0; i < layers; ++i) {
      KFLayer l;
      l.X = static_cast<int16_t>(r.NextU16("layer x"));
      l.Y = static_cast<int16_t>(r.NextU16("layer y"));
      l.Flag = r.NextU8("layer flag");
      l.Name = r.NextShort(50, nullptr, "picture name");
      l.Descriptor = r.NextU16("picture descriptor");
      l.Kept = r.NextU8("layer byte");
      l.Left = r.NextI32("source left");
      l.Top = r.NextI32("source top");
      l.Right = r.NextI32("source right");
      l.Bottom = r.NextI32("source bottom");
      frame.Layers.push_back(std::move(l));
    }
    // Frames beyond the limit are dropped but still read, since the speed and sounds follow them
    // in the bytes.
    if (f < kKFMaxFrames) e.Frames.push_back(std::move(frame));
  }
  e.Speed = r.NextU16("speed");
  e.Sound1 = r.NextShort(60, nullptr, "sound 1");
  e.Sound2 = r.NextShort(60, nullptr, "sound 2");
  e.Sound1Frame = r.NextU16("frame of sound 1");
  e.Sound2Frame = r.NextU16("frame of sound 2");
  r.Skip(2, "sound block");
  // A start-up frame past the last frame would leave the counter beyond the
  // frames after the first cycle.
  e.LoopStart = static_cast<uint8_t>(std::min<int32_t>(e.LoopStart, static_cast<int32_t>(e.Frames.size()) - 1));
  return e;
}

int32_t Wex_KFHandle::ReportedKind(int32_t kind) {
  switch (kind) {
    case 0: return 4;
    case 1: case 2: return 1;
    case 3: case 4: return 2;
    case 5: return 3;
    case 6: return 5;
    case 7: return 6;
    case 8: return 0;
    case 9: return 5;
    case 10: return 9;
    case 11: return 10;
    case 12: return 11;
    case 13: return 12;
    case 98: return 5;
    case 99: return 8;
    default: return 0;
  }
}

void Wex_KFHandle::Take(KFEffectEntry&& e) {
  Header = e.Header;
  LoopStart = e.LoopStart;
  Kind = e.Kind;
  Frames = std::move(e.Frames);
  Speed = e.Speed;
  Sound1 = std::move(e.Sound1);
  Sound2 = std::move(e.Sound2);
  Sound1Frame = e.Sound1Frame;
  Sound2Frame = e.Sound2Frame;
}

// Leaves the old path in place; Setup makes Play rebuild it after start-up, for the kinds that use
// one.
void Wex_KFHandle::Rewind() {
  Frame = 0;
  MoveX = MoveY = 0;
  PathIndex = 0;
  Distance = 0;
  StepCount = 0;
  MirrorPhase = 0;
  Setup = true;
  Running = true;
}

bool Wex_KFHandle::NextFrame(Wex_KFManager& m) {
  FrameTimer.Start();
  const int32_t d = std::abs(Speed - 20);
  int32_t grade = m.SpeedGrade;
  switch (EffectId) {
    case 550705: case 550710: case 550715: case 552802: case 552807: case 552812: grade = 0; break;
    default: break;
  }
  if (m.TestSpeedOpen) grade = m.TestSpeedGrade;
  // Start-up frames wait three times the grade, or nothing once MadeFrames reaches 25; later ones
  // scale with how far Speed is from 20. Grade 20 and Speed 30 give 60 in start-up, then 20 * 10 /
  // 10 = 20.
  int64_t delay = Running ? (MadeFrames >= 25 ? 0 : int64_t{grade} * 30 / 10) : int64_t{grade} * d / 10;
  delay = std::clamp<int64_t>(delay, 0, 60000);
  bool report = false;
  if (FrameTimer.Passed(static_cast<uint32_t>(delay))) ++Frame;
  // With LastFrame() 9 and LoopStart 3, stepping from 8 to 9 reports a finished cycle and goes on
  // at 4, so start-up frames are not repeated. Clearing Sound1Latch lets the next cycle play its
  // sound.
  if (Frame >= LastFrame()) {
    Sound1Latch = false;
    report = true;
    Frame = LoopStart + 1;
  }
  if (Frame > kKFMaxFrames - 1) Frame = kKFMaxFrames - 1;
  return report;
}

// Returns false when a layer was skipped for lying off the screen, though the others are still
// drawn. A frame that is out of range or held back counts as visible.
bool Wex_KFHandle::DrawLayers(Wex_KFManager& m, int32_t px, int32_t py, Tqm_MemSur* dest, bool solid) {
  if (Frame < 0 || Frame > LastFrame()) return true;
  const std::vector<KFLayer>& layers = Frames[Frame].Layers;
  if (!solid && !m.ShowAllEffects() && (layers.empty() || layers[0].Name != "160")) return true;
  bool visible = true;
  for (const KFLayer& l : layers) {
    const bool known = l.Descriptor < Descriptors.size();
    // An unknown descriptor ends the frame when the layer's flag is set; otherwise only that layer
    // is skipped.
    if (l.Flag && !known) break;
    if (!known || Descriptors[l.Descriptor].Key == 0) continue;
    PictureDescriptor& desc = Descriptors[l.Descriptor];
    // Centred on the point: X 10, px 100 and Width 64 give 78. The height comes from the source
    // rectangle, not the picture.
    const int32_t x = l.X + px - desc.Width / 2;
    const int32_t y = l.Y + py - (l.Bottom - l.Top) / 2;
    if (!Wex_KFManager::IsNearScreen(x, y)) {
      visible = false;
      continue;
    }
    Tqm_Mem8bit* pic = CachePictures ? CachePictures->GetPicture(desc) : nullptr;
    if (!pic || !pic->Pixels || !dest || !dest->Pixels) continue;
    const TRect rect{l.Left, l.Top, l.Right, l.Bottom};
    if (solid) dest->DrawRect(x, y, *pic, rect, true);
    else dest->DrawAdditiveRect(x, y, *pic, rect, true);
  }
  return visible;
}

void Wex_KFHandle::PlaySounds(Wex_KFManager& m, bool visible, bool solid) {
  auto play = [&](const std::string& name) {
    if (!name.empty() && m.PlaySound) m.PlaySound(name);
  };
  const int32_t f = Frame;
  if (solid) {
    if (f == Sound1Frame) play(Sound1);
    if (f == Sound2Frame) play(Sound2);
    return;
  }
  const std::string first = (f >= 0 && f <= LastFrame() && !Frames[f].Layers.empty()) ? Frames[f].Layers[0].Name : "";
  if (KFNameAbove999(first)) {
    // Plays once a cycle, on screen or not, until NextFrame clears the latch.
    if (!Sound1Latch) {
      play(Sound1);
      Sound1Latch = true;
    }
  } else if (first == "990" || first == "991") {
    if (visible && platform::Random(8) == 0) play(Sound1);
  } else if (!first.empty()) {
    if (f == 0) FrameSoundLatch = false;
    if (visible && !Sound1Latch) {
      if (f == Sound1Frame) play(Sound1), FrameSoundLatch = true;
      if (f == Sound2Frame) play(Sound2), FrameSoundLatch = true;
      // Tried only while no branch has set the latch since frame 0: a named sound may start one
      // frame early, and "801201" stands in when both names are empty.
      if (!FrameSoundLatch) {
        if (f == Sound1Frame - 1 && !Sound1.empty()) play(Sound1), FrameSoundLatch = true;
        else if (f == Sound2Frame - 1 && !Sound2.empty()) play(Sound2), FrameSoundLatch = true;
        else if (Sound1.empty() && Sound2.empty()) play("801201"), FrameSoundLatch = true;
      }
    }
  } else if (visible) {
    if (f == Sound1Frame) play(Sound1);
    if (f == Sound2Frame) play(Sound2);
  }
}

// Moves the point 70 toward the target and leaves in StepCount the whole steps that fitted the
// distance before the move. For (300, 400) from the start: distance 500, 7 steps, new point (42,
// 56).
void Wex_KFHandle::StepPath(int32_t tx, int32_t ty) {
  auto step = [&](int32_t toX, int32_t toY) {
    const double dx = toX - MoveX, dy = toY - MoveY;
    Distance = std::sqrt(dx * dx + dy * dy);
    if (Distance == 0) Distance = 1.0;
    const int64_t whole = static_cast<int64_t>(std::min(Distance, 1e9));
    StepCount = static_cast<int32_t>(whole / 70);
    MoveX = static_cast<int32_t>(std::trunc(MoveX + 70 * dx / Distance));
    MoveY = static_cast<int32_t>(std::trunc(MoveY + 70 * dy / Distance));
  };
  switch (Kind) {
    case 1: case 2: case 9:
      step(tx, ty);
      break;
    case 3: case 4: case 5: case 10:
      // Four calls make one group: the first steps, the next three mirror that point. For (300,
      // 400) they give (42, -56), (42, 56), (-42, 56) and (-42, -56); the next call flips X back
      // and steps to (84, -112). StepCount is multiplied by four to count points, not steps.
      switch (MirrorPhase) {
        case 0: {
          MoveX = -MoveX;
          const int32_t toX = MoveX > tx ? -tx : tx, toY = MoveY < ty ? -ty : ty;
          step(toX, toY);
          StepCount = StepCount * 4;
          if (StepCount == 0) StepCount = 4;
          break;
        }
        case 1: case 3: MoveY = -MoveY; break;
        default: MoveX = -MoveX; break;
      }
      MirrorPhase = (MirrorPhase + 1) % 4;
      break;
    default:
      break;
  }
}

void Wex_KFHandle::BuildPath(int32_t tx, int32_t ty, bool pointless) {
  MoveX = MoveY = 0;
  MirrorPhase = 0;
  PathX.clear();
  PathY.clear();
  // Sets the first point and StepCount; count is taken from it before the loop, where further
  // steps change it.
  StepPath(tx, ty);
  WholeDistance = static_cast<int32_t>(std::min(Distance, 1e9));
  int64_t count = 0;
  switch (Kind) {
    case 1: count = StepCount < 2 ? StepCount + 1 : StepCount + 2; break;
    case 2: case 3: case 4: count = StepCount < 5 ? StepCount : StepCount + 4; break;
    case 5: case 9: case 10: count = pointless ? 0 : std::max(StepCount, 1); break;
    default: break;
  }
  count = std::min<int64_t>(count, kKFMaxPathPoints);
  for (int64_t i = 0; i < count; ++i) {
    PathX.push_back(MoveX);
    PathY.push_back(MoveY);
    StepPath(tx, ty);
  }
  if (Kind == 5 || Kind == 9 || Kind == 10) BuildFan();
}

void Wex_KFHandle::BuildFan() {
  const int32_t n = static_cast<int32_t>(PathX.size());
  if (n < 2) return;  // no spread over fewer than two points
  // Four path points alternate with one pair above and below the start. For 28 points and distance
  // 500, q is 7, spread is 650 / 14 = 46 and size is 31: entries 4 and 5 are (0, -46) and (0, 46),
  // entries 10 and 11 are (0, -92) and (0, 92).
  const int32_t q = n / 4;
  const int32_t spread = (WholeDistance + 150) / (n / 2);
  std::vector<int32_t> xs, ys;
  const int32_t size = n + q / 2;
  int32_t path = 0, pair = 0;
  for (int32_t i = 0; i < size; ++i) {
    const int32_t slot = i % 6;
    if (slot < 4) {
      if (path >= n) break;
      xs.push_back(PathX[path]);
      ys.push_back(PathY[path]);
      ++path;
    } else {
      if (pair >= q) break;
      // A fan pair stands on the start offsets, which every run resets to
      // (0, 0).
      xs.push_back(0);
      ys.push_back(slot == 4 ? -spread * (pair + 1) : spread * (pair + 1));
      if (slot == 5) ++pair;
    }
  }
  PathX = std::move(xs);
  PathY = std::move(ys);
}

bool Wex_KFHandle::Play(Wex_KFManager& m, int32_t x, int32_t y, int32_t tx, int32_t ty, Tqm_MemSur* dest,
                        bool solid) {
  if (Frames.empty()) return true;  // nothing to show: the run ends at once
  auto frameDone = [&](bool visible) {
    PlaySounds(m, visible, solid);
    return NextFrame(m);
  };
  auto moveLight = [&](int32_t lx, int32_t ly) {
    if (!solid && CooperateLight && CooperateLight->Active) CooperateLight->MoveTo(lx, ly);
  };
  if (Running && Frame <= LoopStart) {
    const std::vector<KFLayer>& layers = Frames[std::min(Frame, LastFrame())].Layers;
    if (solid) {
      frameDone(DrawLayers(m, x, y, dest, true));
      return false;
    }
    if (layers.empty() || layers[0].Name != "160") {
      const bool atTarget = Kind == 98 || Kind == 99;
      const int32_t px = atTarget ? tx : x, py = atTarget ? ty : y;
      moveLight(px, py);
      return frameDone(DrawLayers(m, px, py, dest, false));
    }
  }
  Running = false;
  // Built once a run as offsets from the start, so the whole path shifts if a later call passes
  // another x and y.
  if (Setup && Kind != 0 && Kind != 6 && !(solid && Kind == 8)) {
    BuildPath(tx - x, ty - y, m.BattleMoveId >= 552300 && m.BattleMoveId <= 552699);
  }
  Setup = false;
  moveLight(tx, ty);
  const int32_t n = static_cast<int32_t>(PathX.size());
  // An index past the path draws nothing and counts as visible, so the groups below may run over
  // its end.
  auto drawPoint = [&](int32_t i) { return i < n ? DrawLayers(m, x + PathX[i], y + PathY[i], dest, solid) : true; };
  bool ended = false;
  switch (Kind) {
    case 0: case 8:
      ended = frameDone(DrawLayers(m, x, y, dest, solid));
      break;
    case 6: case 11: case 98: case 99:
      ended = frameDone(DrawLayers(m, tx, ty, dest, solid));
      break;
    case 1: {
      const bool visible = drawPoint(PathIndex);
      if (frameDone(visible)) ++PathIndex;
      // One point is shown per animation cycle; with 9 points the run ends when PathIndex reaches
      // 8.
      ended = PathIndex >= n - 1;
      break;
    }
    case 2: case 4: {
      bool visible = true;
      // drawPoint stands first so that a hidden point does not keep the rest from being drawn.
      for (int32_t i = 0; i < n; ++i) visible = drawPoint(i) && visible;
      ended = frameDone(visible);
      break;
    }
    case 3: {
      bool visible = true, last = n == 0;
      for (int32_t j = 0; j < 4; ++j) {
        visible = drawPoint(4 * PathIndex + j) && visible;
        if (4 * PathIndex + j >= n - 1) last = true;
      }
      if (frameDone(visible)) ++PathIndex;
      ended = last;
      break;
    }
    case 5: case 9: case 10: {
      bool visible = true, last = n == 0;
      const int32_t per = n >= 5 ? 6 : 4;
      for (int32_t j = 0; j < per; ++j) {
        visible = drawPoint(3 * PathIndex + j) && visible;
        // The drawn window moves three entries a cycle, this test six: with 31 entries the run
        // ends at PathIndex 5, while entries 15 to 20 are drawn.
        if (6 * PathIndex + j >= n - 1) last = true;
      }
      if (frameDone(visible)) ++PathIndex;
      ended = last;
      break;
    }
    default:
      return false;
  }
  if (!ended) return false;
  // Readies the handle for another run, except that Frame and PathIndex keep their values until
  // Rewind.
  MirrorPhase = 0;
  Setup = true;
  Running = true;
  return true;
}
