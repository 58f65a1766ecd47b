// The scene controller: life of the world's singletons, the action queue,
// the dialogue, the calendar and the light, music, map groups, coordinate
// offsets and the small queries of the effect runner.
#include "scene/qm_scenectrl.h"

#include <algorithm>

#include "base/game_events.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "gamedata/role_sync_info.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "protocol/request_hooks.h"
#include "scene/mib_draw.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/scene_feature_hooks.h"
#include "scene/wex_scenehandle.h"
#include "world/flashpic.h"
#include "world/qm_bodymanager.h"
#include "world/qm_factionmanager.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_hunter.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_partymanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/rf_airlight.h"

// Runs the parts of the game stage that several scenes share, with the controller reached through
// the global defined here. The world's managers are created and freed as a set, and a queue of
// effects is worked through from its head. A dialogue holds that head until its last line is
// spoken, then releases it through NextAction. The server's clock is turned into calendar fields,
// and the light is computed from those, so the calendar has to be updated before the light. The
// rest answers questions about maps, skills and items from tables, mostly without changing state.
Tqm_SceneCtrl* qm_SceneCtrl = nullptr;
TSceneHooks SceneHooks;
TSceneFeatureHooks SceneFeatureHooks;
uint32_t GameQuarterClock = 0;

namespace {
// The requests read and steer the scene through these.
[[maybe_unused]] const bool kSceneRequestHooksSet = [] {
  // These hooks look up qm_SceneCtrl when they are called, not when they are set, so they can be
  // installed before a controller exists. Until then they do nothing or answer false or 0.
  RequestHooks.WaitForFight = [] {
    if (!qm_SceneCtrl) return;
    qm_SceneCtrl->FightWait = 1;
    qm_SceneCtrl->FightWaitTime = qm_NowTime;  // the tick gives up on it 20 s later
  };
  RequestHooks.InBattleScene = [] { return qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2; };
  RequestHooks.NextSceneAction = [] {
    if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
  };
  RequestHooks.TakeSceneMusicKind = [] {
    if (!qm_SceneCtrl) return uint8_t{0};
    // Asked once and kept, because for many maps SceneMusicKind depends on the current
    // millisecond: a second call could give another kind than the one stored in MusicKind.
    const uint8_t kind = static_cast<uint8_t>(qm_SceneCtrl->SceneMusicKind());
    qm_SceneCtrl->MusicKind = kind;
    return kind;
  };
  return true;
}();
}  // namespace

// The scene's steps of the own map change, at their places: the battle field
// is left once what would outlive the move stopped, and the pending actions
// go with the men of the old map.
Tqm_SceneCtrl::Tqm_SceneCtrl() {
  // The handlers capture no controller and go through the global, so a map change while none is
  // set passes without effect.
  GameEvent<MapChanged>::Subscribe(kMapChangedBattleField, [](const MapChanged&) {
    if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2) qm_SceneCtrl->LeaveBattleField();
  });
  GameEvent<MapChanged>::Subscribe(kMapChangedSceneActions, [](const MapChanged&) {
    if (qm_SceneCtrl) qm_SceneCtrl->CancelActions();
  });
}

// The queue goes first: ActionIds holds plain pointers to world objects, and freeing the managers
// could leave them dangling.
Tqm_SceneCtrl::~Tqm_SceneCtrl() {
  ClearActions();
  FreeSceneSingletons();
}

// The search starts at entry 1, and the first match wins. Since 0 marks a free entry, an id of 0
// finds a free entry when there is one, so callers should pass a real character id.
const Tqm_SceneCtrl::HeroChoice* Tqm_SceneCtrl::HeroChoiceOf(int32_t id) const {
  for (size_t k = 1; k < HeroChoiceTable.size(); ++k)
    if (HeroChoiceTable[k].MemberId == id) return &HeroChoiceTable[k];
  return nullptr;
}

// Works like HeroChoiceOf, over entries 1 to 80. The pointer leads into the table itself, so it
// shows later changes of that entry.
const Tqm_SceneCtrl::HeroAssign* Tqm_SceneCtrl::HeroAssignOf(int32_t id) const {
  for (size_t k = 1; k < HeroAssignTable.size(); ++k)
    if (HeroAssignTable[k].PlayerId == id) return &HeroAssignTable[k];
  return nullptr;
}

