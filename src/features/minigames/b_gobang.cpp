/*
 * Runs a five-in-a-row game on the client, from the opening message to the play-again question.
 * Draw drives it: every frame it ticks the seat clocks and the blinking stones, asks a question
 * that has fallen due and only then paints. MouseDown sets and counts an own stone before the
 * server hears of it, PlaceStone does so for the opponent's, and both end in FindFive. SetTurn
 * passes the move on by swapping the running seat clock, which also decides whether a press may
 * place a stone.
 */
#include "features/minigames/b_gobang.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/tables.h"

namespace {
// Timer values count hundredths of a second, so 500 makes a stone blink for five seconds.
constexpr uint32_t kFlashHundredths = 5000 / 10;
}  // namespace

TB_GoBang::TB_GoBang() : TB_BoardMatch(false, "BWBG2") {
  // Written directly, because SetRunning(false) would go through SeatTimers, which are still empty
  // here.
  Running = false;
  for (int seat = 0; seat < 2; ++seat) {
    auto timer = std::make_unique<TB_Timer>();
    timer->Tag = seat;
    timer->OnTimeOut = [this](int32_t tag) { TimeUp(tag); };
    SeatTimers[static_cast<size_t>(seat)] = std::move(timer);
  }
}

TB_GoBang::~TB_GoBang() = default;

void TB_GoBang::ResetSeatTimers() {
  const uint8_t seconds = TableTime();
  for (auto& t : SeatTimers) t->SetTime(0, 0, seconds, 0);
}

// ---- the server's messages ----------------------------------------------------------------

void TB_GoBang::StartGame(uint8_t mode, int32_t score0, int32_t score1) {
  SetRunning(true);
  ResultPending = false;
  DrawAsked = 0;
  const uint32_t own = OwnId();
  MySeat = own != 0 && static_cast<uint32_t>(TableSeat(0)) == own ? 0 : 1;
  MoveCounts = {};
  Results = {};
  FlashTimers.clear();
  flashesDone_.clear();
  TurnLabel->SetVisible(false);
  LastMoveMark->Visible = false;
  ClearPoints();
  ResetSeatTimers();
  // The opening seat holds colour 1 in both modes: mode 2 with MySeat 1 gives MyColour 1 and the
  // first turn.
  if (mode == 1) {
    MyColour = MySeat == 0 ? 1 : 2;
    SetTurn(0);
  } else if (mode == 2) {
    MyColour = MySeat == 0 ? 2 : 1;
    SetTurn(1);
  }
  Panels[0].Texts[2].Text = std::to_string(MySeat == 0 ? score0 : score1);
  Panels[1].Texts[2].Text = std::to_string(MySeat == 0 ? score1 : score0);
  InitPanels();
  LoadPlayers();
}

bool TB_GoBang::PlaceStone(uint8_t seat, uint8_t x, uint8_t y, uint8_t colour) {
  if (x >= kSize || y >= kSize || seat > 1) return false;
  GoPoint& p = Points[x][y];
  // MouseDown has already set and counted that stone, so going on would count the move twice.
  if (p.State != 0) return true;  // the echo of the own stone
  ShowMark(x, y);
  p.State = colour;
  CountMove(seat);
  // Has to follow CountMove, whose SetTurn starts the other seat's clock; a five then stops both
  // clocks.
  if (FindFive(x, y, colour) >= 0) SetRunning(false);
  return true;
}

void TB_GoBang::CountMove(int seat) {
  const uint32_t n = ++MoveCounts[static_cast<size_t>(seat)];
  Panels[static_cast<size_t>(PanelOfSeat(seat))].Texts[3].Text = "第" + std::to_string(n) + "手";
  SetTurn(seat == 0 ? 1 : 0);
}

void TB_GoBang::SetUsedTime(uint8_t seat, uint16_t seconds) {
  if (seat > 1) return;
  TB_Timer& t = *SeatTimers[seat];
  const uint32_t used = static_cast<uint32_t>(seconds) * 100;
  // With a ReloadValue of 3000, 12 used seconds leave 1800, shown as 18 seconds. More time than
  // the limit gives 0 instead of a value below it.
  t.SetValue(used > t.ReloadValue ? 0 : t.ReloadValue - used);
}

