// The online players the client knows of.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Tqm_Player {
 public:
  int32_t Id = 0;
  std::string Name;
  const std::string& GetName() const { return Name; }
};

class Tqm_PlayerManager {
 public:
  std::vector<Tqm_Player> Players;

  // Slot of the online player with that name (ASCII letters compared without
  // case), -1 when none.
  int32_t IndexOfName(std::string_view name) const;
  // The player in a slot, null for a slot outside the table.
  const Tqm_Player* Items(int32_t index) const;
  // Removes the player with that id (nothing when unknown).
  void RemovePlayer(int32_t id);
};

extern Tqm_PlayerManager* qm_PlayerManager;
