// The characters on the current map and the one that the player steers.
// One instance, created when the world is built and kept in ManManager.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>
#include <string>
#include <string_view>

#include "base/qm_idindex.h"
#include "graphics/mem8bit.h"
#include "world/qm_man.h"
#include "world/qm_parkedhorse.h"

class Tqm_ManManager {
 public:
  // The slot table holds at most this many characters.
  static constexpr int32_t kCapacity = 2800;

  Tqm_ManManager() = default;
  ~Tqm_ManManager();
  Tqm_ManManager(const Tqm_ManManager&) = delete;
  Tqm_ManManager& operator=(const Tqm_ManManager&) = delete;

  // Slot of the character with that id, or -1 (of two characters given the
  // same id, the one entered under it first). The id index holds every
  // character of the table under its id (see Tqm_ManId), so it answers
  // alone: a character in its id's home cell is found inline, the rest out
  // of line.
  int32_t IndexOfId(uint32_t id) const {
    const int32_t home = IdIndex.FindAtHome(id);
    if (home >= 0) [[likely]]
      return home;
    return IdIndex.Find(id);
  }
  // The character in a slot; null for a free slot and outside 0 .. HighWater - 1.
  Tqm_Man* Items(int32_t index) const;
  // The character with that id, or null.
  Tqm_Man* FindMan(uint32_t id) const { return Items(IndexOfId(id)); }
  // The character with man's id (FindMan(man.Id)): man itself, without the
  // index, when the table holds man and no two of its characters ever had
  // the same id.
  const Tqm_Man* FindMan(const Tqm_Man& man) const {
    if (man.Id.owner_ == this && !sharedIds_ && Slots[static_cast<size_t>(man.Id.slot_)] == &man) return &man;
    return FindMan(static_cast<uint32_t>(man.Id));
  }
  // The slot for an id: false with the slot of the character that already
  // has it; true with the first free slot; false with -1 when the table is
  // full.
  bool FindSlot(uint32_t id, int32_t& slot) const;
  // Adds a character for the id and returns its slot; an id already present
  // returns its slot and adds nothing; a full table returns -1.
  int32_t AddMan(uint32_t id);
  // Frees the character with that id; nothing for an unknown id.
  void RemoveMan(uint32_t id);
  // Frees every character (a map change); what the own character keeps
  // over the change (KeptOwn) is taken from it first. The own character is
  // out of the table until CreateOwnMan.
  void Clear();
  // Adds the own character for the player's id at (x, y) and makes it OwnMan.
  Tqm_Man* CreateOwnMan(uint32_t id, uint16_t x, uint16_t y);
  // The own character made again on a map change: as CreateOwnMan, then
  // what the own role shows on it (face, figure, standing, marks, statuses),
  // what it kept over the change (aura, bodyguard, mercenary, pet, timed
  // effect), the role's worn items, and the horse kept for the new map.
  Tqm_Man* RecreateOwnMan(uint32_t id, uint16_t x, uint16_t y);
  // What the own character keeps over a map change (0: none).
  struct KeptOwnState {
    uint32_t AuraLevel = 0, AuraStart = 0, AuraDuration = 0;
    uint16_t BodyguardKind = 0;
    int32_t EffectPicture = 0, EffectX = 0, EffectY = 0;
    uint32_t EffectStart = 0, EffectDuration = 0;
    uint32_t MercenaryKind = 0;
    uint32_t PetKind = 0;
  };
  KeptOwnState KeptOwn;
  // The own horse kept for the new map (Parked 1: mounted again when the own
  // character is made again); see ParkOwnHorse.
  TParkedHorse KeptHorse;
  // The ids of the other characters around the own man, none riding a cart
  // or ferry, at most limit: on a map and in the scenes those of the map
  // view's draw list in its order (at most 251); in a battle, a mini-game
  // and the ship yard (scene kinds 2, 3 and 5) those on the own map within
  // 400 pixels across and 300 up and down, in slot order (at most 250).
  std::vector<uint32_t> GetNearbyManIds(size_t limit) const;
  // The ids of the other characters on the own map within rangeX pixels
  // across and rangeY up and down, in slot order, at most limit.
  std::vector<uint32_t> GetManIdsInBox(size_t limit, int32_t rangeX, int32_t rangeY) const;
  // The recruit test: the man may be invited to the own team when he is
  // another character on the own map within that view.
  bool CanRecruit(const Tqm_Man& man) const;
  // The own character's facing while it walks, else -1.
  int32_t OwnWalkDirection() const;
  // The per-frame step of every character.
  void Tick();
  // Enters the shown characters on the own character's map inside the view
  // box of the scene kind into the map view's draw list.
  void AddVisibleMen(int32_t originX, int32_t originY);
  // The inside view of the own ride: the shown passengers of its seats (and
  // their children) inside the view box of a vehicle above 500, or inside
  // the screen box (0, 0)..(800, 540) of the others, whose passengers stand
  // at screen positions.
  void AddCartPassengers(int32_t originX, int32_t originY);
  // The deck of the own ship: the shown crew of its places 1..7 at their deck
  // positions inside the view box (the couple pose's height as in
  // AddVisibleMen), each with its child.
  void AddShipCrew(int32_t originX, int32_t originY);
  // The name with blank-looking characters, and pairs outside the BIG5 code
  // space, replaced by visible markers; the length stays. A text that ends
  // in the lead byte of a pair gives empty text.
  static std::string SanitizeName(std::string_view text);
  // While set, Tick steps the deck positions (the ship sails).
  bool Aboard = false;

