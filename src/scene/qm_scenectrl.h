// The scene controller of the game stage: the current map and how it is
// shown, the scene change, the queue of scene actions,
// the game calendar with the day and night light, the background music, the
// map groups and coordinate offsets; the per-frame scene tick and the scene
// drawing. It makes the world's singletons when the game stage begins and
// frees them when it ends.
//
// Scene kinds (SceneKind): 0 map view, 1 element scene, 2 battle, 3 mini
// game, 4 dice table, 5 ship yard, 6 headquarters zone, 7 headquarters
// placement, 8 house, 9 house furnishing, 10 lantern editing, 11 lantern
// building, 12 a map shown without the tick's map work.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scene/mib_effect.h"
#include "scene/qm_battlesetup.h"
#include "scene/wex_scenehandle.h"

class Tqm_Role;
namespace gamedata {
class TRole_SyncInfo;
}  // namespace gamedata
class TMib_Draw;
class Tqm_ManManager;
class Tqm_BodyManager;
class Tqm_GdItemManager;
class Tqm_MapCtrl;
class Tqm_PlayerManager;
class Tqm_FactionManager;
class Tqm_OrgManager;
class Tqm_PartyManager;
class Tqm_GroupManager;
class TMib_EventPack;
class TMib_objArray;
class Tqm_NPCManager;
class Tqm_HunterManager;
class TFlashPicManager;
class Trf_AirLightManager;
class TObject;
class Tqm_MemSur;

