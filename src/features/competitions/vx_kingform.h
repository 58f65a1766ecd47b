// The champion contest's windows: the registered teams (TVX_KingForm) and
// the prize box the player collects the prizes from (TVX_KingBox). Both are
// made on first use and show what the stage controller hands them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

// A registered team: its name (up to 8 bytes) and ten member names (up to
// 16 bytes each; empty for no member).
struct ChampionTeamRecord {
  std::string TeamName;
  std::array<std::string, 10> Members{};
};

class TVX_KingForm : public Tqm_Form {
 public:
  static constexpr size_t kTeams = 20;
  TVX_KingForm();
  // Shows the teams 1..20 anew.
  void Refresh(const std::array<ChampionTeamRecord, kTeams>& teams);
  std::array<ChampionTeamRecord, kTeams> Teams{};
  int32_t Refreshes = 0;
};

// A prize of the box: the item, its count and its name.
struct ChampionPrizeRow {
  uint16_t ItemId = 0, Count = 0;
  std::string Name;
};

class TVX_KingBox : public Tqm_Form {
 public:
  TVX_KingBox();
  // Shows the prizes anew.
  void Refresh(const std::vector<ChampionPrizeRow>& prizes);
  std::vector<ChampionPrizeRow> Prizes;
  int32_t Refreshes = 0;
};

// The champion-team window and the prize box; null until first shown.
extern TVX_KingForm* KingForm;
extern TVX_KingBox* KingBox;

// Closes and frees the prize box (nothing when it is not open).
void CloseKingBox();
