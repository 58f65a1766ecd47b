// The small animated pictures of the sea: one-shot effects (muzzle flashes,
// explosions, splashes, wreckage, snow), the looping fires on the deck of a
// burning ship, and the rain tiles over the screen. All add their light to
// what lies beneath (per-channel saturating addition).
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "graphics/mem8bit.h"
#include "graphics/widgets/qm_object.h"

class Tqm_MrgFile;

// What both animated effects keep: kind, place, frame size, the frame and
// light-phase clocks, the strip of frames and whether it has ended.
class TDrel_SeaAnimation : public TObject {
 public:
  uint8_t Kind = 0;
  uint32_t Id = 0;
  int32_t X = 0, Y = 0;
  uint16_t Width = 0, Height = 0;
  uint32_t FrameTime = 0;
  uint32_t PhaseTime = 0;
  uint8_t Frame = 0;
  uint8_t Phase = 0;
  uint8_t FrameCount = 0;
  Tqm_Mem8bit Picture;
  uint8_t Finished = 0;
};

class TDrel_AmmuFire : public TDrel_SeaAnimation {
 public:
  explicit TDrel_AmmuFire(uint8_t kind);

  int32_t AttachSlot = -1;
  // The id of the ship it is pinned to: a slot taken over by another ship
  // does not carry the effect along.
  uint32_t AttachId = 0;
  int32_t OffsetX = 0, OffsetY = 0;
  uint8_t AttachNpc = 0;

  // The frame size, frame count, archive entry and archive (0 the ship
  // archive, 1 the second ship archive, 2 the NPC item archive, 3 the ship
  // archive opened for the load) of an effect kind; false for other kinds.
  struct KindInfo {
    const char* Entry;
    uint16_t Width, Height;
    uint8_t Frames;
    uint8_t Archive;
  };
  static bool InfoOf(uint8_t kind, KindInfo& info);

  void Step();
  void Draw(int32_t originX, int32_t originY);
  void DrawStructureEffect(int32_t originX, int32_t originY) { Draw(originX, originY); }
  // Steps, then adds the frame onto the composed screen (the festival
  // manager's effects), clipped to the 490 rows above the bottom panel.
  void DrawOnScreen(int32_t originX, int32_t originY, Tqm_MemSur& screen);
};

class TDrel_BoatFire : public TDrel_SeaAnimation {
 public:
  TDrel_BoatFire(uint8_t kind, int32_t x, int32_t y);

  void Update();
  void Draw(int32_t originX, int32_t originY);
};

class TDrel_SeaRain : public TObject {
 public:
  TDrel_SeaRain(int32_t x, int32_t y);
  int32_t X = 0, Y = 0;
  uint32_t FrameTime = 0;
  uint8_t Frame = 0;
  uint8_t LastFrame = 4;
  std::array<Tqm_Mem8bit, 5> Pictures;

  void Update();
  void Draw();
};
