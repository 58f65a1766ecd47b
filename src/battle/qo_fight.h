// The battle object: the whole client-side state of one turn-based battle.
// It exists only while a battle lasts; QoFight holds it and is null outside
// a battle, so every subsystem that behaves differently in a battle tests it.
//
// Grid positions are (row, column), each 0..GridSize (at most 250); routines
// take the row first. The cell-record table is indexed by (row + 1,
// column + 1), so that a neighbour one step outside the field still has a
// record; CellAt(row, col) does the shift. Every table index is checked (a
// bad one raises "invalid index"); a cell off the grid is unusable.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/qo_gtime.h"
#include "battle/qo_jumptimetext.h"
#include "battle/qo_tables.h"
#include "scene/qm_battlesetup.h"

// One entry of a command button's list.
struct WugonRd {
  int32_t SkillId = 0;
};

// A kind id and a name of a fighter being added.
struct AddNpcRd {
  int32_t KindId = 0;
  std::string Name;
};

// One command button; CurCommand is a further record of this type whose
// fields carry the command being chosen or run.
struct TableStructure {
  uint8_t Visible = 0;  // current command: the command panel is open
  uint8_t Stage = 0;    // current command: 1 buttons shown, 2 a list open, 0 no panel
  int32_t Left = 0, Top = 0;
  TGTime Timer;
  uint8_t ChosenKind = 0;  // current command: the kind of the button under the cursor
  uint8_t ChosenRow = 0;   // current command: the list row under the cursor
  uint8_t Kind = 0;        // current command: the command kind being run
  uint8_t SubKind = 0;     // current command: the chosen list row
  std::array<uint8_t, 3> PathRest{};
  std::array<uint8_t, 4> QueuedCommand{};  // stage, kind, row, pending flag
  uint8_t PanelOpened = 0;
  // Current command: the buttons may be dragged; a right click on one
  // drags it (DragButton) until the mouse button is let go.
  uint8_t ButtonDraggable = 0, ButtonDragging = 0, DragButton = 0;
  // The button is offered in this battle, and its caption (up to 20 bytes).
  uint8_t Enabled = 0;
  std::string Caption;
  uint8_t SkillCount = 0;
  std::array<WugonRd, 17> Skills{};  // 1..SkillCount
};

// The automatic-fighting behaviour record of a side-2 fighter: 32 bytes,
// as the battle field script and InitFighterAi lay them out. Distances are
// in cells (CellDistance).
struct BehaviourRec {
  uint8_t SightRange = 0;  // farthest target the ordinary target rules accept
  uint8_t Wanders = 0;     // a fighter without a target wanders
  uint8_t Reach = 0;       // a target 1..Reach away is acted on; above 2 prefers skills
  uint8_t Reserved3 = 0;
  uint8_t Stationary = 0;   // never walks
  uint8_t HoldsAction = 0;  // chooses no new action, still turns to its target
  uint8_t Reserved6 = 0, Reserved7 = 0;
  uint8_t SeeksTargets = 0;  // 0: target choice yields nothing
  uint8_t ActsWhenHit = 0;   // 1: acts only right after its life dropped; other nonzero: never
  uint8_t ChaseRange = 0;    // a chosen target farther than this is dropped
  uint8_t Reserved11 = 0;
  uint8_t Reserved12 = 0;
  std::array<uint8_t, 19> Tail{};  // bytes 13..31

  static constexpr std::size_t kSize = 32;
  // The record laid out in 32 bytes (bytes 0..31 of the pointer).
  static BehaviourRec FromBytes(const uint8_t* b);
  // The defaults every record starts from: sight 20, wanders, reach 2,
  // seeks targets, chase 20, byte 12 100.
  static BehaviourRec Defaults();
  bool operator==(const BehaviourRec&) const = default;
};
static_assert(sizeof(BehaviourRec) == BehaviourRec::kSize);

// A status the server puts on a fighter (189/20), kept apart from its
// status words, mark and flags: the mark character it shows with, the kind
// it came with, whether it is on, and its two values.
struct FighterStatusEntry {
  char Mark = 0;
  uint8_t Kind = 0;
  uint8_t On = 0;
  uint32_t Value1 = 0, Value2 = 0;
};

// A fighter record: one layout for both sides and for AllFighters.
struct Human {
  // The status words (index into Status) that the command checks and the
  // automatic fighting read.
  static constexpr int InnerInjury = 2, Paralysed = 3, Deviation = 4, Sealed = 6, Bleeding = 8, Stunned = 9,
                       Confused = 10, Fracture = 23;

