/*
 * Runs one pop-up whose mode selects the text drawn and the request a click sends. Callers enter
 * through Show, OpenTask or LoadPage; Draw then repaints each frame, counts a task decision down
 * and calls Show again, while MouseDown turns the point into a line number and acts on it by mode.
 * Drawing and hit testing share LinesOf and LineRect, so a clickable line is a drawn one. Page
 * limits how many table lines exist, and server text is kept separately in Lines. Close gives up
 * the window, so nothing here uses a member after calling it.
 */
#include "features/competitions/zor_pop5.h"

#include <cstdio>
#include <cstring>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "features/competitions/competitions_state.h"
#include "features/competitions/qm_wugonraceform.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/competitions.h"
#include "protocol/requests/contest.h"
#include "protocol/requests/move.h"
#include "protocol/requests/sea.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

// All four edges count as inside, so a rectangle from 10 to 20 holds eleven columns.
bool PopInside(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom; }

// Without a wrap width the box is sized from the byte count: 10 bytes give 16 * 10 + 16 = 176
// pixels.
void PopText(int32_t x, int32_t y, int32_t text, int32_t back, std::string_view s, int32_t wrap = 0,
             int32_t step = 16) {
  WidgetCanvas().DrawText(0, x, y, 0, text, back, wrap > 0 ? wrap : 16 * static_cast<int32_t>(s.size()) + 16, step, s,
                          true);
}

void PopBigText(int32_t x, int32_t y, int32_t text, std::string_view s) {
  WidgetCanvas().DrawText(2, x, y, 0, text, 0, 12 * static_cast<int32_t>(s.size()) + 24, 24, s, true);
}

// The returned views point at the table's own text, so the table has to outlive them.
template <size_t N>
std::vector<std::string_view> PopTable(const std::array<std::string_view, N>& t) {
  return std::vector<std::string_view>(t.begin(), t.end());
}

