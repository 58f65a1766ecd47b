// Small picture objects that move and draw on their own: the fog drifting
// over the battle field, the flying arrows over a map and the trap that
// stands in for an NPC for a moment. Each loads its pictures once and has
// a per-frame step that moves it and draws it.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "graphics/mem8bit.h"

class Tqm_MemSur;

// The battle fog: four pictures drifting up and left, coming back on the
// right once out of sight.
class TPelk_MovingPic {
 public:
  // The field's offsets place the fog; random numbers come from `random`
  // (a value below its argument), the game's own by default.
  TPelk_MovingPic(int32_t fieldX, int32_t fieldY, int32_t (*random)(int32_t) = nullptr);
  // Every 100 ms each fog moves 5 left and 2 up; one past (-400, -300) comes
  // back beyond the right of a surface of that size.
  void Move(int32_t surfaceWidth, int32_t surfaceHeight);
  // Move, then the four pictures at their places shifted by the field.
  void Draw(int32_t fieldX, int32_t fieldY, Tqm_MemSur& dest);

  struct Fog {
    std::unique_ptr<Tqm_Mem8bit> Picture;
    int32_t X = 0, Y = 0;
  };
  std::array<Fog, 4> Fogs;
  uint32_t StepAt = 0;  // when the step timer was armed; 0: idle

 private:
  int32_t (*random_)(int32_t);
};

// Eight arrows flying over the map from the view's edges; Active drops to 0
// when one of them has left the map.
class TPelk_MovingArrow {
 public:
  TPelk_MovingArrow(int32_t viewX, int32_t viewY);
  // A step of every arrow per 10 ms passed.
  void Move();
  void Draw(int32_t viewX, int32_t viewY, Tqm_MemSur& dest);

  struct Arrow {
    std::unique_ptr<Tqm_Mem8bit> Picture;
    int32_t X = 0, Y = 0;  // map pixels
  };
  std::array<Arrow, 8> Arrows;
  uint32_t StepAt = 0;  // when the step timer was armed; 0: idle
  uint8_t Active = 1;
};

// The trap of kind 1..10 playing its four frames over the NPC it replaces;
// Active drops to 0 after the last frame, and the NPC shows again.
class TPelk_MovinGjiguan {
 public:
  // `npcId` is the map id of the NPC to show again at the end (0 none).
  TPelk_MovinGjiguan(uint8_t kind, int32_t x, int32_t y, uint16_t npcId = 0);
  // The next frame after 560 ms.
  void Step();
  void Draw(int32_t viewX, int32_t viewY, Tqm_MemSur& dest);
  // The frame's rectangle in the vertical strip (38 wide; 46 high for kinds
  // 5 and 6, else 50).
  TRect SourceRect() const;

  std::unique_ptr<Tqm_Mem8bit> Picture;
  uint8_t Frame = 0;
  uint8_t Kind = 0;
  int32_t X = 0, Y = 0;
  uint32_t FrameAt = 0;
  uint8_t Active = 1;
  uint16_t NpcId = 0;
};

// The map's step of the arrows and the trap: each drawn, and freed once it
// has ended.
void DrawMapMovingPics(int32_t viewX, int32_t viewY, Tqm_MemSur& dest);
// Frees the arrows and the trap (a scene change).
void FreeMapMovingPics();