  uint8_t TurnGranted = 0;
  // What every scan of the fighters looks at first, kept together.
  uint8_t Present = 0;
  uint8_t Fallen = 0;
  uint8_t Hidden = 0;
  uint8_t Camp = 0, HomeCamp = 0;
  uint8_t Col = 0, Row = 0;
  int32_t KindId = 0;  // side 2: the NPC kind id; players: a copy of CharId
  int32_t CharId = 0;  // ids of 100000000 and above are not player characters
  int32_t Life = 0, MaxLife = 0;
  int32_t OwnerId = 0;
  // Side 2: a field-object fighter's object slot; for a fighter owned by a
  // player (substitute, summon, mercenary, pet) the owner's Players slot,
  // which is also its index among all fighters; -1 none.
  int32_t ObjectIndex = -1;
  std::string Name;  // up to 20 characters
  uint8_t SteppedOnMine = 0;  // the fighter stepped on a poison mine
  uint16_t GroupId = 0;
  int32_t SubstituteSlot = -1;
  int32_t MercenarySlot = -1;
  std::string MissText;
  int32_t MissTextX = 0, MissTextY = 0;
  // The life-change display; the 12-beat blinks after a life drop (drawn as
  // the flash over the fighter) and a rise (drawn as its halo); the skill
  // banner's counter.
  uint8_t LifeChanged = 0, LifeDropBlink = 0, LifeRaiseBlink = 0, SkillBannerCounter = 0;
  uint8_t MissTextOn = 0;
  std::string InnerArtText;
  int32_t InnerArtTextX = 0, InnerArtTextY = 0;
  uint8_t InnerArtTextOn = 0;
  std::string TwinHandText;
  int32_t TwinHandTextX = 0, TwinHandTextY = 0;
  std::string SpecialArtText;
  int32_t SpecialArtTextX = 0, SpecialArtTextY = 0;
  uint8_t TwinHandTextOn = 0, SpecialArtTextOn = 0;
  std::string BoostText;
  int32_t BoostTextY = 0;
  uint8_t BoostTextOn = 0;
  int32_t LifeDelta = 0;
  std::array<int32_t, 31> LifeDeltaHistory{};
  std::string SkillBannerText;
  int32_t SkillBannerSkill = 0, SkillBannerX = 0, SkillBannerY = 0;
  uint8_t DisplayCounterA = 0, LinkState = 0;
  uint8_t DisplayCounterB = 0, DisplayCounterC = 0, DisplayCounterD = 0;
  std::array<int32_t, 4> PendingHitFlag{}, PendingHitAmount{};
  int32_t WaitSaved = 0;
  // The current action, also the motion the battle screen draws: 0
  // standing, 1 walking, 2..6, 17, 19, 20 and 171..176 acting (attack, art,
  // hidden weapon, item, medicine, internal arts).
  uint8_t ActionKind = 0;
  // The action command that 0xDE carries (9 rest, 11 automatic fighting;
  // 8 also draws the fighter dithered in action 1, 7 picks the flash
  // picture "048").
  uint8_t ActionCode = 0;
  int32_t PlacedArray = 0, LearntArray = 0;
  // The fighter stands in its battle array (drawn with the spell overlay
  // while it stands), and the array's size.
  uint8_t ArrayActive = 0, ArrayCount = 0;
  std::array<uint16_t, 12> ArrayCodes{};
  uint16_t EventObjectNo = 0;
  uint8_t SideSlot = 0, Side = 0;  // AllFighters only: slot in its side, side 1 or 2
  int32_t PixelX = 0, PixelY = 0;
  uint8_t AnimFrame = 0;
  uint8_t Direction = 0;  // 0..7
  uint8_t TargetCol = 0, TargetRow = 0;
  uint8_t AreaCol = 0, AreaRow = 0, AreaCol2 = 0, AreaRow2 = 0;
  int32_t NpcTableIndex = 0;
  uint8_t EntryOrder = 0;
  int32_t MoveTargetX = 0, MoveTargetY = 0;
  uint8_t DestCol = 0, DestRow = 0;
  int32_t MoveX = 0, MoveY = 0;
  // The walk's jump kind (0 plain, 1 or 2 a light-foot jump, drawn lifted
  // while it lasts), its arc (the lift in pixels) and the walk's length and
  // what is left of it.
  uint8_t MoveExtra = 0;
  int32_t ArcValue = 0, MoveDistance = 0, ArcRemaining = 0;
  // The fighter stands and may take a command (0 while it walks); the
  // spell overlay needs it.
  uint8_t ActionReady = 0;
  uint8_t LeadValue = 0;  // the action gauge; 43 or more lets the fighter act
  // The fighter stands on the selected cell; the current command may target
  // it (either one draws the command arrow over it and tints it).
  uint8_t OnSelectedCell = 0;
  uint8_t Targetable = 0;
  // The beats toward the action's next phase step (0..7): the frame of an
  // acting fighter; the battle tick starts it again when the action's
  // effect ends.
  int32_t ActionTicks = 0;
  int32_t TargetSlot = -1;
  uint8_t TargetPart = 0;
  uint8_t MoveRange = 0;
  uint8_t LightRange = 0;
  // The phase of the current action: 0 none, 1 wind-up, 2 strike (its
  // effect plays; the battle tick takes it to 3 when the effect ends),
  // 3 recovery, 4 ending. The action beats step 1 to 2 and 3 to 4.
  uint8_t ActionLevel = 0;
  // The current action's effect: skill id x 100 + grade.
  int32_t EffectId = 0;
  uint16_t EffectLevel = 0;
  uint16_t Level = 0;
  uint8_t MercenaryOrder = 0;
  BehaviourRec Behaviour;  // side 2: copy of the slot's BehaviourRecs entry
  std::shared_ptr<KTime> ShotTimer;  // the own firearm timer, freed with the battle
  // A firearm shot is armed: the own fighter aims (the target marks of the
  // cells are not drawn; cleared while it holds no firearm).
  uint8_t ShotArmed = 0;
  uint8_t MoveDirection = 0;
  // The weapon in hand as the body drawing last drew it (14901..14911
  // firearms).
  uint16_t WeaponId = 0;
  // A joint attack to be shown: its effect (skill x 100 + 1, 0 none), the
  // text drawn centred above the fighter and the message's two bytes.
  int32_t JointSkillId = 0;
  std::string SayText;
  uint8_t JointByteA = 0, JointByteB = 0;
  // 1 while the fighter stands ready: the joint-attack light starts at the
  // fighter (the trigger is cleared in the live record once it has started).
  uint8_t JointLightTrigger = 0;
  std::shared_ptr<KTime> KeepTimer;  // player records, freed with the battle
  // Animation timer: set for Players record 0 and every Npcs record only
  // (owned by the battle object).
  TGTime* FighterTimer = nullptr;
  int32_t EffectKind = 0;
  uint8_t EffectSizeA = 0, EffectSizeB = 0;
  int32_t InternalPower = 0;
  std::array<uint16_t, 28> Status{};  // status words 1..27
  // The four status entries of the server's status records (entry k at
  // index k - 1).
  std::array<FighterStatusEntry, 4> StatusEntries{};
  int32_t Wait = 0, WaitCarry = 0;
  // Battle mode 13: the rank byte of the fighter's campaign entry, drawn as
  // its remaining kill quota on maps 9601..9613.
  uint16_t EminentRank = 0;
  int32_t MapHitCount = 0;
  uint8_t LinkToggle = 0;
  uint8_t IgnoresOwner = 0;
  // The school-skill charge of code 50 (its marks, values and links come
  // from the charge messages): mark 1, the fighter sees hidden fighters
  // (read from the own fighter); mark 2, it is hidden from others as by
  // Hidden; marks 3 and 4, its mirror image or its NPC companion is drawn
  // beside it.
  uint8_t SeesHidden = 0, Cloaked = 0, CloneShown = 0, CompanionShown = 0;
  // NPC stealth (1 hides its gauges and marks, any nonzero value its
  // mode-19 name) and, read from the own fighter, whether stealthed NPCs are
  // seen (1).
  uint8_t Stealth = 0, SeesStealth = 0;
  // The companion the marks 3 and 4 bring: 65535 its mirror image, 1..65534
  // the NPC id of a companion (0 none), and its life (its name and life line
  // show while above 0); the third value that comes with them; the damage a
  // lowered life leaves, shown as the companion's number, and its rise step;
  // the counter-attack of a link (its damage, 0 or less: the word alone) and
  // its step.
  uint16_t ChargeKind = 0;
  int32_t ChargeAmount = 0;
  uint16_t MarkThirdValue = 0;
  uint8_t ChargeCounter = 0;
  int32_t ChargeValue = 0;
  uint8_t BurstCounter = 0;
  int32_t BurstValue = 0;
  // The fighter's state byte of the charge messages: in battle mode 5, 1 or
  // 2 marks a special role: the fighter shows figure 42014 + SideRole,
  // skips the command checks and acts with effect 100601, and only commands
  // 1, 3 and 10 are offered on hot keys.
  uint8_t SideRole = 0;
  // The school skill's gathering of energy: its level (50 ends the
  // gathering) and whether it runs (no other command while it does).
  uint8_t ChargeLevel = 0, SchoolCharging = 0;
  // A special state of the fighter (nonzero refuses the command hot keys).
  uint16_t SpecialStateId = 0;
  int32_t FormationId = 0;
  // The last formation report: the member count (9 completes it; the own
  // formation panel shows the number), a third byte, and whether the
  // formation stands (the panel then plays the kind's animation instead).
  uint8_t FormationMembers = 0, FormationExtra = 0, FormationComplete = 0;
  // A one-shot formation effect (1..10: its picture is Twelve [value + 6],
  // played on the frames of Twelve [4]; the battle tick clears it when they
  // have run past frame 5).
  uint8_t FormationEffect = 0;
  struct FormationCell {
    uint8_t Col = 0, Row = 0;
  };
  std::array<FormationCell, 6> FormationCells{};  // 1..5
  // The head mark over the fighter (picture 1..7, 0 none) and how far it
  // has risen; mark 6 stays where it is.
  uint8_t HoldState = 0;
  int32_t HoldCounter = 0;
  int32_t MoneySeen = 0;
  uint8_t BodyKind = 0, SizeCode = 0, SizeUnits = 0;
  uint8_t ExtentRows = 0, ExtentCols = 0;
  uint8_t FleeFlag = 0, Fled = 0;
  int32_t EscapeRow = 0, EscapeCol = 0;
  uint16_t Figure = 0, Face = 0;
  uint16_t SingleTargetItem = 0;
  uint16_t PendingItemId = 0;
  uint8_t PendingItemKind = 0;
  uint16_t PendingItemWord = 0;
  uint8_t PendingItemState = 0, PendingItemCount = 0;
  struct PathStep {
    uint8_t Col = 0, Row = 0;
  };
  std::array<PathStep, 8> Path{};
  uint8_t PathCount = 0, PathEnd = 0;
  int32_t WaypointX = 0, WaypointY = 0;
  // The fighter holds the tiger tally (battle modes 5 and 7: drawn over it;
  // on maps 19002 and 19003 its mark, and the computer fighters' target).
  uint8_t GroupMarked = 0;
  // The mark of battle mode 28 over the fighter: a member of the own team.
  uint8_t Highlighted = 0;
  int32_t Score = 0;
  uint8_t PartStage = 0;
  // A fallen boss fades: 250 when it falls, 5 less per frame drawn.
  uint8_t DeathStep = 0;
  uint8_t MercenaryMarked = 0;
  // Battle modes 11 and 13: the fighter's 1-based row of the mode's role
  // table (ZOR_NpcMartial, Eminent_Fight): its title, figure, life and the
  // commands its role type allows.
  uint8_t RoleType = 0;
  // Placement: the fighter has its start cell; the top-left of its picture
  // on the field (the cell less 81, 91).
  uint8_t Placed = 0;
  int32_t DrawX = 0, DrawY = 0;

  // The fighter only watches: no labels, gauges or marks.
  uint8_t NoOverlay = 0;

  // ---- what the battle screen draws of the fighter ----
  // The reveal cycle of a hidden fighter: 0 idle; an action started while
  // hidden sets 1 in the live side-1 record; the drawing steps it 1..4 and
  // shows the fighter in phases 2..4.
  uint8_t RevealPhase = 0;
  // Written by the drawing: the fighter wears aura equipment.
  uint8_t AuraOn = 0;
  // The war effects 1..74 of battle mode 19 (1 active).
  std::array<uint8_t, 75> Effects{};

  // Received effect codes that the drawing plays over the fighter (first
  // and second effect group), and the left edge of the boost text.
  uint8_t EffectCodeA = 0, EffectCodeE = 0;
  int32_t BoostTextX = 0;

  // (A driven side-2 fighter's reach, whose hit list takes every fighter
  // within it when above 2, is Behaviour.Reach.)

  // ---- the server-run battles (hero battles, headquarters battles, event battles) ----
  // Poisoned: both 200 while the poison works, 0 when cured.
  int32_t PoisonTime = 0;
  uint16_t PoisonCount = 0;
  // The target cell of a move the server starts (code 169 sub-codes 55 and 75).
  uint8_t ToCol = 0, ToRow = 0;
  // The hero the fighter plays in battle mode 13.
  uint16_t HeroValue = 0;
  // Event battles: a status on the fighter, the label over a boss.
  uint8_t StatusKind = 0;
  int32_t StatusActive = 0;
  uint8_t StatusLabelShown = 0;
  std::string StatusLabel;

  // ---- what the overlays read of the fighter (qo_overlay*.cpp) ----
  // The rising numbers' values (their steps are DisplayCounterA..D).
  std::array<int32_t, 4> RisingValues{};

  // ---- battle mode 19: the fighter as the server's code-252 messages drive it ----
  uint8_t War19SlotNo = 0;   // a player's team slot 1..14
  int32_t War19ManIndex = -1;
  int32_t War19Third = 0;    // the third value of the stats block
  uint8_t War19Speed = 0;    // the hero block's speed byte
  uint8_t War19Waiting = 0;  // fallen, waiting to reappear
  // The attack the server reports: flag, code (skill x 100 + 1) and
  // animation number.
  uint8_t War19AttackFlag = 0, War19Animation = 0;
  int32_t War19AttackCode = 0;
  std::array<uint16_t, 28> War19TurnWords{};
};