void Tqm_SceneCtrl::Note(const std::string& text, uint8_t colour) const {
  if (SceneHooks.AddNote) SceneHooks.AddNote(text, colour);
}

// ---- the world's singletons ------------------------------------------------------------

namespace {

// Makes a singleton into its global when the global is empty; remembers it.
template <class T>
void MakeInto(T*& global, T*& made) {
  // With the global already filled, made stays null. That is how FreeMade later knows that the
  // object belongs to someone else and must not be deleted.
  if (global) return;
  made = new T();
  global = made;
}

template <class T>
void FreeMade(T*& global, T*& made) {
  if (!made) return;
  // The global is cleared before the delete, so code run by the destructor finds null instead of a
  // half-destroyed object. A global that meanwhile points to another object is left alone.
  if (global == made) global = nullptr;
  delete made;
  made = nullptr;
}

}  // namespace

// A singleton whose global is already set is used as it is and not remembered in its Made pointer,
// so FreeSceneSingletons leaves it alive. The order matters where a later step uses an earlier
// object: the own man needs ManManager, and the look needs both the man and the role.
void Tqm_SceneCtrl::CreateSceneSingletons(uint32_t characterId) {
  if (!MibDraw) {
    MakeInto(MibDraw, MadeDraw);
    // A damaged archive leaves the map view without maps (every scene of it
    // shows empty); the game goes on.
    try {
      // Runs only for a MibDraw made here. When it throws, the object stays in place, so later
      // code still finds a non-null MibDraw.
      MadeDraw->PrepareForScene();
    } catch (const std::exception& e) {
      AddErrorLog(std::string("map archives: ") + e.what());
    }
  }
  // The players table first, then the sects, organisations and parties,
  // before the characters that refer to them.
  MakeInto(qm_PlayerManager, MadePlayers);
  MakeInto(FactionManager, MadeFactions);
  MakeInto(qm_OrgManager, MadeOrgs);
  MakeInto(qm_PartyManager, MadeParties);
  // The element scene: a missing scene archive is empty, so this cannot fail
  // on the data folder.
  if (!SceneHandle) SceneHandle = MadeSceneHandle = new Wex_SceneHandle(true);
  MakeInto(ManManager, MadeMen);
  MakeInto(qm_GroupManager, MadeGroups);
  // OwnMan is set only when the man could be added and no own man is known yet. FindMan then
  // supplies the pointer, as AddMan's result is used here only as a success sign.
  if (ManManager->AddMan(characterId) >= 0 && !ManManager->OwnMan) ManManager->OwnMan = ManManager->FindMan(characterId);
  MakeInto(qm_Role1, MadeRole);
  MakeInto(gamedata::RoleSyncInfo, MadeSyncInfo);
  // Done for a role that existed before as well, so its id matches the own man's.
  qm_Role1->SetCharacterId(characterId);
  // A role whose record came before the game stage gives the new own man
  // its look (the record found no own man to give it to).
  if (Tqm_Man* own = OwnMan(); own && own->GetFigure() == 0 && qm_Role1->FFigure != 0) {
    own->SetFace(qm_Role1->FFace);
    own->SetFigure(qm_Role1->FFigure);
  }
  MakeInto(qm_MapCtrl, MadeMapCtrl);
  MakeInto(Mib_Event, MadeEventPack);
  if (!MibObjects) {
    // A damaged object archive leaves the maps without NPCs and monsters.
    try {
      // The constructor may throw. Both pointers are then still null, and FreeMade has nothing to
      // do for them.
      MadeObjects = new TMib_objArray();
      MibObjects = MadeObjects;
    } catch (const std::exception& e) {
      AddErrorLog(std::string("map objects: ") + e.what());
    }
  }
  MakeInto(NPCManager, MadeNpcs);
  MakeInto(HunterManager, MadeHunters);
  if (!FlashPicManager) {
    MakeInto(FlashPicManager, MadeFlashPics);
    // A damaged table leaves no light-shadow effects (its loader logs why).
    MadeFlashPics->LoadFromFile();
  }
  InstallViewHooks();
  MakeInto(GdItemManager, MadeGroundItems);
  MakeInto(BodyManager, MadeBodies);
  MakeInto(AirLightManager, MadeLanterns);
}

