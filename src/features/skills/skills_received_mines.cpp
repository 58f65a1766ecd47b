// Poison mines on the battle field (code 183 sub-codes 52..55). They come
// only during a battle; without a battle object the mine messages change
// nothing, and a player who stepped on a mine is still reported.
#include <string>

#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/skills/skills_received.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"

// Sub-codes 52 and 53: mines placed, 4-byte records to the end: word mine
// id, byte row, byte column. Each mine becomes the item of its cell; once
// all are laid the battle screen is told to draw the cells' items (an empty
// message tells it too).
void OnMinesPlaced(uint8_t, const std::string& rest) {
  if (!QoFight) return;
  TQo_Fight& fight = *QoFight;
  FieldReader r(rest, "mines placed");
  while (r.Remaining() > 0) {
    const uint16_t mine = r.NextU16("mine id");
    const uint8_t row = r.NextU8("row");
    const uint8_t col = r.NextU8("column");
    fight.AddMine(row, col, mine);
  }
  fight.ItemsPlaced = 1;
}

// Sub-code 54: mines removed, records as placed (the word is not used). The
// mine's PlacedItems entry stays, its cell bytes zeroed.
void OnMinesRemoved(const std::string& rest) {
  if (!QoFight) return;
  TQo_Fight& fight = *QoFight;
  FieldReader r(rest, "mines removed");
  while (r.Remaining() > 0) {
    r.Skip(2, "unused");
    const uint8_t row = r.NextU8("row");
    const uint8_t col = r.NextU8("column");
    fight.RemoveMine(row, col);
  }
}

// Sub-code 55: a known player stepped on a mine.
void OnMineTriggered(const std::string& rest) {
  const int32_t id = FieldReader(rest, "mine stepped on").NonNegativeI32(0, "player id");
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  if (!player) return;
  AddNote(player->GetName() + "踩到蛊毒地雷", 2);
  if (QoFight) QoFight->MarkSteppedOnMine(id);
}