  // ---- head effects (qm_manmanager_effects.cpp) ------------------------------------
  // Each loads its pictures when they are missing (a missing archive or entry
  // leaves a picture empty: nothing is drawn) and starts its effect on the
  // character of the slot (nothing for a free slot): the year mark for
  // 15 s, the martial mark for 10 s, the glow until it is hidden.
  void ShowYearMark(int32_t slot);
  void ShowMartialMark(int32_t slot);
  // The glow takes an id: nothing for an unknown one.
  void ShowGlowMark(uint32_t id);
  void HideGlowMark(int32_t slot);
  // ---- the couple pose (qm_manmanager_couple.cpp) -----------------------------------
  // The eight ring points of radius r (ground pixels) around the map point
  // (x, y), north first and counter-clockwise: (x, y) taken into the ground
  // plane, the points turned back onto the map (clamped to 0..65535).
  static std::array<Tqm_Man::RingPoint, 8> ComputeRing(int32_t x, int32_t y, int32_t r);
  // The ring of radius 30 around (x, y) given to the character of the slot.
  void SetPoseRing(int32_t slot, int32_t x, int32_t y);
  // Puts the character of the slot into the pose: its ring's east point on
  // its position; it circles once a partner joins. Nothing for a free slot.
  void StartCouplePose(int32_t slot);
  // Ends the pose of the character of the slot: the pose bit and fields cleared.
  void EndCouplePose(int32_t slot);
  // The second character joins the first's ring (the two swapped when only
  // the second is posed; nothing when both are, or one is unknown); both
  // keep the shorter pose.
  void JoinCouple(uint32_t id1, uint32_t id2);
  // The posed ones of the two glide down; when only one was posed both
  // poses end at once.
  void PartCouple(uint32_t id1, uint32_t id2);
  // The heart pictures "mLheart2" (the ring) and "mLheart1" (while joined),
  // frames of 180 x 180 stacked.
  std::array<Tqm_Mem8bit, 2> HeartPictures;
  // The picture kind the next head effects show (set by the sailing panel).
  uint8_t EffectStyle = 1;
  // The pictures: the two year marks, the four martial marks and the glow,
  // frames stacked from top to bottom.
  std::array<Tqm_Mem8bit, 2> YearPictures;
  std::array<Tqm_Mem8bit, 4> MartialPictures;
  Tqm_Mem8bit GlowPicture;

  // ---- figure overlays (qm_man_figures.cpp) ---------------------------------------
  // The battle's digit pictures of colour kinds 1..14: strips of 15 x 15
  // cells, "+", "-", then the digits 0..9. LoadDigitPictures reads them on
  // first use, entries "610".."623" of pic\FlashPic01.mrg (of
  // pic\FlashPic02.mrg when the first archive is missing); an entry missing
  // leaves its strip empty.
  std::array<Tqm_Mem8bit, 15> DigitPics;
  uint8_t DigitPicsLoaded = 0;
  void LoadDigitPictures();
  // The title holders' pictures, loaded on first use: the crowns "king"
  // (scene) and "kings" (map view), the ranking marks "3", "2", "1" (scene)
  // and "6", "5", "4" (map view), the two pictures of the special
  // equipment ("076", the first "217") and the ranking holder's glows;
  // frames stacked from top to bottom.
  std::array<Tqm_Mem8bit, 2> Crowns;
  std::array<Tqm_Mem8bit, 6> RankMarks;
  std::array<Tqm_Mem8bit, 2> EquipmentMarks;
  // The glow over the ranking's first player: "God_bmp1".."God_bmp6" of
  // pic\EP15.mrg, each one 200 x 200 frame.
  std::array<Tqm_Mem8bit, 6> RankingHolderGlows;
  uint8_t TitlePicturesLoaded = 0;
  void LoadTitlePictures();
  // The seven aura kinds, loaded on first use: the entries "Flash01" to
  // "Flash07" of pic\PyaFlash01.mrg, with their frame count, frame size,
  // pace (ms) and layout (1 frames side by side, otherwise stacked).
  struct AuraKind {
    Tqm_Mem8bit Picture;
    uint8_t FrameCount = 0, Layout = 1;
    int32_t Width = 0, Height = 0;
    uint32_t Interval = 0;
  };
  std::array<AuraKind, 7> AuraKinds;
  uint8_t AuraKindsLoaded = 0;
  void LoadAuraKinds();
  // Their animation counters: A (0..5) every 200 ms; B1..B3 every 200 ms
  // while their rank place is held, 0..12 once and then 5..12 round.
  int32_t CounterA = 0;
  std::array<int32_t, 3> CountersB{};
  uint32_t CounterATime = 0;
  std::array<uint32_t, 3> CountersBTime{};
  void StepTitleCounters();

