// Scene elements: one picture of an element scene at a fixed scene position,
// static or animated (frames stacked top to bottom in one picture), animated
// ones optionally added onto what lies below. The element pictures come
// from the twelve scene picture archives.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/mem8bit.h"

class Tqm_MrgFile;
class Tqm_MemSur;

// The system's millisecond tick count as a 32-bit value (wraps after 49.7
// days).
int32_t TickCountMs();

// The frame timer of an animated element. It counts on the tick count, not
// the wall clock; elapsed time is a difference modulo 2^32, so the wrap of
// the tick count does no harm. Start arms the timer only while it is idle;
// Passed(ms) fires once ms have passed since the arming and makes it idle.
class TElmTimer {
 public:
  void Start();
  bool Passed(int32_t ms);

  int32_t Mark = 0;  // tick count at the last arming
  bool Idle = true;
};

// The element picture archives: "pic\ScenePic.mrg" (slot 0) and
// "pic\Scene2.mrg" .. "pic\Scene12.mrg" (slots 1..11). A picture is taken
// from the highest slot that holds its entry. A missing file is an empty
// archive.
class TScenePictureArchives {
 public:
  static constexpr int32_t kCount = 12;
  // Opens "pic\ScenePic.mrg" when it is not open.
  void OpenBase();
  // Opens "pic\Scene2.mrg" .. "pic\Scene12.mrg" (the scene handle does it).
  void OpenNumbered();
  void CloseNumbered();
  void CloseAll();
  // Puts an archive in a slot (tests, packed resources).
  void Set(int32_t slot, std::unique_ptr<Tqm_MrgFile> archive);
  Tqm_MrgFile* Get(int32_t slot) const { return slot >= 0 && slot < kCount ? archives_[slot].get() : nullptr; }

 private:
  std::array<std::unique_ptr<Tqm_MrgFile>, kCount> archives_;
};

// Opens an archive of the data folder; a missing file is an empty archive,
// a damaged one is logged and gives null.
std::unique_ptr<Tqm_MrgFile> OpenOptionalArchive(const std::string& name);

// The one set of element picture archives.
extern TScenePictureArchives ScenePictureArchives;

class TElmHandle {
 public:
  static constexpr size_t kMaxNameLength = 50;

  TElmHandle() = default;
  TElmHandle(const TElmHandle&) = delete;
  TElmHandle& operator=(const TElmHandle&) = delete;

  // Loads Picture from the first archive (highest slot first) that holds an
  // entry of that name. No archive holding it leaves Picture as it was; a
  // picture that does not decode leaves it empty and no further archive is
  // tried.
  void LoadPicture(std::string_view name);
  // Replaces Picture with an empty one.
  void ClearPicture();
  // Draws the element with its top-left corner at (x, y) of screen and
  // steps its animation. stripMode and tint are the scene's draw modes;
  // mapNumber is the own character's map (the maps 21000..24999 shift some
  // static pictures).
  void Draw(Tqm_MemSur& screen, int32_t x, int32_t y, uint8_t stripMode, uint8_t tint, int32_t mapNumber);

  // The picture offset of the static elements on the maps 21000..24999, by
  // the element's name; (0, 0) for any other name.
  static void MapOffset(std::string_view name, int32_t& dx, int32_t& dy);
  // The colour a tint adds (RGB565), 0 for tint 0; false for a tint that
  // draws nothing (10 and above).
  static bool TintColour(uint8_t tint, uint16_t& colour);

  TElmTimer Timer;
  bool Loaded = false;
  int32_t Frame = 0;
  Tqm_Mem8bit Picture;
  uint16_t FrameDelay = 0;
  std::string Name;
  uint16_t Width = 0;
  uint16_t Height = 0;
  uint16_t StripHeight = 0;
  uint8_t State = 0;  // 0 after a reset, 1 shown, 5 hidden
  uint16_t X = 0;
  uint16_t Y = 0;
  uint16_t Reserved = 0;
  int16_t Depth = 0;
  uint8_t Kind = 0;  // 0 static, 1 animated, 2 animated additive
  uint8_t FrameCount = 0;
  uint8_t ExtraCols = 1;
  uint8_t ExtraRows = 1;

 private:
  void DrawAnimated(Tqm_MemSur& screen, int32_t x, int32_t y, bool additive);
};

// A decimal number of at most 18 digits (an element or ground name); false
// for anything else.
bool ParseDecimalName(std::string_view text, int64_t& value);
