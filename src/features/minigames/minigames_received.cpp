// The mini games' received codes: the game tables of the hall and the
// two-player board games (code 184: the table window's answers, the chess
// game's moves, banners and clocks, the start of a table game), the mahjong
// table (184/51..65), the server's end of a running mini game (181/16), and
// the gambling hall: the dice tables (sitting down, the lock list, the
// single table's roll, the multi-player dice game) and the number lottery
// (字花): a ticket bought, the draw and the lottery's chat channel.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/minigames_received.h"
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "base/qm_wextime.h"
#include "features/minigames/b_gobang.h"
#include "features/minigames/b_gogame.h"
#include "features/minigames/drel_casino.h"
#include "features/minigames/drel_casinomenu.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/pelk_chessman.h"
#include "features/minigames/pya_chessmj.h"
#include "features/minigames/pya_poker.h"
#include "features/minigames/qm_minigames.h"
#include "features/minigames/wex_lockform.h"
#include "features/minigames/wex_multidicehandle.h"
#include "features/minigames/zor_mj.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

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
void OnGameTableList(const std::string& rest) {
  if (!MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) {
    EnsureManagedForm(MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance);
    MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->InitGameKind();
  }
  MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->LoadTables(rest);
}

// Sub-code 33: 2 bytes not read, int player id, byte result.
void OnOwnTableOpened(const std::string& rest) {
  FieldReader r(rest, "table opened (184)");
  r.Skip(2, "not read");
  const auto id = static_cast<uint32_t>(r.NonNegativeI32(r.Position(), "player id"));
  r.Skip(4, "player id");
  const uint8_t result = r.NextU8("result");
  if (result == 1) {
    if (id == static_cast<uint32_t>(OwnManOrRoleId())) OpenCasinoMenu(2);
    return;
  }
  if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->Idle = true;
  AddNote("此桌已经有人开局", 0);
}

// Sub-code 35: byte result, then the game kind and the opened table.
void OnOwnTableResult(const std::string& rest) {
  FieldReader r(rest, "table result (184)");
  if (r.NextU8("result") == 1) {
    if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance)
      MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->TableOpened(r.Rest(1, "opened table"));
    return;
  }
  if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->Idle = true;
  AddNote("开桌失败", 0);
}

// Sub-code 36: byte result (0 the join failed).
void OnTableJoined(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "table joined (184)").U8(0, "result");
  if (result == 0) {
    AddNote("加入失败", 0);
    if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) {
      MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->Idle = true;
      MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->AwaitedTable = 0;
    }
    return;
  }
  AddNote("加入成功", 0);
  if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->JoinPossible = false;
}

// Sub-code 37: byte game kind, byte table, uint32 player id.
void OnTableSeatTaken(const std::string& rest) {
  FieldReader r(rest, "table seat taken (184)");
  const uint8_t kind = r.NextU8("game kind");
  const uint8_t table = r.NextU8("table");
  const uint32_t id = r.NextU32("player id");
  if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->SeatTaken(kind, table, id);
}

// Sub-code 38: byte game kind, byte table, int player id: a player left a
// seat; an opponent of the running table game leaving ends it.
void OnTablePlayerGone(const std::string& rest) {
  FieldReader r(rest, "table seat left (184)");
  const uint8_t kind = r.NextU8("game kind");
  const uint8_t table = r.NextU8("table");
  const auto id = static_cast<uint32_t>(r.NonNegativeI32(r.Position(), "player id"));
  r.Skip(4, "player id");
  if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->SeatLeft(kind, table, id);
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
void OnTableGameStart(const std::string& rest) {
  FieldReader r(rest, "table game start (184)");
  const uint8_t kind = r.NextU8("game kind");
  const uint8_t table = r.NextU8("table");
  if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->StartTableGame(kind, table);
}

// Sub-code 40: byte game kind, byte table: the table no longer exists.
void OnTableClosed(const std::string& rest) {
  FieldReader r(rest, "table closed (184)");
  const uint8_t kind = r.NextU8("game kind");
  const uint8_t table = r.NextU8("table");
  if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->TableClosed(kind, table);
}

// Sub-code 41: byte game kind, then uint32 player ids: players in the hall.
void OnHallPlayers(const std::string& rest) {
  FieldReader r(rest, "hall players (184)");
  const uint8_t kind = r.NextU8("game kind");
  if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance && kind == MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->GameKind)
    MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->AddHallPlayers(r.Rest(1, "player ids"));
}