// What the scene needs of the layers above it (the message log, the control
// panel, the stage controller and the message builder). The shell installs
// them when the game stage begins; an unset hook does nothing.
struct TSceneHooks {
  std::function<void(const std::string& text, uint8_t colour)> AddNote;
  // Whether the message log's notice queue already holds exactly this text
  // (a notice that must not pile up is queued only then).
  std::function<bool(const std::string& text)> NoticeQueued;
  // Whether the message log's lines already hold exactly this text.
  std::function<bool(const std::string& text)> NoteLogged;
  // The advanced life skills' direct-encounter flag.
  std::function<bool()> DirectEncounter;
  // The encounter roll's distance at sea: -1 while the own character sails
  // no ship of its own (the walked distance counts), 1 when its ship has
  // sailed 800 pixels since the last roll and is not of state 7 (the
  // distance starts again), 0 otherwise.
  std::function<int()> ShipEncounterDue;
  // The control panel's map name.
  std::function<void(const std::string& name)> ShowMapName;
  // The background music the player chose to play instead of the scenes'
  // own; empty while none is chosen.
  std::function<std::string()> ChosenMusic;
  // The pose the server last gave the own character, as the command panel
  // keeps it over map changes; 0 none.
  std::function<uint16_t()> KeptOwnPose;
  // The stage controller drops a held-back walk request.
  std::function<void()> CancelPendingMove;
  // The stage controller forgets the activity a lost link interrupted (a
  // door or portal leaves it behind).
  std::function<void()> ForgetInterruptedActivity;
  // The position report of the message builder (drops a repeated position).
  std::function<void(uint16_t x, uint16_t y, uint8_t facing)> SendPosition;
  std::function<void(uint8_t value)> SendSceneLoaded;    // 0x12
  std::function<void(uint8_t value)> SendOption5;  // 0x24 0x05
  // The two scene-change requests: within one map group (0x5D, logged by
  // the server) and across groups (the stage controller's 0x08).
  std::function<void(uint16_t map, uint16_t x, uint16_t y, uint8_t dir)> SendChangeSceneLogged;
  std::function<void(uint16_t map, uint16_t x, uint16_t y, uint8_t dir)> SendGroupSceneChange;
  // Asks the server for the sea headquarters' beast (0xA6 0x04).
  std::function<void()> AskSeaBeastState;
  // The stage controller's scene-changed handler (received code 0x31).
  std::function<void()> SceneChanged;
  // The account name of the stage controller (for the log lines).
  std::function<std::string()> AccountName;
  // 0x31 0xB3 0x01 with a character's id (the paid player pick).
  std::function<void(uint32_t id)> SendPickedMan;
  // The rest-end request.
  std::function<void()> SendRestEnd;
  // 0x5C with a sub-code and a text (the ship's name).
  std::function<void(uint8_t subCode, std::string_view text)> SendGameAction;
  // The main window's first server-kind flag (the training durations).
  std::function<bool()> FirstServerKind;
  // The practice time of the settings in ms, -1 while it is not set.
  std::function<int32_t()> PracticeTimeMs;
  // The yes/no dialog's pending byte (the training durations).
  std::function<bool()> YesNoPending;
  // The map events' requests: the event request (0x6B: event, condition
  // numbers, effect numbers, check value) and the event fight report
  // (0x6F: event, effect).
  std::function<void(uint16_t event, std::span<const int32_t> conditions, std::span<const int32_t> effects,
                     int32_t value)>
      SendEventRequest;
  std::function<void(uint16_t event, uint16_t effect)> SendEventFight;
  // The debug jump request (0x9B 0x39: map, x, y).
  std::function<void(uint16_t map, uint16_t x, uint16_t y)> SendJumpTo;
  // The battle screen cannot take another battle now.
  std::function<bool()> MemoryNotEnough;
  // Shows the pages of an event talk for the raising object under the
  // title; true when a talk window holds them and ends the head action when
  // it closes (Tqm_SceneCtrl.TalkClosed), false when the talk was shown at
  // once.
  std::function<bool(TObject* speaker, const std::string& title, const std::vector<std::string>& pages)> ShowSceneTalk;
  // Asks a question in the talk window for the speaker under the title:
  // the question text (keepPage: the page the window shows now stays the
  // question), one line per answer; onAnswer gets the chosen line's index.
  // True when the window holds it (closing it ends the head action through
  // Tqm_SceneCtrl.TalkClosed).
  std::function<bool(TObject* speaker, const std::string& title, bool keepPage, const std::string& question,
                     const std::vector<std::string>& answers, std::function<void(int32_t index)> onAnswer)>
      AskQuestion;
  // The work zones' frame: the own work at a spot while the role's work
  // byte is 5, and the growth of the farm fields on the farm maps.
  std::function<void()> WorkFrame;
  // Before the event objects of a map frame are looked for: the house title
  // goes out, and a house door's hit test shows it again while it holds.
  std::function<void()> ClearHouseTitle;
  // The advanced life skills' frame step (the porter, their practice, the
  // potion timers and the effect slots): in a map scene after the world's
  // managers, and under a mini game while the cursor's work mode is 3.
  std::function<void()> AdvancedSkillsFrame;
  // The resource spots' frame step (camp fires, the wishing tree, sand
  // castles, zones, stalls), in a map scene.
  std::function<void()> ResourceSpotsFrame;
  // The skills' moving effects over the map (the flying arrows and the
  // trap), drawn after the map's weather in the map scene kinds: steps and
  // draws them relative to the view origin, freeing those that have ended.
  std::function<void(Tqm_MemSur& dest, int32_t viewX, int32_t viewY)> DrawMapEffects;
  // The practice a mini game took the cursor from (the cursor's work mode
  // 1) goes on: the practice window, while it practises, clicks the row it
  // keeps again.
  std::function<void()> PracticeFrame;
  // The placement frame of the headquarters arranging (scene kind 7) and
  // the house furnishing (9): while the press holds, the chosen piece goes
  // down at the pointer's cell (or is removed or picked up there).
  std::function<void()> PlacementFrame;
  // The battle screen's tick while the scene shows a battle; true when the
  // battle is over.
  std::function<bool()> BattleTick;
  // The NPC service of a service effect (kind 19): the code and the head
  // action's raising object. It ends the head action itself, or leaves it
  // waiting for what ends it.
  std::function<void(int32_t code, TObject* source)> RunNpcServiceCode;
  // Draws the battle screen's frame onto the work picture while the scene
  // shows a battle.
  std::function<void(Tqm_MemSur& screen)> DrawBattle;
  // ---- the effect runner's neighbours -------------------------------------------
  // The fight request (0x30): target, request kind, options B and A, field
  // kind, options C and D, field id, random value, effect, monster.
  std::function<void(int64_t target, uint8_t kind, uint8_t optionB, uint8_t optionA, uint8_t fieldKind,
                     uint8_t optionC, uint8_t optionD, int64_t fieldId, int64_t randomValue, uint16_t effect,
                     uint16_t monster)>
      SendFightRequest;
  // The ship list: -1 while it does not exist, 0 when the own ship is not
  // in it, else the own ship's kind byte.
  std::function<int32_t()> OwnShipKind;
  // The monster the own character last engaged (the monster manager's).
  std::function<uint16_t()> EngagedMonsterId;
  // The battle object's set-up record; null while there is no battle object.
  std::function<TBattleSetup*()> BattleSetup;
  // The sea voyage object exists (the player has a ship out).
  std::function<bool()> ShipAtSea;
  // The NPC shop of a shop number: makes the shop object and asks the
  // server; true when the shop's windows end the head action.
  std::function<bool(int32_t shop)> OpenShop;
  // The dice table request (0x7D with the action).
  std::function<void(uint8_t action)> SendDiceRequest;
  // 0x24 with an action and a value.
  std::function<void(uint8_t action, uint8_t value)> SendStateFlag;
  // The second service table and the mini games, for the head effect and
  // its raising object; true when the service waits (what it waits for ends
  // the head action), false when it ended the action.
  std::function<bool(const TMib_Effect& effect, TObject* source)> RunNpcServiceEffect;
  std::function<bool(const TMib_Effect& effect, TObject* source)> RunMiniGame;
  // The talk window's choice display: texts and values in list order; true
  // when the window holds them (its close ends the head action).
  std::function<bool(TObject* speaker, const std::string& title, const std::vector<std::string>& texts,
                     const std::vector<uint16_t>& values)>
      ShowChoices;
  // The scene change effect's neighbours: lets a hired porter go (true
  // when one was hired; the request to cancel it is sent), whether the home
  // list holds the map as an open home, and the horse requests (0x9F 0x02
  // with the value, 0x9F 0x04).
  std::function<bool()> LetPorterGo;
  std::function<bool(int32_t map)> HomeOpen;
  // Whether the war for headquarters k (1..8) is on (the battle field
  // object's war flag).
  std::function<bool(int32_t k)> HqWarOn;
  std::function<void(uint8_t value)> SendRideHorse;
  std::function<void()> SendStableHorse;
  // The skill study window: whether it is open, and opening it for the NPC
  // with the master's name and the lines (skill name, skill id, price).
  struct StudyLine {
    std::string Name;
    int32_t SkillId = 0;
    uint16_t Price = 0;
  };
  std::function<bool()> StudyWindowOpen;
  std::function<void(uint16_t npcId, const std::string& master, const std::vector<StudyLine>& lines)>
      MasterOffersStudy;
  // The teachable skills of an NPC (its skill slots 3 to 15 that hold a
  // skill), as study lines.
  std::function<std::vector<StudyLine>(TObject* npc)> NpcStudyLines;
};
extern TSceneHooks SceneHooks;
// The account name through the hook (empty while it is unset).
inline std::string SceneAccount() { return SceneHooks.AccountName ? SceneHooks.AccountName() : std::string(); }

