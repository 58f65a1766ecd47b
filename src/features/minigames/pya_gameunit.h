// The moving, animated picture of the shark games (training pool, feeding
// pool, race): a strip of equal frames from pic\PyaGame.mrg, stepped and
// drawn once a frame by its game. The game is its owner: the owner's area
// bounds, clips and scrolls it, and the owner keeps the pictures by name so
// that a sprite relaunched many times loads its picture once.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Mem8bit;
class Tqm_MemSur;

// What a shark game gives its sprites: its kind, its area (right and bottom
// exclusive) and its pictures.
class TPya_SpriteOwner {
 public:
  enum : uint8_t { kTraining = 1, kFeeding = 2, kRace = 3 };

  TPya_SpriteOwner(uint8_t kind, TRect area);
  virtual ~TPya_SpriteOwner();
  TPya_SpriteOwner(const TPya_SpriteOwner&) = delete;
  TPya_SpriteOwner& operator=(const TPya_SpriteOwner&) = delete;

  // The entry of pic\PyaGame.mrg, read on its first use and kept until the
  // owner goes; nullptr for a missing entry (not looked for again).
  const Tqm_Mem8bit* Picture(const std::string& name);
  // How many archive reads the owner has made (a picture read once counts once).
  int32_t PictureLoads() const { return loads_; }

  uint8_t OwnerKind;
  TRect Area;

 private:
  std::map<std::string, std::unique_ptr<Tqm_Mem8bit>> pictures_;
  int32_t loads_ = 0;
};

// The archive of the table games' and shark games' pictures.
inline constexpr const char* kPyaGameArchive = "pic\\PyaGame.mrg";

class TPya_GameUnit {
 public:
  // Movement kinds.
  enum : uint8_t {
    kStill = 0, kWrapScroll = 1, kSlideRight = 2, kSteer = 3, kSlideDown = 4, kCatcher = 5, kRaceSteer = 6,
    kPlayOnce = 7, kJumpToX = 8
  };

  // An empty name leaves the sprite without a picture.
  TPya_GameUnit(const std::string& pictureName, TPya_SpriteOwner* owner, uint8_t frameCount);

  void SetPlace(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed, uint8_t kind);
  void Launch(int32_t x, int32_t y, int32_t speed);
  void Relaunch(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed, const std::string& pictureName);
  void Update();
  void Paint(Tqm_MemSur& dest) const;
  void Draw(Tqm_MemSur& dest) const {
    if (Visible) Paint(dest);
  }
  TRect Bounds() const { return {X, Y, X + Width, Y + Height}; }

  const Tqm_Mem8bit* Picture = nullptr;  // kept by the owner
  bool Wraps = false;                      // a second piece shows at WrapX (kind 1)
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  int32_t Speed = 0;
  int32_t RaceFactor = 0;
  double RaceSpeed = 0;
  int32_t WrapX = 0;
  uint8_t MoveKind = kStill;
  bool Visible = false;
  bool Stopped = false;
  TRect SourceRect, WrapRect;
  TPya_SpriteOwner* Owner = nullptr;
  uint8_t FrameCount = 1;
  uint8_t Frame = 0;
  uint32_t LastFrameTime = 0;
  uint32_t FrameInterval = 300;
  uint32_t LastMoveTime = 0;
  int32_t CentreX = 0, CentreY = 0;
  int32_t TargetX = 0, TargetY = 0;
  uint8_t ItemKind = 0;

 private:
  void WrapScroll(const TRect& a);
  void SlideRight(const TRect& a);
  void SlideDown(const TRect& a);
  void SteerToTarget(const TRect& a, bool catcher);
  void RaceSteer(const TRect& a);
  void JumpToX(const TRect& a);
};

// Whether one of the four corners of `inner` lies in `outer` (PointInRect).
bool AnyCornerIn(const TRect& outer, const TRect& inner);