// Can be called more than once: FreeMade resets each Made pointer, so a second call finds nothing
// to delete.
void Tqm_SceneCtrl::FreeSceneSingletons() {
  // The map view's hooks lead into this controller and the scene's objects, so they are taken out
  // before any of those is freed.
  if (ViewHooksInstalled) RemoveViewHooks();
  if (MadeSceneHandle) {
    FreeMade(SceneHandle, MadeSceneHandle);
    // Closed only after the scene handle that was made here is gone, and left open when the handle
    // belongs to someone else.
    ScenePictureArchives.CloseAll();
  }
  FreeMade(MibDraw, MadeDraw);
  // The role's four timers go with it; the first pill's automatic use stops.
  if (MadeRole) MadeRole->FreeOwnedTimers();
  FreeMade(qm_Role1, MadeRole);
  FreeMade(gamedata::RoleSyncInfo, MadeSyncInfo);
  FreeMade(qm_GroupManager, MadeGroups);
  FreeMade(ManManager, MadeMen);
  FreeMade(qm_MapCtrl, MadeMapCtrl);
  FreeMade(qm_PartyManager, MadeParties);
  FreeMade(qm_OrgManager, MadeOrgs);
  FreeMade(FactionManager, MadeFactions);
  FreeMade(qm_PlayerManager, MadePlayers);
  FreeMade(HunterManager, MadeHunters);
  FreeMade(NPCManager, MadeNpcs);
  FreeMade(MibObjects, MadeObjects);
  FreeMade(Mib_Event, MadeEventPack);
  FreeMade(FlashPicManager, MadeFlashPics);
  FreeMade(GdItemManager, MadeGroundItems);
  FreeMade(BodyManager, MadeBodies);
  FreeMade(AirLightManager, MadeLanterns);
}

// ---- the action queue ---------------------------------------------------------------------

TMib_Effect* Tqm_SceneCtrl::AddAction(TObject* source) {
  // ActionIds and Actions grow and shrink together, so that index i names the same action in both.
  // The effects are held by pointer, which keeps the returned address valid while the queue grows,
  // until that action is removed.
  ActionIds.push_back(source);
  Actions.push_back(std::make_unique<TMib_Effect>());
  ActionCount = static_cast<int32_t>(Actions.size());
  return Actions.back().get();
}

void Tqm_SceneCtrl::NextAction() {
  // The busy and wait flags are cleared even when the queue is empty, so a call without a head
  // action still releases a waiting event.
  ActionBusy = 0;
  if (Mib_Event) Mib_Event->FWait = 0;
  if (ActionCount <= 0 || Actions.empty()) return;
  // This destroys the head effect. Code that still holds a reference to it must copy what it needs
  // before calling NextAction.
  Actions.erase(Actions.begin());
  ActionIds.erase(ActionIds.begin());
  ActionCount = static_cast<int32_t>(Actions.size());
}

// Drops every action at once without running any. The event pack's wait flag and the dialogue's
// state are not touched here.
void Tqm_SceneCtrl::ClearActions() {
  Actions.clear();
  ActionIds.clear();
  ActionCount = 0;
  ActionBusy = 0;
}

void Tqm_SceneCtrl::CancelActions() {
  if (qm_Cursor) {
    // The click has to come before Reset, while CurrentCursor still tells which pick mode is
    // active.
    if (qm_Cursor->CurrentCursor == 20 || qm_Cursor->CurrentCursor == 23) qm_Cursor->PickClick(0, 0, 0, 0);
    qm_Cursor->Reset();
  }
  ClearActions();
  if (qm_MenuHandler) qm_MenuHandler->ClearFocus();
}

// ---- the dialogue ------------------------------------------------------------------------

namespace {

// The speaker is looked up anew by its id on each call, so a character that has left gives null
// and not a stale pointer.
Tqm_Man* DialogueCharacter(const Tqm_SceneCtrl::DialogueSpeaker& s) {
  using Kind = Tqm_SceneCtrl::DialogueSpeaker::Kind;
  return s.Of == Kind::Character && ManManager ? ManManager->FindMan(s.Id) : nullptr;
}

Tqm_NPC* DialogueNpc(const Tqm_SceneCtrl::DialogueSpeaker& s) {
  using Kind = Tqm_SceneCtrl::DialogueSpeaker::Kind;
  // Map ids have 16 bits. Without the range check an id of 65537 would be cut to 1 and find the
  // wrong NPC.
  return s.Of == Kind::Npc && NPCManager && s.Id <= 0xFFFF ? NPCManager->FindByMapId(static_cast<uint16_t>(s.Id))
                                                            : nullptr;
}

}  // namespace

