// The game tables of the hall and the two-player board games (code 184):
// the table window's answers, the chess game's moves, banners and clocks,
// and the start of a table game.
#include <algorithm>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/minigames/b_gobang.h"
#include "features/minigames/b_gogame.h"
#include "features/minigames/drel_casino.h"
#include "features/minigames/drel_casinomenu.h"
#include "features/minigames/pelk_chessman.h"
#include "features/minigames/pya_chessmj.h"
#include "features/minigames/pya_poker.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/handlers.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "features/minigames/minigames_module.h"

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

// Sub-code 32: the tables of the hall; opens the lobby when it is not open.
void OnGameTableList(HandlerContext&, const std::string& rest) {
  if (!MiniGamesModule::Get().CasinoInstance) {
    EnsureManagedForm(MiniGamesModule::Get().CasinoInstance);
    MiniGamesModule::Get().CasinoInstance->InitGameKind();
  }
  MiniGamesModule::Get().CasinoInstance->LoadTables(rest);
}

// Sub-code 33: 2 bytes not read, uint32 player id, byte result.
void OnOwnTableOpened(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "table opened (184)");
  r.Skip(2, "not read");
  const uint32_t id = r.NextU32("player id");
  const uint8_t result = r.NextU8("result");
  if (result == 1) {
    if (id == static_cast<uint32_t>(OwnManOrRoleId())) OpenCasinoMenu(2);
    return;
  }
  if (MiniGamesModule::Get().CasinoInstance) MiniGamesModule::Get().CasinoInstance->Idle = true;
  AddNote("此桌已经有人开局", 0);
}

// Sub-code 35: byte result, then the game kind and the opened table.
void OnOwnTableResult(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "table result (184)");
  if (r.NextU8("result") == 1) {
    if (MiniGamesModule::Get().CasinoInstance)
      MiniGamesModule::Get().CasinoInstance->TableOpened(r.Rest(1, "opened table"));
    return;
  }
  if (MiniGamesModule::Get().CasinoInstance) MiniGamesModule::Get().CasinoInstance->Idle = true;
  AddNote("开桌失败", 0);
}

// Sub-code 36: byte result (0 the join failed).
void OnTableJoined(HandlerContext&, const std::string& rest) {
  const uint8_t result = FieldReader(rest, "table joined (184)").U8(0, "result");
  if (result == 0) {
    AddNote("加入失败", 0);
    if (MiniGamesModule::Get().CasinoInstance) {
      MiniGamesModule::Get().CasinoInstance->Idle = true;
      MiniGamesModule::Get().CasinoInstance->AwaitedTable = 0;
    }
    return;
  }
  AddNote("加入成功", 0);
  if (MiniGamesModule::Get().CasinoInstance) MiniGamesModule::Get().CasinoInstance->JoinPossible = false;
}

// Sub-code 37: byte game kind, byte table, uint32 player id.
void OnTableSeatTaken(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "table seat taken (184)");
  const uint8_t kind = r.NextU8("game kind");
  const uint8_t table = r.NextU8("table");
  const uint32_t id = r.NextU32("player id");
  if (MiniGamesModule::Get().CasinoInstance) MiniGamesModule::Get().CasinoInstance->SeatTaken(kind, table, id);
}

// Sub-code 38: byte game kind, byte table, uint32 player id: a player left
// a seat; an opponent of the running table game leaving ends it.
void OnTablePlayerGone(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "table seat left (184)");
  const uint8_t kind = r.NextU8("game kind");
  const uint8_t table = r.NextU8("table");
  const uint32_t id = r.NextU32("player id");
  if (MiniGamesModule::Get().CasinoInstance) MiniGamesModule::Get().CasinoInstance->SeatLeft(kind, table, id);
  if (!qm_SceneCtrl || qm_SceneCtrl->SceneKind != 3) return;
  const auto& players = qm_SceneCtrl->GameTablePlayers;
  const int32_t game = qm_SceneCtrl->MiniGameKind;
  const bool tableGame = game == kGoGame || game == kChessGame || game == kMahjongGame || game == kGoBangGame ||
                         game == kChessMahjongGame;
  if (players.empty() || !tableGame || id == static_cast<uint32_t>(OwnManOrRoleId())) return;
  if (std::find(players.begin(), players.end(), static_cast<int32_t>(id)) == players.end()) return;
  qm_SceneCtrl->EndMiniGame();
  AddNote("对方已离开此局", 0);
}

// Sub-code 39: byte game kind, byte table: the game at the table begins.
void OnTableGameStart(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "table game start (184)");
  const uint8_t kind = r.NextU8("game kind");
  const uint8_t table = r.NextU8("table");
  if (MiniGamesModule::Get().CasinoInstance) MiniGamesModule::Get().CasinoInstance->StartTableGame(kind, table);
}