// An event of the battle's event queue: two bytes and a value (0 free).
struct BattleQueuedEvent {
  uint8_t A = 0, B = 0;
  uint16_t Value = 0;
};

// A row of LeaderTable, for one of the event targets 60720..60723: seven
// contributors against it (id, amount) and the leader's character id (0
// none), which the automatic fighting of that kind goes for.
struct LeaderRow {
  struct Entry {
    int32_t Id = 0, Amount = 0;
  };
  std::array<Entry, 7> Entries{};
  int32_t LeaderId = 0;
};

// A marked cell of the battle field (column, row).
struct BattleCellMark {
  uint8_t Col = 0, Row = 0;
};

// A cell of the battle grid.
struct BattleGridCell {
  uint8_t Usable = 0;      // the cell belongs to the field
  uint8_t CampZone = 0;    // 0, or the camp (1 or 2) whose entry cell this is
  uint8_t EscapeCell = 0;  // 1 on an escape point
  uint8_t CellFlag = 0;    // cost of entering: 1 plain, 2 slowing, 30 a footprint, 99 blocked
};

// The influence on one cell of the camps numbered 0..kNearCamps - 1, the
// camps of nearly every battle: how strongly fighters of that camp occupy or
// press on the cell. The influence of a higher camp number lies in a plane
// of the battle object (TQo_Fight::CampInfluence reads any camp), so that a
// cell record stays a few cache lines. A camp beyond raises "invalid index".
struct NearCampInfluence {
  static constexpr std::size_t kNearCamps = 8;
  std::array<uint16_t, kNearCamps> Values{};
  uint16_t& operator[](std::size_t camp) { return Values[Checked(camp)]; }
  uint16_t operator[](std::size_t camp) const { return Values[Checked(camp)]; }

 private:
  static std::size_t Checked(std::size_t camp) {
    if (camp >= kNearCamps) BattleIndexError();
    return camp;
  }
};

// The pressure a move value map found on a cell: the influence of the
// camps 0..CampCount together, and that less the mover's own camp.
struct CellPressure {
  uint16_t PressureTotal = 0, PressureAgainst = 0;
};

// The per-cell record of the battle (CellTable, indexed row + 1, column + 1).
// The fields the value maps read and write for every cell of their squares
// (the move and attack values, the pressure, the low camps' influence) lie
// in planes of their own beside it (TQo_Fight::MoveValueAt and its
// neighbours), so that a map's square touches a few bytes per cell.
struct CellRecord {
  // The marks of the current command, the one store that the marking writes
  // and the drawing, the click and the hit lists read: the move reach, the
  // attack reach and the hit area around the selected cell.
  uint8_t MoveMark = 0, AttackMark = 0, AreaMark = 0;
  // The battle array that owns the cell (its cells are drawn blinking).
  uint8_t ArrayMember = 0;
  int32_t ArrayId = 0;
  uint8_t ArrayCamp = 0, ArraySize = 0;
  uint16_t ArrayGroup = 0;
  uint8_t ArraySlotA = 0, ArraySlotB = 0;
  int32_t CellPixelX = 0, CellPixelY = 0;
  uint8_t OnScreen = 0;
  int32_t CellFieldX = 0, CellFieldY = 0;
  uint8_t CellPropValue = 0, CellPropKind = 0;
  uint16_t GroundItemId = 0;
  uint8_t GroundItemPic = 0;
  uint16_t CellItemCamp = 0;  // the camp that placed the cell's item (bombs 58027..58030 show only to it)
  std::array<int32_t, 5> FormationCount{};  // 1..4
  // The monster that starts on the cell (battle mode 3): its kind and camp.
  uint16_t CellMonsterKind = 0;
  uint8_t CellMonsterCamp = 0;
};

// A record of a battle field's role list: a cell, the role and its byte.
struct FieldRole {
  uint8_t Row = 0, Col = 0;
  uint16_t RoleId = 0;
  uint8_t RoleByte = 0;
  std::array<uint8_t, 3> Rest{};
};

// A line of the battle talk: the speaker (0xFFFF the narrator, 0 ends the
// list) and the text id.
struct TalkEntry {
  uint16_t Speaker = 0;
  int32_t LineId = 0;
};

struct FieldObject {
  uint8_t Present = 0;
  uint16_t Kind = 0;
  int32_t NpcIndex = 0, ObjectId = 0;
  uint16_t Word = 0;
  uint16_t Row = 0, Col = 0;  // the far corner of the footprint
  uint8_t SizeClass = 0, LookVariant = 0;
  uint8_t State = 0;  // 0 standing, 2 destroyed
  int32_t Life = 0;
  int32_t FootRows = 0, FootCols = 0;
  uint8_t UnderClick = 0, SeeThrough = 0, NearCore = 0, AttackMarked = 0, AreaMarked = 0, Camp = 0;
  // MarkA is also the headquarters building's effect flag: at 2 the building
  // is drawn over the fighters, DrawFlag counting its frames 0..20.
  uint8_t MarkA = 0, MarkB = 0, MarkC = 0;
  uint8_t DrawFlag = 0;
};

struct FieldArea {
  uint8_t Present = 0;
  int32_t AreaId = 0;
  uint16_t KindId = 0;
  int32_t NpcIndex = 0, AreaKind = 0;
  int32_t OffsetX = 0, OffsetY = 0;
  int32_t LastRow = 0, LastCol = 0, ColCount = 0, RowCount = 0;
  uint8_t State = 0;  // 0 whole, 1 damaged, 2 destroyed
  int32_t Life = 0;
  uint8_t AttackMarked = 0, AreaMarked = 0, Camp = 0;
};

// An entry of the three field mark lists.
struct MarkEntry {
  uint8_t Used = 0;
  int32_t Value = 0, Key1 = 0, Key2 = 0;
};

class TQo_Fight {
 public:
  static constexpr int kSideSlots = 250;
  static constexpr int kAllSlots = 500;
  static constexpr int kGridLast = 250;  // largest row or column index

  // Creates the timers, plays the battle music and resets the lists.
  TQo_Fight();
  // The end of the battle: the end-of-battle item notice, the weather, the
  // panel text, the timers and the music before the battle.
  ~TQo_Fight();
  TQo_Fight(const TQo_Fight&) = delete;
  TQo_Fight& operator=(const TQo_Fight&) = delete;

  // Clears the per-battle lists and marks.
  void Reset();
  // which = 2 at battle start ("Fight"), 1 at battle end (the music before
  // the battle, "sea" on the scenes 9800..9899); other values do nothing.
  void PlayBattleMusic(int which);
  // The battle's shared pseudo-random number 0..m-1 for the index n, read
  // from the diagonal of the battle scene's random table.
  uint8_t TableRandom(uint8_t n, uint8_t m) const;

  // ---- fighters --------------------------------------------------------------------
  // PlayerCount and NpcCount := the highest present slot + 1 of each side;
  // SideCapacity := their sum, at most 500; both sides empty: 250 in the
  // large-battle modes, else 50, for all three.
  void RecountSides();
  // AllFighters := copies of the present fighters, players first.
  void RebuildAllFighters();
  // The first present AllFighters entry of the id among the first
  // SideCapacity entries; -1 none (or id 0).
  int32_t IndexOfAllFighters(int32_t id) const;
  // The first present, standing, visible AllFighters entry of the kind; -1 none.
  int32_t IndexOfKind(int32_t kind) const;
  // Battle modes 5, 11, 13 and 15, and the battle maps 9601..9603.
  bool IsZoneBattle() const;
  // The slots per side a battle of the mode and map starts with (250, 55 or 50).
  static uint16_t StartCapacity(uint8_t mode, int32_t map);

