// One character on the current map: the player's own character, the other
// players and the characters the server shows like them. Created and freed
// only by the characters' manager (Tqm_ManManager).
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <functional>
#include <string_view>
#include <vector>

#include "graphics/mem8bit.h"
#include "graphics/widgets/qm_object.h"
#include "world/flashpic.h"

class Tqm_Car;
class Tqm_Horse;
class Tqm_ManManager;
class Tqm_MemSur;
class Tqm_Player;
class Trf_Pet;
struct TRect;

// A character's id, read as an int32_t. The characters' manager keeps its
// index by the ids of the characters in its table: it sets the id when it
// enters a character, and an id given later to a character of its table is
// entered there again under the new one. A copy is nobody's.
class Tqm_ManId {
 public:
  Tqm_ManId() = default;
  Tqm_ManId(const Tqm_ManId& other) : value_(other.value_) {}
  Tqm_ManId& operator=(const Tqm_ManId& other) { return *this = other.value_; }
  Tqm_ManId& operator=(int32_t id);
  operator int32_t() const { return value_; }

 private:
  friend class Tqm_ManManager;
  int32_t value_ = 0;
  // The manager whose table holds the character (null: none) and its slot.
  Tqm_ManManager* owner_ = nullptr;
  int32_t slot_ = -1;
};

class Tqm_Man : public TObject {
 public:
  static constexpr int kWornSlots = 9;
  static constexpr int kStatusCount = 28;

  // Non-zero while the character is aboard a ship; set and cleared by the
  // handler of the sea-voyage messages.
  uint8_t AboardShip = 0;
  // The id of the character whose ship this character is aboard (a ship's
  // id is its captain's); 0 when none is known.
  int32_t RideOwnerId = 0;
  Tqm_ManId Id;
  // The horse the character rides (null on foot).
  Tqm_Horse* Horse = nullptr;
  uint8_t Riding = 0;
  // The map the character stands on.
  uint16_t MapNo = 0;
  // 1 when a child walks with this character (the children registry keeps
  // the child figure, id Id + 30,000,000).
  uint8_t HasChild = 0;
  // Map position in pixels.
  int32_t X = 0, Y = 0;
  // The character's two protection fields: while either is set no player
  // may attack it.
  uint8_t ProtectA = 0, ProtectB = 0;

  // ---- what the own role shows on the character ----------------------------------
  // Face and figure numbers of the player record.
  uint8_t Face = 0;
  uint8_t Figure = 0;
  int32_t GoodEvil = 0;
  int32_t PkValue = 0;
  int32_t Qi = 0;
  uint8_t CarryMark = 0;
  uint8_t CraftTitle = 0;
  // The two status flag bytes and one display byte per status (statuses 15,
  // 19 and 21..27 use theirs).
  uint8_t StatusFlags1 = 0;
  uint8_t StatusFlags2 = 0;
  // Status flags 3..10 the server sets (code 185 sub-code 29); flags 1 and
  // 2 are StatusFlags1 and StatusFlags2.
  std::array<uint8_t, 11> ServerStatusFlags{};
  std::array<uint8_t, kStatusCount> StatusBytes{};
  // Equipment shown on the figure, kept by equipment slot (Worn[slot - 1]):
  // only slots 1, 3 and 6 are shown, the others stay empty.
  struct WornItem {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t ItemByte = 0;
  };
  std::array<WornItem, kWornSlots> Worn{};
  // Followers: the bodyguard's item, the mercenary, the pet.
  uint16_t Bodyguard = 0;
  uint32_t MercenaryId = 0;
  std::string MercenaryName;
  // The kind of the pet walking beside the character (0 none) and the pet
  // itself (null none), owned by the character.
  uint32_t PetKind = 0;
  Trf_Pet* Pet = nullptr;
  // What the character is doing: 0 standing, 1 walking, 4 leaping, 5 a
  // movement skill of the own role, 6 the couple pose.
  uint8_t Action = 0;
  // Its group (0 none) and whether it leads the group.
  int32_t Group = 0;
  uint8_t GroupLeader = 0;

