/*
 * Runs a Go game on the client, taking captures, ko points and passes from the server's messages.
 * MouseDown sets the own stone at once and gives up the turn, but a move is counted only in
 * PlaceStone; RemoveStones and SetKoPoint bring its consequences. TurnFlags decides whose clock
 * TickClocks drains and whether a press may place a stone. Draw calls TickClocks every frame, so
 * the clocks advance by the time since the last frame.
 */
#include "features/minigames/b_gogame.h"

#include "base/qm_frameclock.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/tables.h"
#include "ui/qm_noteform.h"

TB_GoGame::TB_GoGame() : TB_BoardMatch(true, "BWBG1") {
  Running = true;  // the Go board counts as running from its creation
  const bool simplified = IsSimplifiedMode(false);
  PassButton = std::make_unique<TB_SGameBtn>(Archive.get(), simplified ? "BWHands" : "BWHand");
  PassButton->SetBounds(705, 243, 86, 48);
  PassButton->Style = 2;
  PassButton->OnMouseDown = [this] { PassClick(); };
  AbortButton = std::make_unique<TB_SGameBtn>(Archive.get(), simplified ? "BWStops" : "BWStop");
  AbortButton->SetBounds(705, 291, 86, 48);
  AbortButton->Style = 2;
  AbortButton->OnMouseDown = [this] { AbortClick(); };
  Ask("胜利条件\r1.食子数大于对手\r或\r2.已方总棋子数>180", 2, 0, false);
}

TB_GoGame::~TB_GoGame() = default;

std::string TB_GoGame::ClockText(int32_t remainingMs) {
  // SetUsedTime can leave a negative rest, which shows as 0:00. Otherwise part seconds are
  // dropped: 65900 gives 1:05.
  if (remainingMs < 0) remainingMs = 0;
  const int32_t seconds = (remainingMs % 60000) / 1000;
  return std::to_string(remainingMs / 60000) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

// ---- the server's messages ----------------------------------------------------------------

void TB_GoGame::StartGame(uint8_t mode, int32_t score0, int32_t score1) {
  SetRunning(true);
  TurnLabel->SetVisible(false);
  LastMoveMark->Visible = false;
  DrawAsked = AbortAsked = 0;
  KoSet = false;
  KoX = KoY = 0;
  const uint32_t own = OwnId();
  for (int seat = 0; seat < 2; ++seat) {
    if (own != 0 && static_cast<uint32_t>(TableSeat(seat)) == own) MySeat = static_cast<uint8_t>(seat);
    MovesLeft[seat] = 25;
    Captures[seat] = 0;
    LastTick[seat] = qm_NowTime;
    // The table's time is in minutes here: 10 gives 600000 ms.
    Remaining[seat] = TableTime() * 60000;
    Results[seat] = 0;
  }
  if (mode == 1) {
    MyColour = MySeat == 0 ? 1 : 2;
    SetTurn(0);
  } else if (mode == 2) {
    MyColour = MySeat == 0 ? 2 : 1;
    SetTurn(1);
  }
  ClearPoints();
  InitPanels();
  for (int seat = 0; seat < 2; ++seat) {
    PlayerPanel& p = Panels[static_cast<size_t>(PanelOfSeat(seat))];
    p.Texts[3].Text = "25手";
    p.Texts[4].Text = ClockText(Remaining[seat]);
    p.Texts[5].Text = "食子:0";
  }
  Panels[0].Texts[2].Text = std::to_string(MySeat == 0 ? score0 : score1);
  Panels[1].Texts[2].Text = std::to_string(MySeat == 0 ? score1 : score0);
  LoadPlayers();
}

bool TB_GoGame::PlaceStone(uint8_t seat, uint8_t x, uint8_t y, uint8_t colour) {
  // Cleared before the range test, so even a dropped move lifts the ko ban.
  KoSet = false;
  if (x >= kSize || y >= kSize || seat > 1) return false;
  ShowMark(x, y);
  // Written even on a taken point: MouseDown has already put the own stone there, and the move
  // still has to be counted below.
  Points[x][y].State = colour;
  CountMove(seat);
  return true;
}

void TB_GoGame::CountMove(int seat) {
  uint32_t& left = MovesLeft[static_cast<size_t>(seat)];
  // Runs from 25 down to 1 and then starts again at 25, so the panel never shows 0.
  left = left <= 1 ? 25 : left - 1;
  Panels[static_cast<size_t>(PanelOfSeat(seat))].Texts[3].Text = std::to_string(left) + "手";
  SetTurn(seat == 0 ? 1 : 0);
}

void TB_GoGame::SetUsedTime(uint8_t seat, uint16_t seconds) {
  if (seat > 1) return;
  // With 10 minutes and 90 used seconds, 600000 - 90000 leaves 510000 ms, shown as 8:30.
  Remaining[seat] = TableTime() * 60000 - static_cast<int32_t>(seconds) * 1000;
  Panels[static_cast<size_t>(PanelOfSeat(seat))].Texts[4].Text = ClockText(Remaining[seat]);
}

void TB_GoGame::RemoveStones(std::string_view pairs) {
  const int opponent = MySeat == 0 ? 1 : 0;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const uint8_t x = static_cast<uint8_t>(pairs[i]), y = static_cast<uint8_t>(pairs[i + 1]);
    if (x >= kSize || y >= kSize) continue;
    GoPoint& p = Points[x][y];
    // The colour must be read before State is cleared: a lost stone of MyColour counts for the
    // opponent.
    if (p.State == MyColour) ++Captures[static_cast<size_t>(opponent)];
    else ++Captures[MySeat];
    p.State = 0;
  }
  if (pairs.size() % 2 == 0) WriteCaptures();  // a malformed list keeps the texts
}

