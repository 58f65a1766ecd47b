// The own role: every attribute, carried and worn item, skill and follower
// slot of the character this client plays. One instance, made with the
// scene's singletons when the game stage begins and freed when it ends; the
// received-message handlers fill it, features read it.
//
// The server describes the role in one binary record (the role record) and
// in the enter-game message that carries it. Both are outside input: they
// are read field by field with bounds-checked little-endian readers; a
// record shorter than its fields, or a value outside its field's range, ends
// the reading with a TRoleRecordError (the fields read before it keep their
// new values).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_ktime.h"
#include "protocol/shortcut_entry.h"

class Tqm_Mem8bit;
class Tqm_MemSur;

// A role record or enter-game message that is short or carries a value its
// field cannot hold: the checked field reader's error.
using TRoleRecordError = TFieldError;

// One slot of an item container.
// One prize place of a ring slot machine as received (4 bytes): kind, item
// id, count.
struct LabaPrizeRec {
  uint8_t Kind = 0;
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  bool operator==(const LabaPrizeRec&) const = default;
};

struct RoleItemRec {
  uint16_t ItemId = 0;  // 0 = empty slot
  uint16_t Word = 0;    // a count, a charge or a serial, by item
  uint8_t ItemByte = 0; // condition of tools and weapons, life of timed items
  uint8_t Known = 0;    // 1 once filled by the server's record or by adding
  uint8_t State = 0;    // low 7 bits: slot state; bit 7: listed in the store
  uint32_t Price = 0;   // store price of a listed item
};

// One equipment slot.
struct RoleEquipRec {
  uint16_t ItemId = 0;  // 0 = empty
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  uint8_t State = 0;    // 18 = not yet confirmed by the server
};

// One kind of goods in the portable stall (item id 0: a free place).
struct RoleStallRec {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t Flag = 0;
  uint16_t Count = 0;  // at most 1000
  uint16_t Price1 = 0;
  uint16_t Price2 = 0;
  uint32_t Price3 = 0;
};

struct RoleSkillRec {
  uint8_t Flag = 0;
  uint16_t Level = 0;
  uint32_t Exp = 0;
  uint16_t SkillId = 0;  // 0 = empty
};

struct RoleSecondSkillRec {
  uint16_t Level = 0;
  uint32_t Exp = 0;
};

struct RoleWorkSkillRec {
  uint8_t Level = 0;
  int32_t Exp = 0;
};

struct AdvancedSkillRec {
  uint8_t Group = 0;
  uint8_t Kind = 0;
  uint16_t Points = 0;
  uint32_t Exp = 0;  // experience towards the next point (the record's last four bytes)
};

struct RoleMercenaryRec {
  std::string Name;  // up to 10 characters
  uint32_t Id = 0;
  uint16_t Level = 0;
  uint32_t Exp = 0;
  uint32_t Qi = 0;
  uint32_t MaxQi = 0;
  uint8_t Mode = 0;
  uint8_t State = 0;  // 0 = free
};

struct RolePetRec {
  std::string Name;  // up to 10 characters
  uint32_t Kind = 0; // 52001..52019
  uint8_t Learning = 0, Stamina = 0, Strength = 0, Speed = 0;
  uint8_t Tameness = 0;
  uint32_t Growth = 0;
  uint8_t Satiety = 0, Fatigue = 0, Mood = 0, Emotion = 0, Sick = 0, GrowthPoints = 0;
  uint32_t FosterTime = 0;  // shown by the pet list, which derives the collection fee from it
  uint8_t State = 0;  // 1 = with the player
  uint32_t Money = 0;
  uint32_t ProfessionExp = 0;
  std::array<uint32_t, 6> LifeSkillExp{};  // the six life skills' proficiency
};

// One entry of the medicine chest: an item kind and how many of it.
struct RoleChestRec {
  uint16_t ItemId = 0;  // 0 = free entry
  uint16_t Count = 0;
};

class Tqm_Role {
 public:
  static constexpr int kContainerCount = 5;
  static constexpr int kContainerSlots = 515;
  static constexpr int kMaxCarried = 515;
  static constexpr int kEquipSlots = 9;
  static constexpr int kShortcutEntries = 8;
  static constexpr int kStatusCount = 28;
  static constexpr int kSpecialSkillCount = 15;
  static constexpr int kSecondSkillCount = 15;
  static constexpr int kSkillCount = 50;
  static constexpr int kWorkSkillCount = 11;
  static constexpr int kAdvancedSkillCount = 16;
  static constexpr int kMercenaryCount = 4;
  static constexpr int kPetCount = 5;
  static constexpr int kChestEntries = 65;
  static constexpr int kDiscipleCount = 100;
  // The role record's size, and where its optional last part begins.
  static constexpr size_t kRecordSize = 879;
  static constexpr size_t kRecordLongFrom = 556;
  // The enter-game message's parts (after the game clock and without the
  // own man's record): count, items, equipment, record, tail.
  static constexpr size_t kEquipBytes = 45;
  static constexpr size_t kEnterTailSize = 22;

  // Every field zero except FEnterFlag (1).
  Tqm_Role();

  // ---- kept from the features that already use the role -------------------------
  // 1 while the money is locked (bank queries are held back).
  uint8_t MoneyLock = 0;
  // The slot-machine flag (code 189 sub-code 62; the slot machine's fifth
  // mode reads it) and a value only code 189 sub-code 65 sets.
  uint8_t SlotMachineFlag = 0;
  int32_t Value65 = 0;
  // The mall's draws: the game points; the prize places of the ring slot
  // machines (place k at index k - 1): the 22 item ids or prize codes the
  // player chose for the slot machine, the online draw's 22 and the
  // treasure boxes' 18 prizes as received.
  int32_t GamePoints = 0;
  std::array<uint16_t, 22> LabaPrizes{};
  std::array<LabaPrizeRec, 22> OnlineLabaPrizes{};
  std::array<LabaPrizeRec, 18> BoxPrizes{};
  // The value the number lottery's last ticket gave (code 164).
  uint32_t LotteryValue = 0;
  // The belt bag's mark (items lie in it) and a value the leisure family
  // sets (sent biased by 60000).
  uint8_t BeltBagMark = 0;
  int32_t LeisureValue = 0;
  // The true-martial values 1..7 at 0..6 (code 169 sub-code 151, kind 45:
  // indexes 1..6 only store, 7 stores and opens their list).
  std::array<uint16_t, 7> CardValues{};
  // The battle-mode-19 hero choice: 1 once the own hero is chosen on a
  // selection map (code 252 sub-code 2); the map games' NPCs then take no
  // more clicks. Cleared by the roster's start and by entering map 17347 or
  // a battle-mode map.
  uint8_t HeroChosen = 0;
  // The selected teleport memory point, 0 when none.
  uint8_t MemoryPoint = 0;
  // The work tool in use (0 none).
  uint16_t WorkToolId = 0;
  // The work kind of the tool in use; cleared when a pick ends.
  uint8_t WorkKind = 0;
  // The hired owl searches for items (set when it is hired and when it
  // has flown away); the study servant is hired.
  uint8_t OwlFlag = 0;
  uint8_t StudyServantFlag = 0;
  // The points the exchange prompts allow.
  uint16_t ExchangePoints = 0;
  // The hired crafting servant: kind (1 and 2 are known to crafting), level
  // and its value.
  uint8_t ServantKind = 0;
  uint8_t ServantLevel = 0;
  int32_t ServantValue = 0;
  // The resource spot the own role is permitted to work on (0 = none).
  uint16_t PermittedSpot = 0;
  // The portable stall's level and experience (the business skill "经商之道"
  // of the merchant sheet) and its hawking sentences (at most 20 bytes each).
  uint16_t StallLevel = 0;
  // The round of the poke game the role's tickets are for, shown before a
  // ticket's description; no message tells it, so it stays 0.
  int32_t PokeNumber = 0;
  int32_t StallExp = 0;
  std::array<std::string, 5> HawkSentences;

