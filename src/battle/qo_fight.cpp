/*
 * Sets up and tears down the state of one running battle and keeps the combined fighter list that
 * lookups scan. Static initialisers install hooks that read QoFight at call time and answer false
 * or 0 when it is null. The constructor wires the timers, starts the music and clears the lists;
 * the destructor hands weather, panel text and music back to the map. In between, RecountSides
 * fixes the slot counts, RebuildAllFighters copies both sides by those counts, and the IndexOf
 * searches scan that copy, so they depend on that order.
 */
#include "battle/qo_fight.h"

#include <algorithm>

#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "graphics/sound_manager.h"
#include "graphics/zor_pureshow.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/combat.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_weather.h"
#include "ui/battle_view.h"
#include "ui/qm_controlform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

// Neither the constructor nor the destructor assigns this pointer; the code that owns the battle
// has to set and clear it.
TQo_Fight* QoFight = nullptr;

namespace {
// The requests, the link, the world and the scene ask about the fight through these.
[[maybe_unused]] const bool kFightRequestHooksSet = [] {
  // The bool exists so that its initialiser does the registration. The lambdas capture nothing, so
  // one registration serves successive battles.
  RequestHooks.FightRunning = [] { return QoFight != nullptr; };
  RequestHooks.FightBattleMode = [] { return QoFight ? QoFight->BattleMode : uint8_t{0}; };
  RequestHooks.FightBattleMap = [] { return QoFight ? QoFight->BattleMap : 0; };
  RequestHooks.MarkFightRoleChanged = [] {
    if (QoFight) QoFight->OwnStatusChanged = 1;
  };
  return true;
}();
}  // namespace

namespace {

// Decides the slot counts RecountSides falls back to when both sides are empty. Mode 12 counts as
// large on maps 9601..9603 only, whereas StartCapacity has its own list and gives modes 12, 14 and
// 29 250 slots on any map.
bool LargeBattle(uint8_t mode, int32_t map) {
  return mode == 5 || mode == 11 || mode == 13 || mode == 15 || mode == 28 || (mode == 12 && map >= 9601 && map <= 9603);
}

// What the shared windows read of the battle and hand to the battle screen.
bool ReadFigures(TBattleFigures& out) {
  const TQo_Fight* f = QoFight;
  // On false, out is left untouched, so a caller must test the result before reading the figures.
  if (!f) return false;
  out.BattleMode = f->BattleMode;
  out.BattleMap = f->BattleMap;
  out.ViewMode = f->ViewMode;
  // Battle modes 11, 13 and 15 show the own fighter's life as 气 and its
  // inner power as 内力; its role type (1..23) picks the eminent-fight
  // record that gives the 内力 maximum of mode 13.
  const Human& own = f->Players[0];
  out.FightKind = own.RoleType;
  out.KillCount = f->KillCount;
  out.EventCount = qm_Qo ? qm_Qo->RemainingCount : 0;
  out.EscortedVillagers = f->EscortedVillagers;
  out.KilledVillagers = f->KilledVillagers;
  for (int i = 0; i < 3; ++i) out.SideScores[i] = f->SideScores[i];
  out.ShownQi = own.Life;
  out.ShownQiMax = own.MaxLife;
  out.ShownForce = own.InternalPower;
  return true;
}

bool SetBattleViewHooks() {
  TBattleViewHooks& h = BattleViewHooks;
  h.Running = [] { return QoFight != nullptr; };
  h.Figures = ReadFigures;
  h.ScreenNumber = [] { return qm_Qo ? qm_Qo->BattleNumber : uint16_t{0}; };
  h.HotkeyAssign = [](uint16_t key) {
    if (qm_Qo) qm_Qo->BattleHotkeyAssign(key);
  };
  h.SelectSchoolSkill = [](uint16_t key) { SelectWugonByHotkey(key, 0); };
  h.KeyDown = [](uint16_t key, uint8_t flag) {
    if (qm_Qo) qm_Qo->BattleKeyDown(key, flag);
  };
  h.KeyUp = [](uint16_t key) {
    if (qm_Qo) qm_Qo->BattleKeyUp(key);
  };
  h.KeyPress = [] {
    if (qm_Qo) qm_Qo->BattleKeyPress();
  };
  h.MouseDown = [](int32_t x, int32_t y, uint8_t button) {
    if (qm_Qo) qm_Qo->BattleMouseDown(x, y, button);
  };
  h.MouseUp = [](int32_t x, int32_t y, uint8_t button) {
    if (qm_Qo) qm_Qo->BattleMouseUp(x, y, button);
  };
  h.MouseMove = [](int32_t x, int32_t y) {
    if (qm_Qo) qm_Qo->BattleMouseMove(x, y);
  };
  h.DblClick = [] {
    if (qm_Qo) qm_Qo->BattleDblClick();
  };
  return true;
}

// Set before main runs: the shared windows ask from the first frame on.
[[maybe_unused]] const bool kBattleViewSet = SetBattleViewHooks();

}  // namespace