  // ---- the walk segment: from (StartX, StartY) at StartTime towards the target
  int32_t StartX = 0, StartY = 0;
  int32_t TargetX = 0, TargetY = 0;
  uint32_t StartTime = 0;
  // Pixels per 2000 ms (260 at level 20), and the walking frame interval.
  int32_t Speed = 260;
  // The last pace the children's registry was told for this character's
  // child (GetPace tells it when the pace changes).
  mutable int32_t ToldSpeed = 0;
  int32_t WalkFrameInterval = 100;
  // Facing 0..7 (0 up, counter-clockwise: 2 left, 4 down, 6 right).
  uint8_t Dir = 4;
  // The animation: current frame, frames of the action, base delay (0 stops
  // the frame clock) and the time of the last frame change.
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameDelay = 100;
  uint32_t FrameTime = 0;
  // 1 after creation; read by the manager when it builds the draw list.
  uint8_t Shown = 1;
  // Speech bubble, shown for 2000 ms after BubbleTime, its top-left corner
  // at the offsets from the character's screen point.
  uint8_t BubbleVisible = 0;
  uint32_t BubbleTime = 0;
  std::string BubbleText;
  int32_t BubbleDx = -83, BubbleDy = -118;
  // The talking head over the character ("ptface1"): started by setting
  // FaceAnimStart, shown for 15000 ms from FaceAnimTime.
  uint8_t FaceAnimStart = 0;
  uint8_t FaceAnimOn = 0;
  uint32_t FaceAnimTime = 0;
  // The emote over the head: its picture (picture database index, -1 none),
  // frames, and when it started; shown for 4000 ms.
  uint8_t EmoteShown = 0;
  int32_t EmotePicture = -1;
  uint8_t EmoteFrames = 4;
  uint32_t EmoteTime = 0;
  // The battle mark over the head ("FGT002", picture database index, -1
  // none), shown for 8000 ms from BattleMarkTime.
  uint8_t BattleMark = 0;
  uint32_t BattleMarkTime = 0;
  int32_t BattleMarkPicture = -1;
  // Head effects: bit 0 the year mark, 1 the couple pose, 2 the glow mark,
  // 4 the martial mark; their shared frame clock (a frame steps when more
  // than HeadEffectDelay x HeadEffectStep ms have passed since the start).
  static constexpr uint8_t kYearMarkBit = 0x01, kCouplePoseBit = 0x02, kGlowMarkBit = 0x04, kMartialMarkBit = 0x10;
  uint8_t HeadEffectFlags = 0;
  uint8_t HeadEffectFrame = 0;
  uint8_t HeadEffectKind = 0;
  uint32_t HeadEffectDelay = 0;
  uint32_t HeadEffectStart = 0;
  uint32_t HeadEffectStep = 0;
  // The couple pose (HeadEffectFlags bit 1): the eight ring points (map
  // pixels) the pair circles, the pose's centre, the heart pictures' frame
  // and clock (RingPictureFlag: this partner draws them), the ring point
  // walked to, the height above the ground and the orbit speed (pixels per
  // 2000 ms), the pose's length in seconds and start, and whether the pair
  // glides down (PoseLanding) or has joined (PoseJoined: only then it circles).
  struct RingPoint {
    uint16_t X = 0, Y = 0;
  };
  std::array<RingPoint, 8> RingPoints{};
  int32_t PoseCentreX = 0, PoseCentreY = 0;
  uint8_t RingFrame = 0;
  uint8_t RingIndex = 0;
  uint8_t RingFrameDelay = 0;
  uint8_t PoseHeight = 0;
  uint8_t PoseSpeed = 0;
  uint8_t RingPictureFlag = 0;
  uint32_t RingFrameTime = 0;
  int32_t PoseSeconds = 0;
  uint32_t PoseStart = 0;
  uint8_t PoseLanding = 0;
  uint8_t PoseJoined = 0;
  bool InCouplePose() const { return (HeadEffectFlags & kCouplePoseBit) != 0; }
  // The marker shown while several are active, and since when.
  uint8_t AuraKind = 0;
  uint32_t AuraSwitchTime = 0;
  // The character's three light-shadow effects.
  std::array<TSingleFlashPicDraw, 3> FlashPics{};
  // Not 0 while the own character's hunger and thirst stand still: the
  // recovery tick lowers neither.
  uint8_t HungerPause = 0;
  // A character that is held out of sight for 2,000 ms after it appears
  // (AppearHold 1 since AppearTime): its pet stays hidden with it.
  uint8_t AppearHold = 0;
  uint32_t AppearTime = 0;
  // The timed aura (the mark the server gives by level): kind 1..4, 0 none.
  uint32_t AuraLevel = 0;
  uint32_t AuraStart = 0;
  uint32_t AuraDuration = 0;
  // The timed effect picture over the character (an item's effect): shown
  // while EffectShown, at the offsets, from EffectStart for EffectDuration ms.
  uint8_t EffectShown = 0;
  // Set while a martial-art (kung-fu) effect is loaded on the character;
  // the own man touches no encounter place, NPC or kind-3 object then.
  uint8_t KongfuEffect = 0;
  // Festival flags; bit 0: the lantern festival's endorsement (code 169
  // sub-code 212 kind 3).
  uint8_t FestivalFlags = 0;
  // The own character's display flag for the map NPC of code 169 sub-code
  // 99 (1 shown).
  uint8_t MapNpcDisplay = 0;
  int32_t EffectPicture = 0;
  int32_t EffectX = 0, EffectY = 0;
  uint32_t EffectStart = 0;
  uint32_t EffectDuration = 0;
  // Position on the deck of a sailing ship.
  int32_t DeckX = 0, DeckY = 0;
  // Event bytes of code 169: an event byte, the guardian god that follows
  // the character and the one whose power is on it (0 none).
  uint8_t ManEventByte1 = 0;
  // The team battle marks this character's player.
  uint8_t TeamMarked = 0;
  uint8_t FollowingGuardian = 0;
  uint8_t PossessingGuardian = 0;
  // The cross-server lobby's values of the character: three record values,
  // the page (1..200; 0 none) of the school-name table its player-founded
  // school's name is taken from, and its lobby display name.
  std::array<int32_t, 3> LobbyValues{};
  uint16_t LobbyPage = 0;
  std::string LobbyName;

