/*
 * Sends the team contest queries and turns the answers into text lines. Pressing an entry only
 * sends; the lines change when ShowAnswer or ShowEditions is called, and both clear the old ones
 * first.
 */
#include "features/competitions/zor_npcraceform.h"

#include "base/qm_fieldreader.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/contest.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

void StopOwnCharacter() {
  if (Tqm_Man* own = OwnMan()) own->StopHere();
}

// No count precedes the names: they run to the end of the body, so this must be the last read from
// r.
void NpcRaceNames(std::vector<std::string>& lines, FieldReader& r, const char* prefix) {
  while (r.Remaining() > 0) lines.push_back(prefix + ContestName(r));
}

}  // namespace

Tzor_NpcRaceForm::Tzor_NpcRaceForm() {
  Titles = {{"请点选查询项目", 50, 40}};
  Entries = {"查询自己团队的比赛成员", "查询其他团队的比赛成员"};
  EntryY = 80;
  LinesY = 170;
}

void Tzor_NpcRaceForm::Open() {
  Lines.clear();
  StopOwnCharacter();
  if (!qm_MenuHandler) return SetVisible(true);
  qm_MenuHandler->SetModal(true, this);
  qm_MenuHandler->SetActive(this);
}

void Tzor_NpcRaceForm::EntryPressed(int32_t entry) {
  if (entry == 0) {
    if (qm_MsgSender) SendTeamContestQuery(*qm_MsgSender, 5, "");
    return;
  }
  if (entry != 1) return;
  // The callback captures nothing, so it does not depend on this window still existing. Cancelling
  // or an empty name sends no query.
  AskTextPlain("请输入玩家姓名", [](bool ok, const std::string& text) {
    StopOwnCharacter();
    if (ok && !text.empty() && qm_MsgSender) SendTeamContestQuery(*qm_MsgSender, 6, text);
  });
}

void Tzor_NpcRaceForm::ShowAnswer(uint8_t sub, const std::string& body) {
  Lines.clear();
  FieldReader r(body, "team contest answer");
  switch (sub) {
    case 14:
    case 15: {
      Lines.push_back(sub == 14 ? "个人预定赛程" : "其他玩家赛程");
      Lines.push_back("比赛队伍" + ContestName(r));
      // The date is optional, but must be read before the members because both share one reader. A
      // body ending after the team name gives just two lines.
      if (r.Remaining() > 0) {
        const double date = ContestDate(r);
        AddContestDateLines(Lines, date, false);
        if (sub == 15 && date != 0) Lines.push_back(" ");
      }
      return NpcRaceNames(Lines, r, "队员: ");
    }
    case 16:
      // This case and the next pass the whole body on, so r must not be relied on here.
      return FillContestTopEight(Lines, body);
    case 17:
      return FillContestResults(Lines, body, false, "队伍名称");
    case 18:
      Lines.push_back("团队的成员");
      return NpcRaceNames(Lines, r, "队员: ");
    case 19:
      Lines.push_back("队伍名称");
      return NpcRaceNames(Lines, r, "队员: ");
    default: return;
  }
}

void Tzor_NpcRaceForm::ShowEditions(uint16_t held, uint16_t edition, const std::string& names) {
  Lines.clear();
  Lines.push_back("已经办 " + std::to_string(held) + "几届");
  Lines.push_back("  材" + std::to_string(edition) + "几届");
  // Without names the two count lines stand alone, with no heading above an empty list.
  if (names.empty()) return;
  Lines.push_back("前八强名单");
  FieldReader r(names, "team names");
  NpcRaceNames(Lines, r, "队员: ");
}