// The server's game clock in game quarter hours (96 a day), as last set;
// 0 before the first clock.
extern uint32_t GameQuarterClock;

class Tqm_SceneCtrl {
 public:
  static constexpr uint32_t kGiveUpMs = 20000;  // change request, scene wait, fight wait
  static constexpr uint32_t kQuarterMs = 75000;  // one game quarter hour

  Tqm_SceneCtrl();
  Tqm_SceneCtrl(const Tqm_SceneCtrl&) = delete;
  Tqm_SceneCtrl& operator=(const Tqm_SceneCtrl&) = delete;
  // Frees the queued actions and what CreateSceneSingletons made.
  virtual ~Tqm_SceneCtrl();

  // Makes the world's singletons of the game stage, each into its global
  // when that global is empty: the map-view ground (MibDraw), the element
  // scene (SceneHandle), the characters' manager (ManManager) with the own
  // man for the character id in slot 0, the own role (qm_Role1) with the
  // same id and the map view (qm_MapCtrl). Gives the map view the scene's
  // drawing and walk hooks (MapViewHooks).
  void CreateSceneSingletons(uint32_t characterId);
  // Frees what CreateSceneSingletons made and clears those globals and the
  // map view's scene hooks.
  void FreeSceneSingletons();

  // ---- state ---------------------------------------------------------------------
  uint8_t FightWait = 0;        // a map event's fight request waits for the battle
  // While set, a press with the cursor at work step 4 stops the work.
  uint8_t WorkFlag = 0;
  // Party invitations are refused with a line in this scene. No message or
  // map table gives it (0).
  uint8_t NoInvites = 0;
  uint8_t ChangePending = 0;    // a scene change request waits for the new scene
  uint32_t FightWaitTime = 0;
  uint32_t CalendarMark = 0;    // the nearest period boundary (light cross-fade)
  uint32_t CalendarBase = 0;    // when GameQuarterClock was valid
  int32_t MiniGameKind = 0;
  uint16_t MapId = 0;           // the map the scene shows
  // Waiting for the server's scene-change-finished message (0x31).
  uint8_t SceneWait = 0;
  uint16_t ChangeMap = 0, ChangeX = 0, ChangeY = 0;
  uint8_t ChangeDir = 4;
  uint32_t ChangeTime = 0;
  uint32_t SceneLoadTime = 0;
  uint32_t MiniGameEndTime = 0;
  uint8_t SceneKind = 0;
  // The notice flag (the battle tick clears it 3000 ms after the battle
  // scene's NoticeTime).
  uint8_t NoticeFlag = 0;
  int32_t MusicKind = 0;        // 1..4 last started; 0 before the first scene
  int32_t CoordOffsetX = 0, CoordOffsetY = 0;
  // The action queue: ActionIds[i] raised Actions[i]; index 0 is the head.
  std::vector<TObject*> ActionIds;
  std::vector<std::unique_ptr<TMib_Effect>> Actions;
  int32_t ActionCount = 0;
  uint8_t ActionBusy = 0;       // the head action has started and not ended
  int32_t Light = 64;           // 64 full light, 78 a thunder flash
  // Thunder flashes are on (the weather message's lightning, the war
  // battle's weather); the time of the last thunder step (qm_NowTime; 0
  // stops the flashes) and the steps of the current burst.
  uint8_t Thunder = 0;
  uint32_t ThunderTime = 0;
  int32_t ThunderCount = 0;
  int32_t Tint = 0;             // RGB565 added for the time of day
  uint16_t Year = 0;
  uint8_t Month = 0, Day = 0, Period = 0, Quarter = 0;
  uint32_t RestStart = 0;
  uint32_t WorkStart = 0;       // a timed work shown by a working cursor ...
  uint8_t Working = 0;          // ... runs
  std::string MemberName;
  // 1 while the gang's member list was asked for by the expel form's link:
  // the answer (code 173 sub-code 16) then comes as the expel list (choice
  // list 14) instead of the member window, once.
  uint8_t MemberListPending = 0;
  uint8_t InHomeMap = 0;
  uint8_t InHouse = 0;
  uint32_t PetTripStart = 0;
  int32_t LocatedX = 0, LocatedY = 0;
  uint16_t LocatedMap = 0;
  uint32_t LocatedTime = 0;
  uint8_t SavedSceneKind = 0;
  // The running table game (while SceneKind is 3 with a table game): its
  // players' ids in seat order (seat 1 first), its table number, which the
  // replies carry, its time setting (Go: minutes per 25 moves; five-in-a-row
  // and mahjong: seconds per move) and its currency kind (1 or 2, 0 read as 1).
  std::vector<int32_t> GameTablePlayers;
  uint8_t GameTableNo = 0;
  uint8_t GameTableMinutes = 0;
  uint8_t TableCurrency = 0;
  // The shark race room's chip currency (0 none, 1, 2) and stake, which the
  // race's prize line reads.
  uint8_t StakeCurrency = 0;
  int32_t Stake = 0;
  // The dice table the player sits at: 0 the single table, 1 the
  // multi-player one.
  int32_t DiceMode = 0;
  uint8_t BattleWeather = 0;
  // The scene weather switch (read when a scene chooses its weather) and the
  // switch saved while a rain item forces rain (0 none saved, 1 it was on,
  // 2 it was off).
  uint8_t WeatherOn = 0;
  uint8_t SavedWeather = 0;
  uint8_t EventFight = 0;

