/*
 * Loads the pictures of scene elements from a shared set of archives and draws them, whole, in
 * strips or as animation frames. LoadPicture searches the archive slots, so these must be opened
 * or set beforehand. Draw then picks the path by the element's Kind, and an animated element also
 * advances its own frame there, paced by its timer. An element that isn't drawn therefore doesn't
 * animate.
 */
#include "scene/scene_elm.h"

#include <exception>

#include "base/qm_filelog.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/clock.h"

TScenePictureArchives ScenePictureArchives;

int32_t TickCountMs() { return static_cast<int32_t>(platform::TickCount()); }

// ---- the frame timer ---------------------------------------------------------

void TElmTimer::Start() {
  // DrawAnimated calls this on each draw; moving Mark while the timer runs would keep pushing the
  // end of the delay away.
  if (!Idle) return;
  Mark = TickCountMs();
  Idle = false;
}

bool TElmTimer::Passed(int32_t ms) {
  // Unsigned subtraction survives the wrap: from mark 0xFFFFFFF0 to tick 0x10 it gives 32 ms.
  const uint32_t elapsed = static_cast<uint32_t>(TickCountMs()) - static_cast<uint32_t>(Mark);
  if (static_cast<int64_t>(elapsed) < static_cast<int64_t>(ms)) return false;
  // Mark stays as it is; the next Start takes the current tick, so time beyond the delay is not
  // carried over.
  Idle = true;
  return true;
}

// ---- the picture archives ----------------------------------------------------

std::unique_ptr<Tqm_MrgFile> OpenOptionalArchive(const std::string& name) {
  try {
    return std::make_unique<Tqm_MrgFile>(name);
  } catch (const std::exception& e) {
    // The failure ends here as a null pointer, which LoadPicture skips as an empty slot.
    LogWarning("archive " + name + " not used: " + e.what());
    return nullptr;
  }
}

void TScenePictureArchives::OpenBase() {
  // A failed opening leaves the slot null, so the next call tries again.
  if (!archives_[0]) archives_[0] = OpenOptionalArchive("pic\\ScenePic.mrg");
}

// Archive n goes to slot n - 1. Unlike OpenBase, each call replaces what the slots held.
void TScenePictureArchives::OpenNumbered() {
  // Opened from the highest number down, as the scene handle always has.
  for (int32_t n = 12; n >= 2; --n) archives_[n - 1] = OpenOptionalArchive("pic\\Scene" + std::to_string(n) + ".mrg");
}

void TScenePictureArchives::CloseNumbered() {
  // Starts at 1 to keep the base archive in slot 0 open.
  for (int32_t slot = 1; slot < kCount; ++slot) archives_[slot].reset();
}

void TScenePictureArchives::CloseAll() {
  for (auto& a : archives_) a.reset();
}

void TScenePictureArchives::Set(int32_t slot, std::unique_ptr<Tqm_MrgFile> archive) {
  if (slot < 0 || slot >= kCount) throw std::out_of_range("invalid index");
  archives_[slot] = std::move(archive);
}

// ---- the element ---------------------------------------------------------------

