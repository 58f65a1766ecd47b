/*
 * Draws and hit-tests the query windows' common frame, and turns answer bodies into its text
 * lines. A press is mapped to an entry number and passed to the virtual EntryPressed, while the
 * Fill functions rewrite the line vector that Paint shows. They read a body strictly in field
 * order through one FieldReader, so the order of the reads is the message layout. Entry rectangles
 * are in window coordinates, so screen positions have Left and Top taken off first.
 */
#include "features/competitions/qm_contestlistform.h"

#include "base/qm_fieldreader.h"
#include "base/qm_textutil.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"

Tqm_ContestListForm::Tqm_ContestListForm() {
  SetBounds(250, 80, 300, 400);
  Picture = WidgetCanvas().FindPicture("ash004");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(264, 16, 16, 16);
  CloseButton->Picture = WidgetCanvas().FindPicture("cls002");
}

// The width follows the text at 8 pixels per byte plus 2. Entries are 20 pixels apart and 16 high,
// so even with EntryAt's inclusive edges no two overlap. The index must be below Entries.size().
TRect Tqm_ContestListForm::EntryRect(size_t entry) const {
  const int32_t y0 = EntryY + 20 * static_cast<int32_t>(entry);
  const int32_t bytes = static_cast<int32_t>(Entries[entry].size());
  return TRect{EntryX, y0, EntryX + 2 + 8 * bytes, y0 + 16};
}

int32_t Tqm_ContestListForm::EntryAt(int32_t x, int32_t y) const {
  for (size_t i = 0; i < Entries.size(); ++i) {
    const TRect r = EntryRect(i);
    if (x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom) return static_cast<int32_t>(i);
  }
  return -1;
}

void Tqm_ContestListForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  for (const TitleLine& t : Titles) c.DrawText(2, Left + t.X, Top + t.Y, 0, 0xF800, 0x0000, 192, 18, t.Text, true);
  const int32_t mx = MenuMouseX() - Left, my = MenuMouseY() - Top;
  const int32_t hover = EntryAt(mx, my);
  for (size_t i = 0; i < Entries.size(); ++i) {
    const TRect r = EntryRect(i);
    const bool lit = hover == static_cast<int32_t>(i);
    c.DrawText(0, Left + r.Left, Top + r.Top, 0, lit ? 0x001F : 0x0841, lit ? 0x07E0 : 0x0000, r.Right - r.Left, 18,
               Entries[i], true);
  }
  int32_t y = LinesY;
  for (const std::string& line : Lines) {
    c.DrawText(0, Left + 60, Top + y, 0, 0x001F, 0x0000, 256, 18, line, true);
    // A long line pushes the next one further down: 30 bytes count as two rows, 36 pixels. An
    // empty line takes no height.
    y = NextLineY(y, line.size());
  }
}

void Tqm_ContestListForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // Only opaque pixels of the picture claim the hover, so the mouse over a transparent part does
  // not count as over this window.
  if (handler.MouseX >= Left && handler.MouseY >= Top &&
      WidgetCanvas().IsOpaqueAt(Picture, handler.MouseX - Left, handler.MouseY - Top))
    handler.Hover = this;
  DrawChildren(handler);
}

void Tqm_ContestListForm::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  const int32_t entry = EntryAt(x - Left, y - Top);
  if (entry >= 0) EntryPressed(entry);
}

// The length is read in its own statement because it must be taken before the bytes it counts.
std::string ContestName(FieldReader& r) {
  const uint8_t n = r.NextU8("name length");
  return std::string(r.NextBytes(n, "name"));
}

// F64 reads at a given position, so the 8 bytes are stepped over separately; without the Skip the
// next field would be read from the date again.
double ContestDate(FieldReader& r) {
  const double date = r.F64(r.Position(), "date");
  r.Skip(8);
  return date;
}