  // The overnight rest (set with RestStart by the rest messages): resting
  // and the values still being refilled.
  uint8_t Resting = 0;
  uint8_t RestRefill = 0;
  // A night's rest begins now: the tick refills the own values for 15 s and
  // then asks the server to end it.
  void BeginOvernightRest();
  // The server ended the rest: the resting byte is toggled.
  void EndOvernightRest() { Resting = Resting ? 0 : 1; }

  // ---- the action queue --------------------------------------------------------
  // Appends an action raised by source and returns it for the caller to fill.
  TMib_Effect* AddAction(TObject* source);
  // Ends the head action: the busy flag and the event pack's wait flag are
  // cleared, the head entry is freed and the queue moves on.
  void NextAction();
  void ClearActions();
  // The server moved the own character: a pick mode's click runs with zeros,
  // the cursor resets, the queue empties and the window focus is cleared.
  void CancelActions();
  // ---- the two-person dialogue of a scene action -------------------------------------
  // A speaker of the dialogue, kept by its id (it may leave the map while
  // the dialogue runs): a character, an NPC of the map by its map id, or none.
  struct DialogueSpeaker {
    enum class Kind : uint8_t { None, Character, Npc } Of = Kind::None;
    uint32_t Id = 0;
  };
  // The side that said the last line (0 none, 1 the first speaker, 2 the
  // second), the lines still to say and the two speakers. The action that
  // set the dialogue up stays at the head of the queue until it ends.
  int32_t DialogueSide = 0;
  std::deque<std::string> DialogueLines;
  DialogueSpeaker DialogueSpeaker1, DialogueSpeaker2;
  // The next line: the empty lines before it are passed over (each counts
  // a turn of the sides) and its side's speaker says it; with no line left
  // the head action ends and the dialogue is over. The tick calls it when
  // the speaker of the last line has finished speaking.
  void RunDialogue();
  // The tick's step of the dialogue: RunDialogue once the speaker of the
  // last line (DialogueSide) is there and no longer speaks.
  void DialogueTick();
  // ---- map events (qm_scenectrl_events.cpp) ---------------------------------------
  // The server's yes or no for a pending follow-up event (received code 129).
  void OnEventConfirm(bool yes);
  // Queues the effects the server allowed (the event pack's EffIds) for
  // its raising object (received code 125).
  void QueueEventEffects(int32_t eventNumber);
  // The effect runner: carries out the head action; it ends it at once or
  // leaves it running (ActionBusy) until what it waits for ends it.
  void RunEffect();
  // Effect kind 3: moves the own character to the target (same map: at
  // once; other map: asks the server).
  void RunChangeScene(const TMib_Effect& e);
  // The talk window of an event talk closed.
  void TalkClosed();
  // The server's question over the answers the events collected (received
  // code 184, sub-code 10): the event pack's ScratchEffect in the talk
  // window for the head action's raising object.
  void ShowEventQuestion();
  // The answer to the question shown: runs the chosen answer's event for the
  // head action's raising object (an index outside the answers runs nothing).
  void OnQuestionAnswer(int32_t index);
  // The events of the answers of the question shown, in answer order.
  std::vector<int32_t> QuestionEvents;
  // The event objects under the own character and under the pointer:
  // raises the first that runs (the map part of the tick). pointerX and
  // pointerY are map pixels.
  void OfferEventObjects(int32_t pointerX, int32_t pointerY);