// Each line taken from the deque, empty or not, moves the turn by one side. The side is stored
// even when its speaker cannot be found; the line is then said by nobody.
void Tqm_SceneCtrl::RunDialogue() {
  std::string line;
  int32_t taken = 0;
  while (!DialogueLines.empty() && line.empty()) {
    line = DialogueLines.front();
    DialogueLines.pop_front();
    ++taken;
  }
  // Reached when the deque is empty or held only empty lines. The side and both speakers are reset
  // so that DialogueTick stays idle until a new dialogue is set up.
  if (line.empty()) {
    NextAction();
    DialogueSide = 0;
    DialogueSpeaker1 = DialogueSpeaker2 = DialogueSpeaker{};
    return;
  }
  // Odd sums give side 1, even ones side 2. From side 0 one line taken gives 1; from side 1 one
  // line gives 2; from side 1 an empty line and a spoken one give 1 + 2 = 3, so side 1 speaks
  // again.
  DialogueSide = (DialogueSide + taken) % 2 != 0 ? 1 : 2;
  const DialogueSpeaker& speaker = DialogueSide == 1 ? DialogueSpeaker1 : DialogueSpeaker2;
  if (Tqm_Man* man = DialogueCharacter(speaker)) man->Say(line);
  else if (Tqm_NPC* npc = DialogueNpc(speaker)) npc->Say(line);
}

void Tqm_SceneCtrl::DialogueTick() {
  // With side 0 the tick does nothing, so whoever sets up a dialogue has to call RunDialogue for
  // the first line.
  if (DialogueSide != 1 && DialogueSide != 2) return;
  const DialogueSpeaker& speaker = DialogueSide == 1 ? DialogueSpeaker1 : DialogueSpeaker2;
  // A speaker that is gone, or one still talking, holds the dialogue.
  if (const Tqm_Man* man = DialogueCharacter(speaker)) {
    if (!man->BubbleVisible) RunDialogue();
  } else if (const Tqm_NPC* npc = DialogueNpc(speaker)) {
    if (!npc->BubbleVisible) RunDialogue();
  }
}

bool Tqm_SceneCtrl::InBattle() { return requesthooks::FightRunning(); }
int32_t Tqm_SceneCtrl::BattleMode() { return requesthooks::FightBattleMode(); }
int32_t Tqm_SceneCtrl::BattleMap() { return requesthooks::FightBattleMap(); }

// ---- calendar and light ------------------------------------------------------------------

void Tqm_SceneCtrl::SetGameClock(uint32_t value) {
  // The clock is cut to a multiple of 4 and the base moved back by the quarters cut off, so the
  // present time stays the same. A value of 7 gives clock 4 and a base 225,000 ms ago, which
  // UpdateCalendar reads as 4 + 3 = 7.
  GameQuarterClock = value - value % 4;
  CalendarBase = qm_NowTime - (value % 4) * kQuarterMs;
  UpdateCalendar();
}

void Tqm_SceneCtrl::SetGameClockExact(uint32_t value) {
  // Nothing is rounded here, and the calendar fields keep their old values until UpdateCalendar
  // runs.
  GameQuarterClock = value;
  CalendarBase = qm_NowTime;
}