// The date-time of the next match as "yyyy/m/d , hh:mm:ss".
std::string PopDateText(double days) {
  const platform::LocalDateTime t = platform::FromDateTime(days);
  char text[48];
  // Month and day are written without padding, the time parts with two digits; snprintf cuts the
  // text at the buffer's 48 bytes.
  std::snprintf(text, sizeof text, "%04d/%d/%d , %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

// Draw and MouseDown both measure the link rectangle from this text, which keeps the drawn and the
// clickable link equal.
constexpr std::string_view kPastResultsLink = "查询历届成绩";

}  // namespace

Tzor_Pop_5::Tzor_Pop_5() {
  // This is the small layout. Paint tells the two layouts apart by the width alone, so 254 must
  // not become 300.
  SetBounds(300, 200, 254, 240);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("ash002");
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(223, 5, 16, 16);
  close->Picture = WidgetCanvas().FindPicture("cls002");
  close->Visible = true;
  close->Enabled = true;
  close->OnMouseDown = [this] { Close(); };
  CloseButton = close;
}

// Task 0 in the default result is how callers recognise a mode that is no task stage, such as 11
// to 13 and 16. Modes 22 and 23 share one field.
Tzor_Pop_5::TaskStage Tzor_Pop_5::TaskOf(uint8_t mode) {
  switch (mode) {
    case 3: return {1, 430200};
    case 4: return {1, 460000};
    case 5: return {2, 645500};
    case 6: return {2, 645600};
    case 7: return {3, 380300};
    case 8: return {3, 380900};
    case 9: return {4, 127501};
    case 10: return {4, 127502};
    case 14: return {5, 491500};
    case 15: return {5, 491600};
    case 17: return {6, 211400};
    case 18: return {6, 211600};
    case 19: return {7, 1713400};
    case 20: return {7, 1713200};
    case 21: return {7, 1713700};
    case 22: case 23: return {7, 1713300};
    case 24: return {8, 251301};
    case 25: return {8, 251601};
    case 26: return {9, 1736603};
    case 27: return {9, 1736808};
    case 28: return {10, 1739900};
    case 29: return {10, 1740100};
    default: return {0, 0};
  }
}

std::vector<std::string_view> Tzor_Pop_5::LinesOf(uint8_t mode) {
  switch (mode) {
    case 0: case 1: return PopTable(gamedata::HeroBoardQueryLines);
    case 2: return PopTable(gamedata::ChampionPrizeLines);
    case 11: return PopTable(gamedata::SiegeChoiceLinesABC);
    case 12: return PopTable(gamedata::SiegeChoiceLinesAB);
    case 13: return PopTable(gamedata::SiegeChoiceLinesAC);
    case 251: return PopTable(gamedata::ExchangeConfirmLines);
    case 255: return PopTable(gamedata::TournamentQueryLines);
    // Task stages share one pair of choices. Modes 252 to 254 get no lines here, so LineAt finds
    // nothing in them and their content comes from Lines.
    default: return TaskOf(mode).Task != 0 ? PopTable(gamedata::TaskChoiceLines) : std::vector<std::string_view>{};
  }
}

void Tzor_Pop_5::Show(uint8_t page, uint8_t mode) {
  Page = page;
  Mode = mode;
  // The large layout is 46 pixels wider, so the close button moves with the right edge, from 223
  // to 264.
  if (mode >= 252 && mode <= 254) {
    SetBounds(250, 80, 300, 400);
    Picture = WidgetCanvas().FindPicture("ash004");
    CloseButton->SetBounds(264, 16, 16, 16);
  }
  Visible = true;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Tzor_Pop_5::Close() {
  // The owning pointer lets go without deleting before the window is handed on; otherwise it would
  // still own a form that is being released elsewhere.
  if (CompetitionsState::Of(CompetitionsModule::Get()).Pop_5.get() == this) CompetitionsState::Of(CompetitionsModule::Get()).Pop_5.release();
  ReleaseServiceWindow(this);
}

void Tzor_Pop_5::LoadPage(uint8_t kind, const std::string& payload) {
  if (kind >= 5) return;  // no mode follows 255
  // The kind selects the mode by addition: 1 gives 252 and 3 gives 254. A kind of 5 would reach
  // 256 and wrap to mode 0 in the byte, hence the guard above. The line count is 0 because these
  // pages draw Lines instead of a line table.
  Show(0, static_cast<uint8_t>(251 + kind));
  FieldReader r(payload, "tournament page");
  if (kind == 1) {
    double days = 0;
    const std::string_view date = r.NextBytes(8, "match date");
    // The date arrives as the eight raw bytes of a double; copying them avoids reading a double
    // from an address that may not be aligned for one.
    std::memcpy(&days, date.data(), 8);
    TimeText = PopDateText(days);
    Lines.assign(1, std::string(r.Rest(8, "next opponent")));
  } else if (kind == 2) {
    Lines.clear();
    // Each name is a length byte followed by that many bytes, and the names run to the end of the
    // payload. No bytes at all leave the list empty.
    while (r.Remaining() > 0) {
      const uint8_t n = r.NextU8("name length");
      Lines.emplace_back(r.NextBytes(n, "name"));
    }
  } else if (kind == 3) {
    HeldCount = r.NextU16("editions held");
    QueriedNumber = r.NextU16("edition asked");
    Lines.clear();
    Lines.push_back("比赛已举办 " + std::to_string(HeldCount) + " 届");
    Lines.push_back(" 第 " + std::to_string(QueriedNumber) + " 届 比赛成绩");
    // The rank is not in the payload; it is the position of the name, counted from 1.
    for (int rank = 1; r.Remaining() > 0; ++rank) {
      const uint8_t n = r.NextU8("name length");
      Lines.push_back("   " + std::to_string(rank) + " " + std::string(r.NextBytes(n, "name")));
    }
  }
}

void Tzor_Pop_5::OpenTask(uint8_t mode, uint32_t dialogueStart) {
  TaskStart = dialogueStart;
  // The countdown starts at the dialogue, not at the pop-up: opened 45.5 seconds into it, elapsed
  // is 45 and 135 seconds remain. A late opening stops at 0 instead of going negative.
  const uint32_t elapsed = (qm_NowTime - dialogueStart) / 1000;
  RemainingSeconds = elapsed >= 180 ? 0 : static_cast<int32_t>(180 - elapsed);
  Show(2, mode);
}

void Tzor_Pop_5::QueryNumberEntered(bool ok, int32_t number) {
  // Set back on a cancelled prompt too, because Draw paints nothing in modes 252 to 254 while the
  // flag is 0.
  ShowFlag = 1;
  if (ok && number > 0 && qm_MsgSender) SendPastResultsQuery(*qm_MsgSender, static_cast<uint16_t>(number));
}

TRect Tzor_Pop_5::LineRect(int i, int32_t bytes) const {
  return TRect{Left + 18, Top + 45 + 25 * (i - 1), Left + 12 * bytes, Top + 61 + 25 * (i - 1)};
}

int Tzor_Pop_5::LineAt(int32_t x, int32_t y) const {
  const auto lines = LinesOf(Mode);
  int hit = 0;
  // Both the line count given to Show and the table size limit the loop, so a count larger than
  // the table reads nothing past its end.
  for (int i = 1; i <= Page && i <= static_cast<int>(lines.size()); ++i) {
    TRect r = LineRect(i, static_cast<int32_t>(lines[static_cast<size_t>(i - 1)].size()));
    // The three extra pixels still leave a gap between neighbouring lines, so at most one line can
    // hit.
    r.Top -= 3;
    if (PopInside(r, x, y)) hit = i;
  }
  return hit;
}

void Tzor_Pop_5::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Width == 300) return c.DrawPicture(Picture, Left, Top, true);
  // The small window is stitched from two strips of its picture: rows 0 to 100 on top, then rows
  // 160 to 240 directly below at Top + 100. The middle of the picture is left out and 180 rows are
  // drawn.
  c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, Height - 140}, true);
  c.DrawPictureRect(Picture, Left, Top + 100, TRect{0, Height - 80, Width, Height}, true);
}