void TB_GoGame::WriteCaptures() {
  for (int seat = 0; seat < 2; ++seat)
    Panels[static_cast<size_t>(PanelOfSeat(seat))].Texts[5].Text = "食子:" + std::to_string(Captures[static_cast<size_t>(seat)]);
}

void TB_GoGame::Passed(uint8_t passer) {
  KoSet = false;
  // passer is the seat plus one: 1 means seat 0 passed and seat 1 is to move. The own pass gets no
  // notice.
  if (static_cast<uint8_t>(passer - 1) != MySeat) Ask("对方放弃这一手", 2, 0, false);
  if (passer == 1) SetTurn(1);
  else if (passer == 2) SetTurn(0);
}

void TB_GoGame::SetKoPoint(std::string_view payload) {
  if (payload.size() < 2) return;
  const uint8_t x = static_cast<uint8_t>(payload[0]), y = static_cast<uint8_t>(payload[1]);
  if (x >= kSize || y >= kSize) return;
  // Has to come after the PlaceStone of the same move, which clears KoSet. The ban then lasts
  // until the next stone or pass.
  KoSet = true;
  KoX = x;
  KoY = y;
}

// ---- turns and clocks ------------------------------------------------------------------------

void TB_GoGame::SetTurn(int seat) {
  if (seat == MySeat) TurnLabel->SetVisible(true);
  if (seat == 0 || seat == 1) {
    TurnFlags = {seat == 0, seat == 1};
    // The clock starts from now, so the time the other seat spent thinking is not charged.
    // Remaining is kept, as the time runs over the whole game.
    LastTick[static_cast<size_t>(seat)] = qm_NowTime;
  }
}

