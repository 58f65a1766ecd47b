/*
 * Routes a battle command by its kind, using the global fight and message sender, and does nothing
 * while either is null. SendBattleCommand picks out action requests and hit reports first and
 * offers the rest to the field commands. A kind they decline falls to SendBattleLoadingReport,
 * which silently ignores a kind it does not know. The loading reports only read the fight, while
 * field commands and hit reports may change it.
 */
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
#include "protocol/requests/battle.h"
#include "world/qm_manmanager.h"

namespace {

void SendBattleLoadingReport(TQo_Fight& f, Tqm_MsgSender& sender, uint8_t kind, uint8_t sub, int32_t arg) {
  const uint16_t number = qm_Qo ? qm_Qo->BattleNumber : 0;
  switch (kind) {
    case 0xD2:
      // GridSize is the last index, not the number of cells: a GridSize of 19 is reported as 20.
      SendBattleGridReport(sender, number, static_cast<uint8_t>(f.GridSize + 1));
      return;
    case 0xD9: {
      if (f.BattleMode == 14 && f.BattleMap == 1739700) return;
      std::vector<BattleCellRef> cells;
      // Columns form the outer loop, so the cells go out column by column: row 0 of column 0, then
      // row 1 of column 0.
      for (int32_t c = 0; c <= f.GridSize; ++c)
        for (int32_t r = 0; r <= f.GridSize; ++r) {
          const BattleGridCell& g = f.Grid(r, c);
          if (g.Usable && g.EscapeCell == 1 &&
              Qo_ChipUnit::IsEntryCell(f, static_cast<uint8_t>(r), static_cast<uint8_t>(c)))
            cells.push_back({static_cast<uint8_t>(r), static_cast<uint8_t>(c)});
        }
      SendBattleCellReport(sender, number, cells);
      return;
    }
    case 0xDA: {
      if (f.BattleMode == 28) return;
      std::vector<BattleRosterRef> roster;
      for (int32_t i = 0; i < f.NpcCount && i < TQo_Fight::kSideSlots; ++i) {
        const Human& h = f.Npcs[i];
        if (h.Present) roster.push_back({h.CharId, h.Row, h.Col});
      }
      SendBattleRosterReport(sender, roster);
      return;
    }
    case 0xDB:
      if (f.BattleMode == 19 || f.BattleMode == 28) return;
      SendBattleLoadReport(sender, f.Setup.LoadReport);
      return;
    case 0xE3: {
      if (f.ViewMode == 6) return;
      const uint8_t m = f.BattleMode;
      if (m == 19 || (m >= 23 && m <= 27) || m == 30) return;
      if (sub == 0) {
        const Human& own = f.Players[0];
        SendBattlePositionReport(sender, own.CharId, own.Row, own.Col, own.Direction);
      } else if (sub == 1 && arg >= 0 && arg < TQo_Fight::kSideSlots) {
        // A side-2 fighter is reported at its destination cell, while the own fighter above is
        // reported at its current one.
        const Human& h = f.Npcs[arg];
        SendBattlePositionReport(sender, h.CharId, h.DestRow, h.DestCol, h.Direction);
      }
      return;
    }
    case 0xE7:
      if (sub == 0) SendBattleFacingReport(sender, f.Players[0].CharId, f.Players[0].Direction);
      else if (sub == 1 && arg >= 0 && arg < TQo_Fight::kSideSlots)
        SendBattleFacingReport(sender, f.Npcs[arg].CharId, f.Npcs[arg].Direction);
      return;
    case 0xEE:
      SendBattleReadyReport(sender);
      return;
    default:
      return;
  }
}

}  // namespace

void SendBattleCommand(uint8_t kind, uint8_t sub, int32_t arg) {
  if (!QoFight || !qm_MsgSender) return;
  try {
    if (kind == 0xD7) SendBattleActionRequest(*QoFight, *qm_MsgSender, sub, arg);
    else if (kind == 0xD8 || kind == 0xDF) SendBattleHitReport(*QoFight, *qm_MsgSender, kind, sub, arg);
    else if (!SendBattleFieldCommand(*QoFight, *qm_MsgSender, kind, sub, arg))
      SendBattleLoadingReport(*QoFight, *qm_MsgSender, kind, sub, arg);
  } catch (const std::exception& e) {
    // Only the send is given up: changes made to the fight before the exception stay. The kind is
    // logged in decimal, so 0xD7 appears as 215.
    AddErrorLog("battle command " + std::to_string(kind) + ": " + e.what());
  }
}