void Tzor_Pop_5::DrawLines(Tqm_MenuHandler& handler) {
  const auto lines = LinesOf(Mode);
  for (int i = 1; i <= Page && i <= static_cast<int>(lines.size()); ++i) {
    const std::string_view line = lines[static_cast<size_t>(i - 1)];
    const int32_t bytes = static_cast<int32_t>(line.size());
    const TRect r = LineRect(i, bytes);
    const bool lit = PopInside(r, handler.MouseX, handler.MouseY);
    WidgetCanvas().DrawText(0, r.Left, r.Top, 0, lit ? 0x001F : 0x0841, lit ? 0x07E0 : 0, 12 * bytes, 16, line,
                            !lit);
    if (lit && IsSiegeMode(Mode) && i >= 2) {
      const uint16_t item = (Mode == 13 || i == 3) ? 48039 : 48038;
      WidgetCanvas().DrawItemJpeg(424, 250, item);
    }
  }
}

void Tzor_Pop_5::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  if (Mode >= 252 && Mode <= 254 && ShowFlag == 0) return;
  Paint();
  // Repeating Show every frame keeps the pop-up active and modal. Left and Top are read after it
  // because Show may change the bounds.
  Show(Page, Mode);
  const int32_t L = Left, T = Top;
  const TaskStage task = TaskOf(Mode);
  switch (Mode) {
    case 0: PopText(L + 60, T + 20, 0x001F, 0, "查询历届英雄"); break;
    case 1: PopText(L + 60, T + 20, 0x001F, 0, "查询本届赛程"); break;
    case 2: PopText(L + 60, T + 20, 0x001F, 0, "兑换武林盟主奖项"); break;
    case 251: PopText(L + 20, T + 20, 0x001F, 0, "兑换玄穹币还会送对对碰代币", 312); break;
    case 252:
      PopBigText(L + 30, T + 40, 0xF800, "下一场比赛对手与时间");
      PopText(L + 40, T + 120, 0x001F, 0, "下次比赛对手: " + (Lines.empty() ? std::string() : Lines[0]));
      PopText(L + 40, T + 150, 0x001F, 0, TimeText);
      break;
    case 253:
      PopBigText(L + 50, T + 40, 0xF800, "武林大会前 八 强");
      for (size_t n = 0; n < Lines.size(); ++n)
        PopText(L + 40, T + 120 + 20 * static_cast<int32_t>(n), 0x001F, 0, std::to_string(n + 1) + ". " + Lines[n]);
      break;
    case 254: {
      PopBigText(L + 40, T + 40, 0xF800, "请点选查询项目");
      // MouseDown tests this same rectangle, so both places have to change together.
      const TRect link{L + 60, T + 80, L + 62 + 8 * static_cast<int32_t>(kPastResultsLink.size()), T + 96};
      const bool lit = PopInside(link, handler.MouseX, handler.MouseY);
      WidgetCanvas().DrawText(0, L + 60, T + 80, 0, lit ? 0x001F : 0x0841, lit ? 0x07E0 : 0,
                              12 * static_cast<int32_t>(kPastResultsLink.size()), 16, kPastResultsLink, !lit);
      int32_t y = 150;
      for (const std::string& line : Lines) {
        PopText(L + 60, T + y, 0x001F, 0, line, 256, 18);
        // The next line moves down by the rows this one fills, at 26 bytes a row rounded up: 30
        // bytes count as (30 + 25) / 26 = 2 rows, or 36 pixels.
        y += 18 * ((static_cast<int32_t>(line.size()) + 25) / 26);
      }
      break;
    }
    case 255: PopText(L + 60, T + 20, 0x001F, 0, "查询名次战绩"); break;
    default: break;
  }
  if (task.Task != 0) {
    const uint32_t elapsed = (qm_NowTime - TaskStart) / 1000;
    RemainingSeconds = elapsed >= 180 ? 0 : static_cast<int32_t>(180 - elapsed);
    // The last minute changes the colours from blue on green to white on red; 60 seconds still has
    // the first pair.
    const bool long_ = RemainingSeconds >= 60;
    WidgetCanvas().DrawText(0, L + 60, T + 20, 0, long_ ? 0x001F : 0xFFFF, long_ ? 0x07E0 : 0xF800, 200, 16,
                            "剩余思考时间:" + std::to_string(RemainingSeconds) + "秒", false);
    for (size_t n = 1; n <= gamedata::TaskWarningLines.size(); ++n) {
      const std::string_view line = gamedata::TaskWarningLines[n - 1];
      PopText(L + 40, T + 73 + 20 * static_cast<int32_t>(n), 0xA800, 0, line, 12 * static_cast<int32_t>(line.size()),
              12);
    }
    // Running out of time sends the same decision 2 as a click on the second line. The return
    // matters, since the window is given up by Close and must not be drawn any further.
    if (elapsed >= 180) {
      if (qm_MsgSender) SendTaskDecision(*qm_MsgSender, 2, task.Task);
      return Close();
    }
  }
  DrawLines(handler);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tzor_Pop_5::SiegeClick(int line) {
  const bool vehicle = line >= 2;
  if (vehicle && qm_Role1) {
    for (size_t i = 1; i < qm_Role1->FStatus.size(); ++i)
      if (qm_Role1->FStatus[i] != 0) return AddNote("状态中无法使用", 0);
  }
  const uint16_t option = Mode == 13 ? (line == 2 ? 2 : 0) : static_cast<uint16_t>(line - 1);
  // The siege field the headquarters talk chose (9606..9613), which the
  // entry point is picked for too; the shown map is still the town's.
  const int32_t field = qm_MenuHandler ? qm_MenuHandler->CurrentMapNumber : 0;
  // The entry point stays 0, 0 when there is no qm_Qo to pick one.
  uint16_t x = 0, y = 0;
  if (qm_Qo) qm_Qo->PickEntryPoint(2, x, y);
  if (!qm_MsgSender) return;
  SendMark(*qm_MsgSender, static_cast<uint16_t>(field), x, y, 7);
  SendFightRequest(*qm_MsgSender, 0, 1, 2, 1, 5, 0, 5, field, platform::Random(65535), 0, option);
}

