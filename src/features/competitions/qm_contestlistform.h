// The frame shared by the competition query windows: a window picture with
// a close button, title lines in the large font, a short menu of query
// entries and the answer's text lines under them. A press on an entry calls
// EntryPressed with its number; the close button hides the window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class FieldReader;
class Tqm_CloseButton;

class Tqm_ContestListForm : public Tqm_Form {
 public:
  Tqm_ContestListForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The entry under the window point (x, y), or -1.
  int32_t EntryAt(int32_t x, int32_t y) const;
  // The entry's rectangle in window coordinates.
  TRect EntryRect(size_t entry) const;
  // The y below a line of that many bytes (26 bytes a row of 18 pixels).
  static int32_t NextLineY(int32_t y, size_t bytes) { return y + static_cast<int32_t>((bytes + 25) / 26) * 18; }

  struct TitleLine {
    std::string Text;
    int32_t X = 0, Y = 0;
  };
  std::vector<TitleLine> Titles;
  std::vector<std::string> Entries;
  int32_t EntryX = 60, EntryY = 80;  // entry i at EntryY + 20 * i
  int32_t LinesY = 170;
  std::vector<std::string> Lines;
  Tqm_CloseButton* CloseButton = nullptr;  // a child: freed with the window

 protected:
  virtual void EntryPressed(int32_t) {}
};

// Readers of the answer bodies: a short name (a length byte and that many
// bytes; a name cut short raises the field reader's error) and a date (an
// 8-byte day count from 30 December 1899).
std::string ContestName(FieldReader& r);
double ContestDate(FieldReader& r);
// The lines of a match date: "预计比赛时间" and "  " + the date, or the
// none text when the date is none (0 for the tournament, at most 0 for the
// school contest).
void AddContestDateLines(std::vector<std::string>& lines, double date, bool schoolRule);
// "  " + wins + " 胜 " + losses + " 负".
std::string ContestScoreLine(uint32_t wins, uint32_t losses);

// The answer bodies' lines. Each clears the lines, then adds them as the
// fields are read: a body cut short keeps the lines of the fields before
// the missing one and raises the field reader's error. schoolRule picks the
// school contest's variant.
// Own schedule: opponent name, then dates to the end.
void FillContestOwnSchedule(std::vector<std::string>& lines, const std::string& body, bool schoolRule);
// A player's next match: player name, a date, the opponent's name as the rest.
void FillContestPlayerSchedule(std::vector<std::string>& lines, const std::string& body, bool schoolRule);
// The best eight: names to the end.
void FillContestTopEight(std::vector<std::string>& lines, const std::string& body);
// Results: player name (after namePrefix), wins and losses, and a second
// pair when exactly four bytes follow the name (the school contest sums
// the pairs).
void FillContestResults(std::vector<std::string>& lines, const std::string& body, bool schoolRule,
                        const char* namePrefix = "选手 ");
// A history: the editions held and asked, then up to maxNames ranked names.
void FillContestHistory(std::vector<std::string>& lines, uint16_t held, uint16_t edition, const std::string& names,
                        size_t maxNames);