  // ---- what the server's records tell of the character -------------------------
  // Names (short strings of up to 16 bytes; the name made visible by
  // Tqm_ManManager::SanitizeName), school, organisation and party.
  std::string Name;
  std::string SecondName;
  uint16_t SchoolNo = 0;
  uint16_t OrgId = 0;
  uint16_t PartyId = 0;
  // Disguise state (low 6 bits; 0 undisguised) and the mark bits.
  uint8_t HideState = 0;
  // Two marker flags that override the chosen marker with 21 and 22, and a
  // flag that leaves the figure out (the marks around it still show).
  uint8_t Mark21 = 0, Mark22 = 0, SkipFigure = 0;
  // Seven extra marker flags, each non-zero one a marker of the full draw.
  std::array<uint8_t, 7> ExtraFlags{};
  uint8_t MarkBits = 0;
  // Drawn as another figure (map 3345: 1 and figure 10102).
  uint8_t TransformFlag = 0;
  uint16_t TransformFigure = 0;
  // The action state pair the server reports, and the state before it.
  uint8_t State = 0;
  uint8_t SubState = 0;
  uint8_t OldState = 0;
  // The scheduled cart or ferry the character rides (0 none), as the cart
  // messages seat it; it goes with the character when it leaves the map.
  int32_t RidingCart = 0;
  // The light-body leap: the throw in the ground plane (launch point on the
  // ground, speeds per 5 ms) and how long the figure rises.
  float LeapX0 = 0, LeapY0 = 0;
  float LeapVX = 0, LeapVY = 0, LeapVZ = 0;
  int32_t LeapRiseTime = 0;

  // ---- other figures and what is laid over them (qm_man_figures.cpp) -----------
  // The owl's mark over the character.
  uint8_t OwlMark = 0;
  // The aura effects of slots 1..7 (at 0..6), slot k showing the manager's
  // aura kind k: the inner-pill marks switch them on; each runs its frames
  // round at its kind's pace.
  std::array<uint8_t, 7> PillMarks{};
  // A slot that plays its frames once: it goes off when they wrap round.
  std::array<uint8_t, 7> AuraPlayOnce{};
  // Not 0 while the character hides its aura effects: the drawing stops at
  // the first shown slot among 2..6.
  uint8_t AuraHidden = 0;
  std::array<int16_t, 7> AuraFrames{};
  std::array<uint32_t, 7> AuraFrameTimes{};
  // A pill mark is set: it shows the aura effects of its slot.
  bool HasPillMark() const { return AnyFlagByte(PillMarks); }
  bool ShowsAuraEffects() const;
  // Whether any byte of a flag array of 4 to 8 bytes is set, read as its
  // first and last four bytes in registers (one word put together in memory
  // would be read back over the narrower stores that made it, a stall).
  template <size_t N>
  static bool AnyFlagByte(const std::array<uint8_t, N>& flags) {
    static_assert(N >= 4 && N <= 8);
    uint32_t head = 0, tail = 0;
    std::memcpy(&head, flags.data(), 4);
    std::memcpy(&tail, flags.data() + N - 4, 4);
    return (head | tail) != 0;
  }
  // Once a frame: each shown aura effect whose kind's interval has passed
  // steps to its next frame, back to the first after the last.
  void AdvanceAuraEffects();
  // Each draw: the shown aura effects, blended over the character.
  void DrawAuraEffects(int32_t originX, int32_t originY, Tqm_MemSur& dest) const;
  // The same centred above the screen point (sx, sy) (the battle screen
  // draws them over the character's fighter).
  void DrawAuraEffectsAt(int32_t sx, int32_t sy, Tqm_MemSur& dest) const;
  // A portable stall on the character: its text colour (RGB565), map
  // position and hawking sentences (at most 20 bytes each); the sign shows
  // while the stall mark (bit 8 of StatusFlags1) is set and the character
  // has sentences, one line at a time, the shown line and when it came.
  uint16_t StallColour = 0;
  int32_t StallX = 0, StallY = 0;
  uint8_t StallSentenceCount = 0;
  std::array<std::string, 5> StallSentences;
  uint8_t StallLine = 0;
  uint32_t StallLineTime = 0;
  // The three-layer kung-fu picture: its pictures (null while not loaded),
  // the frame time and the three frame counters.
  std::unique_ptr<std::array<Tqm_Mem8bit, 3>> Kongfu;
  uint32_t KongfuFrameTime = 0;
  std::array<int32_t, 3> KongfuCounters{};
  // The disguise picture's frame and when it last stepped.
  uint8_t DisguiseFrame = 0;
  uint32_t DisguiseFrameTime = 0;

