// The game tables of the hall and the two-player board games (code 184):
// the table window's answers, the chess game's moves, banners and clocks,
// and the start of a table game.
#include <algorithm>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/amusement/drel_casino.h"
#include "features/amusement/pelk_chessman.h"
#include "graphics/qm_menuhandler.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace {

// Table game kinds of the scene controller.
constexpr int32_t kGoGame = 36, kChessGame = 37, kMahjongGame = 38, kGoBangGame = 39, kChessMahjongGame = 55;

// A chess point or piece number of a message, checked.
uint8_t ChessNumber(FieldReader& r, int last, const char* field) {
  const size_t at = r.Position();
  const uint8_t n = r.NextU8(field);
  if (n < 1 || n > last) r.BadValue(at, n, field);
  return n;
}

}  // namespace

// Sub-code 32: the tables of the hall.
void Tqm_StageCtrl::OnGameTableList(const std::string&) {
  if (!DrelCasino) EnsureManagedForm(DrelCasino).ShowKind(0);
}

// Sub-code 33: 2 bytes not used, int player id, byte result.
void Tqm_StageCtrl::OnOwnTableOpened(const std::string& rest) {
  FieldReader r(rest, "table opened (184)");
  r.Skip(2, "not used");
  r.NextI32("player id");
  const uint8_t result = r.NextU8("result");
  if (result == 1) return;  // the set-up menu of the own table is not built
  if (DrelCasino) DrelCasino->Ready = 1;
  AddNote("此桌已经有人开局", 0);
}

// Sub-code 35: byte result, then the opened table.
void Tqm_StageCtrl::OnOwnTableResult(const std::string& rest) {
  FieldReader r(rest, "table result (184)");
  if (r.NextU8("result") == 1) return;
  if (DrelCasino) DrelCasino->Ready = 1;
  AddNote("开桌失败", 0);
}

// Sub-code 36: byte seat (0 the join failed).
void Tqm_StageCtrl::OnTableJoined(const std::string& rest) {
  const uint8_t seat = FieldReader(rest, "table joined (184)").U8(0, "seat");
  if (seat == 0) {
    AddNote("加入失败", 0);
    if (DrelCasino) {
      DrelCasino->Ready = 1;
      DrelCasino->AskedTable = 0;
    }
    return;
  }
  AddNote("加入成功", 0);
  if (DrelCasino) {
    DrelCasino->OwnSeat = seat;
    DrelCasino->JoinPending = 0;
  }
}

// Sub-code 38: byte, byte table number, int player id: a player left a
// seat; an opponent of the running game leaving ends it.
void Tqm_StageCtrl::OnTablePlayerGone(const std::string& rest) {
  FieldReader r(rest, "table seat left (184)");
  r.Skip(2, "table");
  const int32_t id = r.NextI32("player id");
  if (!qm_SceneCtrl || qm_SceneCtrl->SceneKind != 3) return;
  const auto& players = qm_SceneCtrl->GameTablePlayers;
  const int32_t kind = qm_SceneCtrl->MiniGameKind;
  const bool tableGame = kind == kGoGame || kind == kChessGame || kind == kMahjongGame || kind == kGoBangGame ||
                         kind == kChessMahjongGame;
  if (players.empty() || !tableGame || id == OwnManOrRoleId()) return;
  if (std::find(players.begin(), players.end(), id) == players.end()) return;
  AddNote("对方已离开此局", 0);
}

// Sub-code 70: byte piece, byte from, byte to, optional byte captured
// piece, in the first mover's orientation.
void Tqm_StageCtrl::OnChessMove(const std::string& rest) {
  TPelk_ChessMan* chess = PelkChessMan;
  if (!chess) return;
  FieldReader r(rest, "chess move (184)");
  const uint8_t piece = ChessNumber(r, TPelk_ChessMan::kPieces, "piece");
  const uint8_t from = ChessNumber(r, TPelk_ChessMan::kPoints, "from point");
  const uint8_t to = ChessNumber(r, TPelk_ChessMan::kPoints, "to point");
  uint8_t captured = 0;
  if (r.Remaining() > 0) {
    const size_t at = r.Position();
    captured = r.NextU8("captured piece");
    if (captured > TPelk_ChessMan::kPieces) r.BadValue(at, captured, "captured piece");
  }
  chess->ApplyMove(piece, from, to, captured);
}

void Tqm_StageCtrl::OnChessLost(const std::string&) {
  if (PelkChessMan) PelkChessMan->Lost = 1;
}

void Tqm_StageCtrl::OnChessDrawOffer(const std::string&) {
  if (PelkChessMan) PelkChessMan->DrawRequest = 1;
}

