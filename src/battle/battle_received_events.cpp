// Code 169: the event battles (escort, boss and team battles): the
// fighters' statuses and labels, the targets' states and contributions,
// marked cells, the battle's entry lists, the counters the control panel
// shows and the team battle. The camp scores share their sub-codes with
// the organisation recommendation ranking (the competitions' received
// codes).
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "battle/battle_received.h"
#include "battle/hero_battle.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

constexpr int32_t kEventNpcIdBase = 100000000;
constexpr int32_t kFirstTarget = 60720;

// The effect table of the team battle, 1..19 (entry 0 unused).
constexpr std::array<const char*, 20> kTeamEffects = {
    "",       "陷阱-封穴", "陷阱-流血", "陷阱-中毒", "陷阱-内伤", "无敌",   "超狂暴", "超铁甲", "双倍",   "恢复",
    "隐身",   "狂暴",      "铁甲",      "集体封穴",  "随机传送",  "加倍术", "强身术", "弱甲术", "气疗术", "定身术"};

// The boss status labels 1..8 (entry 0 unused).
constexpr std::array<const char*, 9> kStatusLabels = {"",     "狂暴",   "超狂暴", "铁甲", "超铁甲",
                                                      "无敌", "无状态", "隐身",   "恢复"};

int32_t EventCheckedSum(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum < INT32_MIN || sum > INT32_MAX) RaiseOverflowError();
  return static_cast<int32_t>(sum);
}

// The status words of a fighter cleared when it is present and the test
// takes its id.
template <typename Table>
void EventClearStatus(Table& table, int32_t count, bool (*takes)(int32_t)) {
  for (int32_t i = 0; i < count; ++i) {
    Human& h = table[i];
    if (h.Present && takes(h.CharId)) h.Status.fill(0);
  }
}

}  // namespace

// Sub-codes 118 (i32 id, u8 action: 1 on, 2 off) and 119 (i32 id A, i32 id
// B, u8 kind): a status on side-1 fighters.
void OnFighterStatus(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "fighter status (169/118..119)");
  if (sub == 118) {
    const int32_t id = r.I32(0, "character id");
    const uint8_t action = r.U8(4, "action");
    if (!QoFight || (action != 1 && action != 2)) return;
    for (int32_t i = 0; i < QoFight->PlayerCount; ++i) {
      Human& h = QoFight->Players[i];
      if (!h.Present || h.CharId != id) continue;
      h.StatusKind = action == 1 ? 6 : 0;
      h.StatusActive = action == 1 ? 1 : 0;
    }
    return;
  }
  const int32_t idA = r.I32(0, "id A");
  const int32_t idB = r.I32(4, "id B");
  const uint8_t kind = r.U8(8, "kind");
  if (!QoFight) return;
  int32_t id = 0;
  if (kind == 3) id = idA;
  else if (kind == 1 || kind == 2 || kind == 4 || kind == 5 || kind == 7) id = idB;
  else return;
  for (int32_t i = 0; i < QoFight->PlayerCount; ++i) {
    Human& h = QoFight->Players[i];
    if (!h.Present || h.CharId != id) continue;
    h.StatusKind = kind;
    h.StatusActive = 1;
  }
}

// Sub-code 130: u8 villagers escorted away, u8 villagers killed.
void OnEscortCounters(const std::string& rest) {
  const FieldReader r(rest, "escort counters (169/130)");
  const uint8_t escaped = r.U8(0, "escaped villagers");
  const uint8_t killed = r.U8(1, "killed villagers");
  if (!QoFight) return;
  QoFight->EscortedVillagers = escaped;
  QoFight->KilledVillagers = killed;
}

// Sub-code 131: i32 target id (60720..60723), u8 state.
void OnEscortTargets(const std::string& rest) {
  const FieldReader r(rest, "target state (169/131)");
  const int32_t target = r.I32(0, "target id");
  const uint8_t state = r.U8(4, "state");
  if (target < kFirstTarget || target > kFirstTarget + 3) r.BadValue(0, target, "target id");
  if (QoFight) QoFight->TargetStates[static_cast<size_t>(target - kFirstTarget)] = state;
}

