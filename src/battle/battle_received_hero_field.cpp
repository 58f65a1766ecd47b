// Code 169: the field of the server-run battles: the marked cells, the
// own role's field grid and the values it passes into the battle, the
// event queue, the named timers, the special state and the field's pace.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "battle/battle_received.h"
#include "battle/hero_battle.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kMarkedCellKind = 40941;

// The battle field's cell (row y, column x) that a marked cell lies on: the
// marked-cell object is the item lying on it, which the goal rules and the
// cell item drawing read.
CellRecord& HeroMarkedCell(TQo_Fight& f, uint16_t x, uint16_t y) { return f.CellAt(y, x); }

// Sub-codes 28 and 40: i32 character id, u8 slot 1..3: the timer of the
// slot starts anew with the character's name. True when a timer was named.
bool HeroNameTimer(const std::string& rest, const char* what, uint8_t* slotOut) {
  const FieldReader r(rest, what);
  const int32_t id = r.NonNegativeI32(0, "character id");
  const uint8_t slot = r.U8(4, "slot");
  const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
  if (!man || slot < 1 || slot > 3 || !QoFight) return false;
  QoFight->HeroTimers[slot] = std::make_unique<TGTime>();
  QoFight->HeroTimers[slot]->Label = man->Name;
  *slotOut = slot;
  return true;
}

}  // namespace

// Sub-code 25: records {u16 x, u16 y} to the end, at most 12: the whole
// list of marked cells.
void OnMarkedCells(const std::string& rest) {
  FieldReader r(rest, "marked cells (169/25)");
  // The list is replaced record by record: a record too many ends the
  // message with the marks read before it kept, the battle's cells untouched.
  decltype(TQo::FieldMarks) scratch{};
  decltype(TQo::FieldMarks)& marks = qm_Qo ? qm_Qo->FieldMarks : scratch;
  marks = {};
  for (size_t k = 1; r.Remaining() > 0; ++k) {
    const uint16_t x = r.NextU16("x");
    const uint16_t y = r.NextU16("y");
    if (k >= marks.size()) r.BadValue(r.Position() - 4, static_cast<int64_t>(k), "marked cell number");
    marks[k] = {kMarkedCellKind, x, y};
  }
  if (!qm_Qo || !QoFight) return;
  TQo_Fight& f = *QoFight;
  for (int32_t row = 0; row <= 150; ++row)
    for (int32_t col = 0; col <= 150; ++col) {
      CellRecord& cell = f.CellAt(row, col);
      if (cell.GroundItemId != kMarkedCellKind) continue;
      cell.GroundItemId = 0;
      cell.CellItemCamp = 0;
      cell.GroundItemPic = 0;
    }
  // From the second mark on the battle draws the items of its cells.
  // The cell's byte beside the item is the mark's row.
  for (size_t k = 1; k < marks.size(); ++k) {
    if (marks[k].Kind == 0) continue;
    CellRecord& cell = HeroMarkedCell(f, marks[k].X, marks[k].Y);
    cell.GroundItemId = static_cast<uint16_t>(marks[k].Kind);
    cell.GroundItemPic = static_cast<uint8_t>(marks[k].Y);
    if (k >= 2) f.ItemsPlaced = 1;
  }
}

void PutFieldMarksIntoBattle(const TQo& field, TQo_Fight& f) {
  for (size_t k = 1; k < field.FieldMarks.size(); ++k) {
    const TQo::FieldMark& mark = field.FieldMarks[k];
    if (mark.Kind == 0) continue;
    HeroMarkedCell(f, mark.X, mark.Y).GroundItemId = static_cast<uint16_t>(mark.Kind);
    // As with the live list, the second mark on makes the battle draw them.
    if (k >= 2) f.ItemsPlaced = 1;
  }
}

// Sub-code 26: u8 action, u16 x, u16 y: one marked cell off (0) or on (1)
// (row y, column x).
void OnMarkedCell(const std::string& rest) {
  const FieldReader r(rest, "marked cell (169/26)");
  const uint8_t action = r.U8(0, "action");
  const uint16_t x = r.U16(1, "x");
  const uint16_t y = r.U16(3, "y");
  if (!QoFight) return;
  if (action == 0) {
    // Whatever lies on the cell goes, a mine with its camp too.
    CellRecord& cell = HeroMarkedCell(*QoFight, x, y);
    cell.GroundItemId = 0;
    cell.CellItemCamp = 0;
  } else if (action == 1) {
    HeroMarkedCell(*QoFight, x, y).GroundItemId = kMarkedCellKind;
    QoFight->ItemsPlaced = 1;  // the battle draws the items of its cells
  }
}

// Sub-code 27: records {i32 id, u8 slot} to the end: the two marked ids.
void OnMarkedIds(const std::string& rest) {
  FieldReader r(rest, "marked ids (169/27)");
  while (r.Remaining() > 0) {
    const int32_t id = r.NonNegativeI32(r.Position(), "id");
    r.Skip(4);
    const uint8_t slot = r.NextU8("slot");
    if (!QoFight) continue;
    if (slot == 1) QoFight->MarkedId1 = id;
    else if (slot == 2) QoFight->MarkedId2 = id;
  }
}

// Sub-code 28: a timer named after a character.
void OnFieldTimers(const std::string& rest) {
  uint8_t slot = 0;
  HeroNameTimer(rest, "named timer (169/28)", &slot);
}