void Tzor_Pop_5::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  if (Mode == 254) {
    const TRect link{Left + 60, Top + 80, Left + 62 + 8 * static_cast<int32_t>(kPastResultsLink.size()), Top + 96};
    if (!PopInside(link, x, y)) return;
    ShowFlag = 0;
    // The answer looks the pop-up up again instead of capturing this, because the window may have
    // been closed while the prompt was open.
    AskText("请输入查询届数", 65535, [](bool ok, int32_t number) {
      if (CompetitionsState::Of(CompetitionsModule::Get()).Pop_5) CompetitionsState::Of(CompetitionsModule::Get()).Pop_5->QueryNumberEntered(ok, number);
    });
    return;
  }
  const int line = LineAt(x, y);
  if (line == 0) return;
  Tqm_MsgSender* s = qm_MsgSender;
  const TaskStage task = TaskOf(Mode);
  if (task.Task != 0) {
    if (s) SendTaskDecision(*s, line == 1 ? 1 : 2, task.Task);
    if (s && line == 1) SendFightRequest(*s, 0, 1, 1, 0, 14, 0, 0, task.Field, platform::Random(113465536), 0, 0);
    return Close();
  }
  if (IsSiegeMode(Mode)) return SiegeClick(line);
  switch (Mode) {
    case 0:
      // The chosen row is stored in the shared state before the query goes out.
      CompetitionsState::Of(CompetitionsModule::Get()).TournamentRow = static_cast<uint8_t>(line);
      if (s) SendTournamentHistoryQuery(*s, 0, static_cast<uint8_t>(line));
      return Close();
    case 1:
      EnsureManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).WugonRaceForm).Open(static_cast<uint8_t>(line));
      return Close();
    case 2:
      if (s) SendContestRequest(*s, 5, std::string(1, static_cast<char>(line)));
      return Close();
    case 251:
      if (line == 1 && s) SendCoinExchange(*s);
      if (line == 2) Close();
      return;
    case 255:
      if (s) {
        if (line == 1) SendRankingQuery(*s, 0x64);
        else if (line == 2) SendRankingQuery(*s, 0);
        else if (line == 5) SendPastResultsQuery(*s, 0);
        else SendTournamentPageQuery(*s, static_cast<uint8_t>(line - 2));
      }
      return Close();
    default:
      return;
  }
}
