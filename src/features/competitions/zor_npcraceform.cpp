#include "features/competitions/zor_npcraceform.h"

#include "base/qm_fieldreader.h"
#include "features/competitions/qm_wugonraceform.h"

Tzor_NpcRaceForm* NpcRaceForm = nullptr;

Tzor_NpcRaceForm::Tzor_NpcRaceForm() { SetBounds(200, 100, 400, 380); }

void Tzor_NpcRaceForm::Schedule(const char* title, const std::string& page) {
  Title = title;
  ClearLines();
  FieldReader r(page, "contest schedule");
  AddLine("比赛队伍" + ContestPageText(r));
  const double when = r.F64(r.Position(), "match time");
  r.Skip(8);
  AddLine(ContestMatchTime(when));
  while (r.Remaining() > 0) AddLine("队员: " + ContestPageText(r));
}

void Tzor_NpcRaceForm::NamesAfter(const char* title, const char* prefix, const std::string& page) {
  Title = title;
  ClearLines();
  FieldReader r(page, "contest names");
  while (r.Remaining() > 0) AddLine(prefix + ContestPageText(r));
}

void Tzor_NpcRaceForm::ShowOwnSchedule(const std::string& page) { Schedule("个人预定赛程", page); }
void Tzor_NpcRaceForm::ShowOtherSchedule(const std::string& page) { Schedule("其他玩家赛程", page); }
void Tzor_NpcRaceForm::ShowTopEight(const std::string& page) { NamesAfter("前八强名单", "  ", page); }
void Tzor_NpcRaceForm::ShowMembers(const std::string& page) { NamesAfter("团队的成员", "队员: ", page); }
void Tzor_NpcRaceForm::ShowTeamNames(const std::string& page) { NamesAfter("队伍名称", "队员: ", page); }

void Tzor_NpcRaceForm::ShowResults(const std::string& page) {
  Title = "比赛成绩";
  ClearLines();
  ResultsPage = page;
}
