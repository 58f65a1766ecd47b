#include "features/competitions/qm_wugonraceform.h"

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "base/qm_textutil.h"

Tqm_WugonRaceForm* WugonRaceForm = nullptr;

std::string ContestPageText(FieldReader& r) {
  const size_t n = r.NextU8("text length");
  return std::string(r.NextBytes(std::min(n, r.Remaining()), "text"));
}

std::string ContestMatchTime(double when) {
  return when == 0 ? std::string("已无赛程") : "预计比赛时间" + DateTimeToText(when);
}

Tqm_WugonRaceForm::Tqm_WugonRaceForm() { SetBounds(200, 100, 400, 380); }

void Tqm_WugonRaceForm::ShowOwnSchedule(const std::string& page) {
  Title = "个人预定赛程";
  Lines.clear();
  FieldReader r(page, "tournament schedule");
  Lines.push_back("对手 " + ContestPageText(r));
  while (r.Remaining() > 0) {
    const double when = r.F64(r.Position(), "match time");
    r.Skip(8);
    Lines.push_back(ContestMatchTime(when));
  }
}

void Tqm_WugonRaceForm::ShowPlayerSchedule(const std::string& page) {
  Title = "玩家赛程";
  Lines.clear();
  FieldReader r(page, "player schedule");
  Lines.push_back("选手 " + ContestPageText(r));
  const double when = r.F64(r.Position(), "match time");
  r.Skip(8);
  Lines.push_back(ContestMatchTime(when));
  Lines.push_back("对手 " + std::string(r.Rest(r.Position(), "opponent")));
}

void Tqm_WugonRaceForm::ShowTopEight(const std::string& page) {
  Title = "前八强名单";
  Lines.clear();
  FieldReader r(page, "last eight");
  while (r.Remaining() > 0) Lines.push_back("  " + ContestPageText(r));
}

void Tqm_WugonRaceForm::ShowResults(const std::string& page) {
  Title = "比赛成绩";
  Lines.clear();
  ResultsPage = page;
}