// Sub-code 40: byte game kind, byte table: the table no longer exists.
void OnTableClosed(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "table closed (184)");
  const uint8_t kind = r.NextU8("game kind");
  const uint8_t table = r.NextU8("table");
  if (MiniGamesModule::Get().CasinoInstance) MiniGamesModule::Get().CasinoInstance->TableClosed(kind, table);
}

// Sub-code 41: byte game kind, then uint32 player ids: players in the hall.
void OnHallPlayers(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "hall players (184)");
  const uint8_t kind = r.NextU8("game kind");
  if (MiniGamesModule::Get().CasinoInstance && kind == MiniGamesModule::Get().CasinoInstance->GameKind)
    MiniGamesModule::Get().CasinoInstance->AddHallPlayers(r.Rest(1, "player ids"));
}

// Sub-code 42: byte game kind, uint32 player id, byte flag (1 entered).
void OnHallPlayerChanged(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "hall player (184)");
  const uint8_t kind = r.NextU8("game kind");
  const uint32_t id = r.NextU32("player id");
  const uint8_t flag = r.NextU8("flag");
  if (MiniGamesModule::Get().CasinoInstance) MiniGamesModule::Get().CasinoInstance->HallPlayerChanged(kind, id, flag);
}

// Sub-codes 100..106: the Go board (only while it exists).
void OnGoMessage(HandlerContext&, uint8_t sub, const std::string& rest) {
  TB_GoGame* go = MiniGamesModule::Get().BGoGame;
  if (!go) return;
  FieldReader r(rest, "Go board (184)");
  switch (sub) {
    case 100: {
      const uint8_t mode = r.NextU8("mode");
      const int32_t score0 = r.NextI32("seat 0 score");
      const int32_t score1 = r.NonNegativeI32(5, "seat 1 score");
      go->StartGame(mode, score0, score1);
      break;
    }
    case 101: {
      if (rest.size() < 4 || rest[0] == 0) return;
      const uint8_t seat = static_cast<uint8_t>(r.U8(0, "seat") - 1);
      if (!go->PlaceStone(seat, r.U8(2, "x"), r.U8(3, "y"), r.U8(1, "colour"))) return;
      if (rest.size() >= 6) go->SetUsedTime(seat, r.U16(4, "used seconds"));
      break;
    }
    case 102:
      go->RemoveStones(rest);
      break;
    case 103:
      go->Passed(r.U8(0, "passer"));
      break;
    case 104:
      go->RequestReceived(rest);
      break;
    case 105:
      go->GameOver();
      break;
    case 106:
      go->SetKoPoint(rest);
      break;
    default:
      break;
  }
}

// Sub-codes 110..114: the five-in-a-row board (only while it exists).
void OnGoBangMessage(HandlerContext&, uint8_t sub, const std::string& rest) {
  TB_GoBang* board = MiniGamesModule::Get().BGoBang;
  if (!board) return;
  FieldReader r(rest, "five-in-a-row board (184)");
  switch (sub) {
    case 110: {
      const uint8_t mode = r.NextU8("mode");
      const int32_t score0 = r.NextI32("seat 0 score");
      const int32_t score1 = r.NonNegativeI32(5, "seat 1 score");
      board->StartGame(mode, score0, score1);
      break;
    }
    case 111: {
      if (rest.size() < 4 || rest[0] == 0) return;
      const uint8_t seat = static_cast<uint8_t>(r.U8(0, "seat") - 1);
      if (!board->PlaceStone(seat, r.U8(2, "x"), r.U8(3, "y"), r.U8(1, "colour"))) return;
      if (rest.size() >= 6) board->SetUsedTime(seat, r.U16(4, "used seconds"));
      break;
    }
    case 112: {
      const uint8_t seat = r.U8(0, "winner");
      if (seat == 0) return;
      board->FiveConfirmed(static_cast<uint8_t>(seat - 1));
      break;
    }
    case 113:
      board->RequestReceived(rest);
      break;
    case 114:
      board->GameOver();
      break;
    default:
      break;
  }
}

