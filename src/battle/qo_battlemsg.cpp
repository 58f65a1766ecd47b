#include "battle/qo_battlemsg.h"

#include <cstdio>
#include <exception>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "battle/qo_connectunit.h"
#include "battle/qo_fight.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

constexpr int32_t kNpcIdBase = 100000000;
constexpr int32_t kObjectIdBase = 200000000;

// The Players slot of a player fighter: record 0 for the own character,
// else the slot it holds or the first free one; -1 when the side is full.
int32_t PlayerSlotOf(TQo_Fight& f, int32_t id) {
  const Tqm_Man* own = OwnMan();
  if ((own && own->Id == id) || f.Players[0].CharId == id) return 0;
  int32_t free = -1;
  for (int32_t i = 1; i < TQo_Fight::kSideSlots; ++i) {
    if (f.Players[i].Present && f.Players[i].CharId == id) return i;
    if (!f.Players[i].Present && free < 0) free = i;
  }
  return free;
}

// 0xDC: the roster of both sides with their cells.
void ReadRoster(TQo_Fight& f, const std::string& payload) {
  FieldReader r(payload, "battle roster (0xDC)");
  const uint16_t n = r.U16(0, "count");
  if (n == 0) return;
  const size_t size = (payload.size() - 2) / n;
  const bool longForm = size != 20;
  for (size_t k = 0; k < n; ++k) {
    const size_t at = 2 + size * k;
    const int32_t id = r.I32(at, "fighter id");
    Human* h = nullptr;
    if (id > 0 && id < kNpcIdBase) {
      const int32_t slot = PlayerSlotOf(f, id);
      if (slot < 0) continue;
      h = &f.Players[slot];
      h->KindId = id;
    } else if (id >= kNpcIdBase && id < kObjectIdBase) {
      const int32_t slot = (id % kNpcIdBase) / 100000;
      h = &f.Npcs[slot];
      h->KindId = id % 100000;
    } else {
      continue;  // field objects enter by their own messages
    }
    h->CharId = id;
    h->Present = 1;
    h->Fallen = 0;
    h->Camp = h->HomeCamp = r.U8(at + 4, "camp");
    h->Row = r.U8(at + 5, "row");
    h->Col = r.U8(at + 6, "column");
    h->PrevRow = h->Row;
    h->PrevCol = h->Col;
    const uint8_t dir = r.U8(at + 7, "direction");
    h->Direction = dir <= 7 ? dir : 0;
    h->Life = r.I32(at + 8, "life");
    h->MaxLife = h->Life;
    h->EventObjectNo = r.U16(at + 12, "event object number");
    const int32_t bits = longForm ? r.U16(at + 14, "status bits") : r.U8(at + 14, "status bits");
    for (int j = 1; j <= 27; ++j) h->Status[static_cast<size_t>(j)] = Qo_ConnectUnit::StatusBitSet(j, bits) ? 1 : 0;
    const size_t tail = longForm ? at + 16 : at + 15;
    h->Hidden = r.U8(tail, "hidden state");
    h->OwnerId = r.I32(tail + 1, "owner id");
    if (longForm && r.U8(at + 21, "max-life flag") == 1) h->MaxLife = r.I32(at + 22, "maximum life");
    h->ActionReady = 1;
    f.RaiseCampCount(h->Camp);
  }
  f.RecountSides();
  f.RebuildAllFighters();
  // The roster completes the battle field's data: the field is prepared on
  // the next tick.
  if (qm_Qo) {
    qm_Qo->RosterArrived = 1;
    qm_Qo->FieldReady = 1;
  }
  f.MessageArrived = f.FightersChanged = 1;
  f.PlayersMoved = f.NpcsMoved = 1;
  f.OutcomeCheck = 1;
}

}  // namespace

void ProcessBattleMessage(uint8_t code, const std::string& payload) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  // One guard per message: an error ends this message where it happened;
  // what it changed before stays.
  try {
    switch (code) {
      case 0xDC:
        ReadRoster(f, payload);
        return;
      case 0xEB:
        // This client drives the computer fighters (1) or not (0).
        f.DrivesNpcs = FieldReader(payload, "fighter control (0xEB)").U8(0, "flag");
        return;
      default:
        break;
    }
  } catch (const std::exception& e) {
    AddErrorLog(std::string("battle message ") + std::to_string(code) + ": " + e.what());
    return;
  }
  // The other battle messages' cases come with the battle rules; until then
  // each one is written to the warning log.
  char line[120];
  std::snprintf(line, sizeof line, "battle message %d (%zu bytes) not yet handled", code, payload.size());
  LogWarning(line);
}
