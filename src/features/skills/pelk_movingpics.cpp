/*
 * Animates the fog, the arrow volley and the trap, each advancing inside its own Draw from the
 * frame clock, so nothing moves while it is not drawn. Fog and arrows share the MovingStep timer;
 * the trap keeps its own frame time. DrawMapMovingPics draws the arrows and trap held in the
 * skills state and frees each once its Active flag has dropped, while the fog has no end and is
 * not handled there.
 */
#include "features/skills/pelk_movingpics.h"

#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "features/skills/skills_state.h"
#include "graphics/keyed_picture.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/random.h"
#include "world/qm_npcmanager.h"

namespace {

int32_t MovingRandom(int32_t n) { return platform::Random(n); }

// The interval timer's rule on the frame clock: a call while the timer is
// idle (at == 0) arms it at now; a call once `every` ms have passed since
// then is one step and leaves the timer idle, so the next call arms it
// again. At most one step a tick.
bool MovingStep(uint32_t& at, uint32_t every) {
  // 0 marks an idle timer, so a clock reading of 0 is taken as 1.
  const uint32_t now = qm_NowTime == 0 ? 1 : qm_NowTime;
  if (at == 0) at = now;
  // With calls every 16 ms and a 100 ms interval, a timer armed at 0 steps at 112 and is armed
  // again at 128. The unsigned difference stays right when the clock wraps.
  if (static_cast<uint32_t>(now - at) < every) return false;
  at = 0;
  return true;
}

}  // namespace

// ---- fog ----------------------------------------------------------------------------------

TPelk_MovingPic::TPelk_MovingPic(int32_t fieldX, int32_t fieldY, int32_t (*random)(int32_t))
    : random_(random ? random : MovingRandom) {
  Tqm_MrgFile archive("pic\\ItemNpc3.mrg");
  for (int i = 0; i < 4; ++i) {
    Fog& f = Fogs[static_cast<size_t>(i)];
    f.X = random_(1200) + fieldX - 200;
    f.Y = random_(800) + fieldY - 200;
    // Indexes 0 and 1 load BFog1 and BFog2, 2 and 3 load SFog1 and SFog2.
    f.Picture = LoadKeyedPicture(archive, i < 2 ? "BFog" + std::to_string(i + 1) : "SFog" + std::to_string(i - 1));
  }
}

void TPelk_MovingPic::Move(int32_t surfaceWidth, int32_t surfaceHeight) {
  if (MovingStep(StepAt, 100))
    for (Fog& f : Fogs) f.X -= 5, f.Y -= 2;
  // Tested on each call, not just after a step. On an 800 x 600 surface a fog comes back with X
  // from 700 and Y from 350.
  for (Fog& f : Fogs)
    if (f.X < -400 || f.Y < -300) {
      f.X = random_(800) + surfaceWidth - 100;
      f.Y = random_(400) + surfaceHeight - 250;
    }
}

void TPelk_MovingPic::Draw(int32_t fieldX, int32_t fieldY, Tqm_MemSur& dest) {
  Move(dest.Width, dest.Height);
  for (const Fog& f : Fogs)
    if (f.Picture) dest.Draw(f.X + fieldX, f.Y + fieldY, *f.Picture, true);
}

// ---- arrows -------------------------------------------------------------------------------

namespace {

struct ArrowCourse {
  int16_t StartX, StartY;  // from the view's origin
  int16_t StepX, StepY;
  const char* Picture;
};
// Each step points inward from its starting edge. The last four entries reuse the steps and
// pictures of the first four, starting at heights 200 and 400.
constexpr ArrowCourse kArrowCourses[8] = {
    {0, 0, 61, 35, "FlyEr"},       {800, 0, -58, 41, "FlyEr2"},  {0, 600, 67, -39, "FlyEr3"},
    {800, 600, -55, -46, "FlyEr4"}, {0, 200, 61, 35, "FlyEr"},    {800, 200, -58, 41, "FlyEr2"},
    {0, 400, 67, -39, "FlyEr3"},   {800, 400, -55, -46, "FlyEr4"},
};

}  // namespace

TPelk_MovingArrow::TPelk_MovingArrow(int32_t viewX, int32_t viewY) {
  Tqm_MrgFile archive("pic\\ItemNpc5.mrg");
  for (size_t i = 0; i < Arrows.size(); ++i) {
    const ArrowCourse& c = kArrowCourses[i];
    Arrows[i].X = viewX + c.StartX;
    Arrows[i].Y = viewY + c.StartY;
    Arrows[i].Picture = LoadKeyedPicture(archive, c.Picture);
  }
}

