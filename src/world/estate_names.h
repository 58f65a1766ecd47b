// The names of players and items in the lines of the estate, house and
// resource-zone messages, and the money on hand that their results set.
#pragma once
#include <cstdint>
#include <string>

#include "gamedata/item_table.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

// The name of a known player, else empty.
inline std::string EstatePlayerName(int32_t id) {
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  return player ? player->GetName() : std::string();
}

// The name of an item of the item table, else empty.
inline std::string EstateItemName(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Name() : std::string();
}

// The own role's money on hand takes the value.
inline void SetEstateMoney(int32_t value) {
  if (qm_Role1) qm_Role1->SetAttribute(60, value);
}