// Sub-code 42: byte game kind, uint32 player id, byte flag (1 entered).
void OnHallPlayerChanged(const std::string& rest) {
  FieldReader r(rest, "hall player (184)");
  const uint8_t kind = r.NextU8("game kind");
  const uint32_t id = r.NextU32("player id");
  const uint8_t flag = r.NextU8("flag");
  if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->HallPlayerChanged(kind, id, flag);
}

// Sub-codes 100..106: the Go board (only while it exists).
void OnGoMessage(uint8_t sub, const std::string& rest) {
  TB_GoGame* go = MiniGamesState::Of(MiniGamesModule::Get()).BGoGame.get();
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
void OnGoBangMessage(uint8_t sub, const std::string& rest) {
  TB_GoBang* board = MiniGamesState::Of(MiniGamesModule::Get()).BGoBang.get();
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
void OnChessMove(const std::string& rest) {
  TPelk_ChessMan* chess = MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan.get();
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

void OnChessLost(const std::string&) {
  if (MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan) MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan->Lost = 1;
}

void OnChessDrawOffer(const std::string&) {
  if (MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan) MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan->DrawRequest = 1;
}

// Sub-code 73: byte answer (1 accepted, 2 refused).
void OnChessDrawAnswer(const std::string& rest) {
  TPelk_ChessMan* chess = MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan.get();
  if (!chess) return;
  const uint8_t answer = FieldReader(rest, "chess draw answer (184)").U8(0, "answer");
  if (answer == 1) chess->DrawAccepted = 1;
  if (answer == 2) chess->DrawRefused = 1;
  chess->BannerTime = qm_NowTime;
}

// Sub-code 74: int id of the player the end concerns, byte reason.
void OnChessGameOver(const std::string& rest) {
  TPelk_ChessMan* chess = MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan.get();
  if (!chess) return;
  FieldReader r(rest, "chess game over (184)");
  const int32_t subject = r.NonNegativeI32(r.Position(), "player id");
  r.Skip(4, "player id");
  const uint8_t reason = r.NextU8("reason");
  chess->GameOver(subject, reason);
}

// Sub-code 75: word seconds and byte moves of the first mover, then of the
// second mover.
void OnChessClocks(const std::string& rest) {
  TPelk_ChessMan* chess = MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan.get();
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
void OnChessNewRound(const std::string& rest) {
  TPelk_ChessMan* chess = MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan.get();
  if (!chess) return;
  FieldReader r(rest, "chess new game (184)");
  const int32_t firstMover = r.NonNegativeI32(r.Position(), "first mover id");
  r.Skip(4, "first mover id");
  const uint32_t chips1 = r.NextU32("first seat's chips");
  const uint32_t chips2 = r.NextU32("second seat's chips");
  const int64_t own = OwnManOrRoleId();
  const bool ownIsFirstSeat = !chess->Players.empty() && chess->Players[0] == own;
  chess->NewGame(firstMover, ownIsFirstSeat ? chips2 : chips1, ownIsFirstSeat ? chips1 : chips2);
}

void OnChessContinueQuestion(const std::string&) {
  if (MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan) MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan->ContinueQuestion = 1;
}

void OnChessCheck(const std::string&) {
  if (MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan) MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan->Check = 1;
}

// Sub-code 198: byte game kind, then the game's own bytes: a player left
// the table of that game (kind 1 Go, 2 chess, 4 five-in-a-row, 5 chess
// mahjong, 6 climbing cards): int player id, byte reason.
void OnTwoPlayerGameStart(const std::string& rest) {
  FieldReader r(rest, "table game start (184)");
  const uint8_t kind = r.NextU8("game kind");
  if (kind == 1 || kind == 4) {
    TB_BoardMatch* board = kind == 1 ? static_cast<TB_BoardMatch*>(MiniGamesState::Of(MiniGamesModule::Get()).BGoGame.get())
                                     : static_cast<TB_BoardMatch*>(MiniGamesState::Of(MiniGamesModule::Get()).BGoBang.get());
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
void OnChessMahjongMessage(uint8_t sub, const std::string& rest) {
  if (MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ) MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ->HandleMessage(sub, rest);
}

// Sub-codes 199..206: the climbing card table's messages, dropped while no
// table is open.
void OnPokerMessage(uint8_t sub, const std::string& rest) {
  if (MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker) MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker->HandleMessage(sub, rest);
}

// The mahjong table's messages (code 184, sub-codes 51..65): the dice, the
// deal, flower replacements, the round's result, claims, draws, discards,
// the turn, the control commands and the scores. Each is ignored while no
// mahjong table exists. The fields are read whole before anything changes;
// a seat outside 1..4, a winner seat above 4 or a negative round value is
// dropped with a warning line; a short message, or a dealer id with its top
// bit set, is an error line.

namespace {

bool MjSeatInRange(int sub, int seat) {
  if (seat >= 1 && seat <= 4) return true;
  LogWarning("mahjong message 184/" + std::to_string(sub) + ": seat " + std::to_string(seat) +
             " outside 1..4, message dropped");
  return false;
}

// Success flag of the claim, draw and discard messages.
bool MjSucceeded(FieldReader& r) { return r.NextU8("success flag") == 1; }

}  // namespace

void OnMahjongMessage(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "mahjong message (184)");
  TZOR_Mj* mj = MiniGamesState::Of(MiniGamesModule::Get()).ZorMj.get();
  if (!mj) return;
  const bool inResult = mj->Phase == 2;
  switch (sub) {
    case 51: {
      const uint8_t d1 = r.NextU8("die 1"), d2 = r.NextU8("die 2"), d3 = r.NextU8("die 3");
      mj->OnDice(d1, d2, d3);
      break;
    }
    case 52: {
      const int32_t dealer = r.NonNegativeI32(r.Position(), "dealer id");
      r.Skip(4, "dealer id");
      const uint8_t wind = r.NextU8("round wind");
      const int32_t unused = r.NextI32("round value");
      std::array<int32_t, 4> scores{};
      for (int32_t& s : scores) s = static_cast<int32_t>(static_cast<int64_t>(r.NextI32("seat score")) - 60000);
      const std::string tiles(r.NextBytes(r.Remaining(), "own tiles"));
      if (unused < 0) {
        LogWarning("mahjong message 184/52: negative round value, message dropped");
        return;
      }
      mj->OnDeal(static_cast<uint32_t>(dealer), wind, scores, tiles);
      break;
    }
    case 53: {
      const uint8_t seat = r.NextU8("seat");
      const uint8_t n = r.NextU8("tile count");
      const std::string newTiles(r.NextBytes(n, "new tiles"));
      const std::string flowers(r.NextBytes(n, "flower tiles"));
      if (!MjSeatInRange(sub, seat)) return;
      mj->OnFlowers(seat, newTiles, flowers);
      break;
    }
    case 54: {
      const uint8_t winner = r.NextU8("winner seat");
      if (winner > 4) {
        LogWarning("mahjong message 184/54: winner seat " + std::to_string(winner) + " above 4, message dropped");
        return;
      }
      uint8_t points = 0;
      std::string fans;
      std::array<TZOR_Mj::SeatReveal, 4> hands;
      if (winner != 0) {
        points = r.NextU8("points");
        const uint8_t n = r.NextU8("fan count");
        fans = std::string(r.NextBytes(n, "fan codes"));
        for (TZOR_Mj::SeatReveal& h : hands) {
          const uint8_t k = r.NextU8("triplet count");
          h.Triplets = std::string(r.NextBytes(k, "triplet tiles"));
          const uint8_t m = r.NextU8("single count");
          h.Singles = std::string(r.NextBytes(m, "single tiles"));
        }
      }
      mj->OnResult(winner, points, fans, hands);
      break;
    }
    case 55:
    case 56: {
      if (!MjSucceeded(r)) return;
      // Only the own seat's kong carries the replacement tile.
      const uint8_t seat = r.NextU8("seat"), tile = r.NextU8("kong tile");
      if (!MjSeatInRange(sub, seat)) return;
      const uint8_t replacement = mj->PositionOf(seat) == 1 ? r.NextU8("replacement tile") : 0;
      if (sub == 55) mj->OnDiscardKong(seat, tile, replacement);
      else mj->OnConcealedKong(seat, tile, replacement);
      break;
    }
    case 57: {
      if (!MjSucceeded(r)) return;
      const uint8_t seat = r.NextU8("seat"), tile = r.NextU8("pong tile");
      if (!MjSeatInRange(sub, seat)) return;
      mj->OnPong(seat, tile);
      break;
    }
    case 58:
    case 59: {
      if (!MjSucceeded(r) || inResult) return;
      // Another seat's draw carries no tile: its tiles are hidden.
      const uint8_t seat = r.NextU8("seat");
      if (!MjSeatInRange(sub, seat)) return;
      const uint8_t tile = sub == 59                      ? r.NextU8("discarded tile")
                           : mj->PositionOf(seat) == 1 ? r.NextU8("drawn tile")
                                                       : 0;
      if (sub == 58) mj->OnDraw(seat, tile);
      else mj->OnDiscard(seat, tile);
      break;
    }
    case 60: {
      if (!MjSucceeded(r)) return;
      const uint8_t seat = r.NextU8("seat"), claimed = r.NextU8("claimed tile");
      const uint8_t b = r.NextU8("first hand tile"), c = r.NextU8("second hand tile");
      if (!MjSeatInRange(sub, seat)) return;
      mj->OnChi(seat, claimed, b, c);
      break;
    }
    case 61: {
      const uint8_t seat = r.NextU8("turn seat"), wall = r.NextU8("wall count");
      if (!MjSeatInRange(sub, seat)) return;
      mj->OnTurn(seat, wall);
      break;
    }
    case 62: {
      // 1: ready for the next round; 2 and 3: the table's game ends, lost.
      const uint8_t command = r.NextU8("command");
      if (command == 1) {
        mj->SendReady();
      } else if ((command == 2 || command == 3) && qm_SceneCtrl && qm_SceneCtrl->SceneKind == 3) {
        MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
        qm_SceneCtrl->EndMiniGame();  // frees the table
      }
      break;
    }
    case 63: {
      if (inResult) return;
      // Only the own seat's kong carries the replacement tile.
      const uint8_t seat = r.NextU8("seat"), tile = r.NextU8("kong tile");
      if (!MjSeatInRange(sub, seat)) return;
      const uint8_t replacement = mj->PositionOf(seat) == 1 ? r.NextU8("replacement tile") : 0;
      mj->OnAddedKong(seat, tile, replacement);
      break;
    }
    case 64: {
      std::array<int32_t, 4> scores{};
      for (int32_t& s : scores) s = static_cast<int32_t>(static_cast<int64_t>(r.NextI32("round points")) - 60000);
      mj->OnRoundScores(scores);
      break;
    }
    case 65:
      mj->OnTimeOut();
      break;
    default:
      break;
  }
}

// 1: the game was won ("成功" in the message log); anything else lost. The
// result is taken whether or not a game runs; the end finds nothing to end
// when none does.
void OnServerEndsMiniGame(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "mini game result (181/16)").U8(0, "result");
  if (result == 1) {
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 1;
    AddNote("成功", 0);
  } else {
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
  }
  if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
}

namespace {

constexpr uint16_t kLotteryTicket = 40322;
constexpr int kTicketContainer = 3;

}  // namespace

// Code 164: u16 item id, u16 item word, u8 item byte, i32 money carried,
// i32 lottery value.
void OnLotteryTicket(const std::string& payload) {
  FieldReader r(payload, "lottery ticket (164)");
  const uint16_t id = r.NextU16("item id");
  const uint16_t word = r.NextU16("item word");
  const uint8_t itemByte = r.NextU8("item byte");
  const int32_t money = r.NextI32("money");
  const uint32_t value = r.NextU32("lottery value");
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
  AddNote("您已经成功购得字花", 0);
  if (!qm_Role1) return;
  qm_Role1->AddItem(id, word, itemByte, 0);
  qm_Role1->LotteryValue = value;
}

// Code 165: i32 money carried after the draw. The winnings are the change
// of the money; every lottery ticket of the ticket container goes, whatever
// slot it lies in.
void OnLotteryDraw(const std::string& payload) {
  const int32_t money = FieldReader(payload, "lottery draw (165)").I32(0, "money");
  if (!qm_Role1) return;
  int64_t carried = 0;
  qm_Role1->AttributeValue(60, carried);
  const int64_t winnings = static_cast<int64_t>(money) - carried;
  if (winnings > INT32_MAX || winnings < INT32_MIN) return;
  qm_Role1->SetAttribute(60, money);
  if (winnings > 0) {
    AddNote("本期字花开奖您共赢得" + std::to_string(winnings) + "元", 0);
  } else {
    AddNote("您未中奖", 0);
  }
  const auto& bag = qm_Role1->Bags[kTicketContainer - 1];
  for (int slot = 0; slot < static_cast<int>(bag.size()); ++slot) {
    if (bag[slot].ItemId == kLotteryTicket) qm_Role1->ClearSlot(kTicketContainer, slot);
  }
}

// Code 166: a line of the lottery's chat channel (channel 10).
void OnLotteryChat(const std::string& payload) {
  if (qm_GameSet && qm_GameSet->Switch(10) != 0) AddTalkLine("<字花>: " + payload, 8, -1, false);
}

// Code 154: byte sub-code: 1 the single table, 3 the multi-player table,
// 4 the lock list (u8 name count, names of a length byte and the bytes,
// then 9-byte records: i32 player id, u8 name number, u16 value, 2 bytes).
void OnDiceTable(const std::string& payload) {
  FieldReader r(payload, "dice table (154)");
  const uint8_t sub = r.NextU8("sub-code");
  if (sub == 1 && !MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle) {
    MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle.reset(new Wex_DiceHandle());
    SitAtDiceTable(MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle->SavedSceneKind, 0);
  } else if (sub == 3 && !MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle) {
    MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle.reset(new Wex_MultiDiceHandle());
    SitAtDiceTable(MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle->SavedSceneKind, 1);
  } else if (sub == 4) {
    Wex_LockForm& form = EnsureManagedForm(MiniGamesState::Of(MiniGamesModule::Get()).WexLockForm);
    form.ClearLines();
    // A number the message sent no name for names an empty one.
    std::vector<std::string> names(Wex_LockForm::kNames);
    const uint8_t count = r.NextU8("name count");
    for (int i = 0; i < count && i < Wex_LockForm::kNames; ++i) {
      const uint8_t length = r.NextU8("name length");
      names[static_cast<size_t>(i)] = r.NextBytes(length, "name");
    }
    while (r.Remaining() > 0) {
      const int32_t id = r.NextI32("player id");
      const size_t at = r.Position();
      const uint8_t number = r.NextU8("name number");
      const uint16_t value = r.NextU16("value");
      r.Skip(2, "not used");
      if (number < 1 || number > names.size()) r.BadValue(at, number, "name number");
      form.AddLine(std::to_string(id) + " " + names[number - 1] + " " + std::to_string(value));
    }
    form.Show();
  }
}

namespace {

// A die face the tables can draw.
bool DiceFaceValid(int32_t face) { return face >= 1 && face <= 6; }

}  // namespace

// Code 155: three dice and the money carried after the throw. A die
// outside 1..6 is taken as it stands with a warning (the table draws no
// face for it). A negative money, which the own money cannot hold, or a net
// result beyond 32 bits drops the throw with a warning.
void OnDiceRoll(const std::string& payload) {
  FieldReader r(payload, "dice roll (155)");
  std::array<int32_t, 3> dice{};
  for (int32_t& die : dice) die = r.NextU8("die");
  const int32_t money = r.NextI32("money");
  Wex_DiceHandle* table = MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle.get();
  if (!table) return;
  if (money < 0) {
    LogWarning("dice roll (155): a negative money, dropped");
    return;
  }
  if (!std::all_of(dice.begin(), dice.end(), DiceFaceValid)) LogWarning("dice roll (155): a die outside 1..6");
  if (!table->TakeThrow(dice, money)) LogWarning("dice roll (155): the result does not fit 32 bits, dropped");
}

// Code 171: the party dice game, by its sub-code 1..10. A negative id or
// stake, or a die outside 1..6, is taken as it stands with a warning (the
// table draws no face for such a die); a negative money, which the own
// money cannot hold, is an error of the message.
void OnMultiDice(const std::string& payload) {
  Wex_MultiDiceHandle* game = MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle.get();
  if (!game) return;
  FieldReader r(payload, "party dice (171)");
  const uint8_t sub = r.NextU8("sub-code");
  const auto count = [&r](const char* field) {
    const int32_t value = r.NextI32(field);
    if (value < 0) LogWarning(std::string("party dice (171): a negative ") + field);
    return value;
  };
  const uint32_t own = OwnManOrRoleId() > 0 ? static_cast<uint32_t>(OwnManOrRoleId()) : 0;
  switch (sub) {
    case 1: {
      const uint32_t id = static_cast<uint32_t>(count("player id"));
      if (id == own && game->State == 2) game->State = 3;
      if (const int s = game->SlotOf(id); s >= 0) game->Confirmed[static_cast<size_t>(s)] = 1;
      game->Pot += game->Stake;
      break;
    }
    case 2: {
      const int s = game->SlotOf(static_cast<uint32_t>(count("player id")));
      if (s == 0) {
        AddNote("队长结束赌局", 0);
        Wex_MultiDiceHandle::CloseByServer();
      } else if (s > 0) {
        game->RemoveSlot(s);
      }
      break;
    }
    case 3: {
      const uint32_t id = static_cast<uint32_t>(count("player id"));
      const uint8_t first = r.NextU8("first die");
      const uint8_t second = r.NextU8("second die");
      if (!DiceFaceValid(first) || !DiceFaceValid(second)) LogWarning("party dice (171/3): a die outside 1..6");
      game->State = id == own ? 7 : 6;
      if (const int s = game->SlotOf(id); s >= 0) {
        game->Dice = {first, second};
        game->Sums[static_cast<size_t>(s)] = first + second;
      }
      break;
    }
    case 4:
      game->Stake = count("stake");
      if (game->State == 1) {
        game->State = 2;
      } else if (game->State == 0) {
        game->State = 3;
      }
      game->Pot = game->Stake;
      game->Confirmed[0] = 1;
      break;
    case 5: {
      const size_t at = r.Position();
      const int32_t money = r.NextI32("money");
      if (money < 0) r.BadValue(at, money, "money");
      game->MoneyAfter = money;
      SetDiceOwnMoney(money);
      break;
    }
    case 6:
      game->State = 5;
      // A fresh timer: a throw within the first second of the last turn left
      // the old one armed with that turn's mark.
      game->CountdownTimer = WexTime{};
      game->CountdownTimer.Start();
      break;
    case 7:
      AddNote("赌局取消", 0);
      Wex_MultiDiceHandle::CloseByServer();
      break;
    case 8:
      game->State = 4;
      break;
    case 9:
      game->State = 8;
      break;
    case 10: {
      if (r.NextU8("result") == 1) {
        const int32_t stake = count("stake");
        game->Stake = stake;
        game->Pot = stake;
        game->Confirmed[0] = 1;
      } else {
        AddNote("已有人确认赌注不可变更赌注", 0);
      }
      break;
    }
    default:
      break;
  }
}