void TB_GoBang::FiveConfirmed(uint8_t seat) {
  SetRunning(false);
  Results = {};
  for (auto& t : SeatTimers) t->SetRunning(false);
  // Only starts the wait; ShowPendingResult asks once more than 3000 ms have gone by.
  ResultPending = true;
  ResultStart = qm_NowTime;
  ResultDelay = 3000;
  Winner = seat;
}

void TB_GoBang::ShowPendingResult() {
  if (!ResultPending || qm_NowTime - ResultStart <= ResultDelay) return;
  ResultPending = false;
  Ask(Winner == MySeat ? "你赢了！是否再玩一局？" : "你输了！是否再玩一局？", 1, 3, true);
}

// ---- five in a row ---------------------------------------------------------------------------

TB_GoBang::Five TB_GoBang::FindFiveOn(const Board& board, int32_t x, int32_t y, uint8_t colour) {
  Five five;
  for (int32_t dir = 0; dir < 4; ++dir) {
    // Nine cells centred on (x, y), which is index 4, so each of the five windows contains the new
    // stone. For (3, 2) and direction 0 they run from y -2 to 6: windows 0 and 1 fail the bounds
    // test, and window 2 covers y 0 to 4.
    std::array<std::array<int32_t, 2>, 9> line{};
    for (int32_t i = 0; i < 9; ++i) {
      switch (dir) {
        case 0: line[static_cast<size_t>(i)] = {x, y - 4 + i}; break;
        case 1: line[static_cast<size_t>(i)] = {x + 4 - i, y - 4 + i}; break;
        case 2: line[static_cast<size_t>(i)] = {x - 4 + i, y}; break;
        default: line[static_cast<size_t>(i)] = {x - 4 + i, y - 4 + i}; break;
      }
    }
    for (int32_t s = 0; s <= 4; ++s) {
      bool all = true;
      for (int32_t k = s; k < s + 5 && all; ++k) {
        const auto [px, py] = line[static_cast<size_t>(k)];
        all = px >= 0 && px < kSize && py >= 0 && py < kSize &&
              board[static_cast<size_t>(px)][static_cast<size_t>(py)].State == colour;
      }
      if (!all) continue;
      five.Direction = dir;
      for (int32_t k = 0; k < 5; ++k) five.Cells[static_cast<size_t>(k)] = line[static_cast<size_t>(s + k)];
      // The first full window ends the search, so a row of six also counts and gives five of its
      // stones, and a second line through the same stone is not reported.
      return five;
    }
  }
  return five;
}

int32_t TB_GoBang::FindFive(int32_t x, int32_t y, uint8_t colour) {
  const Five five = FindFiveOn(Points, x, y, colour);
  if (five.Direction >= 0)
    for (const auto& cell : five.Cells) StartFlash(cell[0], cell[1]);
  return five.Direction;
}

void TB_GoBang::StartFlash(int32_t x, int32_t y) {
  // Packs the point into one number: (3, 12) becomes 312, and FlashDone splits it again. This
  // works because y stays below 100.
  const int32_t tag = x * 100 + y;
  for (const auto& t : FlashTimers)
    if (t && t->Tag == tag) return;
  auto timer = std::make_unique<TB_Timer>();
  timer->SetPeriod(kFlashHundredths);
  timer->Tag = tag;
  timer->OnTimeOut = [this](int32_t t) { FlashDone(t); };
  timer->SetRunning(true);
  const auto free = std::find(FlashTimers.begin(), FlashTimers.end(), nullptr);
  if (free != FlashTimers.end()) *free = std::move(timer);
  else FlashTimers.push_back(std::move(timer));
}

// A flash timer ends inside its own tick: it is freed once the ticks are over.
void TB_GoBang::FlashDone(int32_t tag) {
  const int32_t x = tag / 100, y = tag % 100;
  if (x >= 0 && x < kSize && y >= 0 && y < kSize) Points[static_cast<size_t>(x)][static_cast<size_t>(y)].Shown = 1;
  flashesDone_.push_back(tag);
}

