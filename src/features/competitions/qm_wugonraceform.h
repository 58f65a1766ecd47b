// The tournament query window (one instance, made by the competition
// pop-up): four query entries and the lines of the server's last answer.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "features/competitions/qm_contestlistform.h"

class Tqm_WugonRaceForm : public Tqm_ContestListForm {
 public:
  Tqm_WugonRaceForm();
  // Stores the class (1..3), clears the lines and brings the window up.
  void Open(uint8_t raceClass);
  // The answers' bodies (the window is not raised by them).
  void ShowOwnSchedule(const std::string& body) { FillContestOwnSchedule(Lines, body, false); }
  void ShowPlayerSchedule(const std::string& body) { FillContestPlayerSchedule(Lines, body, false); }
  void ShowTopEight(const std::string& body) { FillContestTopEight(Lines, body); }
  void ShowResult(const std::string& body) { FillContestResults(Lines, body, false); }

  uint8_t RaceClass = 1;

 protected:
  void EntryPressed(int32_t entry) override;
};

// The tournament's history window: one entry asking an edition number.
class Tqm_WugonHistoryForm : public Tqm_ContestListForm {
 public:
  Tqm_WugonHistoryForm();
  // Fills the lines with every champion of the edition and brings the
  // window up.
  void ShowHistory(uint16_t held, uint16_t edition, const std::string& names);

 protected:
  void EntryPressed(int32_t entry) override;
};

// Asks the player for a name and hands a confirmed, non-empty one on.
void AskContestPlayerName(std::function<void(const std::string& name)> send);
// Asks the player for an edition number (typed up to 65535) and hands a
// confirmed one of at least 1 on.
void AskContestEdition(std::function<void(uint16_t edition)> send);
