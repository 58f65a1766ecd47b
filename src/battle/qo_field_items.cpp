// The items lying on the battle field's cells, under everything standing on
// it: the objective item of modes 5 and 7, the bomb field of mode 15 and,
// in other modes but 13, the items the battle messages put on cells (the
// bombs and mines a camp placed show only to that camp). With Ctrl held
// some modes name the items under them.
#include <string>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_overlay_rules.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_table.h"
#include "graphics/dxsuritemdb.h"
#include "world/qm_role.h"

using namespace overlay;

namespace {

// Bombs a camp placed.
bool IsCampBomb(uint16_t item) { return item >= 58027 && item <= 58030; }

uint16_t BombItemOf(uint8_t kind) {
  switch (kind) {
    case 4: return 58028;
    case 5: return 58029;
    case 6: return 58030;
    case 7: return 58031;
    case 9: return 58027;
    default: return 0;
  }
}

uint16_t BonusItemOf(uint8_t kind) {
  static constexpr uint16_t kBonus[10] = {0, 28055, 28056, 28059, 28060, 28042, 28043, 28036, 26022, 58027};
  return kind >= 1 && kind <= 9 ? kBonus[kind] : 0;
}

std::string ItemNameOf(uint16_t item) { return gamedata::ItemRecordOfId(item).Name(); }

}  // namespace

void TQo::DrawFieldItems(Tqm_MemSur& screen) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  // Stores the cell's screen point; false for a cell off the grid.
  auto point = [&](int32_t row, int32_t col, int32_t& sx, int32_t& sy) {
    if (row < 0 || col < 0 || row > f.GridSize || col > f.GridSize) return false;
    CellRecord& cell = f.CellAt(row, col);
    sx = cell.CellPixelX = cell.CellFieldX + f.ViewOriginX;
    sy = cell.CellPixelY = cell.CellFieldY + f.ViewOriginY;
    return true;
  };
  auto item = [&](uint16_t id, int32_t x, int32_t y) {
    if (ItemPicDB && id != 0) ItemPicDB->DrawItemPictureOn(screen, x, y, id);
  };
  auto name = [&](const std::string& text, int32_t sx, int32_t sy) {
    if (f.CtrlHeld) DrawFightText(sx + 48 - 4 * static_cast<int32_t>(text.size()), sy, text, 0xFFE0, 1, screen);
  };
  auto holding = [&](int32_t row, int32_t col) {
    return f.CellUsable(row, col) && f.CellAt(row, col).OnScreen && f.CellAt(row, col).GroundItemId != 0;
  };
  int32_t sx = 0, sy = 0;
  const uint8_t mode = f.BattleMode;
  if (mode == 5 || mode == 7) {
    if (holding(f.GuardianRow, f.GuardianCol) && point(f.GuardianRow, f.GuardianCol, sx, sy))
      item(f.CellAt(f.GuardianRow, f.GuardianCol).GroundItemId, sx + 29, sy - 6);
    // The bombs a camp placed show only to that camp.
    for (const TQo_Fight::PlacedItem& p : f.PlacedItems) {
      if (!holding(p.Row, p.Col) || !point(p.Row, p.Col, sx, sy)) continue;
      const CellRecord& cell = f.CellAt(p.Row, p.Col);
      if (IsCampBomb(cell.GroundItemId) && cell.CellItemCamp == f.Players[0].Camp) item(cell.GroundItemId, sx + 29, sy);
    }
    return;
  }
  if (mode == 13) {
    for (const TQo_Fight::FixedItem& e : f.FixedItems) {
      if (e.ItemId == 0 || e.Row > f.GridSize || e.Col > f.GridSize || !f.CellAt(e.Row, e.Col).OnScreen) continue;
      if (!point(e.Row, e.Col, sx, sy)) continue;
      item(e.ItemId, sx + 29, sy - 5);
      name(ItemNameOf(e.ItemId), sx, sy);
    }
    return;
  }
  if (mode == 15) {
    if (!qm_Role1) return;
    for (int32_t r = 0; r <= f.GridSize; ++r)
      for (int32_t c = 0; c <= f.GridSize; ++c) {
        if (!f.CellUsable(r, c) || !f.CellAt(r, c).OnScreen) continue;
        const uint8_t bomb = qm_Role1->BombKindAt(r, c), bonus = qm_Role1->BonusKindAt(r, c);
        if (const uint16_t id = BombItemOf(bomb); id != 0 && point(r, c, sx, sy)) {
          item(id, sx + 29, sy - 5);
          if (bomb != 4) name(std::string(gamedata::BombNames[bomb == 9 ? 3 : bomb - 5u]), sx, sy);
        }
        if (const uint16_t id = BonusItemOf(bonus); id != 0 && point(r, c, sx, sy)) {
          item(id, sx + 29, sy - 5);
          name(bonus == 9 ? std::string(gamedata::BattleItemNames[8]) : ItemNameOf(id), sx, sy);
        }
      }
    return;
  }
  if (!f.ItemsPlaced) return;
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      if (!f.CellUsable(r, c) || !f.CellAt(r, c).OnScreen) continue;
      const CellRecord& cell = f.CellAt(r, c);
      if (cell.GroundItemId != 0 && point(r, c, sx, sy) && f.CellOnScreen(r, c)) {
        if (!IsCampBomb(cell.GroundItemId)) item(cell.GroundItemId, sx + 29, sy - 6);
        else if (cell.CellItemCamp == f.Players[0].Camp) item(cell.GroundItemId, sx + 29, sy);
      }
      if (mode == 14 && f.BattleMap == 1736603) {
        const int32_t e = f.IndexOfListEntry(2, c, r);
        if (e >= 0 && f.MarkList2[e].Used && point(r, c, sx, sy))
          item(static_cast<uint16_t>(f.MarkList2[e].Value), sx + 29, sy - 6);
      }
    }
}
