// The five-man contest window (one instance, opened by the contest NPC):
// a title and text lines that the server's pages fill.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tzor_NpcRaceForm : public Tqm_Form {
 public:
  Tzor_NpcRaceForm();
  // Each page clears the lines and fills them from the page's bytes; a page
  // cut short keeps the lines read before the missing field and raises the
  // field reader's error.
  // A short text (the contesting team) after "比赛队伍", an 8-byte
  // date-time ("预计比赛时间" and the date; 0 gives "已无赛程"), then the
  // members to the end.
  void ShowOwnSchedule(const std::string& page);
  void ShowOtherSchedule(const std::string& page);
  // Short texts to the end, each after "  ".
  void ShowTopEight(const std::string& page);
  // The results page, kept as the server sent it under its title.
  void ShowResults(const std::string& page);
  // Short texts to the end, each after "队员: ".
  void ShowMembers(const std::string& page);
  void ShowTeamNames(const std::string& page);

  void ClearLines() { Lines.clear(); }
  void AddLine(const std::string& line) { Lines.push_back(line); }

  std::string Title;
  std::vector<std::string> Lines;
  std::string ResultsPage;

 private:
  void Schedule(const char* title, const std::string& page);
  void NamesAfter(const char* title, const char* prefix, const std::string& page);
};

// The open five-man contest window; null when closed.
extern Tzor_NpcRaceForm* NpcRaceForm;