  // ---- header -----------------------------------------------------------------------
  uint16_t FLoadBonus = 0;
  // The stall last asked for from a ground item: its owner and number.
  int32_t StallQueryOwner = 0;
  uint8_t StallQueryNo = 0;
  uint32_t FEquipThrottleTime = 0;
  uint32_t FLastAutoPillTime = 0;
  uint8_t FEventFlag = 0;
  // ---- the famous-schools battle ------------------------------------------------
  // The battle companions (1..8; id 0 = free; the five special-art values
  // and the points left for them are FFlagBytes and ResistPointsLeft), the
  // spoils balance the battle's shop spends, the event participation flag and the flag the battle command
  // screen consults when it times the commands.
  struct BattleCompanion {
    int32_t Id = 0;
    uint16_t Value = 0;
    std::string Name;
  };
  std::array<BattleCompanion, 9> BattleCompanions{};
  int32_t SpoilsBalance = 0;
  // The arena kill records shown by the arenas' kill list (an empty name is
  // a free record).
  struct ArenaKillRec {
    uint16_t Count = 0;
    std::string Name;
  };
  std::array<ArenaKillRec, 8> ArenaKills{};
  uint8_t EventParticipation = 0;
  uint8_t CommandTimingFlag = 0;
  // ---- states the map clicks read ---------------------------------------------
  // The faint, paralysis and sealed-acupoint counters are status words 9, 3
  // and 6 (not 0: in that state; a faint above 30 is fainted for most uses).
  int16_t FaintCount() const { return static_cast<int16_t>(FStatus[9]); }
  int16_t ParalysisCount() const { return static_cast<int16_t>(FStatus[3]); }
  int16_t SealedCount() const { return static_cast<int16_t>(FStatus[6]); }
  // 1 while the role takes part in the quiz contest.
  uint8_t QuizEntered = 0;
  // Map 6457: the race mode the scene loading sets there (a click walks and
  // the right button asks to sprint).
  uint8_t Scene6457Flag = 0;
  // The checkpoint race there: the chosen route (1..4), the index of the
  // next point to reach (1..75) and the flag of a role on its way to the end
  // point. Walking into a point's box reports it and moves on.
  uint8_t RaceRoute = 0;
  uint8_t RaceNextPoint = 0;
  uint8_t RaceOnRoute = 0;
  // The checkpoint markers (entries "Aspect_0".."Aspect_12" of
  // pic\Aspect.mrg; null until the race map is first loaded), their two
  // frame counters and when they last stepped, and how far the start-line
  // figures have walked apart since the start.
  std::shared_ptr<std::array<Tqm_Mem8bit, 13>> AspectPictures;
  uint8_t AspectFrameA = 0, AspectFrameB = 0;
  uint32_t AspectTime = 0;
  int32_t AspectStartOffset = 0;
  // Entering the race map: loads the markers not loaded yet and starts
  // their animation afresh.
  void LoadAspectPictures();
  // Each draw of the own character there: the marker of the next point of
  // the route where it lies in view (counters stepping every 100 ms), then
  // the server's horses at the start line while the race has not passed its
  // first point: standing until the start, walking apart after it.
  void DrawAspectMarker(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawAspectFigures(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // Automatic work goes on.
  uint8_t AutoWork = 0;

  // The work request of mode 1 start, 2 continue, 3 stop with the cursor's
  // work kind and level and the tool in hand (kind 4 sends no tool); mode 3
  // then clears the cursor's work kind and level.
  void SendWorkOrder(uint8_t mode);
  // Uses the first item of the id: mode 1 in container 3, 2 in container 4,
  // 3 in container 3 and else in container 4 (only the used part of a
  // container is searched). True when a slot was handed to UseItem.
  bool UseItemById(int mode, uint16_t itemId);
  // Reloads bound live entry 0..7 from its container-3 slot (the slot goes
  // to state 20); other values, unbound entries and slots outside the
  // container's used part do nothing.
  void RefreshShortcut(int32_t index);
  // A tool's new item byte on the bar: the live entry the cursor marks as
  // last used, when bound and holding the item with the old byte, and the
  // same entry of the current saved page.
  void UpdateShortcutByte(uint16_t itemId, uint16_t word, uint8_t newByte, uint8_t oldByte);
  // Continues automatic work with the next carried item (flag true) or
  // ends it (flag false, "取消自动"); it also ends when the items run out.
  void ContinueAutoWork(bool flag);

  // ---- basic attributes and small state --------------------------------------------
  uint8_t FAlertness = 0;       // 35
  uint8_t FArmStrength = 0;     // 30
  uint8_t FCourage = 0;         // 31
  uint8_t FComprehension = 0;   // 32
  uint8_t FFortune = 0;         // 33
  uint8_t FComposure = 0;       // 34
  uint8_t FConstitution = 0;    // 36
  uint8_t FGelded = 0;          // 37
  uint8_t FSatiety = 0;         // 52
  uint8_t FWater = 0;           // 54
  uint8_t FPkValue = 0;         // 56
  uint8_t FSex = 0;             // 64: 1 male, 2 female (world/role_sex.h)
  uint8_t FRankByte = 0;        // 73
  uint32_t FPlayCoins = 0;
  uint8_t FAttr82 = 0, FAttr84 = 0, FAttr175 = 0;  // 82 partner cooperation, 84 partner rapport
  uint32_t PartnerId = 0;       // the combat partner (code 179), 0 none
  uint8_t FSkillCount = 0;      // 180: entries of FSkills in use
  uint8_t FFace = 0;            // 230
  uint8_t FFigure = 0;          // 231
  uint8_t FAttr250 = 0, FAttr251 = 0;
  uint8_t FAttr238 = 0, FAttr239 = 0, FAttr245 = 0;
  uint8_t FActivityMode = 0;
  uint8_t FLastContainer = 0;   // 1..5: the container of the last added item
  uint8_t FEssenceSkip = 0;
  uint8_t FEnterFlag = 0;

  // ---- vital values, learning and levels -------------------------------------------
  uint16_t FEssence = 0;        // 22
  uint16_t FMaxSpirit = 0;      // 25
  uint16_t FSpirit = 0;         // 26
  uint16_t FMaxEssence = 0;     // 21
  uint16_t FLearnPoints = 0;    // 40
  int32_t FWeaponStrength = 0;  // 47
  int32_t FArmourStrength = 0;  // 48
  uint16_t FLoad = 0;           // 50
  uint16_t FAttr51 = 0;         // 51
  uint16_t FLiteracyLevel = 0;  // 170
  uint16_t FTradeLevel = 0;     // 172
  uint16_t FCarriageId = 0;    // the cart, carriage or ferry the role rides in; 0 none
  uint32_t FCombatExp = 0;      // 43 (low part)
  uint32_t FMoney = 0;          // 60
  uint32_t FFame = 0;           // 61
  uint32_t FWorldExp = 0;       // 68
  uint32_t FAttr252 = 0, FAttr253 = 0, FAttr254 = 0, FAttr255 = 0;
  uint32_t FAttr247 = 0, FAttr248 = 0, FAttr249 = 0;
  uint32_t FThrottleStart = 0;
  int16_t FGoodEvil = 0;        // 69 (the record carries it plus 2000)
  int16_t FAttr80 = 0;          // 80 (the record carries it plus 2000)
  uint32_t FCharacterId = 0;    // the own character's id
  uint32_t FComposeItem = 0;
  int32_t FAttr41 = 0;
  int32_t FMaxQi = 0;           // 23
  int32_t FQi = 0;              // 24
  int32_t FForce = 0;           // 27
  int32_t FMaxForce = 0;        // 28
  int32_t FAttr42 = 0, FAttr44 = 0, FAttr45 = 0, FAttr46 = 0;
  int32_t FShaQi = 0;           // 55
  int32_t FAttr57 = 0, FAttr58 = 0;
  int32_t FMaster = 0;          // 66
  int32_t FSpouse = 0;          // 67
  int32_t FAttr74 = 0, FAttr81 = 0, FAttr83 = 0;
  int32_t FLiteracyExp = 0;     // 171
  int32_t FTradeExp = 0;        // 173
  int32_t FAttr246 = 0;
  uint32_t FRecordTail = 0;     // last dword of the role record
  uint32_t FShipId = 0;
  uint32_t FThrottleCount = 0;
  uint32_t FAutoWorkZone = 0;
  float FWalkDistance = 0;
  // 1: the map view follows the own character while it walks.
  uint8_t FCameraFollow = 0;
  // The riding-dismount option: a press on the own mounted character gets
  // him off his horse.
  uint8_t FRideDismount = 0;
  uint8_t FDrinkExempt = 0;      // chat is not refused for a low drink level
  // Food and water kept full (set by using item 31142): the recovery tick
  // fills them again.
  uint8_t FFoodWaterFlag = 0;
  // Water kept full: the recovery tick fills it before and after its thirst.
  uint8_t FWaterFlag = 0;
  // The second word and item byte of the item in hand (FWorkToolId).
  uint16_t FWorkToolWord = 0;
  uint8_t FWorkToolByte = 0;
  // 1 while the guardian smoke works: the map events read it and it shows as
  // bit 6 of the own man's first status flag byte.
  uint8_t FDisplayFlag = 0;
  // The own character's meridian and third-transformation marks (server-set;
  // the third mark also raises the special-skill points' cap from 210 to 250
  // and allows special skills above level 250; items 31701..31705 need the
  // third mark, 31706..31708 the meridian mark).
  uint8_t MeridianMark = 0;
  uint8_t ThirdTransformMark = 0;
  // The level byte an owl's purchase needs (76) and the prestige the fame
  // request needs (2).
  uint8_t FLevel = 0;
  int32_t FPrestige = 0;
  // While the talk lock is set the pointer shows no event object under it;
  // while the event lock is not 0 no map event object is raised.
  uint8_t TalkLock = 0;
  uint16_t EventLock = 0;
  // What the NPC services test: the four basic arts (inner force, movement
  // and two more); the internal force in use is the equipped art of kind 6,
  // FSpecialSkills[5].
  std::array<uint16_t, 4> FBasicArts{};
  // Set while the own sect's members vote on a merge.
  uint8_t MergeVote = 0;
  // The strengthening values A, B and C (code 169 sub-code 150); the
  // strengthening refuses unless C is above 0.
  std::array<int32_t, 3> StrengthenValues{};
  // A word of the own role the server sets (code 169 sub-code 192).
  uint16_t RoleEventWord = 0;
  // ---- the server-run battles and the horse race (code 169) ----
  // The field grid of the hero battles: (row, column 0..150) a value and a
  // mark; the battle screen shows it and passes values into the battle.
  struct FieldGridCell {
    uint8_t Value = 0, Mark = 0;
  };
  static constexpr int kFieldGridSide = 151;
  std::vector<FieldGridCell> FieldGrid = std::vector<FieldGridCell>(kFieldGridSide * kFieldGridSide);
  // The cell (row, column); raises "invalid index" outside 0..150.
  FieldGridCell& FieldGridAt(int32_t row, int32_t col);
  // The special state (0 none, else 1..12; code 169 sub-code 70 sets it,
  // sub-code 58 clears it) and when it was set (ms). Not 0, it refuses the
  // ground clicks, the arrow keys and the keys of the walking man.
  uint8_t SpecialState = 0;
  uint32_t SpecialStateTime = 0;
  // A word of the own role the server sets (code 169 sub-code 59).
  uint16_t FieldRoleWord = 0;
  // The hero the own character plays (five-man contest).
  uint16_t HeroValue = 0;
  // The seven riders of a horse race, entries 1..7 (entry 0 unused): the
  // rider's id (the server's horses 100020708 and 100020709), speed level
  // and place (0-based).
  struct RaceEntry {
    int32_t RiderId = 0;
    uint8_t Speed = 0, Place = 0;
  };
  std::array<RaceEntry, 8> RaceEntries{};
  // The race display's state bytes.
  uint8_t RaceStateA = 0, RaceStateB = 0, RaceStateC = 0, RaceActive = 0;
  uint8_t RaceFlagD = 0, RaceFlagE = 0, Sprinting = 0;
  // A value each rider list takes 300 from (while it holds 300 or more).
  int32_t RaceRoleValue = 0;
  // The role's six marks (0..5): a text and a value each.
  struct RoleMark {
    std::string Text;
    uint16_t Value = 0;
  };
  std::array<RoleMark, 6> RoleMarks{};
  int32_t FBirthMonth = 0, FBirthDay = 0;
  // The own horse, the 22-byte mount record in order: the horse's attack
  // value (shown on its label), the kind, the name (length byte + 10 bytes),
  // the riding stamina (carried into the ridden mount; each decay lowers
  // it), the horse's health and health maximum, and the tameness.
  uint8_t FMountFirst = 0;
  uint8_t FMountKind = 0;       // 0 none, else mount kind + 1
  std::string FMountName;
  uint32_t FMountA = 0;
  uint16_t FMountB = 0, FMountC = 0;
  uint8_t FMountTameness = 0;
  static constexpr size_t kMountRecordSize = 22;
  // Stores a 22-byte mount record (outside input, read field by field).
  void LoadMountRecord(std::string_view record);
  // The own man rides what the record says: kind 0 dismounts him, else he
  // mounts kind - 1 and the mount takes the name, stamina, maximum stamina
  // and value. Nothing without the own man.
  void ApplyMount();
  uint8_t FServerFlag = 0;      // from the enter-game tail
  double FServerValue = 0;      // from the enter-game tail
  // The work step state: 5 while a work step runs (it blocks walking), 0
  // idle; the advanced skills' work keeps 2 in it.
  uint8_t FWorkSelect = 0;

  // The slaying events of battle mode 5 (the control panel shows them): the
  // own value and the five best (places 1..5; 0 unused).
  struct SlayPlace {
    std::string Name;
    uint16_t Value = 0;
  };
  uint16_t SlayValue = 0;
  std::array<SlayPlace, 6> SlayRanking{};
  // The second five-place list of the slaying notices (places 1..5; 0
  // unused): a value and a school number each, the five best schools that
  // battle mode 25 shows.
  struct SlayRecord {
    uint16_t Value = 0;
    uint8_t School = 0;
  };
  std::array<SlayRecord, 6> SlayRecords{};
  // The word of timed-effect states the effect manager keeps; bit 7: a
  // self-study effect runs.
  int32_t EffectStateWord = 0;
  // The privilege flag of the role's record: the climbing card table shows
  // the combination that lies on it. The record's known layout holds no
  // place for it, so it stays 0 until a record carries it.
  uint8_t PrivilegeFlag = 0;
  // The recommendation value others gave the own role (founding an
  // organisation needs 30).
  uint8_t RecommendValue = 0;
  // The daily login's day state and day number (days of the date-time type)
  // with the flag set once its window was offered.
  uint16_t DayState = 0;
  uint16_t DayNumber = 0;
  uint8_t DailyLoginShown = 0;
  // The ring pair's values (code 169 sub-code 94): the ring's item number
  // (23045 and 23046 are the pair), a second value and a byte.
  uint16_t RingItem = 0;
  uint16_t RingValue = 0;
  uint8_t RingByte = 0;
  // A battle value (code 50 sub-code 25) that the battle scene takes over
  // when a battle starts, and the item-in-use flag: while it is 1, using an
  // item answers "已经在使用中..." and the alchemy furnace refines a batch
  // of 144 portions at once (the refining aid).
  uint16_t CarriedBattleValue = 0;
  uint8_t ItemInUse = 0;
  // The key or box item in use, whose box opens next (37509 the special
  // box, 37333 the golden key, 0 none), set by the item's use; the
  // treasure-box machine chooses its layout by it.
  uint16_t KeyInUse = 0;
  // ---- values the shortcut items test (set by the server's messages) ----------------
  // The item of the bounty asked for (item 48036).
  uint16_t BountyItemId = 0, BountyItemWord = 0;
  uint8_t BountyItemByte = 0;

  // ---- items ---------------------------------------------------------------------------
  // Containers 1..5 are Bags[0..4]; the kind of an item chooses its container
  // (ContainerOfKind).
  std::array<std::array<RoleItemRec, kContainerSlots>, kContainerCount> Bags{};
  // Equipment slots 1..9 are Equip[0..8].
  std::array<RoleEquipRec, kEquipSlots> Equip{};
  std::array<ShortcutEntry, kShortcutEntries> Shortcuts{};
  // Items carried in all containers (adding is refused at 515).
  int32_t ItemTotal = 0;
  // Per container: the number of items and the number of slots in use (the
  // high-water mark: slots at or beyond it are never read; below it a slot
  // with ItemId 0 is a gap until the container is packed).
  std::array<int32_t, kContainerCount> ItemCounts{};
  std::array<int32_t, kContainerCount> UsedSlots{};

  // ---- the bomb field of battle mode 15 ------------------------------------------------------
  // The field grid seen as the bomb field: a cell's value is its bomb kind,
  // its mark its bonus kind (0 outside rows and columns 0..150).
  uint8_t BombKindAt(int row, int col) const { return FieldGridCellOrEmpty(row, col).Value; }
  uint8_t BonusKindAt(int row, int col) const { return FieldGridCellOrEmpty(row, col).Mark; }
  FieldGridCell FieldGridCellOrEmpty(int row, int col) const {
    if (row < 0 || col < 0 || row >= kFieldGridSide || col >= kFieldGridSide) return {};
    return FieldGrid[static_cast<size_t>(row) * kFieldGridSide + static_cast<size_t>(col)];
  }

  // ---- status and skills ----------------------------------------------------------------
  std::array<uint16_t, kStatusCount> FStatus{};  // 62, indexed
  std::array<uint16_t, kSpecialSkillCount> FSpecialSkills{};  // 85, indexed; 0 = free
  std::array<RoleSecondSkillRec, kSecondSkillCount> FSecondSkills{};  // 100, indexed
  std::array<RoleSkillRec, kSkillCount> FSkills{};  // 181, indexed
  std::array<RoleWorkSkillRec, kWorkSkillCount> FWorkSkills{};  // 190, indexed
  std::array<RoleWorkSkillRec, kWorkSkillCount> FWorkSkills2{};  // the second basic work skills
  std::array<AdvancedSkillRec, kAdvancedSkillCount> FAdvancedSkills{};

  // ---- followers ---------------------------------------------------------------------------
  uint8_t FMercenaryIndex = 0;  // 0 none, 1..4
  std::array<RoleMercenaryRec, kMercenaryCount> FMercenaries{};
  uint8_t FPetIndex = 0;        // 0 none, 1..5
  std::array<RolePetRec, kPetCount> FPets{};

  // ---- operations ------------------------------------------------------------------------------
  // True when any belt-bag slot holds an item.
  bool HasBeltItems() const;
  // The work kind of a tool (WorkKind) and, for a tool of a kind, its id
  // (WorkToolId); any other id clears both.
  void SetWorkTool(uint16_t toolItemId);
  static uint8_t WorkKindOfTool(uint16_t toolItemId);
  // The automatic-work kind (1..4) of a tool, 0 for any other item.
  static uint8_t AutoWorkKindOfTool(uint16_t toolItemId);
  // The tool works the map decoration of this hit kind (1 trees, 2 fishing
  // water, 3 ore, 4 fields: a hoe or a farm item); any other kind, false.
  static bool ToolWorksHitKind(uint32_t toolItemId, int32_t hitKind);

  void SetCharacterId(uint32_t id) { FCharacterId = id; }
  // The school, organisation id and third word (the party id) of the own
  // player record (attributes 65, 70 and 75): one value with the record
  // that the players table keeps for the own character, whoever writes it
  // (the role record, the attributes, the organisation and sect messages).
  // The setters also give the own man the values it shows. While the table
  // holds no record of the own character the role keeps them itself.
  uint16_t GetOwnSchool() const;
  uint16_t GetOwnOrgId() const;
  uint16_t GetOwnPlayerWord() const;
  void SetOwnSchool(uint16_t v);
  void SetOwnOrgId(uint16_t v);
  void SetOwnPlayerWord(uint16_t v);
  // The skill entries in use: FSkillCount, at most the 50 entries there are.
  int SkillsInUse() const { return FSkillCount < kSkillCount ? FSkillCount : kSkillCount; }
  // Essence, spirit, qi and internal force := their maxima; status words
  // 0..27 := 0 except index 17.
  void RestoreVitals();

  // The container (1..5) of an item kind; 0 when the kind has none.
  static int ContainerOfKind(uint8_t kind);
  // The container of an item id by its item-table record.
  static int ContainerOfItem(uint16_t itemId);
  const RoleItemRec& Slot(int container, int slot) const { return Bags.at(container - 1).at(slot); }

  // Stores an item of the server's item list at its container's high-water
  // mark (Known 1, state 0) and raises the counts. False when the item has
  // no container or no room is left (the item is not stored).
  bool StoreListedItem(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // Empties the first used slot holding the item with that key (state
  // compared on its low seven bits); lowers the counts, never the
  // high-water mark. False when there is none.
  bool RemoveItem(uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t state);
  // Closes the gaps of every container; its used-slot count becomes the
  // number of occupied slots. The item counts do not change.
  void PackItems();
  // Empties the five containers, the counters, the live quick-use entries
  // and the equipment.
  void ClearAllItems();

  // Follower items carried (0 when none or when the slot's item byte is 0).
  uint16_t GetEscortFollowerItem() const;
  uint16_t GetMercenaryContractItem() const;
  uint16_t GetPetItem() const;
  // The current mercenary's id and name, the current pet's kind (0 / empty
  // when there is none).
  uint32_t GetMercenaryId() const;
  std::string GetMercenaryName() const;
  uint32_t GetPetKind() const;
  // The same, as the map event conditions ask for it.
  uint32_t GetPetKindForCondition() const { return GetPetKind(); }
  // 1 when container 5 holds item 50060, 2 when it holds 50521 (the first
  // found wins), else 0.
  uint8_t GetCarryMark() const;
  // The craft title of the best work skill (0 below level 10).
  uint8_t GetCraftTitle() const;

  // Reads the role record (879 bytes; see the .cpp for its layout) into the
  // fields. With fullCombatExp off (codes 29 and 159) the combat experience
  // must lie below 2^31.
  void ReadRecord(std::string_view record, bool fullCombatExp);
  // Code 30: everything the own character carries and wears, the role record
  // and the tail; `message` starts at the item count (the game clock and the
  // own man's record are already taken off).
  void LoadEnterRecord(std::string_view message);
  // The own man's display after a record was read (nothing without an own
  // man); withQi for codes 30 and 159.
  void FinishRecord(bool withQi);
  // Rebuilds the own man's status display from the status words.
  void SyncStatusToOwnMan();
  // The player name of the own man's player record ("" without an own man):
  // it stays when the own man is made again on a map change.
  std::string GetName() const;
  // Code 29 for the own character, after the handler emptied the items:
  // the item list (u16 count, 5-byte items), then the role record; the
  // equipment is emptied.
  void LoadRecord29(std::string_view message);
  // Code 159: the own man's 50-byte record, then the role record.
  void LoadRecord159(std::string_view message);

  // ---- attribute codes ----------------------------------------------------------------
  // Stores one attribute (codes 21..255 that name a field; other codes store
  // nothing). A value outside the field's range is a TRoleRecordError and
  // the field keeps its old value.
  void SetAttribute(uint16_t code, int64_t value);
  // The store of SetAttribute without its rules (essence skip, the own
  // man's PK value, the child's help, the battle's changed flag).
  void StoreAttribute(uint16_t code, int64_t value);
  // The inner force (attribute 27) changed: in a battle that allows it the
  // own child feeds it once it is at or below the child's threshold.
  void ChildHelpsWithForce();
  // Code 62: status word [index] (index below 28, -32768..32767); code 85:
  // special skill [index] (below 15, 0..65535).
  void SetIndexedAttribute(uint8_t code, uint8_t index, int64_t value);
  // Codes 100 (second skills), 181 (skills) and 190 (work skills): one field
  // of entry [index]; field 3 of 100 and 190 and field 5 of 181 send a fixed
  // message instead.
  void SetListAttribute(uint8_t code, uint8_t index, int64_t value, uint8_t field);
  // Every used entry of the skill gets the deltas (floored at 0); without
  // one, a new entry is appended while fewer than 50 are in use.
  void AdjustSkill(uint16_t skillId, int32_t levelDelta, int32_t expDelta);
  // Moves later skill entries forward into empty ones, keeping their order.
  void CompactSkills();

  // The field of an attribute code widened for comparing (false for a code
  // of no field).
  bool AttributeValue(uint16_t code, int64_t& out) const;
  // mode 0 field >= value, 1 <, 2 =, 3 <>; other modes false.
  bool CompareAttribute(uint16_t code, int mode, int64_t value) const;
  bool CompareMartialLevel(uint16_t skillId, int mode, int64_t n) const;
  bool CompareItemCount(uint16_t itemId, int mode, int64_t n) const;
  bool CountItemCompare(uint16_t itemId, int mode, bool intactOnly, int64_t n) const;
  // The maximum load (std::overflow_error above 65,535).
  uint16_t GetMaxLoad() const;

  // ---- load, counts and packing --------------------------------------------------------
  // The container's used slots, never more than the container holds (the
  // high-water mark of a role filled from outside input is not trusted).
  int UsedOf(int container) const;
  // Sum of the weight bytes of the items carried (states below 16, 20, 21)
  // and of every worn item.
  uint32_t GetLoad() const;
  // Stores GetLoad into FLoad (above 65,535 as 65,535) and returns the
  // unclamped load.
  uint32_t StoreLoad();
  int32_t CountCarriedItems(bool withoutContainer5) const;
  int32_t GetItemTotal() const;
  int32_t GetItemTotalBags1To4() const;
  int32_t CountItem(uint16_t itemId) const;
  int32_t CountFreeItem(uint16_t itemId) const;
  int32_t CountItemVariant(uint16_t itemId, uint16_t word, uint8_t itemByte) const;
  int32_t CountFreeItemByByte(uint16_t itemId, uint8_t itemByte) const;
  uint8_t GetItemCounter(uint16_t itemId) const;
  bool HasReadyItem40333() const;
  // 0 good, 1 worn, 2 nearly broken, -1 not carried (container 3, else 5).
  // An item whose table gives no maximum condition is in state 0.
  int32_t GetConditionState(uint16_t itemId) const;
  uint16_t GetMartialLevel(uint16_t skillId) const;
  bool MeetsEquipRequirements(uint16_t itemId) const;
  void ClearStoreFlags();

  // ---- bag slots and item states --------------------------------------------------------
  bool AddItem(uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t state);
  void RemoveItemCount(uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t state, int count);
  void RemoveItemsById(uint16_t itemId, uint8_t state, int count);
  // Removes every item whose table class byte is itemClass from the places
  // the bits of `places` select (1, 2, 4, 8, 32: containers 1..5; 16 the
  // belt; 64 the equipment; 128 the bar); with option bit 1 only the own
  // school's items. Removed entries are cleared whole.
  void RemoveItemsOfClass(uint8_t places, uint8_t itemClass, uint8_t options);
  bool RemovePendingItem(uint16_t itemId, uint16_t word, uint8_t itemByte) {
    return RemoveItem(itemId, word, itemByte, 3);
  }
  bool ClearItemState(uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t state);
  void ClearSlot(int container, int slot);
  bool SettleState3Item(uint16_t itemId, uint16_t word, uint8_t itemByte, bool keep);
  bool SettleState19Item(uint16_t itemId, uint16_t word, uint8_t itemByte, bool remove);
  bool FindShortcutItem(uint16_t itemId, uint16_t word, uint8_t itemByte, int& container, int& slot) const;
  bool IsSlotUsable(int container, int slot) const;
  bool IsFlaggedSlotUsable(int container, int slot) const;
  bool IsEscorting() const;
  // How far the escort of that kind (an escort item the role carries) has
  // come to harm: -1 none carried; 0 above two thirds of its full
  // condition, 1 above one third, 2 at one third or below.
  int32_t GetEscortStage(int32_t kind) const;
  void MarkStoreItem(uint16_t itemId, uint16_t word, uint8_t itemByte, uint32_t price);
  // A time-limited item that has not started yet (second word 1000, or a
  // 10-bit counter of 1000).
  static bool IsUnstartedTimedItem(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // Empties the live bar entries that hold the item taken from that slot.
  void DropFromShortcutBar(uint16_t itemId, uint16_t word, uint8_t itemByte, int slot);
  // Takes equipment slot 1..9 back into the bag (state 2) and sends; an
  // empty slot or one waiting for the server does nothing.
  void Unequip(int slot);
  // Puts the item of bag slot `slot` of container 1 or 2 on equipment slot
  // `equipSlot` (1..9) and sends; the old equipment goes into the bag slot
  // (state 2). At most once per 500 ms; refusals are log lines or silent.
  void EquipItem(int equipSlot, int container, int slot);
  // The server confirms equipment slot 1..9: a slot waiting (18) with
  // exactly that item is at rest again.
  void ConfirmEquip(int equipSlot, uint16_t itemId, uint16_t word, uint8_t itemByte);
  // The server hands back an item put on (slot 255 of the equipment list):
  // the first waiting slot with that item goes back into the bag (state 0).
  void TakeOffUsedItem(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // The server confirms a take-off of equipment slot `code` (1..9): the
  // first item of containers 1 and 2 for that slot in state 2 is at rest.
  void ConfirmTakeOff(int code);
  // The seven entries of the belt pouch (state 22 while a move waits for
  // the server); empty until the server fills them. BeltSource holds the
  // container each entry's item came from.
  std::array<RoleItemRec, 7> BeltBag{};
  std::array<uint8_t, 7> BeltSource{};
  // True when AddItem would store the item: a container of its kind with
  // room, fewer than 515 items carried, no equipment waiting for a timed item.
  bool CanAddItem(uint16_t itemId) const;

  // ---- using, dropping, equipping (qm_role_actions.cpp) ----------------------
  // Marks the slot of the mode's container (1 and 4: state 17, bit 7 kept;
  // 5 and 8: state 255; 3 and 7 unchanged) and sends the use request (mode 7
  // with extra);
  // other modes do nothing. A fainted role only gets a line.
  void UseItem(uint8_t mode, int slot, int32_t extra);
  // Puts the item of a container 1..4 slot in state 0 or 4 on the ground
  // beside the own character (state 19 until the server settles it) and
  // sends the drop request; refusals are log lines or silent.
  void DropItem(int container, int slot);
  // The server puts a uniform item on: the slot is written at rest and one
  // bag copy in state 0 goes.
  void PlaceUniformEquipment(uint16_t itemId, uint16_t word, uint8_t itemByte, int equipSlot);
  // The server takes equipment off (the codes of the take-off list): below
  // 10 a confirmation of that slot, 10..13 and 21..29 the take-offs of the
  // server (see the .cpp); 14..20 nothing.
  void ServerTakeOff(int code);
  // The server takes one worn item away: its slot (by the item table) is
  // emptied and the take-off sent, unless it waits for the server. True
  // when it was worn.
  bool UnequipForServer(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // One unit of an item the server takes away: from the bag in state 0,
  // else 20, else 2, else from the equipment.
  void RemoveTakenItem(uint16_t itemId, uint16_t word, uint8_t itemByte);

  // ---- belt pouch (qm_role_belt.cpp) ---------------------------------------------
  // Moves a bag item (container 1..4, state 0) into belt entry 0..6 and sends
  // the put-in request (an occupied entry's item is taken out first and comes
  // back into the bag in state 5). Shares the 500 ms throttle of equipping.
  void PutIntoBelt(int entry, int container, int slot);
  // Moves belt entry 0..6 back into the bag (state 5) and sends the take-out
  // request; refusals are log lines or silent.
  void TakeFromBelt(int entry);
  // The server's belt list fills an entry at rest; other entries do nothing.
  void SetBeltEntry(int entry, uint16_t itemId, uint16_t word, uint8_t state, uint8_t itemByte);
  // The server settles a put-in (the first entry with the item in state 22)
  // and a take-out (the first bag slot with the item in state 5).
  void ConfirmBeltPut(uint16_t itemId, uint16_t word, uint8_t itemByte);
  void ConfirmBeltTake(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // Writes a bag slot directly: id 0 empties it (the counts go down), any
  // other id waits for the server (state 5).
  void PutIntoBagSlot(int container, int slot, uint16_t itemId, uint16_t word, uint8_t itemByte);

  // ---- work tools and compose (qm_role_work.cpp) ---------------------------------
  // The item in hand: id (FWorkToolId), second word, item byte.
  uint32_t FWorkToolId = 0;
  uint16_t FComposeWord = 0;
  uint8_t FComposeByte = 0;
  // Automatic work: kind 1..4 (0 off), the worked spot, the farm item, the
  // tool to repeat with and the zone byte of the map decorations.
  uint8_t AutoKind = 0;
  uint16_t AutoTargetX = 0, AutoTargetY = 0;
  uint16_t AutoFarmItem = 0;
  uint16_t AutoTool = 0;
  uint8_t AutoZoneByte = 0;
  // Takes a tool into the pointer (pointer 20) and waits for a click on the
  // map (WorkAtPickedPoint).
  void BeginWork(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // As BeginWork, keeping the pick handler.
  void RestartWork(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // The click of a work pick at map point (x, y); see the .cpp.
  void WorkAtPickedPoint(int32_t x, int32_t y);
  // One automatic step at the stored spot.
  void AutoWorkStep();
  // Restarts automatic work with the next item (mode 1 farm, 2 tool); true
  // when it restarted.
  bool RepeatWork(int mode);
  // The first slot of the id in container 3 or 4 (a container-4 slot goes to
  // state 17); false when none or for another container.
  bool FindWorkItem(uint16_t itemId, uint16_t& word, uint8_t& itemByte);
  // Whether the tool is in the container of its kind (3 or 4): its second
  // word and item byte; the slot is left as it is.
  bool FindToolItem(uint16_t itemId, uint16_t& word, uint8_t& itemByte) const;
  // Enough essence for a round of work: at least 30 less an eighth of the
  // arm strength and constitution together.
  bool HasWorkEnergy() const;
  // Releases the item in hand (state 17 for a farm item, else 4) and clears
  // the work kind.
  void ReleaseWorkTool();
  // Takes a compose item into the pointer (pointer 23).
  void BeginCompose(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // The click of a compose pick: the recipe item the compose item opens (0
  // when it opens none, after a release and a line where it must).
  uint16_t ComposeAtPickedObject(int32_t pointerX, int32_t pointerY, uint16_t objectNo);
  void ReleaseComposeItem();
  static bool IsFarmItem(uint16_t itemId);

  // ---- portable stall (qm_role_belt.cpp) -----------------------------------------
  static constexpr int kStallPlaces = 50;
  static constexpr uint16_t kStallMaxCount = 1000;
  std::array<RoleStallRec, kStallPlaces> Stall{};
  int FindStallItem(uint16_t itemId, uint16_t word) const;
  int FindFreeStallEntry() const;
  // Each change of an entry is handed to RoleHooks.StallEntryChanged.
  void AddStallItem(const RoleStallRec& entry);
  // The entry after taking (nothing when the goods are not in the stall);
  // returnToBag: the pieces went back to the bag (a take-out), not sold.
  std::optional<RoleStallRec> TakeStallItem(uint16_t itemId, uint16_t word, uint8_t flag, uint16_t count,
                                            bool returnToBag);
  void SetStallPrice(const RoleStallRec& entry);
  uint8_t CountStallItems() const;
  uint8_t CountPricedStallItems() const;

  // ---- timed items and wear ------------------------------------------------------------
  void WearTick();
  void DecayItems(int n);
  // The server's daily notice ages the timed items by `amount` points (the
  // decay above); its count is not used by the client.
  void AgeTimedItems(uint32_t count, uint32_t amount);
  void WearEquipment(uint16_t itemId, uint16_t word, uint8_t life, uint8_t oldByte);
  void StepShortcutLife(uint16_t itemId, uint16_t word, uint8_t itemByte);

  // ---- changes by the server and by events ----------------------------------------------
  void ChangeToolByte(uint16_t itemId, uint16_t word, uint8_t newByte, uint8_t oldByte);
  void SetItemWord(uint16_t itemId, uint16_t oldWord, uint16_t newWord, uint8_t itemByte);
  void ChangeItemCount(uint16_t itemId, int32_t delta, uint16_t word);
  bool AddPendingItem(uint16_t itemId, uint16_t word, uint8_t itemByte) { return AddItem(itemId, word, itemByte, 3); }
  // Level and proficiency both 0 forget the skill.
  void SetSkill(uint16_t skillId, uint16_t level, int64_t exp);
  void ForgetSkill(uint16_t skillId);
  void SetAttributeByEvent(uint16_t code, int64_t value);
  // Code 147: a carried item's value (u16 item, u16 value, two bytes).
  void UpdateItemValue(uint16_t itemId, uint16_t word, uint8_t life, uint8_t oldByte) {
    WearEquipment(itemId, word, life, oldByte);
  }
  // Code 0xAA: the martial-skill list (8-byte entries); the count is the
  // number of entries stored.
  void LoadSkillList(std::string_view list);

  // ---- skill queries and school rules ---------------------------------------------------
  uint8_t CountSkillsAtLevel(uint8_t level) const;
  bool HasSkill(uint16_t skillId) const;
  uint8_t CountAdvancedSkills() const;
  void RemoveAdvancedSkill(uint8_t group, uint8_t kind);
  bool IsSkillUsableBySchool(uint16_t skillId) const;
  void DeselectForeignSkills();
  void ScaleSkillLevels(uint8_t numerator, uint8_t denominator);
  // Moves the learnt skills forward over the empty entries, in their order.
  void PackSkills();
  uint16_t GetAdvancedSkillPoints(uint8_t group, uint8_t kind) const;
  uint8_t FindAdvancedSkill(uint8_t group, uint8_t kind) const;
  void SetSkillProgress(uint16_t skillId, uint16_t level, uint32_t exp);

  // Sorts containers 1..4 by item id (empty slots and slots in state 17
  // give way); container 5 is not sorted.
  void SortBag();
  // At least 7 of the 9 equipment slots hold items of set 1 or 2.
  bool WearsEquipSet(int set) const;
  uint32_t GetWorkSkillTotal() const;

  // ---- medicine chest --------------------------------------------------------------------
  std::array<RoleChestRec, kChestEntries> FChest{};
  // 1 once the server has sent the chest's contents (asked for before the
  // first store).
  uint8_t ChestLoaded = 0;
  int ChestIndexOf(uint16_t itemId) const;
  // A count that would pass 65,535 stays at 65,535.
  void ChestAdd(uint16_t itemId, uint16_t count);
  int ChestTake(uint16_t itemId, uint16_t count);
  int32_t ChestCount(uint16_t itemId) const;
  bool ChestIsEmpty() const;
  void ChestClear() { FChest.fill(RoleChestRec{}); }

  // ---- periodic recovery and small services --------------------------------------------
  void RecoverTick();
  // At most 5 commands in a window of 1,000 ms (qm_NowTime).
  bool ThrottleCommand();
  bool HorseAllowedOnMap(uint16_t map) const;
  static bool UnderSelfStudyCapOf(uint16_t maxEssence, int64_t value);
  bool UnderSelfStudyCap(int64_t value) const { return UnderSelfStudyCapOf(FMaxEssence, value); }

  // ---- small services ------------------------------------------------------------------------
  // The healing-skill button: with special skill 1906 or 1322, spirit and
  // essence, the cursor picks the character to heal; else a refusal line.
  void StartHealingPick();
  // The pick: a character under the mouse gets the healing request.
  void HealPicked();
  // Where a dropped item lands: the own man's position, 10 either way.
  void GetDropPosition(uint16_t& x, uint16_t& y) const;
  // The compose order's item suits the work NPC under the mouse.
  bool IsToolRightForNpc() const;

  // ---- reading books -----------------------------------------------------------------------
  // Checks the role for the book (spirit, essence, learning points, the
  // skill list) and sends the read-book request, or refuses with a line;
  // books 35041 and 35048 show the reading cursor.
  void ReadBook(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // The study result: five "@"-ended decimal numbers (skill, level,
  // proficiency, learning points, essence). A text without them, or a number
  // its field cannot hold, is a TRoleRecordError; nothing is stored then.
  // Unless quiet, a line names the skill and the new essence.
  void ApplyBookResult(std::string_view text, bool quiet);

  // ---- shortcut pages and automatic item use ---------------------------------------------
  // The training pills used automatically, and how long one works (seconds).
  static constexpr uint16_t kTrainingPill1 = 28203;
  static constexpr uint16_t kTrainingPill2 = 28204;
  static constexpr int32_t kTrainingPillSeconds = 7200;
  // The page byte of the saved entry last cleared by ClearShortcutPageEntry.
  uint8_t FShortcutPageMemo = 0;
  // The automatic use of the first and second training pill is on.
  uint8_t FAutoPill1 = 0;
  uint8_t FAutoPill2 = 0;
  // The training pill (and the power pill) was last chosen in a battle from
  // the quick-use bar, not from the bag: its start in the battle's action
  // turns its automatic use on. The bar leaves the automatic use itself
  // off until then, or the pill tick would take a second pill at once.
  uint8_t TrainingPillBattleUse = 0;
  uint8_t PowerPillBattleUse = 0;
  // The special school marker and the flag byte that widen the arts 1905,
  // 1906, 1322 and 1314 in battle (marker 19 or flag byte 1).
  uint8_t FSpecialSchoolMarker = 0, FSchoolFlagByte = 0;
  // The four owned timers: the training pill's and the inner-power pill's
  // effects, the automatic school-skill charge (code 50 sub-codes 7 and 8;
  // its end reports 0x31 0x07) and the 「煞气不减丹」 effect.
  std::array<KTime, 4> FTimers{};
  KTime& AutoChargeTimer() { return FTimers[2]; }
  const KTime& AutoChargeTimer() const { return FTimers[2]; }
  // Five flag bytes; their sum is the special-skill points of the priced
  // NPC services.
  std::array<uint8_t, 5> FFlagBytes{};
  // The resistance points the role may still give out (the five given are
  // FFlagBytes, resistance k at k - 1; the cap is 250 with the special-skill
  // flag, else 210).
  uint16_t ResistPointsLeft = 0;
  // The fate and gold hammers' effects are on (raised when one is used,
  // cleared by the server).
  uint8_t FateHammerOn = 0, GoldHammerOn = 0;
  // The uses counted of the boost items' groups 1..7 (items 48044..48078,
  // group g at g - 1); a group at its cap refuses another use.
  std::array<uint16_t, 7> BoostCounts{};
  // The scene-battle flag: in such battles (but battle mode 11) the own
  // fighter's commands wait for the server's turn mark.
  uint8_t SceneBattleFlag = 0;
  // While 1 a battle start leaves SceneBattleFlag as it is (code 50
  // sub-code 10 sets both).
  uint8_t SceneFlagHold = 0;
  // The automatic school-skill charge (its timer is AutoChargeTimer()): its
  // flag, and the battle's charge pace and factor saved while it runs (1 when
  // nothing is saved).
  uint8_t AutoCharge = 0;
  int32_t SavedChargePace = 1;
  double SavedChargePaceFactor = 1.0;
  // The martial arts in the battle skill slots 0..8 (slot 8: the lightness art).
  std::array<uint16_t, 9> BattleSkillSlots{};
  // The battle arrays the role knows: the three array art words (weapon
  // slots 2, 3 and 4 of a fighter's array codes), the fourth (slot 11) and
  // the number of the array it can place.
  std::array<uint16_t, 3> ArrayArtWords{};
  uint16_t FourthArrayArtWord = 0;
  uint16_t LearntArrayNumber = 0;

  // Empties live entry 0..7 and releases its bag item from state 20 (a
  // bound entry's container-3 slot directly); the second word, item byte,
  // used byte and page stay. A bar left empty turns to the next page.
  void ClearShortcut(int entry);
  // Zeroes every field of live entry 0..7; other values do nothing.
  void ClearShortcutEntry(int entry);
  // Live entry 0..7, when it belongs to the page shown, shows no item while
  // the item is in the hand: its id, second word, item byte and used byte
  // go; its bag slot, link and page stay.
  void HideShortcutWhilePicked(int entry);
  // All eight live entries hold no item id and no second word.
  bool IsShortcutBarEmpty() const;
  // Puts the item of bag slot `slot` of container 1..4 into live entry 0..7
  // (the entry's old item leaves state 20) and copies it into the saved page.
  void SetShortcutEntry(int entry, int container, int slot);
  // Exchanges two live entries (their page becomes the current page).
  void SwapShortcutEntries(int a, int b);
  // The saved-page half of DropFromShortcutBar: empties the first saved
  // entry of the item; on another page the bar turns to it and its live
  // entry is cleared (answer -1), else the answer is the page (-1 no match,
  // 0 without the game settings).
  int DropFromSavedShortcutPages(uint16_t itemId, uint16_t word, uint8_t itemByte, int slot);
  // Clears up to n entries of the item over all 50 pages (the bar turns
  // through them and stays where the n-th was found, else on page 50).
  void ClearItemFromShortcutPages(uint16_t itemId, int n);
  // Empties saved entry `slot` (0..7) of page 1..50 (its bound flag stays)
  // and remembers its page byte; on the current page the live entry is
  // cleared too, otherwise the bag item leaves state 20.
  void ClearShortcutPageEntry(int page, int slot);
  // Puts the item of bag slot `slot` of container 1..4 into the first free
  // live entry (bag slot state 20, the entry copied into its saved page).
  // A full bar turns to the next page, from the last page to the first
  // saved page with a free entry. False when nothing was placed: another
  // container, a slot outside the container's used part, or no free entry
  // on any page.
  bool PlaceOnShortcutBar(int container, int slot);
  // The first saved entry (page 1..50, entry 0..7) without an item.
  static bool FindFreeSavedShortcut(int& page, int& entry);
  // Bag slots of the item's container (1..4) holding the id in state 20;
  // the exact form also matches the second word and the item byte.
  int32_t CountShortcutItems(uint16_t itemId) const;
  int32_t CountShortcutItemsExact(uint16_t itemId, uint16_t word, uint8_t itemByte) const;
  // Uses the essence-restoring (effect 22) or spirit-restoring (effect 26)
  // items of the saved pages, as many as fit under the maximum (the essence
  // batch at most 14 - FAttr51, but at least the first one found); one use
  // request per item id and item byte. True when items were used.
  bool AutoUseEssenceItems();
  bool AutoUseSpiritItems();
  // Uses the next training pill of the first or second kind from the bar
  // (turning at most 50 pages to find one) and starts its timer; without
  // one the automatic use switches itself off.
  void AutoUseTrainingPill();
  void AutoUseTrainingPill2();
  // The own character's draw: the owned timers that ran out end (the first
  // battle timer tells the server, the anti-evil pill's shows a line); the
  // training pills' automatic use ends off the training caves (maps
  // 13000..13185), inside them takes a new pill while the effect is off, and
  // their effects end by their time or off the caves, each with its line.
  void PillTimersTick(uint16_t map);
  // Sum of the five flag bytes.
  uint16_t SumFlagBytes() const;
  // Attribute 53 (the load bonus) set as an event sets it.
  void ChangeAttribute53(int64_t value) { SetAttributeByEvent(53, value); }
  // Resets the four owned timers; the first pill's automatic use goes off.
  void FreeOwnedTimers();

  // ---- followers ---------------------------------------------------------------------------
  std::array<uint32_t, kDiscipleCount> FDisciples{};  // disciple ids, 0 free
  // The disciples' names beside FDisciples (at most 16 bytes each).
  std::array<std::string, kDiscipleCount> FDiscipleNames{};
  // The player's master (0 none) and his name (at most 16 bytes).
  uint32_t MasterId = 0;
  std::string MasterName;
  // The player chose a lifelong NPC school.
  uint8_t LifelongNpcSchool = 0;
  // ---- values the attribute sheets show ---------------------------------------
  // The pregnancy's start and the time from which a pregnancy is allowed
  // (date-times, 0 for none).
  double PregnantSince = 0;
  double PregnancyAllowedAt = 0;
  // The alchemy skill.
  uint8_t AlchemyLevel = 0;
  int32_t AlchemyExp = 0;
  // The alchemy learnt (0 none, 1 refining tools, 2 refining pills); the
  // refining aid in use is ItemInUse.
  uint8_t AlchemyKind = 0;
  // The share of internal power in use, in percent (10..100).
  uint8_t PowerShare = 100;
  // ---- the current mercenary (qm_role_followers.cpp): getters give 0
  // without a current mercenary; setters then do nothing, else they write
  // the slot and the same value into the own player's record.
  RoleMercenaryRec* CurrentMercenary();
  const RoleMercenaryRec* CurrentMercenary() const;
  uint16_t GetMercenaryLevel() const;
  uint32_t GetMercenaryExp() const;
  uint32_t GetMercenaryQi() const;
  uint32_t GetMercenaryMaxQi() const;
  uint8_t GetMercenaryMode() const;
  void SetMercenaryLevel(uint16_t level);
  void SetMercenaryExp(uint32_t v);
  void SetMercenaryQi(uint32_t v);
  void SetMercenaryMaxQi(uint32_t v);
  void SetMercenaryMode(uint8_t v);
  // The current pet's profession proficiency and life skill 1..6's
  // proficiency (0 without a current pet or for another skill number).
  uint32_t GetPetProfessionExp() const;
  uint32_t GetPetLifeSkillExp(int skill) const;
  // Pet slots with the player (state 1) holding that kind.
  int CountPetsOfKindWithPlayer(uint32_t kind) const;
  void RemoveMercenary(int n);
  // Closes the gap of slot n (0 = the current one): every later pet moves
  // down one slot whole, with its money, growth points, fostering time and
  // proficiencies, and slot 5 becomes free. The current index stays (the
  // caller clears it).
  void RemovePet(int n);
  bool MercenarySlotsFull() const;
  bool PetSlotsFull() const;
  // A pet kind's character picture (20500-20518), -1 for an unknown kind.
  static int32_t PetPictureOfKind(uint32_t kind);
  bool HasPetWithPlayer() const;
  int CountPetsWithPlayer() const;
  uint16_t CountDisciples() const;
  // The skill entries of self-made arts (skill id 10000 or more) whose level
  // is at least minimum.
  uint16_t CountSelfMadeArts(uint16_t minimum) const;
  bool HasHighSkillCode() const;
  void SetPetEmotionFromMood(int slot, uint8_t mood);
  void SetPetSick(int slot, uint8_t value);
  uint32_t GetPetProfessionSkill() const;
  // The name of a profession skill code 50051..50061 (empty for another code).
  static std::string GetPetProfessionSkillName(uint32_t code);
  // A level that would pass 255 stays at 255.
  static uint8_t GetPetProfessionLevel(uint32_t exp);
  static uint8_t GetPetLifeSkillLevel(uint32_t exp);
  uint16_t GetPetMaxLoad(bool backpack) const;
  bool ComparePetAttribute(int attribute, int op, int64_t value) const;
  // ---- the current pet (qm_role_pets.cpp): getters give 0 (empty name)
  // without a current pet; setters then do nothing, else they write the slot
  // and the same value into the own character's walking pet (when it has one).
  RolePetRec* CurrentPet();
  const RolePetRec* CurrentPet() const;
  std::string GetPetName() const;
  uint32_t GetPetMoney() const;
  uint8_t GetPetTameness() const;
  uint32_t GetPetGrowth() const;
  uint8_t GetPetSatiety() const;
  uint8_t GetPetFatigue() const;
  uint8_t GetPetLearning() const;
  uint8_t GetPetStrength() const;
  uint8_t GetPetStamina() const;
  uint8_t GetPetSpeed() const;
  uint8_t GetPetMood() const;
  uint8_t GetPetEmotion() const;
  uint8_t GetPetSick() const;
  uint8_t GetPetGrowthPoints() const;
  void SetPetName(const std::string& name);
  void SetPetMoney(uint32_t v);
  // Stores the kind; the own character gets its walking pet of that kind.
  void SetPetKind(uint32_t kind);
  void SetPetTameness(uint8_t v);
  void SetPetGrowth(uint32_t v);
  void SetPetSatiety(uint8_t v);
  void SetPetFatigue(uint8_t v);
  void SetPetLearning(uint8_t v);
  void SetPetStrength(uint8_t v);
  void SetPetStamina(uint8_t v);
  void SetPetSpeed(uint8_t v);
  void SetPetMood(uint8_t v);
  void SetPetEmotion(uint8_t v);
  void SetPetGrowthPoints(uint8_t v);
  void SetPetProfessionExp(uint32_t v);
  // Life skill 1..6; other numbers do nothing.
  void SetPetLifeSkillExp(int skill, uint32_t v);
  // The own character's walking pet takes every value of the current slot.
  void MirrorPetToOwnMan() const;

  // ---- teleport destinations and memory points (qm_role_teleport.cpp) --------------
  // The destination chosen by name, 1..75 (0 none).
  uint8_t FTeleportDest = 0;
  // Set while the own character's teleport request is out (a second one
  // waits for the 10-second guard of the cast).
  uint8_t FTeleportSent = 0;
  // The destination's 1-based place in the table, 0 for a name not in it.
  static uint8_t FindDestination(const std::string& name);
  static const char* DestinationName(int index);
  static constexpr int kDestinationCount = 75;
  // The answers of the destination prompt of the two teleport items: nothing
  // on cancel; an unknown name writes a refusal, else the request goes out.
  void OnTeleportDestination(bool ok, const std::string& text);
  void OnTeleportDestination3(bool ok, const std::string& text);
  // The yes/no answer about memory points: tag 1 remembers this place, tag 2
  // goes back to the remembered one; a cancel drops the pending teleport.
  void OnMemoryPointAnswer(bool ok, int tag);

  // ---- where items may be used ------------------------------------------------------------
  bool ItemUseAllowedHere() const;
  // The item and equipment pictures' own uses (the ring pair's summons):
  // only in the towns' maps, and not in a carriage, on a ship, as a group's
  // member or as its leader in a battle, each refused with its line (one not
  // in a group may use them in a battle).
  bool ItemUseAllowedInTown() const;
  // Takes off what a map forbids and asks for or hands back the school's
  // uniform set (once per scene change).
  void ApplySceneEquipmentRules();

 private:
  // The own player record's words while the players table holds no record
  // of the own character (see GetOwnSchool).
  uint16_t OwnSchool = 0;
  uint16_t OwnOrgId = 0;
  uint16_t OwnPlayerWord = 0;
};

// field := max(field + delta, 0); the word form keeps the low 16 bits.
void AddFloorZeroDword(uint32_t& field, int64_t delta);
void AddFloorZeroWord(uint16_t& field, int64_t delta);

// The special equipment that may not be put on in special scenes.
bool IsRestrictedEquipment(uint16_t itemId);
// Equipment taken off in the martial-arts conference.
bool IsConferenceBannedItem(uint16_t itemId);
// The equipment the server hands out for special scenes and takes back.
bool IsUniformEquipment(uint16_t itemId);
// In a school contest: the own school has uniform duty and the item is worn
// elsewhere than the weapon slot.
bool IsSchoolUniformRestricted(uint16_t itemId);
bool SchoolHasUniformDuty(uint16_t school);
// mode 1: the skill is missing or below the level; 2: learnt at the level
// or above; 3: learnt at a level from the given one to 200.
bool HasMartialSkill(const Tqm_Role& role, uint16_t skillId, uint16_t level, int mode);
// The bag sort's comparison: swap unless the first slot holds an item not
// waiting for a use and the second one holds no smaller id.
bool SortBagShouldSwap(uint16_t firstId, uint16_t secondId, uint8_t firstState);
// Skills a member loses on leaving the school.
bool IsSchoolBoundSkill(uint16_t skillId);
// A map where a memory point may be set.
bool IsMemorablePlace(uint16_t map);

// The full combat experience: the stage controller's count of
// 2,000,000,000 units plus attribute 43 (0 without an own role).
uint64_t GetOwnCombatExp();

// Values of the enter-game tail that belong to no object of their own.
extern uint32_t EnterTalkValue;      // the tail's first byte: the headquarters-war flag the NPC talk reads
extern uint8_t EnterGameFlag;        // the tail's second byte, which offers the ninth chat channel
// The same byte switches the test aids on:
extern uint8_t TestIdFlag;           // the test id list, the raw numbers and the test buttons apply
extern uint8_t TesterFlag;           // tester account: debug overlay and GM report
// The test characters: the stage controller's test list (while TestIdFlag is
// set) and the battle's developer characters (its test keys, the watched
// fighter's prompt, the cell coordinates and the counters).
inline constexpr std::array<int32_t, 4> kTestCharacterIds{90000001, 90000002, 90000003, 90000004};
// The id is one of the test characters (0 never is).
inline bool IsTestCharacterId(int32_t id) {
  for (const int32_t test : kTestCharacterIds)
    if (test == id) return true;
  return false;
}
extern uint32_t AssistantPermission; // non-zero lets the assistant window open
extern uint16_t EnterFeatureWord;

// What the own role's rules need of the layers above the world: set at
// start-up with the widget toolkit (InstallRoleHooks) and by tests. Unset,
// a line goes nowhere, no battle runs and the map is 0.
struct TRoleHooks {
  // An entry of the own stall changed: gained pieces (always back to the
  // bag's side) or lost them (returnToBag after a take-out, not after a
  // sale); the timed stall's set-up window follows it.
  std::function<void(const RoleStallRec& entry, bool gained, bool returnToBag)> StallEntryChanged;
  // A message-log line (colour 0..4) and a line of the message log's talk.
  std::function<void(const std::string& text, uint8_t colour)> Note;
  std::function<void(const std::string& text, uint8_t kind)> TalkLine;
  // The running battle's kind, -1 outside a battle.
  std::function<int()> RunningBattleKind;
  // A portable bank (item 48012 or 48015) went into this slot of the third
  // container: the bank opened from it wears it there.
  std::function<void(int32_t slot)> PortableBankPlaced;
  // The map the own character stands on (the scene controller's).
  std::function<uint16_t()> MapNumber;
  // The control panel's shortcut pages: load the current page into the
  // live bar; save it and turn to the next page (50 is followed by 1).
  std::function<void()> LoadShortcutPage;
  std::function<void()> SaveShortcutPage;
  std::function<void()> NextShortcutPage;
  // A martial skill's name (the skill manager's).
  std::function<std::string(uint16_t skillId)> SkillName;
  // A message box that must not hold up the game (shown once per text by
  // its callers), and the quick-bar slot of the teleport item used emptied.
  std::function<void(const std::string& text)> MessageBox;
  std::function<void()> ClearTeleportShortcut;
  // The match flag of the stage (no dropping while set).
  std::function<bool()> InMatch;
  // The running battle's attribute-weapon effects and clay-figure effect,
  // the weapon class of the martial art being created (battle mode 9), and
  // the rebuild of the battle's command table after a weapon change.
  std::function<bool()> AttributeWeaponActive;
  std::function<bool()> ClayFigureActive;
  std::function<int()> CreatedArtWeaponClass;
  std::function<void()> RebuildBattleCommands;
  // The inventory window's small layout (the belt pouch left the bag).
  std::function<void()> InventoryToSmallLayout;
  // The item selected in the inventory window (false when none).
  std::function<bool(uint16_t& id, uint16_t& word, uint8_t& itemByte)> SelectedInventoryItem;
  // The work zones: starts the work at (x, y) with the item in hand (true
  // when it started; the zones show their own refusals).
  std::function<bool(int32_t x, int32_t y, uint8_t itemByte, uint16_t word, uint16_t itemId)> StartZoneWorkAt;
  // The scene mode of the scene controller (-1 without one).
  std::function<int()> SceneMode;
  // The sea zone's two flags are both set (its installations' list read, its
  // headquarters locked): a work click needs no reach there.
  std::function<bool()> SeaZoneWaivesWorkReach;
  // The compose windows: opens the window of the recipe item.
  std::function<void(uint16_t recipeItem)> OpenCompose;
  // The worn equipment changed (removing: an item was taken off); the
  // element values are summed again.
  std::function<void(uint8_t removing)> EquipmentChanged;
  // The advanced skills' exemptions from the recovery tick's fall: the
  // bread keeps the satiety, the water the water.
  std::function<bool()> SatietyKept;
  std::function<bool()> WaterKept;
  // The work zones: whether a player holds the field at (x, y).
  std::function<bool(int32_t x, int32_t y)> FieldTakenAt;
  // The advanced skills' work state (1 work, 2 planting, 3 the kind-34
  // tools; -1 without the advanced skills) and its change.
  std::function<int()> AdvancedWorkState;
  std::function<void(uint8_t state)> SetAdvancedWorkState;
};
extern TRoleHooks RoleHooks;
// The hooks as the rules call them (nothing happens while one is unset).
inline void RoleNote(const std::string& text, uint8_t colour = 0) {
  if (RoleHooks.Note) RoleHooks.Note(text, colour);
}
inline int RoleBattleKind() { return RoleHooks.RunningBattleKind ? RoleHooks.RunningBattleKind() : -1; }
inline bool RoleInBattle() { return RoleBattleKind() >= 0; }
// An item id within lo..hi.
inline bool IdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

// The one own role (null outside the game).
extern Tqm_Role* qm_Role1;
// The game-master flag of the own role's record: enables the GM keys.
extern uint8_t GmFlag;
// Server-sent (the role record): the chat line offers a ninth channel.
extern uint8_t ExtraChannelEnabled;