TQo_Fight::TQo_Fight() : ownTimer_(std::make_unique<TGTime>()) {
  PuppetItemId = 0;
  // FighterTimer is a plain pointer into storage this object owns. Players records other than 0
  // get none here, so their pointer stays null.
  Players[0].FighterTimer = ownTimer_.get();
  for (int i = 0; i < kSideSlots; ++i) Npcs[i].FighterTimer = &npcTimers_[i];
  PlayBattleMusic(2);
  EscortRobber = 0;
  HitReported = 0;
  Reset();
}

TQo_Fight::~TQo_Fight() {
  // Nothing here may throw out of a destructor: every step guards itself.
  try {
    if (StartRoleValue >= 10000 && qm_Role1 && qm_Role1->CompareItemCount(58494, 0, 1) && qm_MsgSender)
      SendBattleEndItemNotice(*qm_MsgSender);
  } catch (const std::exception& e) {
    AddErrorLog(std::string("battle end notice: ") + e.what());
  }
  if (qm_SceneCtrl) {
    Tqm_SceneCtrl& scene = *qm_SceneCtrl;
    // 1 turns the scene's weather flag on and 2 turns it off; another value leaves it alone. The
    // request has to be read before it is cleared below.
    if (scene.BattleWeather == 1) scene.WeatherOn = 1;
    else if (scene.BattleWeather == 2) scene.WeatherOn = 0;
    const Tqm_Man* own = OwnMan();
    const uint16_t ownMap = static_cast<uint16_t>(own ? own->MapNo : scene.MapId);
    scene.BattleWeather = 0;
    // The scene's own weather comes back for the own character's map after
    // every battle: its snow starts again, any other weather ends.
    if (SceneWeatherHooks.Update) SceneWeatherHooks.Update(ownMap);
    scene.SceneWeather(ownMap, false);
  }
  // A text the battle kept for the control panel goes back to it.
  if (!PanelText.empty() && qm_ControlForm) qm_ControlForm->SceneName = PanelText;
  for (Human& h : Players) {
    h.KeepTimer.reset();
    h.ShotTimer.reset();
  }
  FreePureShow();
  PlayBattleMusic(1);
}

// The caller must supply 32 readable bytes, since no length is checked. Bytes 0..12 fill the named
// fields in order and 13..31 the 19 tail bytes.
BehaviourRec BehaviourRec::FromBytes(const uint8_t* b) {
  BehaviourRec r;
  r.SightRange = b[0];
  r.Wanders = b[1];
  r.Reach = b[2];
  r.Reserved3 = b[3];
  r.Stationary = b[4];
  r.HoldsAction = b[5];
  r.Reserved6 = b[6];
  r.Reserved7 = b[7];
  r.SeeksTargets = b[8];
  r.ActsWhenHit = b[9];
  r.ChaseRange = b[10];
  r.Reserved11 = b[11];
  r.Reserved12 = b[12];
  for (std::size_t i = 0; i < r.Tail.size(); ++i) r.Tail[i] = b[13 + i];
  return r;
}

// A plain BehaviourRec{} is all zero, and with SeeksTargets 0 such a fighter would choose no
// target, so the working values are set here.
BehaviourRec BehaviourRec::Defaults() {
  BehaviourRec r;
  r.SightRange = 20;
  r.Wanders = 1;
  r.Reach = 2;
  r.SeeksTargets = 1;
  r.ChaseRange = 20;
  r.Reserved12 = 100;
  return r;
}

void TQo_Fight::Reset() {
  ItemAnswerPending = 0;
  PendingItemUse = 0;
  LeaderTable = {};
  PanelText.clear();
  Players[0].SchoolCharging = 0;
  PanelViewToggle = 0;
  // The hook is tested before it is called. Without qm_Qo the view exemption cannot apply, so a
  // listed id is blocked then too.
  if (TestIdFlag && BattleHooks.OwnIsListedTestId && BattleHooks.OwnIsListedTestId() && !(qm_Qo && qm_Qo->ViewByte == 6))
    NpcAiBlocked = 1;
  MarkList1.Clear();
  MarkList2.Clear();
  MarkList3.Clear();
  MarkCount1 = MarkCount2 = MarkCount3 = 0;
  FallenList = {};
  FallenCount = 0;
}

void TQo_Fight::PlayBattleMusic(int which) {
  if (which == 2) {
    // The name is saved before the battle track starts, so the end of the battle can play it
    // again.
    musicBefore_ = CurrentMusicName;
    PlayMusic("Fight");
  } else if (which == 1) {
    const int32_t scene = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
    PlayMusic(scene / 100 == 98 ? std::string("sea") : musicBefore_);
  }
}