void TPelk_MovingArrow::Move() {
  if (MovingStep(StepAt, 10))
    for (size_t i = 0; i < Arrows.size(); ++i) {
      Arrows[i].X += kArrowCourses[i].StepX;
      Arrows[i].Y += kArrowCourses[i].StepY;
    }
  // One arrow past the left or top limit ends the whole volley. With the view at 0, 0 the last
  // arrow is first: after eleven steps its Y is 400 - 46 * 11 = -106.
  for (const Arrow& a : Arrows)
    if (a.X < -100 || a.Y < -80) Active = 0;
}

void TPelk_MovingArrow::Draw(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) {
  Move();
  for (const Arrow& a : Arrows)
    if (a.Picture) dest.Draw(a.X - viewX, a.Y - viewY, *a.Picture, true);
}

// ---- trap ---------------------------------------------------------------------------------

TPelk_MovinGjiguan::TPelk_MovinGjiguan(uint8_t kind, int32_t x, int32_t y, uint16_t npcId)
    : Kind(kind), X(x), Y(y), FrameAt(qm_NowTime), NpcId(npcId) {
  static constexpr const char* kTrapPictures[10] = {"jiguan11", "jiguan1", "jiguan22", "jiguan2", "jiguan33",
                                                    "jiguan3",  "jiguan44", "jiguan4", "jiguan55", "jiguan5"};
  // A kind out of range still runs its time without a picture, so the NPC is shown again at the
  // end.
  if (kind < 1 || kind > 10) return;  // no picture
  Tqm_MrgFile archive("pic\\ItemNpc5.mrg");
  Picture = LoadKeyedPicture(archive, kTrapPictures[kind - 1]);
}

TRect TPelk_MovinGjiguan::SourceRect() const {
  // Frame 2 of kind 5 covers rows 92 to 138 of the strip.
  const int32_t h = Kind == 5 || Kind == 6 ? 46 : 50;
  return TRect{0, h * Frame, 38, h * (Frame + 1)};
}

void TPelk_MovinGjiguan::Step() {
  if (!Active || static_cast<uint32_t>(qm_NowTime - FrameAt) <= 560) return;
  FrameAt = qm_NowTime;
  if (++Frame < 4) return;
  // Draw still paints after this step, so the frame goes back to the last valid one instead of
  // pointing past the strip.
  Frame = 3;
  Active = 0;
  if (NPCManager && NpcId != 0)
    if (Tqm_NPC* npc = NPCManager->FindByMapId(NpcId)) npc->SetShownFlag(1);
}

void TPelk_MovinGjiguan::Draw(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) {
  Step();
  if (!Picture) return;
  TRect src = SourceRect();
  // Clipping to the picture keeps a strip shorter than four frames from being read past its end.
  src.Right = std::min(src.Right, Picture->Width);
  src.Bottom = std::min(src.Bottom, Picture->Height);
  if (src.Right <= src.Left || src.Bottom <= src.Top) return;
  dest.DrawRect(X - viewX, Y - viewY, *Picture, src, true);
}

// ---- the map's effects ----------------------------------------------------------------------

void DrawMapMovingPics(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) {
  if (SkillsState::Of(SkillsModule::Get()).MovingArrow) {
    SkillsState::Of(SkillsModule::Get()).MovingArrow->Draw(viewX, viewY, dest);
    // Active is tested after Draw, because Draw is what advances the effect and may end it.
    if (!SkillsState::Of(SkillsModule::Get()).MovingArrow->Active) {
      SkillsState::Of(SkillsModule::Get()).MovingArrow.reset();
    }
  }
  if (SkillsState::Of(SkillsModule::Get()).MovinGjiguan) {
    SkillsState::Of(SkillsModule::Get()).MovinGjiguan->Draw(viewX, viewY, dest);
    if (!SkillsState::Of(SkillsModule::Get()).MovinGjiguan->Active) {
      SkillsState::Of(SkillsModule::Get()).MovinGjiguan.reset();
    }
  }
}

void FreeMapMovingPics() {
  // Resetting an empty pointer does nothing, so this may be called with no effect running.
  SkillsState::Of(SkillsModule::Get()).MovingArrow.reset();
  SkillsState::Of(SkillsModule::Get()).MovinGjiguan.reset();
}