  // ---- the grid (qo_fight_grid.cpp) ----------------------------------------------------
  // The cell record of (row, col); row and col may be -1..250.
  CellRecord& CellAt(int32_t row, int32_t col) { return CellTable(row + 1, col + 1); }
  const CellRecord& CellAt(int32_t row, int32_t col) const { return CellTable(row + 1, col + 1); }
  // The value-map fields and the low camps' influence of the cell (row,
  // col), row and col -1..250 like CellAt.
  uint16_t& MoveValueAt(int32_t row, int32_t col) { return MoveValues(row + 1, col + 1); }
  uint16_t MoveValueAt(int32_t row, int32_t col) const { return MoveValues(row + 1, col + 1); }
  uint16_t& AttackValueAt(int32_t row, int32_t col) { return AttackValues(row + 1, col + 1); }
  uint16_t AttackValueAt(int32_t row, int32_t col) const { return AttackValues(row + 1, col + 1); }
  CellPressure& PressureAt(int32_t row, int32_t col) { return Pressures(row + 1, col + 1); }
  const CellPressure& PressureAt(int32_t row, int32_t col) const { return Pressures(row + 1, col + 1); }
  // Camps 0..7; the others: CampInfluence. The changeable form marks the
  // cell as one that may hold influence (see NearInfluenceMarks).
  NearCampInfluence& InfluenceAt(int32_t row, int32_t col) {
    NearCampInfluence& near = NearInfluence(row + 1, col + 1);
    MarkNearInfluence(row, col);
    return near;
  }
  const NearCampInfluence& InfluenceAt(int32_t row, int32_t col) const { return NearInfluence(row + 1, col + 1); }
  // False when no camp 0..7 has influence on the cell (row, col), row and
  // col -1..250 (checked by InfluenceAt first); true when one may have.
  bool MayHoldNearInfluence(int32_t row, int32_t col) const {
    const auto i = static_cast<std::size_t>(row + 1) * kMarkWordsPerRow + static_cast<std::size_t>(col + 1) / 64;
    return (NearInfluenceMarks[i] >> ((col + 1) % 64) & 1U) != 0;
  }
  // True for a cell of this battle's field: inside 0..GridSize and Usable.
  bool CellUsable(int32_t row, int32_t col) const;
  // The influence of the camp (0..254; 255 has none) on the cell of (row,
  // col), row and col -1..250, and the same value to change (camp 0..254;
  // a high camp's plane is made when it is first changed).
  uint16_t CampInfluence(int32_t row, int32_t col, uint8_t camp) const;
  uint16_t& CampInfluenceRef(int32_t row, int32_t col, uint8_t camp);
  // The influence of the camps 0..CampCount on the cell together, at most
  // 65535.
  uint16_t CampsInfluence(int32_t row, int32_t col) const;
  // One cell's influence value of the camp: mode 1 changes it, mode 0 too
  // except on a camp entry cell, other modes nothing. Lowering stops at 0 and
  // skips unusable cells; raising stops at 65535. Cells off the grid are
  // left alone.
  void LowerCellScore(uint8_t mode, uint8_t camp, int32_t row, int32_t col, uint16_t amount);
  void RaiseCellScore(uint8_t mode, uint8_t camp, int32_t row, int32_t col, uint16_t amount);
  // A fighter of the camp standing at (row, col) with the body shape: its
  // influence removed or added.
  void LowerCellScores1(uint8_t mode, int32_t row, int32_t col, uint8_t camp, uint8_t shape);
  void RaiseCellScores2(uint8_t mode, int32_t row, int32_t col, uint8_t camp, uint8_t shape);
  static int32_t CellDistance(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
    return (row1 > row2 ? row1 - row2 : row2 - row1) + (col1 > col2 ? col1 - col2 : col2 - col1);
  }
  // 1 when the cell's pixel position is near enough to the screen to draw
  // (also stored in its OnScreen); 0 for a cell off the grid.
  uint8_t CellOnScreen(int32_t row, int32_t col);
  static bool PointNearScreen(int32_t x, int32_t y);
  // The current command is aimed at the own camp (medicine, or internal
  // arts 1..3).
  bool CommandTargetsOwnCamp() const;
  void RaiseCampCount(uint8_t camp);
  // The own character robs an escort and carries the escort token.
  bool CarriesEscortToken() const;

  // ---- fields in declaration order -------------------------------------------------------
  int32_t ViewOriginX = 0, ViewOriginY = 0;
  int32_t FieldWidth = 0, FieldHeight = 0;
  TGTime TurnTimer;
  TGTime AnimTimer;
  int32_t MouseX = 0, MouseY = 0;
  TGTime WaitTimer;
  TGTime EffectTimer;
  TGTime FrameTimer;
  TGTime TickTimer;
  std::string PanelText;
  uint8_t TickSuspended = 0;
  uint8_t OutcomeRecheck = 0;
  uint16_t ResultCode = 0;
  uint8_t PrevResultLow = 0;
  uint8_t OutcomeCheck = 0;
  HeapTable<Human, kSideSlots> Players;  // record 0 is always the own character
  // The special item the current item command uses (58027..58031, 58179;
  // 0 none): the grid shows it over the command's target cells.
  int32_t PendingItemUse = 0;
  // An area item has gone to the server: the own fighter's next ending
  // action effect is skipped (nothing drawn or sent; the server answers).
  uint8_t ItemAnswerPending = 0;
  HeapTable<Human, kSideSlots> Npcs;
  HeapTable<FieldArea, 256> FieldAreas;
  uint8_t KeyAreaDestroyed = 0;
  uint8_t AreaSelectPending = 0;
  HeapTable<Human, kAllSlots> AllFighters;
  HeapTable<FieldObject, 1501> FieldObjects;
  // The own current action's hit has been reported: the action beats send
  // no more strike reports for it (set when its effect ends in battle modes
  // 11 and 15).
  uint8_t HitReported = 0;
  uint8_t ClickButton = 0;
  uint8_t FastReportFlag = 0;
  uint8_t ScrollUpKey = 0, ScrollDownKey = 0, ScrollRightKey = 0, ScrollLeftKey = 0;
  uint8_t ClickCol = 0, ClickRow = 0;
  // The move marker's beat counter (0 none, 1..2): the flash drawn on the
  // own fighter's cell after a move command.
  uint8_t BeatCounter = 0;
  uint8_t GridSize = 0;
  uint8_t CommandDone = 0;
  uint8_t Clicked = 0;
  int32_t FieldObjectCount = 0, AreaCount = 0;
  AddNpcRd AddNpc;
  FixedTable<uint8_t, 3, 1> CampFighterCount;
  uint8_t PlayersMoved = 0;
  uint8_t CommandTableChanged = 0;
  uint8_t NpcsMoved = 0;
  uint8_t ViewStage = 0, SpectatorCentred = 0;
  // AllFighters entries to scan: 16 bits, at most 500 (both sides full).
  uint16_t SideCapacity = 0;
  uint8_t PlayerCount = 0, NpcCount = 0;
  // The school-skill charge of code 50: the charge mode, the charge pace
  // and its factor, the display byte and the own fighter's marks 1..4
  // (entry 0 unused), which open battle commands 30..33.
  uint8_t ChargeMode = 0;
  int32_t ChargePace = 1;
  double ChargePaceFactor = 1.0;
  uint8_t ChargeDisplay = 0;
  std::array<uint8_t, 5> OwnSchoolMarks{};
  FixedTable<TableStructure, 35> CommandTable;
  uint8_t DrivesNpcs = 0;
  uint8_t TalkPosition = 0;  // the current talk position of TalkTable
  HeapGrid<BattleGridCell, 251> Grid;
  HeapGrid<CellRecord, 252> CellTable;
  // The planes beside CellTable, in its order (see CellRecord).
  HeapGrid<uint16_t, 252> MoveValues;
  HeapGrid<uint16_t, 252> AttackValues;
  HeapGrid<CellPressure, 252> Pressures;
  HeapGrid<NearCampInfluence, 252> NearInfluence;
  // One bit per cell of NearInfluence, in its order: clear only where every
  // camp 0..7 has no influence (set whenever the cell may be changed, cleared
  // when lowering leaves it without any), so that the value maps read the
  // influence of the few cells that have some. 8 KB: it stays in the cache.
  static constexpr std::size_t kMarkWordsPerRow = 4;
  std::array<uint64_t, 252 * kMarkWordsPerRow> NearInfluenceMarks{};
  // The working square of BuildMoveRangeMap (kept between builds).
  std::vector<uint32_t> MoveMapSquare;
  // The automatic target choice's index of the standing fighters of camps
  // other than 0 among the AllFighters entries it scans, by squares of 16 by
  // 16 cells: used while a turn of decisions is open (Qo_AiUnit::TurnScope),
  // made at its first ordinary choice and again after RebuildAllFighters.
  struct TargetScanIndex {
    static constexpr int32_t kSquareCells = 16, kSquares = 16;
    struct Entry {
      uint8_t Row = 0, Col = 0, Camp = 0;
      uint8_t Nearer = 0;  // the cells the kind counts nearer (8 or 3)
      uint8_t LifeOk = 0;  // life of 2 or more
      uint16_t Index = 0;  // the AllFighters entry
    };
    std::vector<Entry> Entries;  // square by square, rows of squares first
    std::array<uint16_t, kSquares * kSquares + 1> SquareStart{};
    int32_t Count = 0;  // the entries it was made from
    bool Open = false, Made = false;
  };
  TargetScanIndex TargetIndex;
  void MarkNearInfluence(int32_t row, int32_t col) {
    NearInfluenceMarks[static_cast<std::size_t>(row + 1) * kMarkWordsPerRow + static_cast<std::size_t>(col + 1) / 64] |=
        uint64_t{1} << ((col + 1) % 64);
  }
  // The influence of the camps 8..254 on the cells (in the order of
  // CellTable), one plane per camp number, made when the camp first presses
  // a cell: the cell records keep only the low camp numbers.
  using FarCampPlane = std::array<uint16_t, 252 * 252>;
  std::array<std::unique_ptr<FarCampPlane>, 255 - NearCampInfluence::kNearCamps> FarCampPlanes;
  int32_t BeatClock = 0;
  FixedTable<MarkEntry, 100> MarkList1, MarkList2, MarkList3;
  int32_t MarkCount1 = 0, MarkCount2 = 0, MarkCount3 = 0;
  FixedTable<uint8_t, 4, 1> EffectBusy;
  // Extra command 1..4 (buttons 30..33) was used in this battle.
  FixedTable<uint8_t, 4, 1> ExtraCommandUsed;
  int32_t PuppetItemId = 0;
  int32_t SavedEffectId = 0, SavedEffectLevel = 0, SavedEffectKind = 0;
  int32_t ShiftAddX = 0, ShiftAddY = 0, ShiftSubX = 0, ShiftSubY = 0;
  uint8_t ContinuousArm = 0;
  uint8_t ContinuousLevel = 0, ContinuousAction = 0, ContinuousRow = 0, ContinuousCol = 0;
  FixedTable<uint8_t, 5, 1> ContinuousPath;
  uint8_t AutoFight = 0;
  uint8_t MessageArrived = 0, FightersChanged = 0;
  uint8_t BattleMode = 0;
  int32_t BattleMap = 0;
  uint8_t FrontAxis = 0;
  int32_t FieldPattern = 0;
  uint8_t ViewMode = 0;  // how the own character takes part; 6 = spectator
  FixedTable<std::string, kSideSlots> NpcNameOverride;
  int32_t BattleKeyBase = 0;
  uint8_t TalkPos = 0;
  uint8_t NpcAiBlocked = 0;
  // Arena maps 1750/1751: the kill list panel is shown (command 28 toggles it).
  uint8_t PanelViewToggle = 0;
  uint8_t NoRoomForArray = 0, ArrayCheckFlag = 0;
  int32_t PrevClickRow = 0, PrevClickCol = 0;
  int32_t CursorMarkX = 0, CursorMarkY = 0;
  uint8_t LagPeak = 0;
  int32_t TalkDelay = 0;
  uint8_t SafeAreaAttackCut = 0, SafeAreaMoveCut = 0;
  uint8_t TargetInReach = 0;
  uint8_t CountdownStarted = 0;
  uint8_t OutcomeDecided = 0;
  int32_t LinkNumber = 0;
  // The kind of the fighter linked to the core building (the headquarters'
  // sacred beast, whose picture the camp-1 beast mark of mode 5 shows).
  uint16_t LinkedKind = 0;
  int32_t GateCount = 0;
  uint8_t GuardianCol = 0, GuardianRow = 0;
  uint8_t GoalCol1 = 0, GoalRow1 = 0;
  uint8_t GoalCol2 = 0, GoalRow2 = 0;
  // Battle mode 11: the ids that may take camp 1's and camp 2's goal (the
  // guardians).
  int32_t GoalHolder1 = 0, GoalHolder2 = 0;
  uint8_t EndKind = 0;
  uint16_t StartStudyPoints = 0;
  uint64_t StartExperience = 0;
  // A further value of the own role kept at battle start; at least 10000
  // together with item 58494 in the bag sends the end-of-battle notice.
  uint16_t StartRoleValue = 0;
  uint8_t EscortRobber = 0;
  uint8_t ItemEndCounter = 0;
  uint8_t GuardSummoned = 0;
  uint8_t EscapePending = 0;
  uint8_t OwnStatusChanged = 0;
  uint8_t CampCount = 0;
  TableStructure CurCommand;

