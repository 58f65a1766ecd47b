// The school contest's query window (one instance, opened at a school's
// NPC) and the school's honour roll (made by the first answer).
#pragma once
#include <cstdint>
#include <string>

#include "features/competitions/qm_contestlistform.h"

// The name of school 10..41; empty for any other id.
std::string ContestSchoolName(uint16_t school);

class Tqm_FactionRaceForm : public Tqm_ContestListForm {
 public:
  Tqm_FactionRaceForm();
  // Stores the school and its name, clears the lines, brings the window up.
  void Open(uint16_t school);
  // The answers' bodies with the school contest's rules.
  void ShowOwnSchedule(const std::string& body) { FillContestOwnSchedule(Lines, body, true); }
  void ShowPlayerSchedule(const std::string& body) { FillContestPlayerSchedule(Lines, body, true); }
  void ShowResult(const std::string& body) { FillContestResults(Lines, body, true); }

  uint16_t School = 0;
  std::string SchoolName;

 protected:
  void EntryPressed(int32_t entry) override;
};

class Tqm_FactionHistoryForm : public Tqm_ContestListForm {
 public:
  Tqm_FactionHistoryForm();
  // Stores the school, fills the ranked names (seven for school 23, one
  // for the others) and brings the window up.
  void ShowHistory(uint16_t school, uint16_t held, uint16_t edition, const std::string& names);

  uint16_t School = 0;
  std::string SchoolName;

 protected:
  void EntryPressed(int32_t entry) override;
};