// Sub-code 132: i32 contributor id, i32 target id, i32 amount: the
// contribution is added to the target's row and the row's leader named.
void OnEscortContributions(const std::string& rest) {
  const FieldReader r(rest, "contribution (169/132)");
  const int32_t id = r.I32(0, "contributor id");
  const int32_t target = r.I32(4, "target id");
  const int32_t amount = r.I32(8, "amount");
  if (!QoFight || target < kFirstTarget || target > kFirstTarget + 3) return;
  LeaderRow& row = QoFight->LeaderTable[static_cast<size_t>(target - kFirstTarget)];
  bool found = false;
  for (auto& e : row.Entries)
    if (e.Id == id) {
      e.Amount = EventCheckedSum(e.Amount, amount);
      found = true;
      break;
    }
  if (!found)
    for (auto& e : row.Entries)
      if (e.Id == 0) {
        e = {id, amount};
        break;
      }
  if (row.Entries[0].Amount > 0) row.LeaderId = row.Entries[0].Id;
  for (size_t i = 0; i + 1 < row.Entries.size(); ++i)
    if (row.Entries[i].Amount < row.Entries[i + 1].Amount) row.LeaderId = row.Entries[i + 1].Id;
}

// Sub-code 152: u16 kill count.
void OnKillCount(const std::string& rest) {
  const uint16_t kills = FieldReader(rest, "kill count (169/152)").U16(0, "kills");
  if (QoFight) QoFight->KillCount = kills;
}

// Sub-code 189: u8 battle mode (0 peace, 1 service, 2 all), with or without
// a battle; in a battle the caption of its command 34 too.
void OnBattleMode(const std::string& rest) {
  const uint8_t mode = FieldReader(rest, "battle mode (169/189)").U8(0, "mode");
  if (qm_CommandForm) qm_CommandForm->BattleModeByte = mode;
  if (QoFight) QoFight->SetPeaceCaption(mode);
}

// Sub-code 190: u8 table (0 or 1), then eight (u8 column, u8 row) pairs.
void OnBattleMarkedCells(const std::string& rest) {
  FieldReader r(rest, "marked cells (169/190)");
  const uint8_t table = r.NextU8("table");
  if (!QoFight || table > 1) return;
  auto& cells = table == 0 ? QoFight->CellMarks1 : QoFight->CellMarks2;
  cells.fill({});
  for (BattleCellMark& c : cells) {
    c.Col = r.NextU8("column");
    c.Row = r.NextU8("row");
  }
}

// Sub-code 191: i32 character id, u8 label 1..8: a boss's status label.
void OnBossStatusLabels(const std::string& rest) {
  const FieldReader r(rest, "status label (169/191)");
  const int32_t id = r.I32(0, "character id");
  const uint8_t label = r.U8(4, "label");
  if (!QoFight || id >= kEventNpcIdBase || label < 1 || label > 8) return;
  Human* h = HeroSide1Fighter(*QoFight, id);
  if (!h) return;
  h->StatusLabelShown = 1;
  h->StatusLabel = kStatusLabels[label];
}

// Sub-code 196: the status words of the players (and the own role's) cleared.
void OnBattleStatusCleared1(const std::string&) {
  if (!QoFight) return;
  const auto player = +[](int32_t id) { return id < kEventNpcIdBase; };
  EventClearStatus(QoFight->AllFighters, TQo_Fight::kAllSlots, player);
  EventClearStatus(QoFight->Players, QoFight->PlayerCount, player);
  if (qm_Role1) qm_Role1->FStatus.fill(0);
}

// Sub-code 197: the status words of the non-player fighters cleared.
void OnBattleStatusCleared2(const std::string&) {
  if (!QoFight) return;
  const auto npc = +[](int32_t id) { return id > kEventNpcIdBase; };
  EventClearStatus(QoFight->AllFighters, TQo_Fight::kAllSlots, npc);
  EventClearStatus(QoFight->Npcs, TQo_Fight::kSideSlots, npc);
}

// Sub-code 200: u16, the count the panel shows (torches picked, trees left),
// kept by the battle field scene with or without a battle.
void OnRemainingCount(const std::string& rest) {
  const uint16_t count = FieldReader(rest, "remaining count (169/200)").U16(0, "count");
  if (qm_Qo) qm_Qo->RemainingCount = count;
}

// Sub-code 201: (u8 A, u8 B) pairs to the end (an odd last byte ignored):
// entries appended to entry list 1 (key 2 = A, key 1 = B, the code kept).
void OnBattleEntryList1(const std::string& rest) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  for (size_t i = 0; i + 1 < rest.size(); i += 2) {
    if (f.MarkCount1 < 0 || f.MarkCount1 >= TQo_Fight::kListEntries) return;
    MarkEntry& e = f.MarkList1[f.MarkCount1];
    e.Used = 1;
    e.Key2 = static_cast<uint8_t>(rest[i]);
    e.Key1 = static_cast<uint8_t>(rest[i + 1]);
    ++f.MarkCount1;
  }
}