  int32_t GetCount() const { return Count; }
  int32_t GetHighWater() const { return HighWater; }
  // The state the own character keeps over a map change.
  int32_t SavedSpeed = 0;
  // Index of the next point of a multi-step walk; -1 none.
  int32_t WalkState = 0;

  // The own character; null between a map change's clearing and the own
  // character's re-creation, and outside the game.
  Tqm_Man* OwnMan = nullptr;
  // Set by Alt+J: the next ground click leaps instead of walking.
  uint8_t LeapFlag = 0;
  // The character a game master's name-block watch follows (disguise state
  // 2); 0 for none.
  int32_t GmWatchedId = 0;

  // How the own character was last sent towards a map point.
  enum class MoveKind : uint8_t { None, Walk, Leap, Sail, Scene, Base };
  MoveKind Move = MoveKind::None;
  int32_t TargetX = 0, TargetY = 0;

  // Walks the own character to a map point of the map view.
  void WalkTo(int32_t x, int32_t y) { Target(MoveKind::Walk, x, y); }
  // The ground click in leap mode (LeapFlag): leap mode ends; a free cell
  // other than the own one within the leap radius sends the leap request
  // and clears the radius (a cell too far is dropped the same way); a
  // blocked cell or the own cell keeps the radius (qm_manmanager_leap.cpp).
  void LeapTo(int32_t x, int32_t y);
  // ---- the light-body leap (qm_manmanager_leap.cpp) ----------------------------------
  // The reach in 16-pixel cells of a light-body skill of that kind at that
  // level; 0 for another kind, level 0 or a level past the last band.
  static int32_t LeapReach(int32_t kind, int32_t level);
  // The reach of the own role's light-body skill (through LightBodySkill); a
  // reach of 0 adds "轻功等级不足" to the message log.
  int32_t LeapRange();
  // The kind and level of the light-body skill in use; false (or unset)
  // when the role has none.
  std::function<bool(int32_t& kind, int32_t& level)> LightBodySkill;
  // The leap radius in cells, computed when leap mode draws first (0: not
  // yet); a radius of 0 ends leap mode.
  uint8_t LeapRadius = 0;
  // While leap mode is on: every free cell within the radius of the own
  // cell (Manhattan distance 1..radius) lit additively on dest.
  void DrawLeapRange(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // Moves the own ship towards a map point on the open sea.
  void SailTo(int32_t x, int32_t y) { Target(MoveKind::Sail, x, y); }
  // Walks in an element scene, and in a headquarters or home scene.
  void WalkInScene(int32_t x, int32_t y) { Target(MoveKind::Scene, x, y); }
  void WalkInBase(int32_t x, int32_t y) { Target(MoveKind::Base, x, y); }

  // The index the character table keeps, -1 for none (own placements, map
  // changes and the server's save notice reset it).
  int32_t ActiveIndex = -1;

 private:
  int32_t Count = 0;
  int32_t HighWater = 0;
  std::array<Tqm_Man*, kCapacity> Slots{};
  // The slots by the id of each character.
  Tqm_FixedIdIndex<kCapacity> IdIndex;
  // Set once a character was given an id another one of the table had.
  bool sharedIds_ = false;

  // The character of the slot given a new id: entered again under it.
  friend class Tqm_ManId;
  void EnterAgain(int32_t slot, uint32_t id);
  void Target(MoveKind kind, int32_t x, int32_t y) {
    Move = kind;
    TargetX = x;
    TargetY = y;
  }
};

// Loads an archive's entry into an empty picture (colour-keyed); a missing
// archive or entry leaves it empty (a warning-log line names the archive).
void LoadOverlayPicture(Tqm_Mem8bit& picture, const char* archiveName, const char* entryName);

// The characters' manager; null until the world is built.
extern Tqm_ManManager* ManManager;
// Run after every step of the characters (the game stage sets it: the own
// character greets its master when he comes near); unset, nothing runs.
extern std::function<void()> ManStepHook;

// The own character of the characters' manager; null outside the game.
Tqm_Man* OwnMan();
// The player's own id: the own man's, else the own role's; -1 outside the game.
int64_t OwnManOrRoleId();

// A double click on the map object under the mouse.
void MapObjectDblClick(TObject* object);
