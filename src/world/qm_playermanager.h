// The online players the client knows of.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Tqm_Player {
 public:
  Tqm_Player() = default;
  Tqm_Player(int32_t id, std::string name) : Id(id), Name(std::move(name)) {}

  int32_t Id = 0;
  std::string Name;
  const std::string& GetName() const { return Name; }

  // The second name (at most 16 characters) and the server the player
  // comes from (compared with the own server's on cross-server maps).
  std::string SecondName;
  std::string ServerTag;
  // The name with each full-width space (A1 40) shown as a middle dot (A1 B7).
  std::string GetDisplayName() const;
  // Keeps at most 16 characters (a double-byte character counts as one).
  void SetSecondName(std::string_view name);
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

  // The own server's tag (cross-server maps).
  std::string OwnServerTag;
  // Slot of the online player with that id, -1 when none.
  int32_t IndexOfId(int32_t id) const;
};

extern Tqm_PlayerManager* qm_PlayerManager;
