// The pet walking beside a character (its owner, which owns it through its
// pet field): it follows the owner at a per-kind offset, walks straight
// segments at a pace tied to the owner's, animates and says random lines
// when clicked. The own character's pet also keeps the hunger clock (satiety,
// mood and tameness drop, hunger and fatigue lines) and can be sent on a trip:
// it walks off until it leaves the screen or finds no way, stays away for a
// time set by its life-skill level and speed, asks the server to end the
// trip and comes back with a face bubble.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/qm_ktime.h"
#include "graphics/widgets/qm_object.h"

class Tqm_Man;
class Tqm_MemSur;
struct TFollowerWalk;

class Trf_Pet : public TObject {
 public:
  // Create and Init: picture 0, at (0, 0), standing, facing 0, frame 0 of 8,
  // frame delay 120, follow offsets (30, 30, 0), hunger mark now, re-arm 1.
  explicit Trf_Pet(Tqm_Man* owner);

  uint32_t Kind = 0;
  uint32_t Money = 0;
  std::string Name;
  int32_t Picture = 0;
  Tqm_Man* Owner = nullptr;
  int32_t X = 0, Y = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t TargetX = 0, TargetY = 0;
  uint8_t Moving = 0;
  // Copies of the own role's current pet slot, written by the role's setters.
  uint8_t Tameness = 0;
  uint32_t Growth = 0;
  uint8_t Satiety = 0, Fatigue = 0, Learning = 0, Strength = 0, Stamina = 0, Speed = 0, Mood = 0, Emotion = 0;
  uint8_t Sick = 0;
  uint8_t GrowthPoints = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint32_t FrameDelay = 120;
  uint32_t SegmentTime = 0;
  uint32_t FrameTime = 0;
  uint8_t Talking = 0;
  uint32_t TalkTime = 0;
  std::string TalkText;
  int32_t BubbleDx = -53, BubbleDy = 0;
  int32_t FollowFx = 30, FollowFy = 30, FollowFz = 0;
  uint32_t HungerMark = 0;
  uint32_t HungerInterval = 120000;
  uint32_t ProfessionExp = 0;
  std::array<uint32_t, 6> LifeSkillExp{};
  // Measures the 3,000 ms between trip-over requests.
  KTime TripTimer;
  uint8_t ReArm = 1;
  uint8_t Dir = 0;
  // At most one set: the trip works life skill 1..6.
  std::array<uint8_t, 6> TripSkill{};
  // A trip of fixed length (22,000 ms) may end only once FixedTrip is set.
  uint8_t FixedTrip = 0;
  uint8_t FixedTripKind = 0;
  uint8_t GoodReturn = 0;
  uint8_t ReturnFace = 0;
  // The two stay flags: while both are set the pet does not follow its
  // owner's walks.
  uint8_t StayA = 0;
  uint8_t StayB = 0;
  // Trip state: walking away, to reappear beside the owner, out of sight,
  // staying away (a trip kind of 100 or more: not drawn, no hunger).
  uint8_t Away = 0;
  uint8_t Returning = 0;
  uint8_t Gone = 0;
  uint8_t Resting = 0;
  uint32_t ReturnFaceTime = 0;
  // Milliseconds of the trip already spent when the trip message arrived.
  uint32_t TripTimeSpent = 0;
  uint8_t Backpack = 0;

  // Picture, follow offsets (by the scene kind and a side drawn at random)
  // and bubble height of a kind; a kind outside 52001..52019 keeps them.
  void SetKind(uint32_t kind);
  // The same with the side given (0 or 1).
  void SetKindOnSide(uint32_t kind, int side);

  // Once a frame from the owner's update: hunger, walk, frames, speech and
  // the walk away on a trip.
  void Tick();
  // The owner's new walk target: the pet's place beside it.
  void Follow(int32_t ownerX, int32_t ownerY);
  // A segment straight to (x, y) (moved onto walkable ground first).
  void WalkTo(int32_t x, int32_t y);
  void Stop();
  // The hunger clock of the own character's pet.
  void HungerTick();
  // The way off on a trip, one step target a frame (20-pixel scene cells,
  // 16-pixel map cells); sets Gone when the pet leaves the window or finds no way.
  void FindWayOnSceneGrid(int32_t x, int32_t y);
  void FindWayOnMapGrid(int32_t x, int32_t y);
  // Whether the trip has lasted long enough since start (re-arms the trip timer).
  bool TripOver(uint32_t start);
  // The trip's length in ms for a life-skill level and the pet's speed.
  static uint32_t TripDuration(int32_t level, int32_t speed, bool skillSet);

  // Drawing: the body (and the trip-over request, the return), the bubbles,
  // the name with the satiety and fatigue bars.
  void Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawBubbles(int32_t originX, int32_t originY);
  void DrawNameAndBars(int32_t originX, int32_t originY);
  // Whether Draw shows the body this frame (the owner's state, the map):
  // hidden with an owner in disguise state 10, with another character held
  // out of sight after it appeared, on the maps 17011..17090, and with an
  // owner seated in a cart or ferry (drawn at a screen place of its own).
  bool BodyHidden() const;

  // A click on the pet: a random line in a bubble; nothing while its owner
  // sits in a cart or ferry.
  void Click();
  // The window manager's press on the pet.
  virtual void Select() { Click(); }
  std::string PickClickText(int column) const;
  void Say(const std::string& text);
  // "<Q宝讯息>" + text as a talk line of kind 0, 1 or 2.
  static void SayToLog(const std::string& text, int kind);
  // The own role's pet growth stage for the glow: 0..4.
  static int32_t GetGrowthStage();

  // The owner is the player's own character.
  bool OwnerIsOwn() const;

 private:
  // The walk's fields for the followers' shared walk.
  TFollowerWalk Walk();
};

// What the pet needs of the scene controller; set at start-up with the
// scene hooks, unset in tests that do not need them (no trip start, not at
// home, period 2).
struct TPetHooks {
  // The scene controller's trip start time (0 no trip running).
  std::function<uint32_t()> PetTripStart;
  // The own character stands in its home map.
  std::function<bool()> InHomeMap;
  // The two-hour period of the game day, 0..11.
  std::function<uint8_t()> Period;
};
extern TPetHooks PetHooks;