void Tqm_SceneCtrl::UpdateCalendar() {
  // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps.
  const uint32_t elapsed = qm_NowTime - CalendarBase;
  // At most 3 quarters are added to the last clock received. Without a new one from the server the
  // calendar stands still after that.
  uint32_t steps = elapsed < kQuarterMs ? 0 : elapsed < 2 * kQuarterMs ? 1 : elapsed < 3 * kQuarterMs ? 2 : 3;
  const uint32_t total = GameQuarterClock + steps;
  // A period has 8 quarters, a day 96, a month 2,880 and a year 34,560; all fields count from 0. A
  // total of 3,000 gives year 0, month 1, day 1, period 3, quarter 0.
  Year = static_cast<uint16_t>(total / 34560);
  Month = static_cast<uint8_t>((total % 34560) / 2880);
  Day = static_cast<uint8_t>((total % 2880) / 96);
  Period = static_cast<uint8_t>((total % 96) / 8);
  Quarter = static_cast<uint8_t>(total % 8);
  if (Quarter == 7) ++steps;
  // In quarter 0 the mark is the period's start, already passed. In quarter 7 the extra step puts
  // it at the coming end. For clock 4 with 3 steps it lies 4 x 75,000 ms after the base.
  // UpdateLight relies on this difference.
  if (Quarter == 0 || Quarter == 7) CalendarMark = CalendarBase + steps * kQuarterMs;
  // PrevPeriod and PrevQuarter start at 255, a value no period or quarter takes, so the first
  // update always informs the NPCs.
  if (Period != PrevPeriod) {
    PrevPeriod = Period;
    PassDayPeriodToNpcs();
  }
  if (Quarter != PrevQuarter) {
    PrevQuarter = Quarter;
    RefreshSpecialMapNpcs();
  }
}

namespace {

// One entry per day period, 0 to 11. Full light is 64, so periods 4 to 7 are brighter than that,
// with the peak of 72 in period 6.
constexpr int32_t kBrightness[12] = {22, 48, 58, 62, 65, 68, 72, 68, 64, 58, 48, 26};
// The three tint tables are in RGB565 channel steps and indexed like the brightness.
constexpr int32_t kRed[12] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0};
constexpr int32_t kGreen[12] = {3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
constexpr int32_t kBlue[12] = {5, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 5};

// The maps lit by day and night alike (inclusive ranges).
constexpr int32_t kDaylightMaps[][2] = {
    {4, 4},         {14, 14},       {20, 24},       {56, 60},       {66, 66},       {88, 88},
    {1100, 1100},   {1200, 1205},   {1300, 1308},   {1400, 1401},   {1500, 1504},   {1510, 1510},
    {1600, 1607},   {1615, 1615},   {1700, 1702},   {1900, 1901},   {2100, 2102},   {2107, 2108},
    {2200, 2201},   {2203, 2203},   {2208, 2208},   {2210, 2217},   {2300, 2305},   {2400, 2402},
    {2412, 2414},   {2449, 2450},   {2500, 2501},   {2800, 2803},   {2806, 2810},   {2851, 2864},
    {3100, 3101},   {3103, 3103},   {3200, 3201},   {3300, 3308},   {3400, 3400},   {3500, 3501},
    {3505, 3509},   {3701, 3701},   {3706, 3706},   {3708, 3708},   {3800, 3802},   {3809, 3809},
    {4100, 4100},   {4108, 4109},   {4200, 4202},   {4300, 4302},   {4400, 4400},   {4500, 4501},
    {4506, 4506},   {4600, 4600},   {4802, 4802},   {4901, 4901},   {5100, 5100},   {5200, 5200},
    {5301, 5303},   {6100, 6100},   {6110, 6116},   {6200, 6200},   {6300, 6301},   {6304, 6304},
    {6400, 6400},   {6450, 6450},   {7101, 7102},   {7111, 7114},   {7201, 7201},   {7301, 7301},
    {7303, 7303},   {7305, 7305},   {7309, 7309},   {8100, 8106},   {8132, 8135},   {9601, 9613},
    {10100, 10102}, {10200, 10201}, {10300, 10301}, {10307, 10307}, {10309, 10309}, {10400, 10400},
    {10701, 10706}, {21000, 21000}, {22000, 22000}};

}  // namespace

bool Tqm_SceneCtrl::IsDaylightMap(int32_t map) {
  if (map >= 21000 && map < 23000) return true;
  for (const auto& r : kDaylightMaps)
    if (map >= r[0] && map <= r[1]) return true;
  return false;
}