// Sub-code 202: u8 A, u8 B, u8 C. In the battles of sub-mode 1736603, A = 0
// appends (code 37283, key 1 = C, key 2 = B) to entry list 2 and other
// values remove that entry.
void OnBattleEntryList2(const std::string& rest) {
  const FieldReader r(rest, "entry list (169/202)");
  const uint8_t a = r.U8(0, "A");
  const uint8_t b = r.U8(1, "B");
  const uint8_t c = r.U8(2, "C");
  if (!QoFight) return;
  if (QoFight->BattleMap == 1736603) QoFight->EditEntryList(c, b, a != 0, 37283, 2);
}

// Sub-code 207: u8 kind K, then the kind's fields: the team battle (kinds
// 1..6 in battles of mode 28 only; kind 7 always).
void OnTeamBattle(const std::string& rest) {
  FieldReader r(rest, "team battle (169/207)");
  const uint8_t kind = r.NextU8("kind");
  if (kind == 7) {
    const int32_t id = r.NextI32("player id");
    if (!qm_PlayerManager) return;
    Tqm_PlayerManager& players = *qm_PlayerManager;
    if (players.MarkedPlayerId != id && ManManager)
      if (Tqm_Man* old = ManManager->FindMan(static_cast<uint32_t>(players.MarkedPlayerId))) old->TeamMarked = 0;
    players.MarkedPlayerId = id;
    if (players.IndexOfId(id) >= 0 && ManManager)
      if (Tqm_Man* man = ManManager->FindMan(static_cast<uint32_t>(id))) man->TeamMarked = 1;
    return;
  }
  if (kind < 1 || kind > 6 || !QoFight || QoFight->BattleMode != 28) return;
  TQo_Fight& f = *QoFight;
  switch (kind) {
    case 1: {
      if (qm_Qo)
        for (size_t j = 1; j <= 3; ++j) qm_Qo->TeamEntries[j] = {};
      for (size_t j = 1; r.Remaining() > 0; ++j) {
        const int32_t id = r.NextI32("player id");
        const uint16_t value = r.NextU16("value");
        if (j > 3) r.BadValue(r.Position() - 6, static_cast<int64_t>(j), "team member");
        if (const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr)
          if (qm_Qo) qm_Qo->TeamEntries[j] = {id, p->GetName().substr(0, 16), value};
        if (id == 0) continue;
        for (int32_t i = 0; i < f.PlayerCount; ++i)
          if (f.Players[i].Present && f.Players[i].CharId == id) f.Players[i].Highlighted = 1;
        for (int32_t i = 0; i < TQo_Fight::kSideSlots; ++i)
          if (f.Npcs[i].Present && f.Npcs[i].CharId == id) f.Npcs[i].Highlighted = 1;
      }
      return;
    }
    case 2: {
      const uint16_t value = r.NextU16("value");
      const Tqm_Man* own = OwnMan();
      const int64_t ownId = OwnManOrRoleId();
      if (qm_Qo)
        qm_Qo->TeamEntries[4] = {ownId > 0 && ownId <= INT32_MAX ? static_cast<int32_t>(ownId) : 0,
                                 own ? own->Name.substr(0, 16) : std::string(), value};
      return;
    }
    case 3:
      while (r.Remaining() > 0) {
        const uint8_t a = r.NextU8("A");
        const uint8_t b = r.NextU8("B");
        const uint8_t c = r.NextU8("C");
        f.EditEntryList(c, b, a != 0, 58987, 2);
      }
      return;
    case 4: {
      const uint8_t m = r.NextU8("effect");
      if (m < 1 || m > 18) return;
      AddNote(std::string("效果:") + kTeamEffects[m], 0);
      static constexpr uint8_t kTimed[] = {5, 6, 7, 8, 11, 12};
      for (size_t i = 0; i < std::size(kTimed); ++i)
        if (kTimed[i] == m && qm_Qo) qm_Qo->EffectTimes[i] = qm_NowTime;
      return;
    }
    case 5: {
      const uint8_t m = r.NextU8("skill");
      if (m >= 15 && m <= 19) AddNote(std::string("大战神施展") + kTeamEffects[m], 0);
      return;
    }
    case 6:
      f.MarkList2.Clear();
      f.MarkCount2 = 0;
      return;
    default:
      return;
  }
}