  // The follower figures walking behind the character, by slot (null
  // none), owned by the character.
  static constexpr int kBodyguardCar = 0, kMercenaryCar = 1, kFollowerCCar = 2, kFollowerDCar = 3;
  std::array<Tqm_Car*, 4> Followers{};
  // The escort cart walks behind the character (its bodyguard follower).
  bool HasEscortFollower() const { return Followers[kBodyguardCar] != nullptr; }

  Tqm_Man();
  ~Tqm_Man() override;

  // A follower of that kind in a slot (kind 0 takes it away).
  Tqm_Car* SetFollowerCar(int slot, int32_t kind);
  // The two hired masters walking behind the character (the server's list of
  // masters): FollowerD takes any kind but 59000..59999, FollowerC those.
  void SetFollowerD(int32_t kind) { SetFollowerCar(kFollowerDCar, kind); }
  void FreeFollowerD() { SetFollowerCar(kFollowerDCar, 0); }
  void SetFollowerC(int32_t kind) { SetFollowerCar(kFollowerCCar, kind); }
  void FreeFollowerC() { SetFollowerCar(kFollowerCCar, 0); }
  // The first hired master (null none): it spares the own role's water.
  const Tqm_Car* FollowerD() const { return Followers[kFollowerDCar]; }
  const Tqm_Car* FollowerC() const { return Followers[kFollowerCCar]; }
  // The line behind the character, asked by a follower: count is the line's
  // length and place the follower's 0-based place in it. The line counts the
  // bodyguard, the mercenary, the horse and FollowerD, each when present
  // (FollowerC also for itself); the horse walks last; a mercenary stands
  // behind the bodyguard, FollowerD behind both, FollowerC behind those
  // three; any other follower at the head.
  void PlaceInLine(const TObject* follower, int32_t& count, int32_t& place) const;
  // A horse of kind 0..5 at the character's position (replacing the old one).
  void Mount(uint32_t kind);
  // Frees the horse; off a ridden one the character walks on at the base
  // speed.
  void Dismount();
  // The server lets the character ride its horse, or gets it off (the walk
  // goes on from where it is, at the base speed).
  void StartRiding();
  void StopRiding();

  uint8_t GetFigure() const { return Figure; }
  // A group follower: in a group and not its leader.
  bool GroupFollower() const { return Group != 0 && !GroupLeader; }

  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
  // The id an action on this character acts on: its group's id while it is
  // in a group, else its own; -1 for ids 100..300, a disguised character,
  // the own character and the own character's group.
  int32_t GetSelectId() const;
  // The character whose battle a joining or watching request names: its own
  // id (the server finds the battle it fights in); -1 for the own
  // character, a disguised one and an id of 0.
  int32_t GetBattleJoinId() const;
  void SetX(int32_t x) { X = x; }
  void SetY(int32_t y) { Y = y; }

  // Speed := 260 + 14 x (level - 20), at least 20; the walking frame interval
  // follows (26000 div Speed, at most 100).
  void SetSpeed(uint8_t level);
  int32_t GetSpeed() const { return Speed; }
  // The speed the character really walks at: its own Speed, or in a
  // travelling group the lowest Speed of the leader and the members on the
  // map (the group walks at its slowest member's pace). A child walking
  // with the character is told a changed pace.
  int32_t GetPace() const;
  void TellChildPace(int32_t pace) const;