// Sets Light and Tint from three sources in order of priority: a thunder flash, full light for
// certain scenes, then the tables of the day period.
void Tqm_SceneCtrl::UpdateLight() {
  const bool lit = IsDaylightMap(MapId);
  if (Thunder && ThunderTime != 0) {
    if (ThunderCount >= 30) {
      // After 30 steps a burst is over. The next one starts with the thunder sound once more than
      // 38 s have passed.
      if (qm_NowTime - ThunderTime > 38000) {
        PlaySound("lighten", true);
        ThunderTime = qm_NowTime;
        ThunderCount = 0;
      }
    } else {
      const uint32_t r = static_cast<uint32_t>(platform::Random(300)) + 1;
      // A step within the random limit only counts and restarts the time. A longer gap flashes and
      // keeps the time, so the next call is more likely to flash too. With 30 ms elapsed, a limit
      // of 20 flashes and a limit of 100 counts.
      if (qm_NowTime - ThunderTime <= r) {
        ThunderTime = qm_NowTime;
        ++ThunderCount;
      } else {
        if (qm_NowTime - ThunderTime >= 301) ThunderTime = qm_NowTime;
        // The flash returns before the full-light test, so it also shows in scenes that otherwise
        // have constant light. Tint keeps its last value.
        SetLight(78);
        return;
      }
    }
  }
  // Outside scene kind 0, a map that IsDaylightMap does not know gets constant light, while the
  // maps it knows follow the day period. Maps 9601 to 9613 are in its table but are kept at full
  // light here.
  const bool fullLight = (!lit && SceneKind != 0) || (requesthooks::FightRunning() && requesthooks::FightBattleMode() == 5) ||
                         (SceneKind == 5 && SceneFeatureHooks.ShipBuildingShown && SceneFeatureHooks.ShipBuildingShown()) ||
                         (MapId >= 9601 && MapId <= 9613) || SceneKind == 4 || SceneKind == 7;
  if (fullLight) {
    SetLight(64);
    Tint = 0;
    return;
  }
  const int32_t p = Period % 12, q = Quarter;
  int32_t bright = kBrightness[p], r = kRed[p], g = kGreen[p], b = kBlue[p];
  // Only the first and last quarter of a period are blended with the neighbouring period; quarters
  // 1 to 6 use the table values as they are.
  if (q == 0 || q == 7) {
    // Adding 11 before the remainder steps back one period without going negative: period 0 has 11
    // before it, and period 11 has 0 after it.
    const int32_t other = q == 0 ? (p + 11) % 12 : (p + 1) % 12;
    int64_t w;
    if (q == 0) {
      w = std::min<int64_t>(static_cast<uint32_t>(qm_NowTime - CalendarMark), kQuarterMs);
    } else {
      // Signed 64-bit values let a mark that has already passed come out negative and be clamped
      // to 0.
      const int64_t left = static_cast<int64_t>(CalendarMark) - static_cast<int64_t>(qm_NowTime);
      w = std::clamp<int64_t>(left, 0, kQuarterMs);
    }
    // q 0: this period weighs 75,000 + w, the one before 75,000 - w; q 7:
    // this one 75,000 + w, the next one 75,000 - w.
    auto mix = [&](const int32_t* table) {
      // At the boundary w is 0 and both periods weigh the same, so the light does not jump.
      // Between periods 0 and 1 both sides give (22 + 48) / 2 = 35. A full quarter away w is
      // 75,000 and only the own period counts.
      return static_cast<int32_t>((table[p] * (kQuarterMs + w) + table[other] * (kQuarterMs - w)) / (2 * kQuarterMs));
    };
    bright = mix(kBrightness), r = mix(kRed), g = mix(kGreen), b = mix(kBlue);
  }
  SetLight(bright);
  // Red starts at bit 11 and green at bit 5 of an RGB565 value. Unblended period 0 gives 0 + 3 x
  // 32 + 5 = 101.
  Tint = r * 2048 + g * 32 + b;
}

// ---- music, offsets, map groups -------------------------------------------------------------

int32_t Tqm_SceneCtrl::SceneMusicKind() const {
  const Tqm_Man* own = OwnMan();
  // The own character's map comes first, as it can differ from the map shown; MapId serves while
  // there is no own man.
  const int32_t m = own ? own->MapNo : MapId;
  const int32_t h = m / 100;
  if (h == 13 || h == 28 || h == 33 || h == 81 || (m >= 20 && m <= 24) || (m >= 56 && m <= 60)) return 2;
  if (m >= 9801 && m <= 9899) return 3;
  return (qm_NowTime & 1) ? 1 : 4;
}

