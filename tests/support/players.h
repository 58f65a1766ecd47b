// Fills a players table for a test: each (id, name) gets its record (the
// one the table holds for the id, else a new one) with that name.
#pragma once
#include <initializer_list>

#include "world/qm_playermanager.h"

namespace test_support {

inline void AddPlayers(Tqm_PlayerManager& players, std::initializer_list<Tqm_Player> list) {
  for (const Tqm_Player& p : list)
    if (Tqm_Player* record = players.Ensure(p.Id)) record->Name = p.Name;
}

}  // namespace test_support
