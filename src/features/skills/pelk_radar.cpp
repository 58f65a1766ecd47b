/*
 * Shows how strong a resource signal is and where it lies, and sends the player's answer for the
 * reported spot. Report stores the signal and aims the arrow; from then on each Paint calls Step,
 * which first blinks the arrow and then runs the sweep and its sound at the pace of the strength.
 * Step changes the timers and counters, so it should run once per paint: a second call would
 * swallow a blink or a sound.
 */
#include "features/skills/pelk_radar.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/work.h"

namespace {

struct RadarLevelRow {
  const char* Sweep;
  uint32_t FramePeriod;
  const char* Sound;
  uint32_t SoundInterval;
  bool Guard;
};
// Indexed by strength: 0 is the fastest, 5 the slowest. At 5 a sweep frame lasts just over 330 ms
// and the sound comes about every two seconds.
constexpr RadarLevelRow kRadarLevels[6] = {
    {"radarR", 50, "radars1", 80, false},    {"radarR", 80, "radars1", 400, true},
    {"radarY", 160, "radars2", 800, true},   {"radarY", 200, "radars3", 1000, true},
    {"radarG", 280, "radars4", 1500, true},  {"radarG", 330, "radars5", 2000, true},
};
constexpr int32_t kRadarArrows[8][2] = {{28, 7}, {55, 5}, {55, 29}, {55, 56}, {30, 54}, {4, 56}, {4, 29}, {4, 5}};

}  // namespace

TPelk_Radar::TPelk_Radar() {
  SetBounds(690, 344, 101, 102);
  Picture = WidgetCanvas().FindPicture("radar");
  const bool simplified = IsSimplifiedMode(false);
  ApplyButton = NewPictureButton(this, simplified ? "AppRes_s" : "AppRes", 0, 102, 40, 20);
  ApplyButton->OnMouseDown = [this] { ApplyClick(); };
  CancelButton = NewPictureButton(this, simplified ? "CanSer_s" : "CanSer", 60, 102, 40, 20);
  CancelButton->OnMouseDown = [this] { CancelClick(); };
  // Starts at the slowest row until a report arrives.
  Strength = 5;
  Visible = true;
}

void TPelk_Radar::Report(uint32_t now, uint8_t level, uint8_t direction, uint16_t spot) {
  StepTime = now;
  ClaimTime = now;
  // Clamped because the strength selects one of six rows; a level of 9 counts as 5.
  Strength = std::min<uint8_t>(level, 5);
  SpotNo = spot;
  Aim(std::min<uint8_t>(direction, 8));
}

void TPelk_Radar::Aim(uint8_t direction) {
  // Direction 0 leaves the previous arrow in place. Direction 3 takes the cell from 123 to 164 of
  // the strip; cell 0 is the centre picture that Paint shows while blinking.
  if (direction >= 1 && direction <= 8) {
    ArrowRect = TRect{41 * direction, 0, 41 * direction + 41, 41};
    ArrowX = kRadarArrows[direction - 1][0];
    ArrowY = kRadarArrows[direction - 1][1];
  }
  // Hidden only until the next Paint, which sets both buttons from the result of Step.
  ApplyButton->SetVisible(false);
  CancelButton->SetVisible(false);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(false, this);
  }
}

TPelk_Radar::Frame TPelk_Radar::Step(uint32_t now) {
  Frame f;
  f.ApplyShown = CanApply();
  f.CancelShown = CanCancel(now);
  if (BlinkCount < kBlinks) {
    f.Blinking = true;
    if (now - StepTime > kStepMs) {
      // SoundTime moves along with the blinks, so the first sound waits a full interval after the
      // last one. The arrow is drawn only in the paint where the count goes up.
      StepTime = SoundTime = now;
      ++BlinkCount;
      f.ArrowDrawn = true;
    }
    return f;
  }
  const RadarLevelRow& row = kRadarLevels[std::min<uint8_t>(Strength, 5)];
  // A late paint moves the sweep by one frame only; missed frames are not caught up.
  if (now - StepTime > row.FramePeriod) {
    StepTime = now;
    SweepFrame = static_cast<uint8_t>((SweepFrame + 1) % 6);
  }
  f.Sweep = row.Sweep;
  f.SweepFrame = SweepFrame;
  if (now - SoundTime > row.SoundInterval) {
    f.Sound = row.Sound;
    f.SoundGuard = row.Guard;
    SoundTime = now;
  }
  return f;
}

void TPelk_Radar::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const Frame f = Step(qm_NowTime);
  ApplyButton->SetVisible(f.ApplyShown);
  // While a button is hidden, a picture takes its place at the same spot, so the row below the
  // radar is never empty.
  if (!f.ApplyShown) c.DrawPicture(c.FindPicture("UnApp"), Left, Top + 102, true);
  CancelButton->SetVisible(f.CancelShown);
  if (!f.CancelShown) c.DrawPicture(c.FindPicture("UnCan"), Left + 60, Top + 102, true);
  const int32_t arrows = c.FindPicture("radar01");
  if (f.Blinking) {
    c.DrawPictureRect(arrows, Left + 29, Top + 31, TRect{0, 0, 41, 41}, true);
    if (f.ArrowDrawn) c.DrawPictureRect(arrows, Left + ArrowX, Top + ArrowY, ArrowRect, true);
    return;
  }
  c.DrawPictureRect(c.FindPicture(f.Sweep), Left + 4, Top + 4, TRect{93 * f.SweepFrame, 0, 93 * f.SweepFrame + 93, 94},
                    true);
  if (!f.Sound.empty()) PlaySound(f.Sound, f.SoundGuard);
}

void TPelk_Radar::Draw(Tqm_MenuHandler& handler) {
  // A hidden radar is not painted from here, so its blinks, sweep and sounds stand still as well.
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TPelk_Radar::ApplyClick() {
  // The answer carries the spot of the latest report: 1 applies for it, 2 in CancelClick gives it
  // up.
  if (qm_MsgSender) SendRadarAnswer(*qm_MsgSender, SpotNo, 1);
}

void TPelk_Radar::CancelClick() {
  if (qm_MsgSender) SendRadarAnswer(*qm_MsgSender, SpotNo, 2);
}