namespace {

struct CoordOffsetRow {
  int32_t map;
  uint16_t x, y;
};
// The world coordinates of maps that are parts of a larger region.
constexpr CoordOffsetRow kCoordOffsets[] = {
    {4661, 5760, 0}, {4657, 5760, 720}, {4635, 0, 3600}, {5000, 25600, 0},
    {4658, 5760, 1440}, {4659, 5760, 2160}, {4660, 5760, 2880}, {4636, 0, 4320},
    {4637, 0, 5040}, {4638, 0, 5760}, {6000, 25600, 4800}, {7000, 25600, 9600},
};

}  // namespace

void Tqm_SceneCtrl::LoadCoordOffsets() {
  // Cleared first, so a map without a row has no offset instead of the previous map's.
  CoordOffsetX = CoordOffsetY = 0;
  for (const auto& row : kCoordOffsets) {
    if (row.map == MapId) {
      CoordOffsetX = row.x;
      CoordOffsetY = row.y;
      return;
    }
  }
}

int32_t Tqm_SceneCtrl::MapGroupOf(int32_t m) {
  struct Range {
    int32_t first, last, group, step;  // step 1: one group each from group on
  };
  static constexpr Range kGroups[] = {
      {1, 1, 101, 0},       {3, 3, 101, 0},       {8, 8, 28, 0},        {15, 18, 102, 1},     {20, 24, 111, 1},
      {25, 26, 111, 0},     {36, 37, 111, 0},     {46, 47, 111, 0},     {27, 28, 112, 0},     {38, 39, 112, 0},
      {48, 49, 112, 0},     {29, 30, 113, 0},     {40, 41, 113, 0},     {50, 51, 113, 0},     {31, 32, 114, 0},
      {42, 43, 114, 0},     {52, 53, 114, 0},     {33, 34, 115, 0},     {44, 45, 115, 0},     {54, 55, 115, 0},
      {64, 64, 108, 0},     {1234, 1235, 107, 0}, {9001, 9005, 201, 0}, {9006, 9010, 202, 0}, {9011, 9015, 203, 0},
      {9016, 9020, 204, 0}, {9101, 9106, 211, 1}, {9111, 9113, 251, 0}, {9114, 9114, 252, 0}, {9151, 9160, 351, 1},
      {9201, 9210, 217, 0}, {9211, 9211, 218, 0}, {9212, 9219, 219, 0}, {9501, 9517, 221, 1}, {9601, 9605, 121, 1},
      {9606, 9609, 121, 1}, {9610, 9611, 125, 0}, {9612, 9612, 123, 0}, {9613, 9613, 124, 0}, {9701, 9705, 121, 1},
      {9711, 9711, 125, 0}, {9712, 9712, 123, 0}, {9713, 9713, 124, 0}, {9851, 9860, 451, 1},
  };
  // The first matching range decides. With step 1 each map has its own group: map 16 gives 102 + 1
  // x (16 - 15) = 103. With step 0 the whole range shares one.
  for (const auto& r : kGroups)
    if (m >= r.first && m <= r.last) return r.group + r.step * (m - r.first);
  if (m >= 4311 && m <= 4399) return 46;
  // Maps without a range are grouped by their hundreds, so 1801 gives 18. Unlisted maps up to 100
  // share group 106.
  return m > 100 ? m / 100 : 106;
}

// The tests run from special to general. The 96xx and 97xx maps must be caught before the test for
// the 9000s, which would otherwise make them kind 0.
uint8_t Tqm_SceneCtrl::SceneKindOf(int32_t m, bool reload) {
  if (m / 100 == 96 || m / 100 == 97) return 6;
  if (!reload && (m == 9902 || m == 9903)) return 0;
  if (m / 1000 == 23 || m / 1000 == 24) return 8;
  if (m == 1000 || m == 2000 || m == 3000 || m == 4000) return 0;
  if (m / 1000 == 9 && !(m >= 9360 && m <= 9363)) return 0;
  for (int32_t k : {7000, 8000, 6457, 8201, 15046, 5000, 6000, 7, 61, 109})
    if (m == k && !(reload && (k == 6457 || k == 109))) return 0;
  return 1;
}

// ---- queries of the effect runner ------------------------------------------------------------

int32_t Tqm_SceneCtrl::GetSkillLevel(uint16_t skillId) {
  if (!qm_Role1) return -1;
  // The loop is limited by the role's count, by 50 and by the size of the list, so a count larger
  // than the list cannot read past its end.
  const int n = std::min<int>(qm_Role1->FSkillCount, 50);
  for (int i = 0; i < n && i < static_cast<int>(qm_Role1->FSkills.size()); ++i)
    if (qm_Role1->FSkills[static_cast<size_t>(i)].SkillId == skillId) return qm_Role1->FSkills[static_cast<size_t>(i)].Level;
  return -1;
}

