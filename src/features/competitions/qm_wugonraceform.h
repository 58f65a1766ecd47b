// The martial tournament window (one instance, opened by the tournament
// NPC): a title and the text lines of the page the server sent last.
#pragma once
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_WugonRaceForm : public Tqm_Form {
 public:
  Tqm_WugonRaceForm();
  // Each page clears the lines and fills them from its bytes; a page cut
  // short keeps the lines read before the missing field and raises the
  // field reader's error.
  // A short text (the opponent) after "对手 ", then 8-byte date-times to
  // the end: "预计比赛时间" and the date, or "已无赛程" for 0.
  void ShowOwnSchedule(const std::string& page);
  // A short text (the player) after "选手 ", an 8-byte date-time, then the
  // opponent's name (the rest) after "对手 ".
  void ShowPlayerSchedule(const std::string& page);
  // Short texts to the end, each after "  ".
  void ShowTopEight(const std::string& page);
  // The results page, kept as the server sent it under its title.
  void ShowResults(const std::string& page);

  std::string Title;
  std::vector<std::string> Lines;
  std::string ResultsPage;
};

// The open tournament window; null when closed.
extern Tqm_WugonRaceForm* WugonRaceForm;

// A length byte and that many bytes from the reader, cut at the end of its
// bytes.
class FieldReader;
std::string ContestPageText(FieldReader& r);
// "预计比赛时间" and the date of a date-time, "已无赛程" for 0.
std::string ContestMatchTime(double when);
