// The champion contest's received codes. Code 169: the list of twenty
// registered teams, single team changes, and the prize box's list.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/competitions/competitions_module.h"
#include "features/competitions/competitions_received.h"
#include "features/competitions/competitions_state.h"
#include "features/competitions/vx_kingform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"

namespace {

constexpr size_t kSquadRecordBytes = 179;

// A squad record of 179 bytes: the password (a length byte and 8 bytes;
// only whether it is set is kept, the bytes are skipped unread) and members
// 1..10 (a length byte and 16 bytes each; longer lengths are cut to 16).
ChampionTeamRecord ChampionRecord(FieldReader& r) {
  ChampionTeamRecord team;
  team.HasPassword = r.NextU8("password length") != 0;
  r.Skip(8, "password");
  for (std::string& member : team.Members) member = r.NextShort(16, nullptr, "member name");
  return team;
}

}  // namespace

// Sub-codes 170 (twenty squad records: the whole table anew; the window
// opens), 171 (u8 squad 1..20, one record) and 172 (u8 squad: emptied). A
// record cut short is dropped and ends the message: the squads before it
// stay and 170 leaves the window unopened. A squad outside 1..20 is
// ignored.
void OnChampionTeams(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "champion squads (169/170..172)");
  if (sub == 170) {
    auto& teams = CompetitionsState::Of(CompetitionsModule::Get()).ChampionTeams;
    teams.fill(ChampionTeamRecord{});
    for (ChampionTeamRecord& team : teams) team = ChampionRecord(r);
    CompetitionsModule::Get().ShowChampionTeams(CompetitionsState::Of(CompetitionsModule::Get()).ChampionTeams);
    return;
  }
  const uint8_t squad = r.NextU8("squad number");
  if (squad < 1 || squad > CompetitionsState::Of(CompetitionsModule::Get()).ChampionTeams.size()) return;
  if (sub == 171) {
    if (r.Remaining() < kSquadRecordBytes) return;
    CompetitionsState::Of(CompetitionsModule::Get()).ChampionTeams[squad - 1u] = ChampionRecord(r);
  } else {
    CompetitionsState::Of(CompetitionsModule::Get()).ChampionTeams[squad - 1u] = ChampionTeamRecord{};
  }
  CompetitionsModule::Get().RefreshChampionTeams();
}

// Sub-code 175: records {u16 item id, u16 count} to the end: the prize box
// table anew (the first 599 kept); the box opens when any record came. A
// record cut short ends the message: the prizes before it stay and the box
// does not open.
void OnPrizeBox(const std::string& rest) {
  FieldReader r(rest, "prize box (169/175)");
  CompetitionsState::Of(CompetitionsModule::Get()).ChampionPrizes.clear();
  int32_t pairs = 0;
  while (r.Remaining() > 0) {
    const uint16_t item = r.NextU16("item id");
    const uint16_t count = r.NextU16("count");
    ++pairs;
    if (CompetitionsState::Of(CompetitionsModule::Get()).ChampionPrizes.size() >= CompetitionsState::kChampionPrizeMax) continue;
    CompetitionsState::Of(CompetitionsModule::Get()).ChampionPrizes.push_back({item, count, gamedata::ItemRecordOfId(item).Name()});
  }
  if (pairs == 0) return;
  CompetitionsModule::Get().ShowPrizeBox(CompetitionsState::Of(CompetitionsModule::Get()).ChampionPrizes);
}

// Sub-code 176: the prize box closes.
void OnPrizeBoxTaken(const std::string&) { CloseKingBox(); }
