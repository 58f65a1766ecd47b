#include "battle/qo_battlelink.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"
#include "world/qm_manmanager.h"
#include "protocol/qm_msgsender.h"

namespace {

void SendBattleLoadingReport(TQo_Fight& f, Tqm_MsgSender& sender, uint8_t kind, uint8_t sub, int32_t arg) {
  const uint16_t number = qm_Qo ? qm_Qo->BattleNumber : 0;
  switch (kind) {
    case 0xD2:
      sender.SendBattleGridReport(number, static_cast<uint8_t>(f.GridSize + 1));
      return;
    case 0xD9: {
      if (f.BattleMode == 14 && f.BattleMap == 1739700) return;
      std::vector<Tqm_MsgSender::BattleCellRef> cells;
      for (int32_t c = 0; c <= f.GridSize; ++c)
        for (int32_t r = 0; r <= f.GridSize; ++r) {
          const GridCell& g = f.Grid(r, c);
          if (g.Usable && g.EscapeCell == 1 &&
              Qo_ChipUnit::IsEntryCell(f, static_cast<uint8_t>(r), static_cast<uint8_t>(c)))
            cells.push_back({static_cast<uint8_t>(r), static_cast<uint8_t>(c)});
        }
      sender.SendBattleCellReport(number, cells);
      return;
    }
    case 0xDA: {
      if (f.BattleMode == 28) return;
      std::vector<Tqm_MsgSender::BattleRosterRef> roster;
      for (int32_t i = 0; i < f.NpcCount && i < TQo_Fight::kSideSlots; ++i) {
        const Human& h = f.Npcs[i];
        if (h.Present) roster.push_back({h.CharId, h.Row, h.Col});
      }
      sender.SendBattleRosterReport(roster);
      return;
    }
    case 0xDB:
      if (f.BattleMode == 19 || f.BattleMode == 28) return;
      sender.SendBattleLoadReport(f.LoadReport);
      return;
    case 0xE3: {
      if (f.ViewMode == 6) return;
      const uint8_t m = f.BattleMode;
      if (m == 19 || (m >= 23 && m <= 27) || m == 30) return;
      if (sub == 0) {
        const Human& own = f.Players[0];
        sender.SendBattlePositionReport(own.CharId, own.Row, own.Col, own.Direction);
      } else if (sub == 1 && arg >= 0 && arg < TQo_Fight::kSideSlots) {
        const Human& h = f.Npcs[arg];
        sender.SendBattlePositionReport(h.CharId, h.DestRow, h.DestCol, h.Direction);
      }
      return;
    }
    case 0xE7:
      if (sub == 0) sender.SendBattleFacingReport(f.Players[0].CharId, f.Players[0].Direction);
      else if (sub == 1 && arg >= 0 && arg < TQo_Fight::kSideSlots)
        sender.SendBattleFacingReport(f.Npcs[arg].CharId, f.Npcs[arg].Direction);
      return;
    case 0xEE:
      sender.SendBattleReadyReport();
      return;
    default:
      return;
  }
}

// The hit list keys: made from the own character's id and the battle's key
// base, the same for every hit list of the battle.
uint32_t HitIdKey(const TQo_Fight& f) {
  const Tqm_Man* own = OwnMan();
  const int64_t id = own ? own->Id : f.Players[0].CharId;
  const int64_t v = (id + f.BattleKeyBase + 0x2F1B) % 1000003;
  return static_cast<uint32_t>(v < 0 ? v + 1000003 : v);
}

uint8_t HitCountKey(const TQo_Fight& f) {
  const Tqm_Man* own = OwnMan();
  const int64_t id = own ? own->Id : f.Players[0].CharId;
  const int64_t v = (id + f.BattleKeyBase + 113) % 251;
  return static_cast<uint8_t>(v < 0 ? v + 251 : v);
}

bool HitEnemyKind(uint8_t k) { return (k >= 2 && k <= 5) || k == 19 || k == 20 || k == 27 || (k >= 174 && k <= 176); }
bool HitAllyKind(uint8_t k) { return k == 6 || (k >= 171 && k <= 173); }

// Side-2 kinds an action never hits.
bool NeverHit(const Human& t, bool ally, bool bySide2, uint8_t actionKind) {
  if (t.CharId <= 100000000) return false;
  const int32_t k = t.KindId;
  if (k >= 41391 && k <= 41399) return true;
  if (ally) return k >= 44001 && k <= 44999;
  if (k >= 44003 && k <= 44007) return true;
  if (bySide2 ? (k >= 44009 && k <= 44999) : (k >= 44014 && k <= 44999)) return true;
  return (k == 44001 || k == 44002) && actionKind == 5;
}

// The fighters hit by an action (0xD8 when it lands, 0xDF on a further
// beat): the own fighter's (sub 0) or that of the side-2 fighter in slot
// arg (sub 1). A fighter is hit when its cell carries the action's attack
// mark, or when it is a large fighter that may be targeted.
void SendBattleHitReport(TQo_Fight& f, Tqm_MsgSender& sender, uint8_t kind, uint8_t sub, int32_t arg) {
  const uint8_t mode = f.BattleMode;
  if (mode == 15 || mode == 19) return;
  if (sub != 0 && (sub != 1 || arg < 0 || arg >= TQo_Fight::kSideSlots)) return;
  const uint32_t idKey = HitIdKey(f);
  Human& actor = sub == 0 ? f.Players[0] : f.Npcs[arg];
  uint32_t actorId = static_cast<uint32_t>(actor.CharId);
  if (sub == 1 && actor.KindId == 38179 && actor.ObjectIndex >= 0 && actor.ObjectIndex < TQo_Fight::kSideSlots)
    actorId = static_cast<uint32_t>(f.Players[actor.ObjectIndex].CharId);
  std::vector<uint32_t> listed;
  int32_t count = 0;
  const bool enemy = sub == 0 ? HitEnemyKind(actor.ActionKind) : actor.ActionKind >= 2 && actor.ActionKind <= 5;
  const bool ally = sub == 0 ? HitAllyKind(actor.ActionKind) : actor.ActionKind == 6;
  auto hitByMark = [&](const Human& t) {
    if (t.BodyKind == 0 && f.CellAt(t.Row, t.Col).AttackMark) return true;
    return t.BodyKind != 0 && t.Targetable;
  };
  auto idOf = [&](const Human& t) {
    return (t.Side == 2 && t.KindId == 38179 ? static_cast<uint32_t>(t.OwnerId) : static_cast<uint32_t>(t.CharId)) ^
           idKey;
  };
  const bool zoneMode = mode == 5 || mode == 11 || mode == 13 || mode == 15;
  if (actor.Present && !actor.Fallen && (enemy || ally)) {
    const int32_t slots = std::min<int32_t>(f.SideCapacity, TQo_Fight::kAllSlots);
    for (int32_t i = 0; i < slots; ++i) {
      const Human& t = f.AllFighters[i];
      if (!t.Present || t.Fallen || t.Hidden) continue;
      if (enemy) {
        if (sub == 0) {
          if (i == 0) continue;
          if (mode != 26) {
            if (t.KindId == actor.CharId) continue;
            const bool groups = mode == 5 && (actor.GroupMarked || t.GroupMarked);
            if (groups ? t.GroupId == actor.GroupId : t.Camp == actor.Camp) continue;
          }
        } else if (t.CharId == actor.CharId || t.Camp == actor.Camp) {
          continue;
        }
        if (!hitByMark(t) || NeverHit(t, false, sub == 1, actor.ActionKind)) continue;
        if (zoneMode && (Qo_ZoneUnit::InSafeArea(f, t.Row) || Qo_ZoneUnit::InSafeArea(f, actor.Row))) continue;
        ++count;
        if (!(sub == 0 && mode == 26 && t.Side == 2 && t.KindId == 38179 && t.Camp == actor.Camp))
          listed.push_back(idOf(t));
      } else {
        if (t.Camp != actor.Camp) continue;
        if (!hitByMark(t) || NeverHit(t, true, sub == 1, actor.ActionKind)) continue;
        if (sub == 0 && actor.SingleTargetItem == 28055 && !(t.Side == 2 && t.KindId == 38179)) {
          listed.assign(1, idOf(t));
          if (i == 0) break;
          ++count;
          continue;
        }
        listed.push_back(idOf(t));
        ++count;
      }
    }
  }
  if (sub == 1 && listed.empty()) return;
  if (sub == 0 && actor.ActionKind == 6 && actor.SingleTargetItem == 28055) {
    count = 1;
    actor.SingleTargetItem = 0;
  }
  sender.SendBattleHitList(kind, actorId ^ idKey, static_cast<uint8_t>(count ^ HitCountKey(f)), listed);
}

}  // namespace

void SendBattleCommand(uint8_t kind, uint8_t sub, int32_t arg) {
  if (!QoFight || !qm_MsgSender) return;
  try {
    if (kind == 0xD8 || kind == 0xDF) SendBattleHitReport(*QoFight, *qm_MsgSender, kind, sub, arg);
    else if (!SendBattleFieldCommand(*QoFight, *qm_MsgSender, kind, sub, arg))
      SendBattleLoadingReport(*QoFight, *qm_MsgSender, kind, sub, arg);
  } catch (const std::exception& e) {
    AddErrorLog("battle command " + std::to_string(kind) + ": " + e.what());
  }
}
