// Code 169: the champion contest: the list of twenty registered teams,
// single team changes, and the prize box's list.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/competitions/vx_kingform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "shell/qm_stagectrl.h"

namespace {

// A team record: the team name (a length byte and 8 bytes) and ten member
// names (a length byte and 16 bytes each), 179 bytes.
ChampionTeamRecord ChampionRecord(FieldReader& r) {
  ChampionTeamRecord team;
  team.TeamName = r.NextShort(8, nullptr, "team name");
  for (std::string& member : team.Members) member = r.NextShort(16, nullptr, "member name");
  return team;
}

// The entry number 1..20 at the reader's position (another raises the
// field error).
size_t ChampionEntry(FieldReader& r) {
  const uint8_t entry = r.NextU8("entry number");
  if (entry < 1 || entry > TVX_KingForm::kTeams) r.BadValue(r.Position() - 1, entry, "entry number");
  return entry - 1u;
}

}  // namespace

// Sub-codes 170 (twenty team records: the whole list; the window opens),
// 171 (u8 entry, one team record) and 172 (u8 entry: the team removed).
void Tqm_StageCtrl::OnChampionTeams(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "champion teams (169/170..172)");
  if (sub == 170) {
    ChampionTeams = {};
    for (ChampionTeamRecord& team : ChampionTeams) team = ChampionRecord(r);
    EnsureManagedForm(KingForm).Refresh(ChampionTeams);
    return;
  }
  const size_t entry = ChampionEntry(r);
  ChampionTeams[entry] = sub == 171 ? ChampionRecord(r) : ChampionTeamRecord{};
  if (KingForm) KingForm->Refresh(ChampionTeams);
}

// Sub-code 175: records {u16 item id, u16 count} to the end: the prizes
// (at most 600 kept, later records read and dropped); the prize box opens
// when any came.
void Tqm_StageCtrl::OnPrizeBox(const std::string& rest) {
  FieldReader r(rest, "prize box (169/175)");
  ChampionPrizes.clear();
  bool any = false;
  while (r.Remaining() > 0) {
    const uint16_t item = r.NextU16("item id");
    const uint16_t count = r.NextU16("count");
    any = true;
    if (ChampionPrizes.size() >= kChampionPrizeMax) continue;
    ChampionPrizes.push_back({item, count, gamedata::ItemRecordOfId(item).Name()});
  }
  if (any) EnsureManagedForm(KingBox).Refresh(ChampionPrizes);
}

// Sub-code 176: the prize box closes.
void Tqm_StageCtrl::OnPrizeBoxTaken(const std::string&) { CloseKingBox(); }