void TB_GoGame::TickClocks() {
  if (!Running) return;
  for (int seat = 0; seat < 2; ++seat) {
    // A time earlier than LastTick would make the unsigned difference below huge and end the game
    // at once.
    if (!TurnFlags[static_cast<size_t>(seat)] || qm_NowTime < LastTick[static_cast<size_t>(seat)]) continue;
    const uint32_t elapsed = qm_NowTime - LastTick[static_cast<size_t>(seat)];
    int32_t& left = Remaining[static_cast<size_t>(seat)];
    // The signed 64-bit compare matters when left is negative: as unsigned, -1000 would become
    // 4294966296 and look like plenty of time.
    if (static_cast<int64_t>(elapsed) <= left) {
      left -= static_cast<int32_t>(elapsed);
    } else {
      left = 0;
      // Only the own timeout is reported, and only once, since stopping the match ends later calls
      // at the top. The opponent's clock just rests at zero.
      if (seat == MySeat && MovesLeft[static_cast<size_t>(seat)] > 0) {
        Results = {};
        Results[MySeat] = 6;
        SendRequest(4, 0);
        SetRunning(false);
        TurnFlags[MySeat] = false;
      }
    }
    Panels[static_cast<size_t>(PanelOfSeat(seat))].Texts[4].Text = ClockText(left);
    LastTick[static_cast<size_t>(seat)] = qm_NowTime;
  }
}

// ---- the player -----------------------------------------------------------------------------

void TB_GoGame::MouseDown(uint8_t button, uint32_t, int32_t x, int32_t y) {
  if (button != 0 || !qm_MenuHandler) return;
  if (RoutePress(*qm_MenuHandler, button, x, y)) return;
  if (!TurnFlags[MySeat] || BoxVisible() || !Running) return;
  const int32_t point = PointAt(qm_MenuHandler->MouseX, qm_MenuHandler->MouseY, true);
  if (point < 0) return;
  // PointAt packs the point as x * 19 + y: 62 gives 3 and 5.
  const uint8_t px = static_cast<uint8_t>(point / kSize), py = static_cast<uint8_t>(point % kSize);
  if (KoSet && px == KoX && py == KoY) {
    AddNote("此点为打劫点，下一手才能下", 0);
    return;
  }
  Points[px][py].State = MyColour;
  if (qm_MsgSender) SendGoPlace(*qm_MsgSender, TableNumber(), static_cast<uint8_t>(MySeat + 1), MyColour, px, py);
  KoSet = false;
  // Stops the own clock and blocks a second stone until SetTurn gives the turn back.
  TurnFlags[MySeat] = false;
  TurnLabel->SetVisible(false);
}

void TB_GoGame::PassClick() {
  if (!Running || !TurnFlags[MySeat]) return;
  Results = {};
  Ask("确定要放弃这一手？", 1, 3, true);
}

void TB_GoGame::OnAnswer(bool yes, int32_t tag) {
  // Tags are per board: 3 is the pass question here but play again in TB_GoBang, which uses 3
  // where this board uses 5.
  switch (tag) {
    case 3:
      if (!yes) return;
      Results[MySeat] = 3;
      KoSet = false;
      if (qm_MsgSender) SendGoPass(*qm_MsgSender, TableNumber(), static_cast<uint8_t>(MySeat + 1));
      TurnLabel->SetVisible(false);
      break;
    case 4:
      if (!yes) return;
      Results[MySeat] = 4;
      ++AbortAsked;
      SendRequest(3, 0);
      break;
    case 5:
      AnswerPlayAgain(yes, 5);
      break;
    case 6:
      if (yes) Leave();
      break;
    case 14:
      if (yes) {
        SendRequest(3, 1);
        Ask("是否再玩一局？", 1, 5, true);
      } else {
        SendRequest(3, 2);
      }
      break;
    default:
      TB_BoardMatch::OnAnswer(yes, tag);
      break;
  }
}

void TB_GoGame::Draw(Tqm_MenuHandler& handler) {
  // Comes before the painting so that the panels show this frame's clock texts.
  TickClocks();
  DrawBoard(handler, false);
  ResignButton->Draw(handler);
  DrawButton->Draw(handler);
  PassButton->Draw(handler);
  AbortButton->Draw(handler);
  DrawBoxAndButtons(handler);
}