  // ---- fights of map events and the battle start (qm_scenectrl_fight.cpp) ------------
  TFightRequest FightRequest;
  // Sets FieldKind and FieldId from where the own character stands (map
  // view, element scene or headquarters zone; other scene kinds keep them).
  void ChooseBattleField();
  // The request of an ordinary fight (a monster, an NPC, a player, watching
  // a battle): the kind and the four options, the battle field of the place
  // (on map 1801 the fixed field) and a new random value. optionA 0 marks an
  // NPC target: its number grows by 100,000,000.
  void PrepareBattle(int64_t& target, uint8_t kind, uint8_t optionB, uint8_t optionA, uint8_t optionC,
                     uint8_t optionD);
  // The same for the fights of map events, with the sea maps' fixed fields.
  void PrepareEventBattle(uint8_t kind, uint8_t optionB, uint8_t optionA, uint8_t optionC, uint8_t optionD);
  // Prepares and sends the fight of a map event (effectId: the effect's
  // number in the map's effect table; objectIndex: the raising event
  // object, 0 for none); x, y and facing are not read.
  void RequestEventFight(uint16_t effectId, uint16_t x, uint16_t y, uint8_t facing, uint16_t objectIndex);
  // Reads the limits of the battle-field file named by path (its file name
  // without extension is the entry of "rol\Lim.mrg") into
  // FightRequest.Limits; a missing entry keeps the old limits.
  void LoadFightLimits(const std::string& path);
  // The battle start of a map event's fight (the message names the effect).
  void SetupEventBattle(int32_t starter, uint16_t effectId, int32_t tail, uint8_t byteValue, uint8_t flag,
                        int32_t battleMap, uint8_t mode, uint8_t sideByte, uint8_t battleType, uint8_t sideKind);
  // Ends the head action when it is a fight effect waiting for its battle
  // (the battle start, or the fight wait given up).
  void EndFightAction();
  // Any other battle start.
  void SetupBattleField(int32_t starter, uint8_t flag, uint8_t byteValue, uint8_t sideKind, uint8_t mode,
                        uint8_t sideByte, uint8_t battleType, int32_t battleMap, int32_t tail, uint16_t objectIndex);
  // The remap of the headquarters battle maps (999901 -> 9601, ...).
  static int32_t HqBattleMap(int32_t battleMap);
  // After SetupBattleField, once the battle holds its field's map: a
  // headquarters-like field is set up as that map's zone, the own character
  // stands on a free cell of it, and the layout's buildings are placed.
  void LayOutBattleZone();

