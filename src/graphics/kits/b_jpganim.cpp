/*
 * Plays a timed sequence of JPEG frames in a single modal window. Drawing drives the playback:
 * Paint calls Tick, which moves on when the interval has passed and has DecodeFrame take the entry
 * from the archive through Buffer into FramePic. After the last frame Tick calls OnFinish and then
 * CloseJPGAnim, which passes the window to the handler. JPGAnim points to the playing window and
 * is cleared before that handover.
 */
#include "graphics/kits/b_jpganim.h"

#include <cstdio>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "graphics/jpgtobmp.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/kits/kit_hooks.h"
#include "graphics/mem8bit.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

TB_JPGAnim* JPGAnim = nullptr;

namespace {

// Pads the number to three digits, so "T10" and 7 give "T10007".
std::string Numbered(const char* prefix, int k) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", k);
  return std::string(prefix) + digits;
}

}  // namespace

std::vector<std::string> TB_JPGAnim::FrameNames(uint8_t kind, bool simplified) {
  std::vector<std::string> names;
  if (kind == 0) {
    // Numbers 40 to 48 differ by text form: 44 is "G10044" in simplified mode and "T10044"
    // otherwise, the same pattern as the other frames.
    for (int k = 1; k <= 157; ++k)
      names.push_back(k >= 40 && k <= 48 ? (simplified ? "G100" : "T100") + std::to_string(k) : Numbered("T10", k));
  } else if (kind == 1) {
    for (int k = 1; k <= 239; ++k)
      names.push_back(k == 235 ? (simplified ? "G20235" : "T20235") : Numbered("T20", k));
  }
  return names;
}

// The index is zero-based while entry numbers start at 1, so index 128 is entry 129. A change
// holds until the next one: kind 0 runs at 130, drops to 60 at index 128, returns to 130 at 133
// and holds its last frame, 156, for 1000.
uint32_t TB_JPGAnim::IntervalChange(uint8_t kind, uint32_t index) {
  if (kind == 0) {
    switch (index) {
      case 128: return 60;
      case 133: return 130;
      case 156: return 1000;
      default: return 0;
    }
  }
  switch (index) {
    case 171: return 60;
    case 203: return 115;
    case 234: return 1500;
    case 235: return 115;
    case 238: return 1000;
    default: return 0;
  }
}

TB_JPGAnim::TB_JPGAnim(uint8_t kind) : Kind(kind) {
  Enabled = true;
  SetBounds(273, 130, 254, 194);
  // A failed load is logged and leaves the window without a background; the frames still play.
  try {
    Tqm_MrgFile game("pic\\DrelGame4.mrg");
    Background = LoadKitPicture(game, "antibg");
  } catch (const EMrgError& e) {
    LogWarning(std::string("the animation background: ") + e.what());
  }
  LastTime = qm_NowTime;
  if (kind <= 1) LoadSequence();
}

TB_JPGAnim::~TB_JPGAnim() {
  // The global is cleared only if it points here, so destroying another window does not lose the
  // playing one.
  if (JPGAnim == this) JPGAnim = nullptr;
}

void TB_JPGAnim::LoadSequence() {
  const std::vector<std::string> names = FrameNames(Kind, IsSimplifiedMode(false));
  FrameIndex = 0;
  LastTime = qm_NowTime;
  Interval = StartInterval(Kind);
  Buffer.assign(kBufferBytes, 0);
  try {
    Archive = std::make_unique<Tqm_MrgFile>("pic\\smlanti.mrg");
  } catch (const EMrgError& e) {
    LogWarning(std::string("the animation frames: ") + e.what());
  }
  Decoder = std::make_unique<TIJL_JpgToBmp>();
  FramePic.SetSize(kFrameWidth, kFrameHeight);
  // Without the archive each frame becomes -1, which keeps the length and timing of the sequence
  // but shows no pictures.
  for (const std::string& name : names) Frames.push_back(Archive ? Archive->FindEntry(name) : -1);
  // The first frame is decoded now so that it is there before the first Tick is due.
  DecodeFrame();
}

void TB_JPGAnim::DecodeFrame() {
  if (!Archive || !Decoder || FrameIndex >= Frames.size()) return;
  const int32_t entry = Frames[FrameIndex];
  if (entry < 0) return;  // a missing frame keeps the picture shown
  try {
    Archive->SeekEntry(entry, 0);
    Decoder->LoadFromMrg(entry, *Archive);
    // A failed decode returns before FramePic is touched, so the last good picture stays.
    if (!Decoder->DecodeRect(Buffer.data(), Buffer.size(), TRect{0, 0, kFrameWidth, kFrameHeight})) return;
  } catch (const EMrgError& e) {
    LogWarning(std::string("an animation frame: ") + e.what());
    return;
  }
  FramePic.FromBgr24(Buffer.data());
  ++FramesDecoded;
}

void TB_JPGAnim::Tick() {
  if (qm_NowTime - LastTime <= Interval) return;
  // The empty test must come first, because size() - 1 would wrap to a huge value. At most one
  // frame is stepped per call, so slow drawing stretches the playback instead of skipping frames.
  if (!Frames.empty() && Frames.size() - 1 > FrameIndex) {
    ++FrameIndex;
    if (const uint32_t change = IntervalChange(Kind, FrameIndex)) Interval = change;
    DecodeFrame();
    LastTime = qm_NowTime;
    return;
  }
  if (OnFinish) OnFinish();
  // Checked after the callback, since OnFinish may itself have closed this window or opened
  // another.
  if (JPGAnim == this) CloseJPGAnim();
}

void TB_JPGAnim::Paint() {
  // Tick may close the window, and the lines below still read its members, so closing must not
  // free it at once.
  Tick();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background) canvas.DrawMem(Left, Top, *Background, TRect{0, 0, Width, Height}, true);
  if (FramePic.Pixels) canvas.DrawMem(Left + 7, Top + 7, FramePic, TRect{0, 0, kFrameWidth, kFrameHeight}, false);
}

void TB_JPGAnim::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
  Paint();
}

void OpenJPGAnim(uint8_t kind) {
  if (!JPGAnim) {
    JPGAnim = new TB_JPGAnim(kind);
    if (qm_MenuHandler) {
      qm_MenuHandler->AddForm(JPGAnim);
      qm_MenuHandler->ShowForm(JPGAnim, true);
    }
  }
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(JPGAnim);
    qm_MenuHandler->SetModal(true, JPGAnim);
  }
}

void CloseJPGAnim() {
  if (!JPGAnim) return;
  TB_JPGAnim* anim = JPGAnim;
  // Cleared before the handler is called, so a nested close returns at once.
  JPGAnim = nullptr;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, anim);
    qm_MenuHandler->AddOwnedForm(anim);
  }
  // Without a window manager the window stays its maker's to free (it may
  // be closing from inside its own drawing).
}