void TB_GoBang::UpdateFlash() {
  for (const auto& t : FlashTimers)
    if (t) t->Tick();
  // Comes before the blink loop, which would otherwise overwrite the Shown value that FlashDone
  // has just restored.
  for (int32_t tag : flashesDone_)
    for (auto& t : FlashTimers)
      if (t && t->Tag == tag) t.reset();
  flashesDone_.clear();
  for (const auto& t : FlashTimers) {
    if (!t) continue;
    const int32_t x = t->Tag / 100, y = t->Tag % 100;
    if (x < 0 || x >= kSize || y < 0 || y >= kSize) continue;
    // Hidden in the lower half of each second and shown in the upper: 230 hides the stone, 270
    // shows it.
    Points[static_cast<size_t>(x)][static_cast<size_t>(y)].Shown = t->Value % 100 < 50 ? 0 : 1;
  }
}

// ---- turns -------------------------------------------------------------------------------------

void TB_GoBang::SetTurn(int seat) {
  if (seat == MySeat) TurnLabel->SetVisible(true);
  // Both clocks return to the full limit, so the time allowed is per move and not per game.
  ResetSeatTimers();
  if (seat == 0 || seat == 1) {
    SeatTimers[static_cast<size_t>(seat)]->SetRunning(true);
    SeatTimers[static_cast<size_t>(seat == 0 ? 1 : 0)]->SetRunning(false);
  }
}

void TB_GoBang::SetRunning(bool flag) {
  Running = flag;
  if (flag) return;
  TurnLabel->SetVisible(false);
  for (auto& t : SeatTimers) t->SetRunning(false);
}

void TB_GoBang::TimeUp(int32_t seat) {
  // Each client reports only its own timeout; the opponent's clock running out changes nothing
  // here.
  if (seat != MySeat) return;
  SendRequest(3, 0);
  Ask("时间到！是否再玩一局？", 1, 3, true);
  SeatTimers[MySeat]->SetRunning(false);
  SetRunning(false);
}

// ---- the player ----------------------------------------------------------------------------

void TB_GoBang::MouseDown(uint8_t button, uint32_t, int32_t x, int32_t y) {
  if (button != 0 || !qm_MenuHandler) return;
  if (RoutePress(*qm_MenuHandler, button, x, y)) return;
  if (!SeatTimers[MySeat]->Running || BoxVisible()) return;
  const int32_t point = PointAt(qm_MenuHandler->MouseX, qm_MenuHandler->MouseY, true);
  if (point < 0) return;
  const uint8_t px = static_cast<uint8_t>(point / kSize), py = static_cast<uint8_t>(point % kSize);
  Points[px][py].State = MyColour;
  SeatTimers[MySeat]->SetRunning(false);
  TurnLabel->SetVisible(false);
  const uint32_t n = ++MoveCounts[MySeat];
  Panels[0].Texts[3].Text = "第" + std::to_string(n) + "手";
  const uint8_t seat = static_cast<uint8_t>(MySeat + 1);
  if (qm_MsgSender) SendGoBangPlace(*qm_MsgSender, TableNumber(), seat, MyColour, px, py);
  const int32_t dir = FindFive(px, py, MyColour);
  // After a five the turn is not passed on, so the opponent's clock is not started while the
  // server's confirmation is awaited.
  if (dir >= 0) {
    if (qm_MsgSender)
      SendGoBangFive(*qm_MsgSender, TableNumber(), seat, MyColour, px, py, static_cast<uint8_t>(dir));
  } else {
    SetTurn(MySeat == 0 ? 1 : 0);
  }
}

void TB_GoBang::OnAnswer(bool yes, int32_t tag) {
  // Tag 3 is asked by TimeUp and ShowPendingResult. AnswerPlayAgain and Leave can free the board,
  // so no member may be used after them.
  switch (tag) {
    case 3:
      AnswerPlayAgain(yes, 3);
      break;
    case 4:
      if (yes) Leave();
      break;
    case 12:
      SendRequest(2, yes ? 1 : 2);
      break;
    default:
      TB_BoardMatch::OnAnswer(yes, tag);
      break;
  }
}

void TB_GoBang::Draw(Tqm_MenuHandler& handler) {
  SeatTimers[0]->Tick();
  SeatTimers[1]->Tick();
  UpdateFlash();
  ShowPendingResult();
  for (int seat = 0; seat < 2; ++seat)
    Panels[static_cast<size_t>(PanelOfSeat(seat))].Texts[4].Text =
        "剩余" + std::to_string(SeatTimers[static_cast<size_t>(seat)]->Value / 100) + "秒";
  DrawBoard(handler, true);
  ResignButton->Draw(handler);
  DrawButton->Draw(handler);
  DrawBoxAndButtons(handler);
}