bool ParseDecimalName(std::string_view text, int64_t& value) {
  // Eighteen digits stay below 2^63, so the sum below cannot overflow. On failure value is left
  // untouched.
  if (text.empty() || text.size() > 18) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

// Changes Picture alone; Width, Height, StripHeight and FrameCount, by which Draw cuts the
// picture, are not taken from it here.
void TElmHandle::LoadPicture(std::string_view name) {
  for (int32_t slot = TScenePictureArchives::kCount - 1; slot >= 0; --slot) {
    Tqm_MrgFile* archive = ScenePictureArchives.Get(slot);
    if (!archive) continue;
    const int32_t entry = archive->FindEntry(name);
    if (entry < 0) continue;
    try {
      archive->SeekEntry(entry, 0);
      Picture.LoadFromArchive(*archive, entry);
    } catch (const std::exception&) {
      Picture.MakeEmpty();  // a damaged entry: no picture, the search ends here
    }
    return;
  }
}

void TElmHandle::ClearPicture() { Picture.MakeEmpty(); }

void TElmHandle::MapOffset(std::string_view name, int32_t& dx, int32_t& dy) {
  dx = 0;
  dy = 0;
  int64_t v = 0;
  if (!ParseDecimalName(name, v)) return;
  switch (v) {
    case 2100602: dx = 5, dy = 2; break;
    case 2100603:
    case 2100604:
    case 2100606: dx = 10; break;
    case 2100605: dx = 34, dy = -6; break;
    case 2200607: dx = 18; break;
    case 2200608: dx = 10; break;
    case 2200609: dx = 17, dy = -8; break;
    default: break;
  }
}

bool TElmHandle::TintColour(uint8_t tint, uint16_t& colour) {
  static constexpr uint16_t kTints[10] = {0, 0x5000, 0x0640, 0x0014, 0x5640, 0x5014, 0x194A, 0x5294, 0x5000, 0x0C80};
  // Guards the table index; tint 0 passes with colour 0, so Draw tests for it separately and
  // copies without tinting.
  if (tint >= 10) return false;
  colour = kTints[tint];
  return true;
}

void TElmHandle::Draw(Tqm_MemSur& screen, int32_t x, int32_t y, uint8_t stripMode, uint8_t tint, int32_t mapNumber) {
  Picture.SetTransparent(true);
  if (Kind == 1 || Kind == 2) {
    DrawAnimated(screen, x, y, Kind == 2);
    return;
  }
  if (Kind != 0) return;
  if (Picture.Width <= 0 || Picture.Height <= 0) return;
  uint16_t colour = 0;
  if (stripMode != 0) {
    const int32_t w = Width, h = Height, s = StripHeight;
    TRect rect;
    if (stripMode >= 1 && stripMode <= 4) {
      // Modes 1 to 4 cut equal strips from the top down: with StripHeight 32, mode 3 takes rows 64
      // to 95. Mode 6 takes the first strip and mode 7 everything below it.
      rect = {0, (stripMode - 1) * s, w, stripMode * s};
    } else if (stripMode == 6) {
      rect = {0, 0, w, s};
    } else if (stripMode == 7) {
      rect = {0, s, w, h};
    } else {
      return;  // 5, 8 and above: nothing
    }
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
    if (!TintColour(tint, colour)) return;
    if (tint == 0) screen.DrawRect(x, y, Picture, rect, true);
    else screen.DrawTintedRect(x, y, Picture, rect, colour);
    return;
  }
  if (State == 5) return;
  // Integer division makes one group of a thousand maps: 21345 gives 21. In these groups the
  // picture is shifted and the tint is not consulted.
  const int32_t group = mapNumber / 1000;
  if (group >= 21 && group <= 24) {
    int32_t dx = 0, dy = 0;
    MapOffset(Name, dx, dy);
    screen.Draw(x + dx, y + dy, Picture, true);
    return;
  }
  if (!TintColour(tint, colour)) return;
  if (tint == 0) screen.Draw(x, y, Picture, true);
  else screen.DrawTinted(x, y, Picture, colour);
}

void TElmHandle::DrawAnimated(Tqm_MemSur& screen, int32_t x, int32_t y, bool additive) {
  // Returns before the timer is touched, so a hidden element keeps its frame.
  if (State == 5) return;
  // Frame and FrameCount are public and can change between draws; a stale frame would cut below
  // the last one.
  if (Frame >= FrameCount) Frame = 0;
  if (!additive) {
    // These names overwrite the stored Width for good, and the frame cut below uses the new value.
    if (Name == "21031") Width = 120;
    else if (Name == "21032") Width = 76;
    else if (Name == "21033" || Name == "21034") Width = 68;
    else if (Name == "21035" || Name == "21036") Width = 72;
  }
  if (Picture.Width > 0 && Picture.Height > 0) {
    // Frame 3 of height 40 starts at row 120.
    const int32_t top = Frame * Height;
    const TRect rect{0, top, Width, top + Height};
    if (additive) screen.DrawAdditiveRect(x, y, Picture, rect, true);
    else screen.DrawRect(x, y, Picture, rect, true);
  }
  // Start must come before Passed, which would otherwise measure from an old mark. At most one
  // frame is stepped per draw, however late it comes; a FrameDelay of 0 steps on every draw.
  Timer.Start();
  if (Timer.Passed(FrameDelay)) {
    ++Frame;
    if (Frame >= FrameCount) Frame = 0;
  }
}