// Sub-code 40: as 28; the third timer of a hero battle also quickens the
// field's pace.
void OnFieldTimersFast(const std::string& rest) {
  uint8_t slot = 0;
  if (!HeroNameTimer(rest, "named timer (169/40)", &slot)) return;
  if (slot != 3 || QoFight->BattleMode != 13) return;
  QoFight->PaceLevel = static_cast<uint8_t>(std::min(255, QoFight->PaceLevel + 4));
  QoFight->PaceValue = HeroPaceValue(QoFight->PaceLevel);
}

// Sub-code 32: i32, i32 (both not negative): the scores of camp 1 and
// camp 2, which battle mode 11 shows beside the own fighter.
void OnFieldSceneValues(const std::string& rest) {
  const FieldReader r(rest, "camp scores (169/32)");
  const int32_t camp1 = r.NonNegativeI32(0, "camp 1 score");
  const int32_t camp2 = r.NonNegativeI32(4, "camp 2 score");
  if (!qm_Qo) return;
  qm_Qo->Camp1Score = camp1;
  qm_Qo->Camp2Score = camp2;
}

// Sub-code 48: u8 a, u8 b, u16 value: into the first free entry of the
// battle's event queue (none free: dropped).
void OnFieldEventQueued(const std::string& rest) {
  const FieldReader r(rest, "queued event (169/48)");
  const uint8_t a = r.U8(0, "a");
  const uint8_t b = r.U8(1, "b");
  const uint16_t value = r.U16(2, "value");
  if (!QoFight) return;
  for (size_t i = 1; i < QoFight->BattleEventQueue.size(); ++i) {
    BattleQueuedEvent& e = QoFight->BattleEventQueue[i];
    if (e.Value != 0) continue;
    e = {a, b, value};
    return;
  }
}

// Sub-code 49: u8 a, u8 b: the first queued event of the pair is freed.
void OnFieldEventRemoved(const std::string& rest) {
  const FieldReader r(rest, "removed event (169/49)");
  const uint8_t a = r.U8(0, "a");
  const uint8_t b = r.U8(1, "b");
  if (!QoFight) return;
  for (size_t i = 1; i < QoFight->BattleEventQueue.size(); ++i) {
    BattleQueuedEvent& e = QoFight->BattleEventQueue[i];
    if (e.A != a || e.B != b) continue;
    e.Value = 0;
    return;
  }
}

// Sub-code 57: u8 row, u8 column: the own field grid's value (a bomb's
// kind) goes off on the battle field as the cell's blast; the own cell is
// cleared.
void OnFieldCellIntoBattle(const std::string& rest) {
  const FieldReader r(rest, "field value (169/57)");
  const uint8_t row = r.U8(0, "row");
  const uint8_t col = r.U8(1, "column");
  if (!qm_Role1) return;
  Tqm_Role::FieldGridCell& cell = qm_Role1->FieldGridAt(row, col);
  if (QoFight) QoFight->CellBlasts(row, col) = {cell.Value, 1, 0};
  cell = {};
}

// Sub-code 58: records {u8 row, u8 column, u8 mark} to the end: the whole
// field grid's marks (the grid and the special state cleared first).
void OnFieldMarks(const std::string& rest) {
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  std::fill(role.FieldGrid.begin(), role.FieldGrid.end(), Tqm_Role::FieldGridCell{});
  role.SpecialState = 0;
  role.SpecialStateTime = 0;
  FieldReader r(rest, "field marks (169/58)");
  while (r.Remaining() > 0) {
    const uint8_t row = r.NextU8("row");
    const uint8_t col = r.NextU8("column");
    const uint8_t mark = r.NextU8("mark");
    role.FieldGridAt(row, col).Mark = mark;
  }
}

// Sub-code 59: u16, a word of the own role.
void OnOwnRoleWord(const std::string& rest) {
  const uint16_t word = FieldReader(rest, "role word (169/59)").U16(0, "value");
  if (qm_Role1) qm_Role1->FieldRoleWord = word;
}

// Sub-code 60: u8 row, u8 column: one field grid cell cleared.
void OnFieldCellCleared(const std::string& rest) {
  const FieldReader r(rest, "field cell (169/60)");
  const uint8_t row = r.U8(0, "row");
  const uint8_t col = r.U8(1, "column");
  if (qm_Role1) qm_Role1->FieldGridAt(row, col) = {};
}

// Sub-code 70: u8 state S: the own special state (1..12 kept with the
// time), the own fighter's event animation of 10..12 (phase S - 9), and
// the pace (7 for S = 8, else 4).
void OnSpecialStateAndPace(const std::string& rest) {
  const uint8_t state = FieldReader(rest, "special state (169/70)").U8(0, "state");
  if (qm_Role1) {
    qm_Role1->SpecialState = 0;
    qm_Role1->SpecialStateTime = 0;
    if (state >= 1 && state <= 12) {
      qm_Role1->SpecialState = state;
      qm_Role1->SpecialStateTime = qm_NowTime;
    }
  }
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  if (state >= 10 && state <= 12) {
    f.EventFxOn = 1;
    f.EventFxStep = 0;
    f.EventFxPhase = static_cast<uint8_t>(state - 9);
  }
  f.PaceLevel = state == 8 ? 7 : 4;
  f.PaceValue = HeroPaceValue(f.PaceLevel);
}