uint8_t TQo_Fight::TableRandom(uint8_t n, uint8_t m) const {
  if (m == 0) BattleIndexError();
  // C++ keeps the sign of a negative remainder, so 256 is added before the second modulo. With n =
  // 5 and BattleKeyBase = -10 the sum is -5, and the index becomes 251.
  const int32_t i = ((static_cast<int32_t>(n) + BattleKeyBase) % 256 + 256) % 256;
  const uint8_t v = qm_Qo ? qm_Qo->RandomTable(i, i) : 0;
  return static_cast<uint8_t>(v % m);
}

// In mode 3 the map decides: 5602 gives 250, 21208 gives 55 and an unlisted map 50.
uint16_t TQo_Fight::StartCapacity(uint8_t mode, int32_t map) {
  switch (mode) {
    case 5: case 11: case 12: case 13: case 14: case 15: case 28: case 29:
      return 250;
    case 3:
      if ((map >= 5601 && map <= 5603) || (map >= 16015 && map <= 16017)) return 250;
      if (map == 21208) return 55;
      return 50;
    default:
      return 50;
  }
}

void TQo_Fight::RecountSides() {
  int players = 0, npcs = 0, enemiesAlive = 0;
  for (int i = 0; i < kSideSlots; ++i) {
    // Gaps are counted: with slots 0 and 4 present the count is 5, so scans up to it still reach
    // slot 4 and must test Present.
    if (Players[i].Present) players = i + 1;
    if (Npcs[i].Present) npcs = i + 1;
    if (Npcs[i].Present && Npcs[i].Life > 0) ++enemiesAlive;
  }
  // Battle mode 29 shows the side-2 fighters still alive.
  if (BattleMode == 29 && qm_Qo) qm_Qo->EnemiesAlive = enemiesAlive;
  if (players == 0 && npcs == 0) {
    const uint8_t n = LargeBattle(BattleMode, BattleMap) ? 250 : 50;
    PlayerCount = NpcCount = n;
    SideCapacity = n;
    return;
  }
  PlayerCount = static_cast<uint8_t>(players);
  NpcCount = static_cast<uint8_t>(npcs);
  // Two full sides make 500, which no longer fits the 8 bits of the side counts, hence the wider
  // type.
  SideCapacity = static_cast<uint16_t>(std::min(players + npcs, kAllSlots));
}

void TQo_Fight::RebuildAllFighters() {
  // Entry i is Players slot i for i below PlayerCount, then Npcs slot
  // i - PlayerCount; slots not in use are copied too (not Present).
  int k = 0;
  auto take = [&](const Human& h, int slot, uint8_t side) {
    Human& copy = AllFighters[k++];
    // The whole record is copied, but its timer pointers still refer to the same timers as the
    // original. Other changes to the copy do not reach Players or Npcs and are lost at the next
    // rebuild.
    copy = h;
    copy.SideSlot = static_cast<uint8_t>(slot);
    copy.Side = side;
  };
  // With PlayerCount 3 and NpcCount 2, players take entries 0..2 and Npcs slot 1 lands in entry 4.
  for (int i = 0; i < PlayerCount && i < kSideSlots; ++i) take(Players[i], i, 1);
  for (int i = 0; i < NpcCount && i < kSideSlots; ++i) take(Npcs[i], i, 2);
  for (; k < kAllSlots; ++k) AllFighters[k].Present = 0;
  // The target index stores AllFighters entry numbers, which this rebuild may have shifted.
  TargetIndex.Made = false;
}

// Fallen and hidden fighters are found too, unlike in IndexOfKind. If both sides bear the id, the
// player wins because players come first. The result holds only until the next rebuild.
int32_t TQo_Fight::IndexOfAllFighters(int32_t id) const {
  if (id == 0) return -1;
  for (int i = 0; i < SideCapacity && i < kAllSlots; ++i)
    if (AllFighters[i].Present && AllFighters[i].CharId == id) return i;
  return -1;
}

int32_t TQo_Fight::IndexOfKind(int32_t kind) const {
  for (int i = 0; i < SideCapacity && i < kAllSlots; ++i) {
    const Human& h = AllFighters[i];
    if (h.Present && !h.Fallen && !h.Hidden && h.KindId == kind) return i;
  }
  return -1;
}

bool TQo_Fight::IsZoneBattle() const {
  // The map range counts in any mode here, while LargeBattle accepts it for mode 12 only.
  return BattleMode == 5 || BattleMode == 11 || BattleMode == 13 || BattleMode == 15 ||
         (BattleMap >= 9601 && BattleMap <= 9603);
}

void TQo_Fight::StartBodyEffect(int32_t slot, uint8_t kind) {
  // Players come first in AllFighters, so a side-1 slot is also its display index; that is why the
  // limit is one side's slots, not the size of DisplaySlots.
  if (slot < 0 || slot >= kSideSlots) return;
  DisplaySlotState& s = DisplaySlots[slot];
  if (kind == 1) {
    s.AnimAOn = 1;
    s.AnimA = 21;
  } else if (kind == 2) {
    s.AnimBOn = 1;
    s.AnimB = s.AnimC = 0;
  }
}