// Sub-code 73: byte answer (1 accepted, 2 refused).
void Tqm_StageCtrl::OnChessDrawAnswer(const std::string& rest) {
  TPelk_ChessMan* chess = PelkChessMan;
  if (!chess) return;
  const uint8_t answer = FieldReader(rest, "chess draw answer (184)").U8(0, "answer");
  if (answer == 1) chess->DrawAccepted = 1;
  if (answer == 2) chess->DrawRefused = 1;
  chess->BannerTime = qm_NowTime;
}

// Sub-code 74: int loser id, byte reason.
void Tqm_StageCtrl::OnChessGameOver(const std::string& rest) {
  TPelk_ChessMan* chess = PelkChessMan;
  if (!chess) return;
  FieldReader r(rest, "chess game over (184)");
  const int32_t loser = r.NextI32("loser id");
  const uint8_t reason = r.NextU8("reason");
  chess->GameOver(loser == OwnManOrRoleId(), loser, reason);
}

// Sub-code 75: word seconds and byte moves of the first mover, then of the
// second mover.
void Tqm_StageCtrl::OnChessClocks(const std::string& rest) {
  TPelk_ChessMan* chess = PelkChessMan;
  if (!chess) return;
  FieldReader r(rest, "chess clocks (184)");
  const uint16_t firstSeconds = r.NextU16("first mover's seconds");
  const uint8_t firstMoves = r.NextU8("first mover's moves");
  const uint16_t secondSeconds = r.NextU16("second mover's seconds");
  const uint8_t secondMoves = r.NextU8("second mover's moves");
  const uint32_t ownSeconds = chess->OwnFirst ? firstSeconds : secondSeconds;
  const uint32_t opponentSeconds = chess->OwnFirst ? secondSeconds : firstSeconds;
  chess->OwnClockStart = qm_NowTime - ownSeconds * 1000;
  chess->OpponentClockStart = qm_NowTime - opponentSeconds * 1000;
  chess->OwnMoves = chess->OwnFirst ? firstMoves : secondMoves;
  chess->OpponentMoves = chess->OwnFirst ? secondMoves : firstMoves;
  const int64_t elapsed = static_cast<int64_t>(chess->Turn ? opponentSeconds : ownSeconds) * 1000;
  chess->StoppedClockText = TPelk_ChessMan::TimeText(elapsed, chess->Minutes);
}

// Sub-code 76: int first mover's id, int value of participant 1, int value
// of participant 2.
void Tqm_StageCtrl::OnChessNewRound(const std::string& rest) {
  TPelk_ChessMan* chess = PelkChessMan;
  if (!chess) return;
  FieldReader r(rest, "chess new game (184)");
  const int32_t firstMover = r.NextI32("first mover id");
  const int32_t value1 = r.NextI32("participant 1 value");
  const int32_t value2 = r.NextI32("participant 2 value");
  const int64_t own = OwnManOrRoleId();
  const bool ownIsFirstParticipant =
      qm_SceneCtrl && !qm_SceneCtrl->GameTablePlayers.empty() && qm_SceneCtrl->GameTablePlayers[0] == own;
  const int32_t ownValue = ownIsFirstParticipant ? value1 : value2;
  const int32_t opponentValue = ownIsFirstParticipant ? value2 : value1;
  chess->NewRound(firstMover == own, opponentValue, ownValue);
}

void Tqm_StageCtrl::OnChessContinueQuestion(const std::string&) {
  if (PelkChessMan) PelkChessMan->ContinueQuestion = 1;
}

void Tqm_StageCtrl::OnChessCheck(const std::string&) {
  if (PelkChessMan) PelkChessMan->Check = 1;
}

// Sub-code 198: byte game kind, then the game's own bytes; the whole
// payload goes to the running game of that kind. Of the games only the
// chess game (kind 2) runs here; its payload (u8 2, int player id, byte
// reason) tells that a player leaves the table.
void Tqm_StageCtrl::OnTwoPlayerGameStart(const std::string& rest) {
  FieldReader r(rest, "table game start (184)");
  const uint8_t kind = r.NextU8("game kind");
  if (kind != 2 || !PelkChessMan) return;
  const int32_t id = r.NextI32("player id");
  const uint8_t reason = r.NextU8("reason");
  std::string name;
  if (ManManager) {
    if (const Tqm_Man* man = ManManager->FindMan(static_cast<uint32_t>(id))) name = man->Name;
  }
  if (name.empty() && qm_PlayerManager) {
    if (const Tqm_Player* player = qm_PlayerManager->Find(id)) name = player->GetDisplayName();
  }
  if (reason == 1) AddNote(name + "筹码不足，无法进行游戏...", 0);
  if (reason == 2) AddNote(name + "离开游戏", 0);
}