  // ---- calendar, light, music, map groups ----------------------------------------
  // The clock of the enter-game message (rounded down to 4 quarters).
  void SetGameClock(uint32_t value);
  // The clock of message 0x33, as it stands.
  void SetGameClockExact(uint32_t value);
  void UpdateCalendar();
  void UpdateLight();
  void SetLight(int32_t level) { Light = level; }
  // 1..4: the background-music kind of the own character's map.
  int32_t SceneMusicKind() const;
  void LoadCoordOffsets();
  // The weather of an element scene loaded outside a battle: map is the own
  // character's map, rainItem whether it lies in 10804..10852 and the own
  // role carries item 60547 (rain is forced and the switch saved; the next
  // load without restores the switch).
  void SceneWeather(int32_t map, bool rainItem);
  static int32_t MapGroupOf(int32_t map);
  static bool SameMapGroup(int32_t a, int32_t b) { return MapGroupOf(a) == MapGroupOf(b); }
  static std::string ParityText(int32_t n) { return (n & 1) ? "1加" : "2加"; }
  // The scene kind of a map (0, 1, 6 or 8); reload: the variant of
  // ReloadScene (9902, 9903, 6457 and 109 as plain maps).
  static uint8_t SceneKindOf(int32_t map, bool reload);
  static bool IsDaylightMap(int32_t map);
  // The skill's level in the own role's skills, -1 when it has none.
  static int32_t GetSkillLevel(uint16_t skillId);
  // Mode 1: carries every listed item; mode 2: at least one.
  static bool CarriesItems(const std::vector<uint16_t>& ids, uint8_t mode);
  // The contest fight of the own school.
  static bool IsOwnSchoolNpc(int32_t fightId);
  // The contest sign-up NPC of a school (school 21: "门派比武").
  static bool IsSchoolContestNpc(int32_t school, const std::string& name);

  // ---- scene change (qm_scenectrl_change.cpp) ------------------------------------------
  void LoadScene(uint16_t mapId);
  void ReloadScene();
  void RechangeScene();
  static std::string GetSceneName(int32_t mapId);
  void PlaceInSceneMap(uint16_t mapId);
  // Shows another map at once, without a change asked of the server: the
  // deck maps of the own ship (9902, 9903) and, back from the deck, the own
  // character's map. On a deck map the own character's deck position moves
  // to the nearest walkable cell and the camera stands on it; its place at
  // sea stays.
  void SwitchToMap(uint16_t mapId);
  // Leaves a battle field scene (the battle screen resets itself).
  void LeaveBattleField();
  // Refills the role's four vital pairs for the time since since.
  void RestoreOverTime(uint32_t since, uint32_t period);
  void OnShipNameEntered(bool confirmed, const std::string& text);

