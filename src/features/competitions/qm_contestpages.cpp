/*
 * Runs the school contest's query window and the school's honour roll on top of the common list
 * form. Opening either stores the school and puts its name in the first title; a press on an entry
 * sends a query for that school, some after asking for a player name or an edition. The base class
 * draws the lines that the answers fill.
 */
#include "features/competitions/qm_contestpages.h"

#include "features/competitions/qm_wugonraceform.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/contest.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

// School ids start at 10, so id 23 reads SchoolNames[13]. The lower bound is tested first, which
// keeps the subtraction from going below zero.
std::string ContestSchoolName(uint16_t school) {
  if (school < 10 || school - 10u >= gamedata::SchoolNames.size()) return {};
  return std::string(gamedata::SchoolNames[school - 10u]);
}

namespace {

void SchoolWindowUp(Tqm_ContestListForm& form) {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(&form);
  else form.SetVisible(true);
}

}  // namespace

Tqm_FactionRaceForm::Tqm_FactionRaceForm() {
  Entries = {"本身赛程预定时间", "玩家下一场比赛对手及时间", "玩家比赛成绩"};
  EntryY = 110;
  LinesY = 200;
  // Open overwrites the text of the first title, so the heading has to stay at index 0.
  Titles = {{"门派竞技", 40, 40}, {"请点选查询项目", 40, 70}};
}

void Tqm_FactionRaceForm::Open(uint16_t school) {
  School = school;
  SchoolName = ContestSchoolName(school);
  Titles[0].Text = SchoolName + "门派竞技";
  Lines.clear();
  SchoolWindowUp(*this);
}

void Tqm_FactionRaceForm::EntryPressed(int32_t entry) {
  // The callbacks capture a copy of the school, not the window: a name entered later still queries
  // the school that was shown at the press.
  const uint16_t school = School;
  const auto send = [school](uint8_t action, const std::string& name) {
    if (qm_MsgSender) SendSchoolContestQuery(*qm_MsgSender, school, action, name);
  };
  switch (entry) {
    case 0:
      // The own schedule is only asked for at the character's own school; with no character or
      // another school a note appears and nothing is sent.
      if (!qm_Role1 || qm_Role1->GetOwnSchool() != school) return AddNote("门派不符合", 0);
      return send(1, "");
    case 1: return AskContestPlayerName([send](const std::string& name) { send(2, name); });
    case 2: return AskContestPlayerName([send](const std::string& name) { send(3, name); });
    default: return;
  }
}

Tqm_FactionHistoryForm::Tqm_FactionHistoryForm() {
  Entries = {"查询历届成绩"};
  EntryY = 110;
  LinesY = 200;
  Titles = {{"英雄榜", 40, 40}, {"请点选查询项目", 40, 70}};
}

void Tqm_FactionHistoryForm::ShowHistory(uint16_t school, uint16_t held, uint16_t edition, const std::string& names) {
  School = school;
  SchoolName = ContestSchoolName(school);
  Titles[0].Text = SchoolName + "英雄榜";
  SchoolWindowUp(*this);
  // Filled after the window is up, so when a short body raises the reader's error, the window
  // already shows the lines read before it.
  FillContestHistory(Lines, held, edition, names, school == 23 ? 7 : 1);
}

void Tqm_FactionHistoryForm::EntryPressed(int32_t entry) {
  if (entry != 0) return;
  const uint16_t school = School;
  AskContestEdition([school](uint16_t edition) {
    if (qm_MsgSender) SendSchoolHonourQuery(*qm_MsgSender, school, edition);
  });
}
