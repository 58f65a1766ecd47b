/*
 * Turns menu entries into tournament queries, asking for a name or an edition first where the
 * query needs one. EntryPressed picks the query, the two Ask functions pass on a valid answer
 * through a callback, and the request goes out if a message sender exists. Cancelled or unusable
 * input ends without a message.
 */
#include "features/competitions/qm_wugonraceform.h"

#include "features/competitions/competitions_state.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/contest.h"
#include "ui/qm_textinputform.h"

void AskContestPlayerName(std::function<void(const std::string& name)> send) {
  AskTextPlain("请输入玩家姓名", [send = std::move(send)](bool ok, const std::string& text) {
    if (ok && !text.empty()) send(text);
  });
}

void AskContestEdition(std::function<void(uint16_t edition)> send) {
  AskText("请输入查询届数", 0xFFFF, [send = std::move(send)](bool ok, int32_t number) {
    // The range is checked before the cast to 16 bits, so 0 and negative numbers are dropped and
    // cannot wrap round to some other edition.
    if (ok && number >= 1 && number <= 0xFFFF) send(static_cast<uint16_t>(number));
  });
}

Tqm_WugonRaceForm::Tqm_WugonRaceForm() {
  Titles = {{"请点选查询项目", 40, 40}};
  Entries = {"本身赛程预定时间", "玩家下一场比赛对手及时间", "玩家比赛成绩", "晋级前八强名单"};
  EntryY = 80;
  LinesY = 170;
}

void Tqm_WugonRaceForm::Open(uint8_t raceClass) {
  RaceClass = raceClass;
  Lines.clear();
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
  else SetVisible(true);
}

void Tqm_WugonRaceForm::EntryPressed(int32_t entry) {
  // Copied because the callback may run after the dialog is answered; the query then carries the
  // class that was set when the entry was pressed.
  const uint8_t raceClass = RaceClass;
  const auto send = [raceClass](uint8_t action, const std::string& name) {
    if (qm_MsgSender) SendTournamentQuery(*qm_MsgSender, raceClass, action, name);
  };
  // The action codes do not follow the entry order: the third entry sends 4 and the fourth sends
  // 3.
  switch (entry) {
    case 0: return send(1, "");
    case 1: return AskContestPlayerName([send](const std::string& name) { send(2, name); });
    case 2: return AskContestPlayerName([send](const std::string& name) { send(4, name); });
    case 3: return send(3, "");
    default: return;
  }
}

Tqm_WugonHistoryForm::Tqm_WugonHistoryForm() {
  Titles = {{"请点选查询项目", 40, 40}};
  Entries = {"查询历届成绩"};
  EntryY = 80;
  LinesY = 170;
}

void Tqm_WugonHistoryForm::ShowHistory(uint16_t held, uint16_t edition, const std::string& names) {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
  else SetVisible(true);
  FillContestHistory(Lines, held, edition, names, SIZE_MAX);
}

void Tqm_WugonHistoryForm::EntryPressed(int32_t entry) {
  if (entry != 0) return;
  AskContestEdition([](uint16_t edition) {
    if (qm_MsgSender) SendTournamentHistoryQuery(*qm_MsgSender, edition, CompetitionsState::Of(CompetitionsModule::Get()).TournamentRow);
  });
}
