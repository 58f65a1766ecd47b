// A character's horse. On foot the owner leads it: it walks last in the
// owner's line of followers. To mount, it first walks to the owner and then
// asks the server; ridden, it stays under the owner and moves with him.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_object.h"

class Tqm_Man;
class Tqm_MemSur;
struct TFollowerWalk;

class Tqm_Horse : public TObject {
 public:
  static constexpr uint8_t kStanding = 0, kWalking = 1, kComing = 2, kRidden = 3;

  Tqm_Man* Owner = nullptr;
  uint8_t RideRequested = 0;
  uint32_t Kind = 0;
  uint32_t BodyCode = 0;
  std::string Name;
  uint32_t Health = 0;
  uint32_t HealthMax = 0;
  uint32_t KeptValue = 0;
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  uint32_t StartTime = 0;
  uint32_t FrameTime = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t State = kStanding;
  uint8_t Dir = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameDelay = 120;

  Tqm_Horse() = default;
  explicit Tqm_Horse(Tqm_Man* owner) : Owner(owner) {}

  // Name, values and figure of kind 0..5; std::out_of_range above.
  void SetKind(uint32_t kind);
  const std::string& GetName() const { return Name; }
  void SetName(const std::string& name) { Name = name; }

  // The mount or dismount command of the player (the own horse only).
  virtual void ToggleRide();
  virtual void RightSelect() {}
  // Walks to the owner to be mounted.
  void ComeToMount();
  // The server let the owner ride.
  void SetRidden();
  void RequestDismount();
  void Stop();
  // The owner's new walk target (x, y): the horse walks to its place at the
  // end of the owner's line of followers.
  void WalkTo(int32_t x, int32_t y);
  // Once a frame from the owner's step.
  void Update();
  // Not while its owner hides, rides a cart or in a scene kind other than
  // the map; the horse is the object under the mouse on its drawn pixels.
  void Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // The name label, and for the own horse its attack, stamina and health,
  // through the widget canvas: the label of the horse under the mouse.
  void DrawLabel(int32_t originX, int32_t originY) const;
  // The length of the health bar (0..50) and its colour.
  int32_t HealthBar(uint16_t& colour) const;
  // The length of the own horse's stamina bar: 50 for the fifth kind (whose
  // stamina never runs down), else the own role's riding stamina in fiftieths
  // of its kind's maximum; 0 without a horse kind.
  static int32_t StaminaBar();

 private:
  // The walk's fields for the followers' shared walk.
  TFollowerWalk Walk();
};