  // The battle field's event counters (the control panel writes them).
  uint16_t KillCount = 0;
  uint8_t EscortedVillagers = 0;
  uint8_t KilledVillagers = 0;
  int32_t SideScores[3] = {0, 0, 0};

  // ---- the server-run battles (the handlers of code 169 write them) --------------------
  // Timer slots 1..4 (entry 0 unused) with their texts: 1..3 name a
  // character, 4 is the poison timer. Null when the slot is free.
  std::array<std::unique_ptr<TGTime>, 5> HeroTimers;
  // The two marked ids the battle screen draws specially.
  int32_t MarkedId1 = 0, MarkedId2 = 0;
  // The pace of the field: its level and its value.
  uint8_t PaceLevel = 0;
  double PaceValue = 0;
  // The event queue, entries 1..10 (entry 0 unused).
  std::array<BattleQueuedEvent, 11> BattleEventQueue{};
  // Event battles: the states of the targets 60720..60723 (their rank
  // marks: 2, 3 and 4 show one, 0 and 1 none), their leader rows (cleared
  // by Reset), the two tables of eight marked cells and the change flag of
  // entry list 2.
  std::array<uint8_t, 4> TargetStates{};
  std::array<LeaderRow, 4> LeaderTable{};
  std::array<BattleCellMark, 8> CellMarks1{}, CellMarks2{};

  // ---- the battle field (qo_fight_place.cpp) -----------------------------------------------
  // Field position of cell (0, 0) and the shift of the battle scene's origin.
  int32_t OriginX = 0, OriginY = 0;
  int32_t SceneShiftX = 0, SceneShiftY = 0;
  // What the battle start set up: the sides' outcome rule sets, the
  // opponents and a headquarters-like field's layout (the scene controller
  // fills it).
  TBattleSetup Setup;
  // The battle field script (battle mode 3): roles on cells, talk lines,
  // behaviour records of the side-2 slots, two limit records and the flag
  // taken from byte 17 of the first.
  FixedTable<FieldRole, 250> RoleList;
  FixedTable<TalkEntry, 65> TalkTable;
  HeapTable<BehaviourRec, kSideSlots> BehaviourRecs;
  std::array<std::array<uint8_t, 26>, 2> LimitRecords{};
  uint8_t FieldScriptFlag = 0;
  // 1 or 2 starts the repositioning of the fighters over the next frames.
  uint8_t RepositionStep = 0;
  // The turn's remembered command: the command screen's state is CurCommand
  // (Stage, Kind, SubKind); QueuedCommand holds stage, kind, entry and the
  // pending flag.

  // ---- the overlays, landmarks and field items (qo_overlay*.cpp, qo_field_items.cpp) ----
  // (The objective cell of modes 5 and 7 is GuardianRow/GuardianCol; the
  // guardians' cells of mode 11 are GoalRow1/GoalCol1 and GoalRow2/GoalCol2.)
  // Whether an item was put on a cell in this battle (the item drawing of
  // the other modes).
  uint8_t ItemsPlaced = 0;
  // The cells on which mines were placed, in order (modes 5 and 7 draw the
  // camp's bombs from it); a removed mine's entry stays with both bytes 0.
  struct PlacedItem {
    uint8_t Col = 0, Row = 0;
  };
  std::vector<PlacedItem> PlacedItems;
  // Mode 13: the ten items shown on their cells (item id 0: none).
  struct FixedItem {
    uint8_t Row = 0, Col = 0;
    uint16_t ItemId = 0;
  };
  std::array<FixedItem, 10> FixedItems{};
  // The screen point lies near enough to the view to draw overlays.
  static bool IsNearView(int32_t x, int32_t y) { return x >= -200 && x < 1000 && y >= -200 && y < 800; }