void AddContestDateLines(std::vector<std::string>& lines, double date, bool schoolRule) {
  // A negative date counts as no match for the school contest only; the tournament shows it as a
  // date.
  if (schoolRule ? date <= 0 : date == 0) {
    lines.push_back(schoolRule ? "比赛正在进行或已无赛程" : "已无赛程");
    return;
  }
  lines.push_back("预计比赛时间");
  lines.push_back("  " + DateTimeToText(date));
}

// Each date adds its own lines until the body is used up, so a body ending after the name gives
// just the heading and the opponent.
void FillContestOwnSchedule(std::vector<std::string>& lines, const std::string& body, bool schoolRule) {
  lines.clear();
  FieldReader r(body, "own schedule");
  lines.push_back("个人预定赛程");
  lines.push_back("对手 " + ContestName(r));
  while (r.Remaining() > 0) AddContestDateLines(lines, ContestDate(r), schoolRule);
}

// The date comes before the opponent in the body but is shown after it. When there is no match,
// the rest of the body is left unread.
void FillContestPlayerSchedule(std::vector<std::string>& lines, const std::string& body, bool schoolRule) {
  lines.clear();
  FieldReader r(body, "player schedule");
  lines.push_back("玩家赛程");
  lines.push_back("选手 " + ContestName(r));
  const double date = ContestDate(r);
  if (schoolRule ? date <= 0 : date == 0) {
    AddContestDateLines(lines, date, schoolRule);
    return;
  }
  // This name has no length byte; it is whatever remains.
  lines.push_back("对手 " + std::string(r.NextBytes(r.Remaining(), "opponent")));
  AddContestDateLines(lines, date, schoolRule);
}

void FillContestTopEight(std::vector<std::string>& lines, const std::string& body) {
  lines.clear();
  FieldReader r(body, "best eight");
  lines.push_back("前八强名单");
  while (r.Remaining() > 0) lines.push_back("  " + ContestName(r));
}

std::string ContestScoreLine(uint32_t wins, uint32_t losses) {
  return "  " + std::to_string(wins) + " 胜 " + std::to_string(losses) + " 负";
}

// Wins and losses 3, 1, 2, 0 become one line of 5 and 1 for the school contest, but 3 and 1, then
// 2 and 0 under separate headings for the tournament.
void FillContestResults(std::vector<std::string>& lines, const std::string& body, bool schoolRule,
                        const char* namePrefix) {
  lines.clear();
  FieldReader r(body, "results");
  lines.push_back("比赛成绩");
  lines.push_back(namePrefix + ContestName(r));
  // Must be tested after the name and before the first count, since each read lowers Remaining.
  const bool finals = r.Remaining() == 4;
  if (!schoolRule) lines.push_back("初赛");
  // Held in 32 bits so that two byte counts can be summed without wrapping at 256.
  uint32_t wins = r.NextU8("wins");
  uint32_t losses = r.NextU8("losses");
  if (schoolRule) {
    if (finals) {
      wins += r.NextU8("second wins");
      losses += r.NextU8("second losses");
    }
    lines.push_back(ContestScoreLine(wins, losses));
    return;
  }
  lines.push_back(ContestScoreLine(wins, losses));
  if (!finals) return;
  lines.push_back("决赛");
  wins = r.NextU8("final wins");
  losses = r.NextU8("final losses");
  lines.push_back(ContestScoreLine(wins, losses));
}

void FillContestHistory(std::vector<std::string>& lines, uint16_t held, uint16_t edition, const std::string& names,
                        size_t maxNames) {
  lines.clear();
  lines.push_back("比赛已举办 " + std::to_string(held) + " 届");
  lines.push_back(" 第 " + std::to_string(edition) + " 届 比赛成绩");
  FieldReader r(names, "history names");
  // Ranks come from the order of the names, not from the body. Names past maxNames are ignored.
  for (size_t rank = 1; rank <= maxNames && r.Remaining() > 0; ++rank)
    lines.push_back("   " + std::to_string(rank) + " " + ContestName(r));
}