// Sub-code 70: byte piece, byte from, byte to, optional byte captured
// piece, in the first mover's orientation.
void OnChessMove(HandlerContext&, const std::string& rest) {
  TPelk_ChessMan* chess = MiniGamesModule::Get().PelkChessMan;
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

void OnChessLost(HandlerContext&, const std::string&) {
  if (MiniGamesModule::Get().PelkChessMan) MiniGamesModule::Get().PelkChessMan->Lost = 1;
}

void OnChessDrawOffer(HandlerContext&, const std::string&) {
  if (MiniGamesModule::Get().PelkChessMan) MiniGamesModule::Get().PelkChessMan->DrawRequest = 1;
}

// Sub-code 73: byte answer (1 accepted, 2 refused).
void OnChessDrawAnswer(HandlerContext&, const std::string& rest) {
  TPelk_ChessMan* chess = MiniGamesModule::Get().PelkChessMan;
  if (!chess) return;
  const uint8_t answer = FieldReader(rest, "chess draw answer (184)").U8(0, "answer");
  if (answer == 1) chess->DrawAccepted = 1;
  if (answer == 2) chess->DrawRefused = 1;
  chess->BannerTime = qm_NowTime;
}

// Sub-code 74: int id of the player the end concerns, byte reason.
void OnChessGameOver(HandlerContext&, const std::string& rest) {
  TPelk_ChessMan* chess = MiniGamesModule::Get().PelkChessMan;
  if (!chess) return;
  FieldReader r(rest, "chess game over (184)");
  const int32_t subject = r.NextI32("player id");
  const uint8_t reason = r.NextU8("reason");
  chess->GameOver(subject, reason);
}

// Sub-code 75: word seconds and byte moves of the first mover, then of the
// second mover.
void OnChessClocks(HandlerContext&, const std::string& rest) {
  TPelk_ChessMan* chess = MiniGamesModule::Get().PelkChessMan;
  if (!chess) return;
  FieldReader r(rest, "chess clocks (184)");
  const uint16_t firstSeconds = r.NextU16("first mover's seconds");
  const uint8_t firstMoves = r.NextU8("first mover's moves");
  const uint16_t secondSeconds = r.NextU16("second mover's seconds");
  const uint8_t secondMoves = r.NextU8("second mover's moves");
  chess->SyncClocks(firstSeconds, firstMoves, secondSeconds, secondMoves);
}

// Sub-code 76: int first mover's id, int chips of the table's first seat,
// int chips of its second seat.
void OnChessNewRound(HandlerContext&, const std::string& rest) {
  TPelk_ChessMan* chess = MiniGamesModule::Get().PelkChessMan;
  if (!chess) return;
  FieldReader r(rest, "chess new game (184)");
  const int32_t firstMover = r.NextI32("first mover id");
  const uint32_t chips1 = r.NextU32("first seat's chips");
  const uint32_t chips2 = r.NextU32("second seat's chips");
  const int64_t own = OwnManOrRoleId();
  const bool ownIsFirstSeat = !chess->Players.empty() && chess->Players[0] == own;
  chess->NewGame(firstMover, ownIsFirstSeat ? chips2 : chips1, ownIsFirstSeat ? chips1 : chips2);
}

void OnChessContinueQuestion(HandlerContext&, const std::string&) {
  if (MiniGamesModule::Get().PelkChessMan) MiniGamesModule::Get().PelkChessMan->ContinueQuestion = 1;
}

void OnChessCheck(HandlerContext&, const std::string&) {
  if (MiniGamesModule::Get().PelkChessMan) MiniGamesModule::Get().PelkChessMan->Check = 1;
}

// Sub-code 198: byte game kind, then the game's own bytes: a player left
// the table of that game (kind 1 Go, 2 chess, 4 five-in-a-row, 5 chess
// mahjong, 6 climbing cards): int player id, byte reason.
void OnTwoPlayerGameStart(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "table game start (184)");
  const uint8_t kind = r.NextU8("game kind");
  if (kind == 1 || kind == 4) {
    TB_BoardMatch* board = kind == 1 ? static_cast<TB_BoardMatch*>(MiniGamesModule::Get().BGoGame)
                                     : static_cast<TB_BoardMatch*>(MiniGamesModule::Get().BGoBang);
    TB_BoardMatch::PlayerLeft(board, r.Rest(1, "player left"));
    return;
  }
  // The four-player tables' notices are shown with or without an open table.
  if (kind == 5) {
    ShowChessMjNotice(rest);
    return;
  }
  if (kind == 6) {
    ShowPokerNotice(rest);
    return;
  }
  if (kind != 2) return;
  const int32_t id = r.NextI32("player id");
  const uint8_t reason = r.NextU8("reason");
  TPelk_ChessMan::ShowLeaveNotice(id, reason);
}

// Sub-codes 186..197: the chess mahjong table's messages, dropped while no
// table is open.
void OnChessMahjongMessage(HandlerContext&, uint8_t sub, const std::string& rest) {
  if (MiniGamesModule::Get().PyaChessMJ) MiniGamesModule::Get().PyaChessMJ->HandleMessage(sub, rest);
}

// Sub-codes 199..206: the climbing card table's messages, dropped while no
// table is open.
void OnPokerMessage(HandlerContext&, uint8_t sub, const std::string& rest) {
  if (MiniGamesModule::Get().PyaPoker) MiniGamesModule::Get().PyaPoker->HandleMessage(sub, rest);
}