  // ViewOriginX/Y := 0, OriginX/Y and GridSize from the field size (GridSize
  // at most 250), and every cell's field and screen position.
  void ComputeCellPositions();
  // The view and grid of a new round (the cells' positions are not computed).
  void StartRound();
  // The facing 0..7 (0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5
  // down-right, 6 right, 7 up-right) in which point 1 lies seen from point
  // 2; the same point gives current.
  static uint8_t DirectionTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t current);
  // The key that the fighters' cells are sent with (below 50), from the own
  // character's id and the battle's key base.
  uint8_t CellKey() const;
  // Puts the fighter on the cell: Row, Col, DrawX/Y, PixelX/Y, Placed, and
  // the walk target MoveTargetX/Y (it stands there).
  void PlaceOnCell(Human& h, int32_t row, int32_t col);
  // The start placement of both sides.
  void PlaceFighters();
  // Modes 5, 7, 22 and 12 on 9601..9603: the own fighter's fixed start cell.
  void PlaceOwnFighterByMode(int32_t zone2X, int32_t zone2Y, int32_t zone1X, int32_t zone1Y);
  // Moves the view onto the own fighter (its picture's anchor at the screen's centre).
  void CenterViewOnOwnFighter();
  void RepositionFighters();
  // The per-frame step; answers whether the battle is over.
  bool BattleFrameStep();
  uint8_t BattleOver = 0;

  // ---- the sides (qo_fight_sides.cpp) -------------------------------------------------------
  void SetUpBattleSides();
  void SetUpOwnFighter();
  void SetUpSide2();
  void SetSide2KindDefaults(int32_t slot);
  // Kinds 60236 and 60237: the maximum life of the control panel's owner
  // pair whose id is the fighter's OwnerId (the last such pair wins).
  static void ApplyOwnerPairs(Human& h);
  void CountFightersByCamp();
  // Display-list counts by camp (camp 1, camp 2, other camps, the own camp of 3 or above).
  void CountCampsInFight(uint8_t& camp1, uint8_t& camp2, uint8_t& others, uint8_t& ownCamp) const;
  int32_t FindSide1ById(int32_t id) const;
  bool DisplayFighterVisible(int32_t index) const;
  bool IsLeadValueAtLeast43() const { return Players[0].LeadValue >= 43; }

  // ---- cell entry lists and turn end (qo_fight_lists.cpp) -----------------------------------
  static constexpr int32_t kListEntries = 100;
  // The live entry (0..count-1) of the list under the keys; -1 none.
  int32_t IndexOfListEntry(uint8_t list, int32_t key1, int32_t key2) const;
  // Adds (refused when the list is full) or removes an entry.
  void EditEntryList(uint8_t col, uint8_t row, bool remove, uint16_t value, uint8_t list);
  // A mine placed on the cell: the cell's item is the mine, laid by the own
  // fighter's camp, and the cell joins PlacedItems.
  void AddMine(uint8_t row, uint8_t col, uint16_t mine);
  // A mine gone from the cell: the cell's item and camp are cleared, and the
  // first PlacedItems entry of the cell keeps its place with both bytes 0.
  void RemoveMine(uint8_t row, uint8_t col);
  // The present player fighter of the id (the first 250 slots) stepped on a
  // mine.
  void MarkSteppedOnMine(int32_t id);
  // The end of the own fighter's turn: the command ends; with repeat the
  // gauge empties too and the command is remembered for repetition.
  void FinishOwnCommand(bool repeat);
  static bool MenuUseAllowed(uint8_t n, uint8_t mask);
  // A facing message (kind 11): the fighter slot of the side turns toward
  // the fighter whose id the text carries from its sixth byte on.
  void ApplyFacingMessage(uint8_t side, uint8_t kind, std::string_view text, int32_t slot);
  bool IsNextToOwnFighter(uint8_t row, uint8_t col) const;

  // ---- the command buttons (qo_fight_buttons.cpp) -----------------------------------------
  static constexpr int32_t kButtonCount = 34;
  // The 34 buttons' captions, the three siege captions of battle mode 15
  // after them (index 35..37).
  static const char* ButtonCaption(int32_t index);
  // Which buttons this battle offers (by button and battle mode), then their
  // places from the layout files.
  void SetUpCommandButtons();
  // The button places: the own layout (prlfile\Btn<id>.prl), else
  // FightDat\Button.dat, else FightDat\BtDefine.dat, at most 35 records of
  // (x, y); the own layout is written when missing.
  void LoadButtonLayout();
  // Writes the own layout (a temporary file renamed over the old one).
  void SaveButtonLayout();
  // The own layout's path.
  static std::string ButtonLayoutPath();
  static bool CanUseBoostCommands() { return false; }
  bool KnowsUniqueSkill() const;
  static bool IsOnMap1750Or1751();
  bool ExtraCommandAvailable(uint8_t n) const;

  // ---- the battle screen's drawing (qo_fight_draw*.cpp) ------------------------------------
  // What the drawing keeps per display slot from frame to frame: the two
  // body effects' frame rows. One entry per display index 0..499, whatever
  // side the fighter comes from.
  struct DisplaySlotState {
    uint8_t AnimAOn = 0, AnimBOn = 0;
    uint16_t AnimA = 0, AnimB = 0, AnimC = 0;
    uint32_t AnimTick = 0;
  };
  HeapTable<DisplaySlotState, kAllSlots> DisplaySlots;
  // Starts a body effect on the fighter of side-1 slot `slot` (its display
  // index): kind 1 effect A from frame row 21, kind 2 effect B from its
  // first rows; another kind or slot changes nothing.
  void StartBodyEffect(int32_t slot, uint8_t kind);
  // The own fighter's event animation of battle mode 15: running, its
  // phase 1..3 and its step.
  uint8_t EventFxOn = 0, EventFxPhase = 0, EventFxStep = 0;
  // The depth list: one entry per object (first) and fighter, drawn in the
  // order of DepthY (the foot line on the screen). DepthKey: 0..499 a
  // display index, 1000 + n object n, -1 empty.
  static constexpr int32_t kDepthEntries = 2751;
  struct DepthEntry {
    int32_t DepthY = 0, DepthKey = -1;
  };
  HeapTable<DepthEntry, kDepthEntries> DepthList;
  // Objects that come from grid cells: the cell's screen point and two tags.
  struct ObjectEntry {
    int32_t ObjectX = 0, ObjectY = 0;
    uint8_t ObjectTagA = 0, ObjectTagB = 0;
  };
  HeapTable<ObjectEntry, kDepthEntries> ObjectList;
  // Object entries at the head of DepthList.
  int32_t ElementCount = 0;
  // At most this many objects: the depth list keeps room for every fighter.
  int32_t ObjectCapacity() const;
  // The depth list's order (indexes 0..count - 1 by DepthY, equal values in
  // list order), written into DepthOrder.
  void SortDepthList(int32_t count);
  std::vector<int32_t> DepthOrder;
  // The Ctrl key is held; the cell under the mouse.
  uint8_t CtrlHeld = 0;
  uint8_t MouseRow = 0, MouseCol = 0;
  // The own fighter may look behind the battle screen: it is one of the
  // test characters (`IsDeveloperChar`).
  bool OwnIsPrivilegedViewer() const;
  // The cell under the screen point (MouseX, MouseY): MouseRow, MouseCol.
  void UpdateMouseCell();
  // The blink counter of the battle texts (BlinkColour), stepped on the 80 ms clock.
  uint32_t AnimCounter = 0;
  // (The host of the battle, which reports the side-2 fighters' actions,
  // is DrivesNpcs.)
  int32_t LastActionSkill = 0;
  // While set the view jitters each tick (a boss of kinds 50001..50005
  // stops it when it falls).
  uint8_t ShakeView = 0;

  // ---- battle-mode extras of the screen (qo_fight_draw_modes.cpp, qo_fight_draw_bosses.cpp,
  // qo_fight_war19.cpp) ----
  // The bomb field's blasts, one per cell (row, column 0..250): its kind
  // (5, 6, 7 and 9 are drawn), whether it runs and the frames drawn so far.
  struct CellBlast {
    uint8_t BlastKind = 0, BlastOn = 0, BlastStep = 0;
  };
  HeapGrid<CellBlast, kGridLast + 1> CellBlasts;
  // The falling snakes run (LoadSnakePictures sets it, their drawing ends it).
  uint8_t SnakeOn = 0;
  // NPCs 44009..44013 and 44019..44021 show the sleep text.
  uint8_t SleepTextOn = 0;
  // The split boss's part 0 row and anchor (battle mode 8).
  uint8_t SplitBossFrame = 0;
  int32_t SplitBossX = 0, SplitBossY = 0;
  // Battle mode 19: the chosen war skill may be aimed at the cell; a click
  // on the minimap (x, y less the minimap's corner 729, 19) sends the
  // pending option, the action report and the zone.
  bool CheckWarSkillTarget(uint8_t row, uint8_t col);
  // Battle mode 19, driven by the server's code-252 messages: the side-2
  // control flag; the area shape, range and area size of the command the
  // panel arms (as command kind 3, its effect on the own fighter); the
  // battle's effect flags 1..74.
  uint8_t War19Side2Control = 0;
  uint8_t War19AreaShape = 0, War19Range = 0;
  uint32_t War19AreaSize = 0;
  std::array<uint8_t, 75> War19EffectFlags{};
  // Battle mode 19: the war-effect table, one group of 12 entries for each
  // team slot 1..14 (a player's War19SlotNo is its group), which the team
  // battle's state blocks fill; the figures and overlays of mode 19 read it.
  struct WarEffectEntry {
    uint8_t Active = 0;  // 1: active
    uint16_t EffectId = 0;
  };
  static constexpr int32_t kWarEffectGroups = 14;
  using WarEffectGroup = std::array<WarEffectEntry, 12>;
  std::array<WarEffectGroup, kWarEffectGroups> WarEffects{};
  // Group 1..14 takes the entries; any other group changes nothing.
  void SetWarEffects(int32_t group, const WarEffectGroup& entries);
  // The group of display fighter index; null when it has none (0 or above 14).
  const WarEffectGroup* WarEffectsOf(int32_t index) const;
  // In battle mode 19: an active entry of display fighter index's group
  // holds the effect id; false in any other mode.
  bool HasWarEffect(int32_t index, uint16_t effectId) const;
  void SendMinimapClick(int32_t x, int32_t y);
  // The unit of the substitute kind (38179) that a side-1 fighter controls:
  // LinkControlledUnit binds the side-2 unit to the side-1 fighter whose
  // character id is its owner id (the unit's ObjectIndex and the fighter's
  // SubstituteSlot name each other) and puts it on that fighter's cell;
  // FollowControlledUnit moves the unit bound to the side-1 fighter onto its
  // cell; ReleaseControlledUnit, when such a unit of the own fighter goes,
  // gives record 0 the unit's cell, pixel position and direction. Indexes
  // outside 0..249 and other kinds do nothing.
  void LinkControlledUnit(int32_t npcIndex);
  void FollowControlledUnit(int32_t playerIndex);
  void ReleaseControlledUnit(int32_t npcIndex);
  // The fighters that fell or left, in order (side 1 or 2 and the slot), at
  // most kFallenListSize kept for the battle screen; slots of 250 and above
  // are not noted.
  struct FallenEntry {
    uint8_t Side = 0, Slot = 0;
  };
  static constexpr size_t kFallenListSize = 31;
  std::array<FallenEntry, kFallenListSize> FallenList{};
  uint8_t FallenCount = 0;
  void NoteFallenFighter(uint8_t side, int32_t slot);
  // The zone 1..24 of a minimap point; 0 outside the minimap.
  static int32_t MinimapZone(int32_t x, int32_t y);

  // ---- received battle messages (qo_fight_received*.cpp) --------------------------------
  // The fighter that a battle message's id names: an id below 100000000 is
  // the first present side-1 slot bearing it among the first SideCapacity
  // slots; a larger id the side-2 record of the slot (id mod 100000000) div
  // 100000 when that record is present and bears the id (a slot above 249
  // raises "invalid index"). Null when none, or when SideCapacity is 0;
  // slot (when given) receives the fighter's slot.
  Human* FindFighterById(int32_t id, int32_t* slot = nullptr);
  // The first present side-1 slot below PlayerCount bearing the id; null
  // for a side-2 id or none.
  Human* FindPlayerById(int32_t id, int32_t* slot = nullptr);
  // The per-frame work's share of the change flags the received messages
  // raise: a message that arrived makes AllFighters be rebuilt, then
  // MessageArrived, FightersChanged, OutcomeCheck, PlayersMoved and
  // NpcsMoved are cleared. Called once per battle tick, after the frame's
  // messages; the messages themselves only set the flags.
  void ConsumeMessageFlags();
  // The pixel position of a fighter standing on the cell: the cell's
  // screen position less 81 and 91 and the view origin.
  void CellDrawPosition(int32_t row, int32_t col, int32_t& x, int32_t& y) const;

  // ---- value maps, paths, walking and the view (qo_chipunit_maps.cpp,
  //      qo_chipunit_paths.cpp, qo_fight_motion.cpp) -------------------------------------------
  // The move value map around (row, col) for a mover of the camp: rings of
  // 13 cells (the given range in battle mode 19; LightRange of the own
  // fighter with flag 1, where every reached cell costs 1), each cell the
  // step cost plus its cheapest nearer neighbour plus the other camps'
  // pressure; 99 and above is unreached (the origin too). Cells outside the
  // square keep their values.
  void BuildMoveRangeMap(uint8_t row, uint8_t col, uint8_t camp, uint8_t range, uint8_t flag);
  // The path of the fighter (side 1 Players[slot], 2 Npcs[slot]) from its
  // cell (targetRow, targetCol), the origin of the move value map built just
  // before, to the destination (row, col): Path[0] the destination, then the
  // turning points, the last (Path[PathEnd]) the fighter's side. Callers pass
  // step 0; a new plan starts with PathEnd 0 and entries 1..7 cleared.
  void PlanFighterMove(uint8_t step, uint8_t row, uint8_t col, uint8_t targetRow, uint8_t targetCol, uint8_t side,
                       uint8_t slot);
  // One frame's pixel step of the picture toward its waypoint (9 pixels on
  // the dominant axis); side 1 Players, 2 Npcs, other sides nothing.
  void StepFighterPixels(uint8_t side, int32_t index);
  // The arc value of a jumping walk (MoveExtra 1 or 2) for drawing.
  void UpdateFighterArc(uint8_t side, int32_t index);
  // The walking step of one fighter: the path, the pixel step and the arc
  // (a side-1 fighter other than the own one is marked as acting first).
  void WalkFighterStep(uint8_t side, int32_t index);
  // The picture is within 10 pixels of the walk's goal on both axes.
  static bool FighterArrived(const Human& h);
  // The end of an arrival: the jump is over, the picture snaps to its cell
  // and the position of the arrival is kept.
  void SnapArrivedFighter(Human& h);
  // The view's origin moved by the arrow keys (else the mouse at an edge),
  // by the pending shifts and kept inside the field.
  void ScrollView();
  // The shift that brings the picture position (x, y) (field pixels) to the
  // screen's centre at the next ScrollView; spectators centre on the watched
  // character, and the own substitute always wins.
  void CenterViewOnOwnFighter(int32_t x, int32_t y);

  // ---- automatic fighting (qo_aiunit*.cpp; the rest is Qo_AiUnit) ---------------------------
  // Walks the side-2 fighter in the slot toward (row, col) within one turn:
  // random steps toward it (in line with a fighter target for a line-shaped
  // effect), the destinations of guardians, fleeing fighters and following
  // mercenaries, the move value map and the battle's cell rules; then the
  // move is sent (0xD4, 0xD3 for the own substitute), or the fighter stays
  // and decides again later. A destination off the field only gives the
  // direction of the steps; a drawn cell off the field is unusable.
  void AutoMoveFighter(int32_t slot, int32_t row, int32_t col);

  // ---- the targeting marks (qo_fight_targets.cpp) ------------------------------------------
  // A cell of the side-2 fighter's body (its extent back from its cell, a
  // part's hit cells) lies in the current hit area (AreaMark).
  bool NpcBodyInArea(int32_t slot) const;
  // After the selected cell, the command or the fighters changed: which
  // standing fighters stand on the selected cell (OnSelectedCell) and which
  // the current command may target (Targetable), and in the zone battles
  // whether such a fighter stands on an attack-marked cell (TargetInReach).
  void RecomputeTargetMarks();

  // ---- battle commands (qo_battlecmds.cpp) ---------------------------------------------------
  // The own walk's move mode: 0 a plain walk; for the lightness-art command
  // (kind 18) or while the own MoveExtra is set, 2 when the role's lightness
  // art (battle skill slot 8) is art 1005, else 1.
  uint8_t LightMoveKind() const;

  // ---- action requests and action effects (qo_battleaction.cpp, qo_fight_effects.cpp) ----
  // The action time (ms) sent with an action, the least time between two
  // own action requests: 0 unless the own fighter's EffectId is the skill
  // of the own side's last finished action (LastActionSkill), else the
  // skill's effect time at the own pace plus a margin; the effect time is
  // kept as the pace's CurrentArtInterval.
  int32_t CommandActionTime();
  // The own command is dropped as a right click drops it: no command, the
  // buttons shown.
  void CancelOwnCommand();
  // The effect kind, reach (EffectSizeA) and hit-area size (EffectSizeB) of
  // the action of the own fighter (side 0) or of Npcs[slot] (side 1), and
  // the effect id and level where a rule replaces them.
  void SetupActionEffect(uint8_t side, int32_t slot);
  // The size band 1..8 of a level: scale 0 for own skills, 1 for NPC levels.
  static uint8_t LevelBand(int32_t level, uint8_t scale);
  // The school code 11..15 of a weapon by its item-table kind byte 1..5, else 0.
  static uint8_t WeaponKindCode(uint16_t item);
  // The effect id of a plain attack: direct 0, value a weapon id; else
  // value + 10 is the school code (0 stays 0).
  static int32_t PlainAttackEffect(uint8_t direct, int32_t value);
  // The row of the weapon picture strip.
  static uint8_t WeaponPictureRow(uint16_t weapon);
  // The quick-skill list (entry 0..49 a skill id) and the skill of an entry
  // when the own weapon's school allows it, else 0.
  std::array<int32_t, 50> QuickSkills{};
  int32_t QuickSkillUsable(int32_t index) const;
  // The school items 58603..58635 usable with the weapon in the own role's
  // hand (the battle items' "手上武器不符").
  bool SchoolItemUsable(uint16_t item) const;
  // ---- the per-frame work (qo_fight_tick*.cpp) --------------------------------------------
  // One tick of the battle, run by the battle screen every frame unless
  // TickSuspended is set:
  //   PerFrameWork (change flags, display counters, both sides' walks and
  //   work, the outcome check), FillActionGauges, FrameTimer step,
  //   MarkObjectsNearCore, AdvanceActionBeats(false), RunBattleTalk,
  //   ScrollView; the scene then draws the frame (DrawFrame, whose last
  //   step plays the action effects).
  void BattleTick();
  void PerFrameWork();
  // The display counters of the fighters' texts and marks.
  void ShiftLifeDeltaHistory();
  void AdvanceDisplayCounterA();
  void AdvanceDisplayCounterB();
  void AdvanceDisplayCounterC();
  void AdvanceDisplayCounterD();  // also HoldCounter
  void AdvanceChargeCounters();   // ChargeCounter and BurstCounter
  void AdvanceSkillBanner();
  void AdvanceMissText();
  void AdvanceTextSlots();  // the internal-art, twin-hand, special-art and boost texts
  // The bounce of a text slot's offset y at counter value c.
  static int32_t BounceTextY(int32_t c, int32_t y);
  // The side-1 fighters' walks and the own fighter's follow-up.
  void UpdatePlayers();
  void SyncOwnLifeFromRole();
  void SyncOwnStatusFromRole();
  // Clears the continuous action and says so in the message log.
  void CancelContinuousAction();
  // The own fighter arrived on a cell holding a ground item.
  void PickUpGroundItem();
  // The side-2 fighters' walks, automatic fighting and facing.
  void UpdateNpcs();
  void FaceNearestEnemy(int32_t slot);
  // The outcome rules and the end report.
  void CheckOutcome();
  bool FightsAlone() const;
  // The report that ends a decided battle: 0xE5 while the own fighter
  // fights alone on its side in a battle that reports that way, 0xE6
  // otherwise.
  uint8_t OutcomeReportKind() const;
  // The mark a decided battle shows over a fighter: "负" on a loser's side,
  // "胜" on a winner's, null for none (undecided, or an outcome that names
  // no camp).
  const char* OutcomeMarkOf(const Human& h) const;
  void ClearWaitTimer(uint8_t camp);
  // A fighter whose life is used up falls, once (side 1 Players, 2 Npcs).
  void MarkFighterFallen(int32_t index, uint8_t side);
  // The 75 ms action beats: animation frames, action phases, banners, blinks.
  void AdvanceActionBeats(bool force);
  // The own fighter's and the side-2 fighters' action gauges.
  void FillActionGauges();
  // The status delay of the own fighter and of a side-2 fighter.
  int32_t OwnGaugeDelay();
  int32_t NpcGaugeDelay(const Human& h) const;
  // The story talk of battle modes 3, 6, 9, 18 and 32.
  void RunBattleTalk();
  // The battle is over for this client: the own fighter has left it (and
  // does not watch), so the frame step reports it and the scene returns to
  // the map.
  bool OwnFighterLeft() const;
  // The battle screen's talk pause (held by the battle scene object).
  bool TalkRunning() const;
  // ---- playing the battle: input, hot keys, the end of battle (qo_fight_input.cpp) ----------
  // The keyboard state lives in CtrlHeld, the Scroll*Key bytes (the arrow
  // keys) and ContinuousArm (Ctrl pressed on a marked cell); the command
  // being chosen in CurCommand (Visible: the command phase runs; Stage 1
  // choosing on the bar, 2 a menu open; ChosenKind the command pointed at;
  // ChosenRow the menu entry pointed at; Kind the command carried out);
  // CommandDone asks the panels to open the command phase once the gauge
  // is full.
  // The 16-bit check word sent with the outcome (not OutcomeCheck).
  uint16_t OutcomeCheckWord = 0;
  // 0 off; 1 while the player is asked for an id; else the watched fighter:
  // the only one that gets overlays, and the one a spectator's view centres on.
  int32_t WatchedFighterId = 0;
  // A skill (A) or school technique (B) was put in hand by a hot key this
  // turn: a click on the field is not a battle command until it is used.
  uint8_t BoostFlagA = 0, BoostFlagB = 0;
  // Flipped by the Pause test key.
  uint8_t DebugSwitch = 0;
  // The open menu's shift from its button (0 or -150, 0 or -200).
  int32_t MenuShiftX = 0, MenuShiftY = 0;
  // The sacred beast was destroyed: the headquarters' core building fell
  // (the top band's event countdown, which CountdownStarted runs with the
  // title of EndKind, says so).
  uint8_t BeastDestroyed = 0;
  // The countdown notice of a simulated duel.
  TJumpTimeText JumpText;
  // Per command button: its hint timer runs (the mouse rests on it).
  std::array<uint8_t, 35> HintRunning{};

  // The check word of an outcome, from the battle's key base and the own
  // character's id (the server derives the same).
  uint16_t CheckWordOf(uint16_t outcome) const;
  // The command of a letter key with Ctrl (0 none).
  static uint8_t CommandOfKey(uint16_t key);
  // The own fighter's follow-up of a frame: a full gauge with no command
  // phase and no command running asks for the command phase (CommandDone).
  void OpenTurnWhenGaugeFull();

  // ---- the command screen: checks, running commands, clicks, items -----------------------
  //      (qo_fight_command_checks.cpp, qo_fight_command_run.cpp, qo_fight_input.cpp,
  //       qo_fight_cell_action.cpp)
  // Whether the own fighter may use the command CurCommand.Kind now; a
  // refusal is one line in the message log (some are silent).
  bool CheckCommand();
  // The ammunition of a hidden-weapon art: 0 found (item, count, the state
  // byte and word of its slot), 1 the art's own item is not carried, 2 none.
  uint8_t PickAmmunition(int32_t art, uint16_t& item, uint16_t& count, uint8_t& state, uint16_t& word);
  // Reserves the ammunition of the art in the own fighter's pending-item
  // fields; false (with "暗器数量不足" when nothing is carried) when none.
  bool PrepareAmmunition(int32_t art);
  // The own LightRange from the lightness art of battle slot 8.
  void SetLightRange();
  // Gives the reserved item of a command that ended unused back to the bag.
  void ReturnPendingItems();
  // The move marks of an open move (kind 1) or lightness-art (kind 18) command.
  void MarkMoveRange();
  // The role type 1..6 of the own fighter's row of the mode-11 or mode-13
  // role table; 0 when the battle has no such table or the own RoleType
  // names no row (written to the warning log once per battle).
  uint8_t OwnRoleTypeClass();
  uint8_t RoleTypeWarned = 0;
  // Runs the command of the pressed button (ChosenKind of CurCommand); flag
  // is read by the rest command only (a hot key's rest on the duel stage).
  void AttackCommand(uint8_t flag);
  // The click on a row (ChosenRow) of the open list.
  void ChooseListEntry();
  // The own walk (or leap) to the cell: starts it here and sends 0xD3.
  void SendMove(uint8_t row, uint8_t col);
  void StartOwnMove(uint8_t row, uint8_t col, uint8_t arc);
  void MoveOwnOnGrid(uint8_t row, uint8_t col);
  // The cursor (MouseX, MouseY) on the button of the kind: strictly inside
  // the disc of radius 24 (button 26: its 302 by 26 bar).
  bool ButtonUnderCursor(int32_t kind) const;
  // The first offered kind 1..34 under the cursor; 0 none.
  uint8_t ButtonAt() const;
  // The row 1..16 of the open list (of button Kind) under the cursor; 0 none.
  uint8_t ListRowAt() const;
  // The command under way ends: the buttons come back at the next frame.
  void ResetCommandMarks();
  // A click on the top strip: a spectator leaves; after the outcome, the
  // end is reported at once.
  void TopStripClick(int32_t x, int32_t y);
  // The battle screen's mouse: every move, a press (button 0 left, 1
  // right) and a release.
  void MouseMoveOnField(int32_t x, int32_t y);
  void CommandAtCell(int32_t x, int32_t y, uint8_t button);
  // A right click on a command button starts dragging it while the buttons
  // may be dragged.
  void StartButtonDrag();
  // What the right button's press cancels (the view back on the own fighter,
  // the automatic fight, the continuous action, the reserved items, the
  // pending panel command, the team battle's aim).
  void CancelAsRightButton();
  // Battle mode 19: a fighter owned by a character on the clicked cell makes
  // that character's hero the war panel's shown hero.
  void ShowWarHeroAtClickedCell();
  void MouseUpOnField();
  // Carries the prepared command out on the clicked cell (ClickRow,
  // ClickCol): the action (0xD7) on an attack-marked cell, the walk on a
  // move-marked one.
  void ActOnClickedCell();
  // An item used from the bag or the quick-use bar is aimed like an art.
  void CommandFromPanel(uint16_t item, uint16_t word, uint8_t state);
  // The summoning items 48007 (ends the battle) and 48005 (the guard).
  void NoteSummonItem(uint16_t item);
  void SummonEndStep();
  // Every cell's attack and area marks cleared.
  void ClearAttackAndAreaMarks();
  // The escape command (kind 10): 0xF9 from an escape point, the exit
  // request from the exits of battle mode 13.
  void RunEscape();
  static bool IsOnMap2807();
  // Internal-art action 1..8 is open in the art's action mask.
  static bool InternalActionAllowed(uint8_t action, uint16_t mask);
  uint16_t InternalArtMask(int32_t art) const;
  // The cell lies in the footprint of a field object whose Word is set:
  // the own fighter aims at that object's anchor cell (its far corner).
  bool FindBuildingAt(int32_t row, int32_t col);

  // ---- the command table's menus and small field rules (qo_fight_commandtable.cpp,
  //      qo_fight_horse.cpp) ---------------------------------------------------------------
  // The menu lists of the buttons from the own role's chosen martial skills
  // (slot 0..14), filtered by the weapon in hand; button 21 gets its ten
  // rows; a hot key's pending skill is carried out again.
  void RebuildCommandTable();
  // A unique skill (5500..5532) fits the weapon of martial type and item.
  static bool IsUniqueSkillForWeapon(int32_t skill, uint8_t type, uint16_t item);
  // Battle mode 10: a school (10..32) may not use another school's skill.
  bool SkillBarredInMode10(int32_t skill, int32_t school) const;
  // The character whose internal-power menu (button 17) has two rows more.
  static constexpr int32_t kInnerPowerDeveloperId = 1069;
  // The own man is the own fighter and is that character.
  bool HasDeveloperInnerPowerMenu(int32_t ownManId) const {
    return ownManId == Players[0].CharId && ownManId == kInnerPowerDeveloperId;
  }
  // A skill hot key's choice carried out once the table is rebuilt: the
  // special attack (command 3; BoostFlagA goes) or the unique skill
  // (command 27; BoostFlagB goes).
  void ResumePendingSpecialAttack();
  void ResumePendingUniqueSkill();
  // The peace button's caption by the command panel's mode byte (0..2).
  void SetPeaceCaption(uint8_t panelMode);
  // A wild horse (kinds 40116..40122) of side-2 slot: event 13 sends it
  // running to the nearest exit cell, 14 notes that no more horses fit.
  void HandleHorseCapture(uint8_t event, uint8_t slot);

 private:
  // The command chosen by a skill hot key, carried out: the own fighter's
  // tally and mode-28 marks, its score and its fading step, and the special
  // item in use are cleared first.
  void ResumePendingCommand(uint8_t command);
  std::vector<int32_t> depthScratch_;
  // Players record 0's and every Npcs record's animation timer.
  std::unique_ptr<TGTime> ownTimer_;
  HeapTable<TGTime, kSideSlots> npcTimers_;
  // The music that played when the battle began.
  std::string musicBefore_;
};

// The running battle, null outside a battle.
extern TQo_Fight* QoFight;