  // ---- tick, drawing and queries (qm_scenectrl_tick.cpp) ---------------------------------
  void Tick();
  // The training duration D of the timed work for the cursor number.
  // (yesNoPending: the yes/no dialog's pending byte, which shortens cursor
  // 65 without the first server-kind flag.)
  static uint32_t TrainingDuration(int32_t cursor, uint8_t subState, bool firstServerKind, int32_t actionDuration,
                                   bool yesNoPending = false);
  void PassDayPeriodToNpcs();
  void RefreshSpecialMapNpcs();
  // Gives the light map (LightPic) the scene's level and draws the scene kind
  // into ScreenPic.
  void DrawScene();
  // Set by the stage's frame before DrawScene: ScreenPic (800 x 600) is to
  // be cleared before anything draws into it. The map ground clears it only
  // where its tiles leave a pixel uncovered; every other scene as it starts.
  bool ScreenClearOwed = false;
  // Clears ScreenPic if that is owed.
  void PayScreenClear();
  // The names, titles, texts and bubbles of the NPCs and monsters in view
  // into dest (the back buffer, over the composed frame); only in the map
  // scenes (kinds 0, 1, 6, 8).
  void DrawMapLabels(Tqm_MemSur& dest);
  // Over the map, after the frame was composed in the back buffer, only in
  // the map scenes: the characters' labels through the widget canvas, the
  // home plots' labels, the label of the object under the mouse (an NPC's,
  // a monster's and a feature object's into the surface itself,
  // SceneHoverHooks), the festival's shots and effects, then the particles.
  void DrawHoverInfo();
  bool IsCommandBlocked(int32_t kind) const;
  int32_t GameMinuteOfDay() const;
  void SendHoveredManId();
  // What DrawScene drew last (frame tests and the benchmark): 0 nothing,
  // 1 the map view's ground, 2 an element scene, 3 a house's furnishing
  // view.
  uint8_t LastDrawn = 0;
  // The map view's scene passes (qm_scenectrl_view.cpp), called through
  // MapViewHooks: the ground of the scene kind with its standing pieces
  // entered into the map view's draw list (map-view decorations at their
  // row's lower edge, the sorted layer of an element scene at its depth
  // key), one such piece (an element scene's with the strip mode), and what
  // lies above the characters.
  void DrawGroundPass(uint8_t kind, int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawStandingPiece(uint8_t kind, int32_t index, int32_t drawIndex, uint8_t strip, int32_t originX,
                         int32_t originY, Tqm_MemSur& dest);
  void DrawTopPass(uint8_t kind, int32_t originX, int32_t originY, Tqm_MemSur& dest);

  // ---- the mini games (scene kind 3) and the dice tables (scene kind 4) ----------------------
  // The game objects live above the scene: each of these hands the work to
  // the mini-game hub (MiniGameHub, scene/qm_minigamehub.h) and does
  // nothing while there is none.
  // Saves the scene kind, switches to the mini game (but for game 17) and
  // makes the game object of the id.
  void StartMiniGame(int32_t gameId);
  // The scene tick's and the scene drawing's share of the running game.
  void StepMiniGame();
  void DrawMiniGame();
  void DrawDiceTable();
  // The running game is over: its result is applied, its object freed, the
  // scene kind restored and the action that started it ended.
  void EndMiniGame();
  // Frees the running game without a result.
  void AbandonMiniGame();
  // Buttons: 0 left, 1 right; shift: bit 0 Shift, bit 1 Alt, bit 2 Ctrl.
  virtual void MiniGameMouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  virtual void MiniGameMouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  virtual void MiniGameMouseMove(uint32_t shift, int32_t x, int32_t y);
  // The dice tables' input.
  virtual void GameModeMouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  virtual void GameModeMouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  virtual void GameModeMouseMove(uint32_t shift, int32_t x, int32_t y);

  // The running mini game's keys (scene kind 3).
  void MiniGameKeyDown(uint16_t& key, uint16_t shift);
  void MiniGameKeyUp(uint16_t& key, uint16_t shift);

  // Game-master prompts. "scene-x-y": the jump to that scene and place.
  void GmJumpAnswer(const std::string& text);
  // "A-B" outside a battle: the headquarters scene and seconds into the
  // window manager's GmValue1 and GmValue2.
  void GmHqSceneAnswer(const std::string& text);


  // The five-man contest: the hero choices of the own team (entries 1..10,
  // entry 0 unused) and the heroes of the players of a hero battle
  // (entries 1..80; an id of 0 is free), each with the player's rank (the
  // entry's byte 9), which battle mode 13 shows over the fighter.
  struct HeroChoice {
    int32_t MemberId = 0, Hero = 0;
  };
  std::array<HeroChoice, 11> HeroChoiceTable{};
  struct HeroAssign {
    int32_t PlayerId = 0, Hero = 0;
    uint8_t Rank = 0;
  };
  std::array<HeroAssign, 81> HeroAssignTable{};
  // The first hero choice (1..10) and the first player's hero (1..80) of a
  // character id; null when none bears it. A battle takes the role types of
  // its fighters from them (battle modes 11 and 13).
  const HeroChoice* HeroChoiceOf(int32_t id) const;
  const HeroAssign* HeroAssignOf(int32_t id) const;

 private:
  // The running battle (the battle object): whether one runs, its mode and
  // its battle map (0 outside a battle).
  static bool InBattle();
  static int32_t BattleMode();
  static int32_t BattleMap();
  // The label of the object under the mouse, by its class.
  void DrawHoveredLabel(int32_t originX, int32_t originY);
  void LoadMapView(uint16_t mapId, bool shipCamera);
  void LoadElementScene(uint16_t mapId);
  void InstallViewHooks();
  void RemoveViewHooks();
  void Place(int32_t x, int32_t y);
  void PlaceOffBlockedBuildingCell();
  void SetMapSizeAndCentre(int32_t width, int32_t height);
  void Note(const std::string& text, uint8_t colour) const;
  // The effect kinds of the runner (qm_scenectrl_events.cpp).
  void RunFightEffect(const TMib_Effect& e, TObject* source);
  void RunStudySkills(TObject* source);
  void RunQuestion(const TMib_Effect& e, TObject* source);
  void RunChoiceList(const TMib_Effect& e, TObject* source);
  void TickMap();
  // The work pointer follows the map decoration under the mouse: 20 turns
  // into 21 over one the tool in hand works, 21 back into 20 over none.
  void StepWorkCursor();
  uint8_t PrevPeriod = 255, PrevQuarter = 255;
  Tqm_Role* MadeRole = nullptr;
  // The own role's lists from the server (the exchange list, the shop).
  gamedata::TRole_SyncInfo* MadeSyncInfo = nullptr;
  TMib_Draw* MadeDraw = nullptr;
  Tqm_ManManager* MadeMen = nullptr;
  Tqm_MapCtrl* MadeMapCtrl = nullptr;
  // The world's social tables (players, sects, organisations, parties,
  // travelling groups).
  Tqm_PlayerManager* MadePlayers = nullptr;
  Tqm_FactionManager* MadeFactions = nullptr;
  Tqm_OrgManager* MadeOrgs = nullptr;
  Tqm_PartyManager* MadeParties = nullptr;
  Tqm_GroupManager* MadeGroups = nullptr;
  TMib_EventPack* MadeEventPack = nullptr;
  TMib_objArray* MadeObjects = nullptr;
  Tqm_NPCManager* MadeNpcs = nullptr;
  Tqm_HunterManager* MadeHunters = nullptr;
  // The map's event objects, NPCs and hunting monsters (scene kinds 0 and 1).
  void LoadMapObjects(uint16_t mapId);
  TFlashPicManager* MadeFlashPics = nullptr;
  Wex_SceneHandle* MadeSceneHandle = nullptr;
  bool ViewHooksInstalled = false;
  // The frame's standing pieces handed to the map view's draw list.
  std::vector<int32_t> StandingDecos;
  std::vector<Wex_SceneHandle::SortedItem> SortedElements;
  Tqm_GdItemManager* MadeGroundItems = nullptr;
  Tqm_BodyManager* MadeBodies = nullptr;
  Trf_AirLightManager* MadeLanterns = nullptr;
};

// The scene controller; null outside the game stage.
extern Tqm_SceneCtrl* qm_SceneCtrl;