  // A new walk segment from where the character stands to (x, y).
  void WalkTo(int32_t x, int32_t y);
  // The walk the server reports for another character: from the midpoint of
  // the shown and the reported position to (x1, y1); the pet follows also
  // when it stays.
  void WalkFromTo(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // A walk on the deck of a sailing ship (moves DeckX, DeckY).
  void WalkAboardTo(int32_t x, int32_t y);
  // Stops where it stands.
  void StopHere();
  // The character's screen point (its map point less the view origin) lies
  // within 160 pixels of (px, py) and the NPC number is one of the crafting
  // and service NPCs; false at any distance for other numbers.
  bool IsNearServiceNpc(int32_t npcNumber, int32_t px, int32_t py) const;
  // Puts the character at (x, y) facing dir, standing.
  void PlaceAt(int32_t x, int32_t y, uint8_t dir);
  // Puts the character at (x, y) facing the way from its old position.
  void JumpTo(int32_t x, int32_t y);
  // Moves the deck position, standing.
  void SetDeckPosition(int32_t x, int32_t y);
  // Before a speed change: the running walk goes on from where the
  // character stands, as if it had walked there at the old speed.
  void RebaseMove();
  // Changes the action (and restarts its frames) only when it differs.
  void SetAction(uint8_t action, uint8_t frame, uint8_t frameCount, uint16_t frameDelay);
  // Stands where the character is (its walk ends) and turns it toward the
  // point (x, y); the standing frames restart.
  void FacePoint(int32_t x, int32_t y);
  // Direction 0..7 from (x0, y0) towards (x1, y1); 4 for no displacement.
  static uint8_t DirectionTo(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // The per-frame step on the frame clock qm_NowTime.
  void Update();
  // The per-frame step while the ship sails: moves DeckX, DeckY.
  void UpdateAboard();

  // The farthest a walk segment may reach per axis before the character is
  // put on its target at once.
  static constexpr int32_t kFarLeg = 3000;
  // The point of the segment from (StartX, StartY) to the target after
  // elapsed ms at the pace (pixels per 2000 ms): truncated, x + y made
  // even, held at the target. The walk and the couple pose move by it.
  void SegmentPoint(int32_t pace, uint32_t elapsed, int64_t& x, int64_t& y) const;
  uint8_t GetFace() const { return Face; }
  void SetFace(uint8_t face) { Face = face; }
  void SetFigure(uint8_t figure) { Figure = figure; }
  // The equipment slots the figure shows: 1, 3 and 6.
  static constexpr bool IsVisibleSlot(int slot) { return slot == 1 || slot == 3 || slot == 6; }
  // Shows an equipped item of equipment slot 1, 3 or 6; zeros clear it.
  // Other slots are not on the figure and do nothing.
  void SetWornItem(int slot, uint16_t itemId, uint16_t word, uint8_t itemByte) {
    if (IsVisibleSlot(slot)) Worn[static_cast<size_t>(slot - 1)] = WornItem{itemId, word, itemByte};
  }
  // Takes the item off equipment slot 1, 3 or 6; other slots do nothing.
  void ClearWornItem(int slot) { SetWornItem(slot, 0, 0, 0); }
  // Takes every visible item off the figure (slots 1, 3 and 6).
  void ClearWornItems();
  // The item ids of the three visible slots (1, 3, 6), for the compositor.
  std::array<uint16_t, 3> VisibleItems() const {
    return {Worn[0].ItemId, Worn[2].ItemId, Worn[5].ItemId};
  }

  // ---- the server's records (each reads its bytes whole before it changes
  // anything: a short text raises TFieldError and leaves the character as it was)
  // The 90-byte character record at the front of text, which it removes.
  void LoadFromRecord(std::string& text);
  // The 48-byte appearance record (position, facing, appearance block) at the
  // front of text, which it removes.
  void LoadAppearance(std::string& text);
  // The 50-byte own character's record of the enter-game and map-change
  // messages: names, map and position; facing down, standing.
  void LoadFromMessage(std::string_view text);
  // The record's size of each reader.
  static constexpr size_t kRecordSize = 90;
  // The text bytes a character record's name and organisation name keep.
  static constexpr size_t kRecordNameBytes = 15;
  static constexpr size_t kRecordOrgNameBytes = 19;
  static constexpr size_t kAppearanceSize = 48;
  static constexpr size_t kMessageRecordSize = 50;
  static constexpr size_t kAppearanceBlockSize = 43;

  // The light-body leap from (x0, y0) to (x1, y1): a thrown arc that lands on
  // the target. Nothing for a leap to the own position; a leap whose ends are
  // one point of the ground plane lands at once.
  void Leap(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // Disguised: the low 6 bits of HideState are not 0.
  bool Disguised() const { return (HideState & 0x3F) != 0; }
  // The id a click on this character names: -1 for the own character, a
  // disguised one, one in a group, or id 0.
  int32_t GetClickId() const;
  // False for a group member that does not lead the group.
  bool CanAct() const { return !GroupFollower(); }

  // The pose the compositor draws: 7 standing, 1 walking (and rising in a
  // leap), 8 and 9 riding.
  int32_t Pose() const;
  // Draws the character at its map position less the view origin onto dest:
  // the figure through the character picture compositor (when there is one)
  // and its overlay pictures.
  void Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // The bodyguard's kind: its follower, made anew at the character's place
  // (kind 0 sends it away), walks behind the character.
  void SetBodyguard(uint16_t itemId);
  void ClearBodyguard() { SetBodyguard(0); }
  void SetMapNumber(uint16_t map) { MapNo = map; }
  // The aura of a level: the time is stamped; 1-2 give aura 1, 3-5 give
  // 7 - level, each for 1,000,000 ms; other levels keep the aura.
  void SetAuraByLevel(uint8_t level);
  void ClearAura() { AuraLevel = 0; }
  // The timed aura an item of kind 27 starts (received code 11): items
  // 37001..37006 give the aura its level and length (37001: level 1 for
  // 600,000 ms; 37002: 1, 37003: 4, 37004: 3, 37005: 2 for 900,000 ms;
  // 37006: 1 for 300,000 ms); any item restamps the aura's start.
  void SetAuraByItem(uint16_t itemId);
  // The effect picture of an item used on the character (received code
  // 158), for 45,000 ms from qm_NowTime; items without one show nothing.
  void ShowItemEffect(uint16_t itemId);
  void SetEffect(int32_t picture, int32_t dx, int32_t dy, uint32_t duration);

  // ---- drawing (qm_man_draw.cpp) ---------------------------------------------------
  // The standing colours (RGB565) of the name block and of the bubble.
  static constexpr uint16_t kWhite = 0xFFFF, kYellow = 0xFFE0, kCyan = 0x07FF, kRed = 0xF800, kGreen = 0x07E0,
                            kOrange = 0xFE04;
  // The name's colours of the meridian and third-transformation marks.
  static constexpr uint16_t kDarkPurple = 0xA815, kBlue = 0x001F;
  uint16_t NameColour() const;
  uint16_t BubbleNameColour() const;
  // The active markers in list order (at most 16); the count. The full draw
  // adds the markers of the extra flags.
  int32_t ActiveMarkers(std::array<uint8_t, 16>& out, bool full = false) const;
  // The marker of this frame: one active marker, or the active ones in turn,
  // 2000 ms each.
  uint8_t ChooseMarker(bool full = false);
  // The name as emote lines and name blocks show it: a blank first or last
  // character made visible.
  std::string GetDisplayName() const;
  // Starts the speech bubble with the text (item links already expanded).
  void Say(const std::string& text);
  // Starts emote n (0..27) at the target (0 none) and writes its line to the
  // chat log (through ManDrawHooks.TalkLine).
  void ShowEmote(uint8_t n, uint32_t targetId);
  // The emote's line for the own character's id (no log, no picture).
  std::string EmoteLine(uint8_t n, uint32_t targetId, uint32_t ownId) const;
  // Starts a light-shadow effect in the first free slot (or the slot that
  // shows it); false when the three show other effects.
  bool StartFlashPic(uint32_t id, int32_t seconds);
  // Clears the first slot showing the effect; false when none does.
  bool ClearFlashPic(uint32_t id);
  TSingleFlashPicDraw* FindFlashPic(uint32_t id);
  // The map view's figure pass: figure, aura and light-shadow pictures onto
  // dest (the screen work picture).
  void DrawFull(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawAura(int32_t originX, int32_t originY, Tqm_MemSur& dest) const;
  // The overlay pass, through the widget canvas: the speech bubble and the
  // talking head, the emote, the name block.
  void DrawBubble(int32_t originX, int32_t originY);
  // The sign of the character's portable stall beside the stall point: the
  // sign picture left of it from the screen's middle on, else right of it,
  // and the current hawking line, the next one not empty every 3 s.
  void DrawStallSign(int32_t originX, int32_t originY);
  void DrawHeadEffects(int32_t originX, int32_t originY);
  // The head effects of the overlay pass: the year mark (15 frames of
  // 100 x 110, for 15 s) and the martial mark (by kind, for 10 s), blended
  // additively; each clears its bit when its time is over.
  void DrawYearMark(int32_t originX, int32_t originY);
  void DrawMartialMark(int32_t originX, int32_t originY);
  // The couple pose's orbit step (Action 6 while joined): towards the next
  // ring point at PoseSpeed, rising two pixels a point; at the end of a
  // landing the pose ends.
  void StepCouplePose(uint32_t elapsed);
  // The couple pose's heart pictures under the pair (figure pass), and the
  // pose's time limit: in its last 3.5 s the orbit speeds up, after it the
  // pair glides down.
  void DrawCoupleRing(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // The name line over a joined couple (overlay pass).
  void DrawPoseName(int32_t originX, int32_t originY);
  // The glow of the figure pass (14 frames of 150 x 150) onto dest.
  void DrawHeadGlow(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // frame of picture blended additively with its top-left at (x, y),
  // clipped to the 800 x 490 world area (nothing when nothing is left).
  static void DrawClippedAdditive(const Tqm_MemSur& picture, int32_t x, const TRect& frame, int32_t y);
  void DrawNameBlock(int32_t originX, int32_t originY);
  // Hints ahead of drawing the name blocks of a row of men, called before
  // the block of men[i]: a block waits on a chain of look-ups, each needing
  // the one before (the players table's index cell, the slot's id and
  // record, the record's names), so the next three men are each taken one
  // link on: the cell for the third, the slot for the second, the record for
  // the next. Draws and changes nothing.
  static void NameBlocksAhead(const std::vector<Tqm_Man*>& men, size_t i);
  // The game master's watch line of the name block ("第 N 驹初"), drawn
  // through the block's line writer.
  void GmWatchLine(const std::function<void(uint16_t colour, std::string_view text)>& line);
  // The name block of a passenger while the own ride is seen from inside:
  // the school, organisation and work title lines over the names, with the
  // medals of headquarters 1..8 (a cart up to 500 places it on the screen).
  void DrawNameBlockOnBoard(int32_t originX, int32_t originY);
  // The scheduled cart or ferry the character rides (0 none).
  uint16_t RideCartId() const;
  // The horse race's lines of the name block, from (x, y) down, on the race
  // map while the own role's race mode is on.
  void DrawRaceLines(int32_t x, int32_t y) const;
  // The horse race's figure: a rider of the race table (or a merchant
  // figure) on its horse, the body 20 pixels above it; anyone else is not
  // drawn.
  void DrawRaceRider(int32_t originX, int32_t originY, int32_t marker, Tqm_MemSur& dest);
  static constexpr uint16_t kRaceMap = 6457;
  static constexpr int32_t kRaceTopSpeed = 10;
  // The badges of the headquarters (holders 1..5 and the extra holder) that
  // the organisation holds, around the name block's base point.
  static void DrawOrgMedals(uint16_t org, int32_t baseX, int32_t baseY);
  // The server marks the character as in a fight: the battle mark for 8 s.
  void ShowBattleMark();
  // The map view's marker pass: the battle mark's frame (6 frames of 80 x 40,
  // 120 ms each) over the head, through the widget canvas.
  void DrawBattleMark(int32_t originX, int32_t originY);
  // Bubble size for a text of that many bytes: 180 wide.
  static int32_t BubbleHeight(size_t textBytes) { return static_cast<int32_t>((textBytes + 19) / 20) * 18 + 30; }
  // The font mode of the texts over the map (names, titles, labels, bubble
  // lines): shadowed, so that they stay readable over glows and bright
  // ground as well as over dark ground.
  static constexpr uint8_t kMapTextMode = 2;
  // The speech bubble: its width, the wrap width and line step of its text.
  static constexpr int32_t kBubbleWidth = 180, kBubbleTextWidth = 168, kBubbleLineStep = 18;
  // The height of the bubble of a text: as above, or taller when the text
  // wraps into more lines of 168 pixels than a line per 20 bytes.
  static int32_t BubbleHeightOf(std::string_view text);
  // Moves a bubble of w x h pixels whose top-left corner is (x, y) into the
  // 800 x 600 screen, so that no edge of the screen cuts its text off.
  static void KeepBubbleOnScreen(int32_t& x, int32_t& y, int32_t w, int32_t h);
  // The hired mercenary of that kind, made anew at the character's place,
  // walks behind the character under the name (kind 0 sends it away).
  void SetMercenary(uint32_t kind, const std::string& name);
  // Gives the character its walking pet (made when it has none) of that kind,
  // named when the name is not empty, at the character's position.
  void SetPet(uint32_t kind, const std::string& name);
  // Frees the walking pet; nothing without one.
  void FreePet();

  // ---- the pose a game or an item gives the character ------------------------------
  // While PoseFlag is set the drawing shows PoseCode as the body picture (up
  // to 10000 a composed figure, above it a look code) instead of the figure
  // of the player record; PoseTime is the start of a timed pose (41107,
  // 41109, 41111), and when it last showed its second picture.
  uint8_t PoseFlag = 0;
  uint16_t PoseCode = 0;
  uint32_t PoseTime = 0;

  // ---- the teleport cast (qm_man_teleport.cpp) -------------------------------------
  // The character rises, a circle turns under it, the name of the skill or
  // item stands over its head and a second effect plays; when the own
  // character's cast ends the teleport request goes out once.
  uint8_t Casting = 0;
  uint8_t CastKind = 0;
  uint8_t CircleFrame = 0;
  uint8_t CastEffectFrame = 0;
  int32_t CastBaseY = 0;
  int32_t CastRaisedY = 0;
  uint32_t CastStart = 0;
  uint32_t CastElapsed = 0;
  uint8_t CastSoundPlayed = 0;
  // Whether the circle and effect strips are loaded (the pictures live in
  // the picture cache under CircleStrip and EffectStrip).
  uint8_t CircleLoaded = 0;
  uint8_t EffectLoaded = 0;
  // Starts (on) or cancels a cast of kind 0..3.
  void LoadKongfuEffect(bool on, uint8_t kind);
  // Once a frame while casting.
  void UpdateTeleportCast();
  // Draws a casting character (the body through the first or the second
  // compositor variant).
  void DrawTeleportCast(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawTeleportCast2(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // The text over the head of a cast kind.
  static const char* CastTitle(uint8_t kind);

  // ---- other figures (qm_man_figures.cpp) -----------------------------------------
  // The figure by its body picture number (see PoseCode) with the items
  // and the action (7 standing); the second form at three quarters.
  void DrawByFigure(int32_t originX, int32_t originY, const std::array<uint16_t, 3>& items, int32_t action,
                    int32_t marker, Tqm_MemSur& dest);
  void DrawByFigure2(int32_t originX, int32_t originY, const std::array<uint16_t, 3>& items, int32_t action,
                     int32_t marker, Tqm_MemSur& dest);
  // A transformed character: kinds 1, 2, 13, 14 and 15 have a figure, other
  // kinds draw nothing.
  void DrawTransformed(int32_t originX, int32_t originY, uint8_t kind, int32_t action, bool small, Tqm_MemSur& dest);
  // A character changed into a creature.
  void DrawAsCreature(int32_t originX, int32_t originY, int32_t action, bool small, Tqm_MemSur& dest);
  // A character of place 1..4 of the players table's four title holders:
  // its title figure (variant 0 full size, 1 three quarters).
  void DrawSpecialFigure(int32_t originX, int32_t originY, int32_t place, int32_t variant, int32_t action,
                         Tqm_MemSur& dest);
  // Loads the three kung-fu pictures and starts the effect; draws its
  // layers (every 200 ms a step) while the effect runs, then frees them.
  void LoadKongfuPictures();
  void DrawKongfuPictures(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // The glow counters of the special equipment (periods 11 and 29 frames)
  // and of the ranked players (seven counters), stepping every 80 ms while
  // the character wears such equipment or holds such a rank.
  std::array<uint8_t, 2> EquipmentGlow{};
  uint32_t EquipmentGlowTime = 0;
  // One of the three visible items is special equipment.
  bool WearsGlowEquipment() const;
  // Once a frame: the glow counters.
  void AdvanceGlowFrames();
  // The three visible item ids as the figure shows them: schools 10 and 19
  // show no weapon (0xFFFE) unless their weapon rule (CarryMark 1 and 2) allows.
  std::array<uint16_t, 3> ShownItems() const;
  // The title holders' pictures over the figure: the crown of a world
  // title holder or a listed player, the mark of a listed place 4..7, the
  // ranking mark of rank 1..3 (scene: the scene variant's pictures), then
  // the companion beside a character that has one.
  void DrawTitleOverlays(int32_t originX, int32_t originY, bool scene, Tqm_MemSur& dest);
  // The companion of kind 1..6 beside the character, by its direction, with
  // the character's frame (small: the second forms); other kinds none.
  void DrawCompanion(int32_t originX, int32_t originY, uint8_t kind, bool small, Tqm_MemSur& dest);
  // The companion byte of the own-role features: the kind of the companion
  // drawn beside the character, 0 none.
  uint8_t CompanionKind = 0;
  // The simple figure at the deck position while the ship sails.
  void DrawAboard(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // The disguise picture of the overlay pass (through the widget canvas).
  void DrawDisguise(int32_t originX, int32_t originY);

 private:
  // A walk segment from (fromX, fromY) to (x, y) starting on this frame.
  void StartWalk(int32_t fromX, int32_t fromY, int32_t x, int32_t y);
  // The walk to (x, y) with the child, the followers, the pet (unless it
  // stays and petAlways is false) and the horse sent along.
  void WalkWithFollowers(int32_t x, int32_t y, bool petAlways);
  // One frame of the leap (Action 4).
  void LeapStep();
  // The appearance block, parsed first and applied after.
  struct AppearanceBlock;
  static AppearanceBlock ReadAppearanceBlock(std::string_view bytes);
  void ApplyAppearanceBlock(const AppearanceBlock& block);
  // GetDisplayName from the character's player record already looked up
  // (null: none): the name itself when nothing in it is shown otherwise,
  // else the shown name written into spare.
  std::string_view DisplayNameOf(const Tqm_Player* record, std::string& spare) const;
  // DrawFull with the cart the character rides as RideCartId answered it
  // just before in the same draw (-1: not asked yet, asked where needed).
  void DrawFullRiding(int32_t originX, int32_t originY, Tqm_MemSur& dest, int32_t knownCart);
};

// Frees the teleport cast pictures of a character (its destruction).
void FreeCastPictures(const Tqm_Man* man);
