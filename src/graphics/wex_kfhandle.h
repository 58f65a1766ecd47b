// A skill effect and its player. An effect entry (one archive entry of
// dat\KKF*.dat, little-endian, fields one after the other):
//   3 header bytes, u8 start-up frame, u8 kind, u8 last frame index L,
//   L + 1 frames: u8 layer count A, u8 extra count B,
//                 B extras of 77 bytes (u16, u16, u8, name: length byte and
//                 60 bytes, u16, u8, u32, u32),
//                 A layers of 75 bytes (i16 x, i16 y, u8 flag, picture name:
//                 length byte and 50 bytes, u16 descriptor, u8 kept byte,
//                 i32 left, top, right, bottom of the source rectangle),
//   u16 speed, 128-byte sound block (two names of a length byte and 60
//   bytes, u16 frame of sound 1, u16 frame of sound 2, 2 bytes).
// The player runs its frames at the caster, then moves them along a path
// (by the kind) to the target, one drawing per frame tick.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_wextime.h"
#include "graphics/wex_cachepictures.h"

class Tqm_MemSur;

struct KFLayer {
  int16_t X = 0, Y = 0;
  uint8_t Flag = 0;
  std::string Name;  // the picture number as text
  uint16_t Descriptor = 0;
  uint8_t Kept = 0;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct KFExtra {
  uint16_t A = 0, B = 0;
  uint8_t C = 0;
  std::string Name;
  uint16_t D = 0;
  uint8_t E = 0;
  uint32_t F = 0, G = 0;
};

struct KFFrame {
  std::vector<KFLayer> Layers;
  std::vector<KFExtra> Extras;
};

// The most frames an effect shows (the frame counter stops at 79).
inline constexpr int32_t kKFMaxFrames = 80;

struct KFEffectEntry {
  std::array<uint8_t, 3> Header{};
  uint8_t LoopStart = 0;
  uint8_t Kind = 0;
  std::vector<KFFrame> Frames;
  uint16_t Speed = 0xFFFF;
  std::string Sound1, Sound2;
  uint16_t Sound1Frame = 0xFFFF, Sound2Frame = 0xFFFF;
};

// Parses an entry. A short entry raises TFieldError (saying which field). The
// frames kept are at most kKFMaxFrames; the start-up frame is at most the
// last frame index.
KFEffectEntry ParseKFEffect(std::string_view bytes);

class Wex_KFManager;

class Wex_KFHandle {
 public:
  // The out kind that NewEffect reports for the player's kind byte.
  static int32_t ReportedKind(int32_t kind);

  int32_t EffectId = 0;
  std::array<uint8_t, 3> Header{};
  std::vector<PictureDescriptor> Descriptors;
  std::array<std::pair<int32_t, int32_t>, 100> NameTable{};  // (descriptor, picture number)
  int32_t NameCursor = 0;
  std::vector<KFFrame> Frames;
  uint8_t Kind = 0;
  std::string Sound1, Sound2;
  uint16_t Sound1Frame = 0xFFFF, Sound2Frame = 0xFFFF;
  int32_t LoopStart = 0;
  std::vector<int32_t> PathX, PathY;
  WexTime FrameTimer;
  int32_t Speed = 15;
  int32_t MoveX = 0, MoveY = 0;
  int32_t StepCount = 0, MirrorPhase = 0;
  double Distance = 0;
  int32_t WholeDistance = 0;
  bool Setup = true;
  int32_t PathIndex = 0;
  bool FixedEntry = false, Sound1Latch = false, Running = true, FrameSoundLatch = false;
  int32_t MadeFrames = 0;
  int32_t Frame = 0;

  // The last frame index L (-1 without frames).
  int32_t LastFrame() const { return static_cast<int32_t>(Frames.size()) - 1; }
  // Takes the parsed entry.
  void Take(KFEffectEntry&& entry);
  // One play step (true at the end of a run); solid: the plain copy of the
  // map characters.
  bool Play(Wex_KFManager& m, int32_t x, int32_t y, int32_t tx, int32_t ty, Tqm_MemSur* dest, bool solid);
  // Back to the start of a run.
  void Rewind();

 private:
  friend class Wex_KFManager;
  bool NextFrame(Wex_KFManager& m);
  // Draws the layers of the current frame at (px, py); false when a layer
  // lies outside the screen margin.
  bool DrawLayers(Wex_KFManager& m, int32_t px, int32_t py, Tqm_MemSur* dest, bool solid);
  void PlaySounds(Wex_KFManager& m, bool visible, bool solid);
  void StepPath(int32_t tx, int32_t ty);
  // A fanned path gets no points when pointless is set.
  void BuildPath(int32_t tx, int32_t ty, bool pointless);
  void BuildFan();
};
