// A follower: a small figure that walks behind a character (its owner): an
// escort cart or convoy, an escorted traveller, a companion, a hired
// mercenary or a bodyguard. Each walk of the owner gives the follower a
// target at its place in the owner's formation; it walks there on its own
// clock, a little faster than its owner so that it catches up.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_object.h"

#include <functional>

class Tqm_Man;
class Tqm_MemSur;
struct TFollowerWalk;

// What a follower needs of the windows above the world, installed by the
// shell with the game stage (unset: nothing happens).
struct TCarHooks {
  // The mercenary window on the current mercenary and its list query; the
  // message-log line when the role has no mercenary.
  std::function<void()> OpenMercenaryWindow;
  // The game calendar's month (0..11) and day; unset: the first day of the
  // first month.
  std::function<void(uint8_t& month, uint8_t& day)> Calendar;
  // The vehicle a character rides as the cart messages say (0 none).
  std::function<uint16_t(const Tqm_Man& character)> RidingCart;
};
extern TCarHooks CarHooks;

class Tqm_Car : public TObject {
 public:
  Tqm_Man* Owner = nullptr;
  int32_t BubbleDx = 0, BubbleDy = 0;
  uint8_t Speaking = 0;
  uint32_t SpeechTime = 0;
  std::string SpeechText;
  uint16_t NameColour = 0;
  int32_t Kind = 0;
  // 0..9 by the kind: 0 escort convoy, 1-2 escort carts, 3-5 travellers,
  // 6 companion, 7 mercenary, 8-9 figures of the NPC table.
  int32_t Category = 0;
  int32_t Figure = 0;
  std::string Name;
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  uint32_t StartTime = 0;
  uint32_t FrameTime = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Moving = 0;
  uint8_t Dir = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t IdleFrameDelay = 120;

  Tqm_Car() = default;
  explicit Tqm_Car(Tqm_Man* owner) : Owner(owner) {}

  // Category, figure and (for travellers and companions) the name by kind;
  // a kind outside the table keeps them.
  void SetKind(int32_t kind);
  void SetName(const std::string& name) { Name = name; }
  const std::string& GetName() const { return Name; }
  // The owner's select id (-1 without an owner).
  int32_t GetOwnerSelectId() const;
  // The escorted travellers (asked by the horse: no riding with one).
  bool IsTraveller() const;

  // The owner's new walk target (x, y): the follower's target is its place
  // in the formation behind it.
  void WalkTo(int32_t x, int32_t y);
  void Stop();
  // Once a frame: the walk, the frame clock and the speech bubble.
  void Update();
  void Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // The name above the follower (the label under the mouse): escort carts
  // and convoys take the colour of the own escort's state.
  void DrawName(int32_t originX, int32_t originY);
  // The speech bubble's texts: the name, then the line.
  void DrawSpeech(int32_t originX, int32_t originY);
  void Say(const std::string& text);
  // A left press on the follower (the window manager's routing).
  void Select() { Click(); }
  // Travellers, companions and mercenaries say a line; a mercenary of an
  // owner riding a cart and the other followers say nothing.
  void Click();
  // The lines a click picks by the random number r (0..8; 0..6 for the own
  // character's mercenary); empty: no line. Travellers of kinds
  // 51019-51054, the other travellers, companions, mercenaries.
  std::string PickTravellerLine(int32_t r) const;
  std::string PickLine(int32_t r) const;
  std::string PickCompanionLine(int32_t r) const;
  std::string PickBodyguardLine(int32_t r) const;
  // A double click: the own mercenary opens the mercenary window.
  void OpenMercenaryWindow();
  // The owner rides a cart: the own role's cart, another character's as the
  // cart messages say.
  bool OwnerRidesCart() const;
  // The owner is the own character.
  bool OwnerIsOwn() const;

  // The formation offset behind an owner facing dir, for the follower at
  // place (0-based) of a line of count followers, in the scene kind: the
  // map-view table in kind 0, the scene table in kinds 1, 6 and 8, none in
  // others. Lines longer than three stand like lines of three (the places
  // past the third share the third's spot).
  static void FormationOffset(uint8_t sceneKind, uint8_t dir, int32_t count, int32_t place, int32_t& dx,
                              int32_t& dy);

 private:
  // The walk's fields for the followers' shared walk.
  TFollowerWalk Walk();
};