// An empty list counts as carried in mode 1 and as not carried in mode 2. Without an own role no
// item is carried, and other modes answer false.
bool Tqm_SceneCtrl::CarriesItems(const std::vector<uint16_t>& ids, uint8_t mode) {
  auto carries = [](uint16_t id) { return qm_Role1 && qm_Role1->CountItem(id) > 0; };
  if (mode == 1) return std::all_of(ids.begin(), ids.end(), carries);
  if (mode == 2) return std::any_of(ids.begin(), ids.end(), carries);
  return false;
}

// HomeCheckOff makes the answer false for every school. Schools 11, 21 and 22 share one fight.
bool Tqm_SceneCtrl::IsOwnSchoolNpc(int32_t fightId) {
  if (!qm_Role1 || (FactionManager && FactionManager->HomeCheckOff)) return false;
  switch (qm_Role1->GetOwnSchool()) {
    case 10: return fightId == 24029;
    case 11: case 21: case 22: return fightId == 11415;
    case 12: return fightId == 55207;
    case 15: return fightId == 22021;
    case 19: return fightId == 21101;
    case 23: return fightId == 23104;
    case 25: return fightId == 46046;
    case 26: return fightId == 52041;
    case 32: return fightId == 32019;
    case 33: return fightId == 33101;
    case 36: return fightId == 36009;
    default: return false;
  }
}

// ---- the rest ---------------------------------------------------------------------------------

namespace {

// Splits "n-n-..." into numbers; false when a part is empty, not decimal or
// too long, or the count differs.
bool SplitNumbers(const std::string& text, size_t count, int32_t* out) {
  size_t start = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t dash = text.find('-', start);
    const bool last = i + 1 == count;
    // The last part must have no dash after it and each earlier part must have one, so both too
    // few and too many numbers fail.
    if (last != (dash == std::string::npos)) return false;
    const std::string part = text.substr(start, last ? std::string::npos : dash - start);
    // Nine digits at most keep the value below the int32 limit, so stoi cannot throw. On failure
    // out may already hold the earlier parts.
    if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos) return false;
    out[i] = std::stoi(part);
    start = dash + 1;
  }
  return true;
}

}  // namespace

void Tqm_SceneCtrl::GmJumpAnswer(const std::string& text) {
  int32_t v[3];
  // Only behind the debug switch, whoever opened the prompt.
  if (!GmFlag || !SplitNumbers(text, 3, v)) return;
  // The request carries 16-bit values. A larger number refuses the whole jump instead of being
  // cut, as 70000 would become 4464.
  for (const int32_t n : v)
    if (n > 65535) return;
  // One request until the scene arrives (the tick repeats it).
  if (ChangePending) return;
  ChangeMap = static_cast<uint16_t>(v[0]);
  ChangeX = static_cast<uint16_t>(v[1]);
  ChangeY = static_cast<uint16_t>(v[2]);
  ChangeDir = 4;
  // ChangeTime and the target are kept beside the pending flag because the request may have to be
  // repeated or given up later.
  ChangeTime = qm_NowTime;
  if (SceneHooks.SendJumpTo) SceneHooks.SendJumpTo(ChangeMap, ChangeX, ChangeY);
  ChangePending = 1;
}

void Tqm_SceneCtrl::GmHqSceneAnswer(const std::string& text) {
  if (!GmFlag || requesthooks::FightRunning() || !qm_MenuHandler) return;
  // The scene number before the first "-", the seconds after it; a scene
  // that is no number changes nothing, seconds that are none keep theirs.
  const size_t dash = text.find('-');
  int32_t v = 0;
  // Without a dash the whole text is the scene number. "5-30" sets 5 and 30, "5-" sets only 5, and
  // "5-3-2" also sets only 5, because "3-2" is not a single number.
  if (!SplitNumbers(text.substr(0, dash), 1, &v)) return;
  qm_MenuHandler->GmValue1 = v;
  if (dash != std::string::npos && SplitNumbers(text.substr(dash + 1), 1, &v)) qm_MenuHandler->GmValue2 = v;
}
