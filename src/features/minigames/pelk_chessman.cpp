/*
 * Plays one seat of a two-player Chinese chess table: it draws the board, turns mouse input into
 * moves and requests to the server, and applies the messages that come back. Turn is the central
 * state, as it allows picking up a piece and decides which clock runs. Points travel in the first
 * mover's view of the board, so a player who moves second mirrors them both when sending and when
 * receiving. Most answers only set flags, which Draw later shows as dialogs and banners. Draw also
 * acts by itself: it reports an expired clock and leaves the table after a refused rematch.
 */
#include "features/minigames/pelk_chessman.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/minigames/b_boardmatch.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "graphics/cachepicdb.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "protocol/requests/game.h"
#include "protocol/requests/tables.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace {

constexpr const char* kChessArchive = "pic\\DrelGame4.mrg";

// Text in the small or the large font; wide spacing is the outlined mode
// (a 9- or 13-pixel half-width advance) on black, narrow the plain one.
void ChessText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour, bool big = false,
               bool wide = true, int32_t wrap = 300, int32_t lineStep = 30, int32_t back = 0x0000) {
  if (!ChineseFont || text.empty()) return;
  const uint8_t mode = wide ? 1 : 0;
  if (big) ChineseFont->DrawBigTextToMem(x, y, mode, colour, back, wrap, lineStep, text, dest, true);
  else ChineseFont->DrawTextToMem(x, y, mode, colour, back, wrap, lineStep, text, dest, true);
}

void ChessDrawWhole(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_MemSur& picture) {
  DrelDrawRect(dest, x, y, picture, TRect{0, 0, picture.Width, picture.Height});
}

// Without a picture store the index is -1, which ChessDrawCached skips, so a missing picture costs
// only its own drawing.
int32_t ChessPicture(const char* name) { return PicDB ? PicDB->FindPicture(name) : -1; }

void ChessDrawCached(Tqm_MemSur& dest, int32_t index, int32_t x, int32_t y, const TRect* part = nullptr) {
  if (!PicDB || index < 0) return;
  if (part) PicDB->DrawRectToMem(index, dest, x, y, *part, true);
  else PicDB->DrawToMem(index, dest, x, y, true);
}

}  // namespace

TPelk_ChessMan::TPelk_ChessMan(const std::vector<int32_t>& players, uint8_t tableNo, uint8_t minutes,
                               uint8_t currency)
    : TableNo(tableNo), Minutes(minutes), Currency(currency), Players(players) {
  // The message box is a global that this game replaces with its own. Pointers to the old box or
  // its buttons are invalid from here on.
  delete SGameMsgForm;
  SGameMsgForm = new TB_SGameMsgForm();
  const bool first = !Players.empty() && Players[0] == OwnId();
  // Has to be set before SetNames, which uses OwnFirst to decide which name belongs to which side.
  // The first id in Players is the first mover.
  OwnFirst = Turn = first ? 1 : 0;
  SetNames(first ? OwnId() : (Players.empty() ? 0 : Players[0]));
  OwnClockStart = OpponentClockStart = qm_NowTime;
  // ApplyMove takes the mark off Pieces[LastMoved] without a test, so this needs a valid piece
  // number before any move has arrived.
  LastMoved = 1;
  SetUpBoard();
  const bool simplified = IsSimplifiedMode(false);
  DrelLoadSprite(kChessArchive, "ChessBg", board_);
  DrelLoadSprite(kChessArchive, "chess015", ring_);
  // Loaded in simplified mode only. Draw tests the width of river_ to know whether there is
  // anything to show.
  if (simplified) DrelLoadSprite(kChessArchive, "chess1", river_);
  // Kinds count from 1 to 14, so slot 0 of the array stays empty.
  for (int kind = 1; kind <= 14; ++kind) DrelLoadSprite(kChessArchive, KindEntry(kind), pieceKinds_[static_cast<size_t>(kind)]);
  DrelLoadSprite(kChessArchive, simplified ? "chess2s" : "chess2", DrawButton.Picture);
  DrelLoadSprite(kChessArchive, simplified ? "chess3s" : "chess3", ResignButton.Picture);
  // Both click areas are 86 by 48 pixels, the size of the button cells that Draw cuts out. Move or
  // resize them together.
  DrawButton.Left = 702, DrawButton.Top = 186, DrawButton.Right = 788, DrawButton.Bottom = 234;
  ResignButton.Left = 702, ResignButton.Top = 250, ResignButton.Right = 788, ResignButton.Bottom = 298;
  dialogPicture_ = ChessPicture("add004");
  yesPicture_ = ChessPicture("yes001");
  noPicture_ = ChessPicture("yes002");
}

TPelk_ChessMan::~TPelk_ChessMan() = default;

int32_t TPelk_ChessMan::OwnId() const { return static_cast<int32_t>(OwnManOrRoleId()); }

// Asks the people in the scene first and then the player list. A man who is found but has no name
// yet also falls through to the list, and an unknown id gives an empty string.
std::string TPelk_ChessMan::PlayerName(int32_t id) {
  if (ManManager)
    if (const Tqm_Man* man = ManManager->FindMan(static_cast<uint32_t>(id)))
      if (!man->Name.empty()) return man->Name;
  if (qm_PlayerManager)
    if (const Tqm_Player* p = qm_PlayerManager->Find(id)) return p->GetName();
  return std::string();
}

// The local and the opponent's names once the first mover is known: the
// other one is the seat of the table that is not the first mover.
void TPelk_ChessMan::SetNames(int32_t firstMover) {
  int32_t other = 0;
  for (int32_t id : Players)
    if (id != firstMover) {
      other = id;
      break;
    }
  if (OwnFirst) {
    OwnName = PlayerName(firstMover);
    OpponentName = PlayerName(other);
  } else {
    OpponentName = PlayerName(firstMover);
    OwnName = PlayerName(other);
  }
}

// Entries 0 to 3 speak about the local player and 4 to 7 about the opponent, each group in the
// order of the reasons 1 to 4. GameOver works out its index from this layout.
const char* TPelk_ChessMan::EndText(int banner) {
  static const char* const kTexts[8] = {
      "你不合法移动将被认定输了这盘棋",   "你不愿意继续 即将离开游戏",
      "你已认输 被认定输了这盘棋",        "你时间到未完成出手数 被认定输了这盘棋",
      "对方不合法移动将被认定输了这盘棋", "对方不愿意继续 即将离开游戏",
      "对方已认输 这盘棋你赢了喔!",       "对方时间到未完成出手数 这盘棋你赢了喔!"};
  return banner >= 0 && banner < 8 ? kTexts[banner] : "";
}

const char* TPelk_ChessMan::CurrencyName(uint8_t currency) { return currency == 2 ? "娱乐币" : "玄穹币"; }

// ---- the server's messages ----------------------------------------------------------------

void TPelk_ChessMan::ApplyMove(uint8_t piece, uint8_t from, uint8_t to, uint8_t captured) {
  // The message uses the first mover's view. Cells and Pieces hold the local view, so the second
  // mover has to turn the points round before touching either.
  if (!OwnFirst) {
    from = MirrorPoint(from);
    to = MirrorPoint(to);
  }
  // The target cell takes over the mover's side, which also overwrites a captured piece there.
  // That leaves only the piece's own record to update further down.
  Cells[to].Side = Cells[from].Side;
  Cells[to].KingMark = Cells[from].KingMark;
  Cells[from].Side = 0;
  Cells[from].KingMark = 0;
  // Unmark before marking: when the opponent moves the same piece twice running, the other order
  // would remove its new ring.
  Pieces[LastMoved].Marked = 0;
  Piece& moved = Pieces[piece];
  moved.Marked = 1;
  moved.Point = to;
  moved.X = Cells[to].X;
  moved.Y = Cells[to].Y;
  moved.Left = moved.X, moved.Top = moved.Y, moved.Right = moved.X + 43, moved.Bottom = moved.Y + 47;
  LastMoved = piece;
  if (captured != 0) {
    Piece& taken = Pieces[captured];
    taken.Captured = 1;
    // An empty click area and point 0 take the piece out of play, and the position of -100 keeps
    // it off the screen.
    taken.Left = taken.Top = taken.Right = taken.Bottom = 0;
    taken.Dragged = taken.Marked = 0;
    taken.Point = 0;
    taken.X = taken.Y = -100;
  }
  // The move applied here is the opponent's, so the local player is next.
  Turn = 1;
}

void TPelk_ChessMan::NewGame(int32_t firstMover, uint32_t opponentChips, uint32_t ownChips) {
  OwnFirst = Turn = 0;
  OwnClockStart = OpponentClockStart = qm_NowTime;
  TimeUp = 0;
  OwnMoves = OpponentMoves = 0;
  LastCaptured = 0;
  Over = 0;
  DrawRequest = ContinueQuestion = Check = Lost = DrawAccepted = DrawRefused = 0;
  EndBanners.fill(0);
  LastMoved = 1;
  OpponentChips = opponentChips;
  OwnChips = ownChips;
  // Both flags were cleared at the top, so only the first mover sets them. SetNames and SetUpBoard
  // follow because the sides have to be known by then.
  if (firstMover == OwnId()) OwnFirst = Turn = 1;
  SetNames(firstMover);
  SetUpBoard();
  LoadStatusPictures();
}

// Called by NewGame. It loads the status bar and both portraits and lays out the areas for drawing
// and hovering on the right edge.
void TPelk_ChessMan::LoadStatusPictures() {
  status_ = LoadMrgSurface("pic\\PyaGame.mrg", "F_status");
  const auto portrait = [](int32_t id) -> std::unique_ptr<Tqm_Mem8bit> {
    const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
    const std::string entry = p ? TB_BoardMatch::FaceEntry(p->Face) : std::string();
    // A player who isn't found or has no face entry gives null, and Draw then leaves the portrait
    // out.
    return entry.empty() ? nullptr : LoadMrgSurface("pic\\PyaGame.mrg", entry);
  };
  ownPortrait_ = portrait(OwnId());
  // Dropped first, so the previous opponent's face doesn't stay when Players holds no other id.
  opponentPortrait_.reset();
  for (int32_t id : Players)
    if (id != OwnId()) {
      opponentPortrait_ = portrait(id);
      break;
    }
  OwnPortraitHovered = OpponentPortraitHovered = OwnStatusHovered = OpponentStatusHovered = 0;
  OwnStatus = Area{707, 362, 787, 378};
  OwnChipsArea = Area{709, 361, 784, 381};
  OwnPortraitArea = Area{716, 389, 781, 453};
  OpponentStatus = Area{707, 23, 787, 39};
  OpponentChipsArea = Area{709, 29, 784, 49};
  OpponentPortraitArea = Area{716, 49, 781, 113};
}

void TPelk_ChessMan::GameOver(int32_t subject, uint8_t reason) {
  Reason = reason;
  Over = 1;
  OverTime = qm_NowTime;
  // Cleared so that at most one banner is set, because Draw shows just the first it finds.
  EndBanners.fill(0);
  DrawAccepted = 0;
  // If the opponent resigns, reason 3 gives 4 + 3 - 1 = 6, the text saying that you won. A reason
  // outside 1 to 4 ends the game without a banner.
  if (reason >= 1 && reason <= 4) EndBanners[static_cast<size_t>((subject == OwnId() ? 0 : 4) + reason - 1)] = 1;
  // Reason 2 means that somebody won't go on, so the open question about another game is
  // withdrawn. Draw leaves the table five seconds later.
  if (reason == 2) ContinueQuestion = 0;
}

void TPelk_ChessMan::SyncClocks(uint16_t firstSeconds, uint8_t firstMoves, uint16_t secondSeconds,
                                uint8_t secondMoves) {
  // The server counts by first and second mover; here the values are sorted into own and opponent.
  const uint32_t ownSeconds = OwnFirst ? firstSeconds : secondSeconds;
  const uint32_t opponentSeconds = OwnFirst ? secondSeconds : firstSeconds;
  // The used time becomes a start stamp in the past, so ClockText can simply count on from it. The
  // unsigned subtraction may wrap, and ClockText's own subtraction undoes that.
  OwnClockStart = qm_NowTime - ownSeconds * 1000;
  OpponentClockStart = qm_NowTime - opponentSeconds * 1000;
  OwnMoves = OwnFirst ? firstMoves : secondMoves;
  OpponentMoves = OwnFirst ? secondMoves : firstMoves;
  // The clock that stands still belongs to the side not on turn. Its text is made once here and
  // shown unchanged until the next sync.
  const int64_t elapsed = static_cast<int64_t>(Turn ? opponentSeconds : ownSeconds) * 1000;
  StoppedClockText = FrozenClockText(elapsed, Minutes);
}

void TPelk_ChessMan::ShowLeaveNotice(int32_t playerId, uint8_t reason) {
  TPelk_ChessMan* chess = MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan.get();
  std::string name;
  // The game's own names come first, as they were stored while the players could still be looked
  // up. Without a running game, or with an empty name, the id is looked up again.
  if (chess) name = playerId == chess->OwnId() ? chess->OwnName : chess->OpponentName;
  if (name.empty()) name = PlayerName(playerId);
  if (reason == 1) AddNote(name + "筹码不足，无法进行游戏...", 0);
  else if (reason == 2) AddNote(name + "离开游戏", 0);
  // Done last, with the name already copied, so nothing here reads the game after the table has
  // been left. This happens for other reasons too, even though they show no note.
  if (chess) chess->LeaveTable();
}

void TPelk_ChessMan::LeaveTable() {
  if (qm_MsgSender) {
    // The messages go out before the mini game ends. The scene's table number is preferred, and
    // the one kept here serves when there is no scene control.
    SendBoardLeave(*qm_MsgSender, qm_SceneCtrl ? qm_SceneCtrl->GameTableNo : TableNo);
    SendBoardSceneLeave(*qm_MsgSender);
  }
  if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
}

// ---- clocks -------------------------------------------------------------------------------

std::string TPelk_ChessMan::FrozenClockText(int64_t elapsedMs, int32_t minutes) {
  // With 10 minutes and 125000 ms used, 475 seconds remain, shown as 7 minutes 55 seconds.
  // Overdrawn time shows as zero, and parts of a second are cut off.
  int64_t remaining = static_cast<int64_t>(minutes) * 60000 - elapsedMs;
  if (remaining < 0) remaining = 0;
  const int64_t seconds = remaining / 1000;
  return std::to_string(seconds / 60) + "分" + std::to_string(seconds % 60) + "秒";
}

// Called while drawing, yet it changes the game: the first overrun sets TimeUp, which NewGame
// clears again.
std::string TPelk_ChessMan::ClockText(uint32_t start, int32_t minutes) {
  const uint32_t elapsed = qm_NowTime - start;
  std::string text;
  if (static_cast<int64_t>(minutes) * 60000 < static_cast<int64_t>(elapsed)) {
    TimeUp = 1;
    text = FrozenClockText(0, 0);
  }
  if (TimeUp) {
    // Only the side on turn reports its own expired clock. Clearing Turn makes this happen once
    // instead of on each frame, and it also stops further moves.
    if (Turn == 1) {
      OnClockExpired();
      Turn = 0;
    }
    return text;
  }
  return FrozenClockText(elapsed, minutes);
}

void TPelk_ChessMan::OnClockExpired() {
  // Nothing is sent while a question is open. The value 2 marks a loss on time, where the resign
  // button sends 1.
  if (DrawRequest || ContinueQuestion || !qm_MsgSender) return;
  SendChessResign(*qm_MsgSender, TableNo, 2);
}

// ---- input --------------------------------------------------------------------------------

void TPelk_ChessMan::MouseDown(uint8_t button, uint32_t, int32_t x, int32_t y) {
  // The menu handler knows which control is under the mouse. Clicks are passed on only to a
  // message box or to this box's own two buttons.
  if (qm_MenuHandler && SGameMsgForm) {
    if (auto* box = dynamic_cast<TB_SGameMsgForm*>(qm_MenuHandler->Hover)) {
      box->MouseDown(button, x, y);
    } else if (auto* btn = dynamic_cast<TB_SGameBtn*>(qm_MenuHandler->Hover)) {
      if (btn == SGameMsgForm->YesButton.get() || btn == SGameMsgForm->NoButton.get()) btn->MouseDown(button, x, y);
    }
  }
  Selected = 0;
  // An open question takes every click, so no piece or button can be used until it is answered.
  // The two areas are the 48 by 20 button pictures that Draw puts at (480, 300) and (563, 300).
  if (DrawRequest || ContinueQuestion) {
    const bool yes = x >= 480 && x < 528 && y >= 300 && y < 320;
    const bool no = x >= 563 && x < 611 && y >= 300 && y < 320;
    if (!qm_MsgSender || (!yes && !no)) return;
    if (DrawRequest) {
      DrawRequest = 0;
      // 1 is yes and 2 is no, for the draw offer as well as for the rematch. The flag is cleared
      // first, so a second click can't answer again.
      SendChessDrawAnswer(*qm_MsgSender, TableNo, yes ? 1 : 2);
    } else {
      ContinueQuestion = 0;
      SendChessRematchAnswer(*qm_MsgSender, TableNo, yes ? 1 : 2);
      if (no && qm_SceneCtrl && qm_SceneCtrl->SceneKind == 3) LeaveTable();
    }
    return;
  }
  if (Over) return;
  if (ResignButton.Contains(x, y)) {
    ResignButton.Pressed = 1, ResignButton.Hovered = 0;
    if (qm_MsgSender) SendChessResign(*qm_MsgSender, TableNo, 1);
  }
  if (DrawButton.Contains(x, y)) {
    DrawButton.Pressed = 1, DrawButton.Hovered = 0;
    if (qm_MsgSender) SendChessDrawOffer(*qm_MsgSender, TableNo);
  }
  if (!Turn) return;
  // Also takes the ring off the opponent's last move, so the picked piece is the only marked one.
  for (int n = 1; n <= kPieces; ++n) Pieces[n].Dragged = Pieces[n].Marked = 0;
  // Pieces 1 to 16 belong to the first mover and 17 to 32 to the second. Searching only the own
  // half keeps the opponent's pieces from being picked up.
  const int first = OwnFirst ? 1 : 17;
  for (int n = first; n < first + 16; ++n) {
    Piece& p = Pieces[n];
    if (p.Captured || x < p.Left || x >= p.Right || y < p.Top || y >= p.Bottom) continue;
    Selected = static_cast<uint8_t>(n);
    p.Dragged = p.Marked = 1;
    break;
  }
}

void TPelk_ChessMan::MouseUp(uint8_t, uint32_t, int32_t x, int32_t y) {
  DrawButton.Pressed = DrawButton.Hovered = 0;
  ResignButton.Pressed = ResignButton.Hovered = 0;
  // Selected is 0 unless the last press hit an own piece on the player's turn, so other releases
  // only let go of the buttons.
  if (Selected == 0) return;
  Piece& piece = Pieces[Selected];
  if (piece.Dragged) {
    const uint8_t from = piece.Point, to = PointAt(x, y);
    // Point 0 means the mouse was not over a point of the board. When the move is refused, the
    // piece's position is unchanged and Draw shows it back where it was.
    if (to != 0 && TryMove(Selected, from, to, false)) {
      // Only the copies for the server are mirrored; the piece itself keeps the local point.
      const uint8_t sentFrom = OwnFirst ? from : MirrorPoint(from), sentTo = OwnFirst ? to : MirrorPoint(to);
      if (qm_MsgSender) SendChessMove(*qm_MsgSender, TableNo, Selected, sentFrom, sentTo, LastCaptured);
      // Cleared once sent, so the next move can't report the same capture again.
      LastCaptured = 0;
      Turn = 0;
      Check = 0;
      piece.Point = to;
      piece.X = Cells[to].X, piece.Y = Cells[to].Y;
      piece.Left = piece.X, piece.Top = piece.Y, piece.Right = piece.X + 43, piece.Bottom = piece.Y + 47;
    }
  }
  piece.Dragged = 0;
  piece.Marked = 1;
  // Looked for after the move is on the board and sent after it, so the server gets the move
  // before the check it causes.
  const uint8_t checking = CheckingPiece();
  if (checking != 0 && qm_MsgSender) {
    // The king asked for is the other side's: 2 when the local player moves first, otherwise 1.
    const uint8_t at = Pieces[checking].Point, king = KingPoint(OwnFirst ? 2 : 1);
    SendChessCheck(*qm_MsgSender, TableNo, checking, OwnFirst ? at : MirrorPoint(at), OwnFirst ? king : MirrorPoint(king));
  }
}

void TPelk_ChessMan::MouseMove(uint32_t, int32_t x, int32_t y) {
  DrawButton.Hovered = DrawButton.Contains(x, y) ? 1 : 0;
  ResignButton.Hovered = ResignButton.Contains(x, y) ? 1 : 0;
  OwnPortraitHovered = OwnPortraitArea.Contains(x, y) ? 1 : 0;
  OpponentPortraitHovered = OpponentPortraitArea.Contains(x, y) ? 1 : 0;
  // The chips label reacts to the chips area, which is not the rectangle where the status bar is
  // drawn.
  OwnStatusHovered = OwnChipsArea.Contains(x, y) ? 1 : 0;
  OpponentStatusHovered = OpponentChipsArea.Contains(x, y) ? 1 : 0;
}

// ---- the frame ----------------------------------------------------------------------------

void TPelk_ChessMan::DrawBanner(Tqm_MemSur& dest, const char* text) const {
  const std::string s(text);
  // Centres the text on x 482, counting 13 pixels per byte. A text of 28 bytes starts at 482 - 182
  // = 300.
  ChessText(dest, 482 - static_cast<int32_t>(s.size()) * 13 / 2, 56, s, 0x07FF, true, true, 480);
}

void TPelk_ChessMan::DrawLabel(Tqm_MemSur& dest, const std::string& text, const Area& where) const {
  const int32_t width = static_cast<int32_t>(text.size()) * 8 + 4;
  int32_t left = where.Left;
  // Keeps the label inside the 800-pixel screen. A 12-byte name is 100 pixels wide, so at the
  // portrait's x of 716 it moves left to 700.
  if (left + width > 800) left = 800 - width;
  DrelFillRect(dest, left, where.Top, left + width, where.Top + 19, 0xFFE0);
  ChessText(dest, left + 2, where.Top + 2, text, 0x0841, false, false, width, 19, 0xFFE0);
}

void TPelk_ChessMan::Draw(Tqm_MemSur& dest) {
  const Tqm_MenuHandler* menu = qm_MenuHandler;
  // 1. The board, the status bars and the portraits.
  ChessDrawWhole(dest, 260, 0, board_);
  if (status_) {
    ChessDrawWhole(dest, OwnStatus.Left, OwnStatus.Top, *status_);
    ChessDrawWhole(dest, OpponentStatus.Left, OpponentStatus.Top, *status_);
  }
  if (ownPortrait_) ChessDrawWhole(dest, OwnPortraitArea.Left, OwnPortraitArea.Top, *ownPortrait_);
  if (opponentPortrait_) ChessDrawWhole(dest, OpponentPortraitArea.Left, OpponentPortraitArea.Top, *opponentPortrait_);
  // 2, 3. The two panels with their clocks.
  ChessText(dest, 702, 302, "材" + std::to_string(OwnMoves) + "手", 0xFFFF);
  ChessText(dest, 702, 319, "剩余时间", 0xFFFF);
  // ClockText may clear Turn in this call, and everything drawn below then already sees the
  // changed turn.
  ChessText(dest, 702, 336, Turn ? ClockText(OwnClockStart, Minutes) : StoppedClockText, 0xFFFF);
  ChessText(dest, 702, 128, "材" + std::to_string(OpponentMoves) + "手", 0xFFFF);
  ChessText(dest, 702, 145, "剩余时间", 0xFFFF);
  ChessText(dest, 702, 162, Turn ? StoppedClockText : ClockText(OpponentClockStart, Minutes), 0xFFFF);
  // 4. The blinking turn notice.
  if (Turn) {
    blink_.Start();
    if (!blink_.Passed(500)) {
      ChessText(dest, 719, 235, "该你啦", 0x07FF);
      if (Check) ChessText(dest, 729, 448, "将军", 0x07E0, false, true, 296);
    }
  }
  // 5, 6. The river text and the buttons.
  if (river_.Width > 0) ChessDrawWhole(dest, 292, 220, river_);
  for (const Button* b : {&DrawButton, &ResignButton}) {
    // Pressed wins over hovered. The cells lie side by side: hovered, normal, pressed.
    const TRect frame = b->Pressed ? TRect{173, 0, 258, 48} : b->Hovered ? TRect{0, 0, 86, 48} : TRect{87, 0, 172, 48};
    DrelDrawRect(dest, b->Left, b->Top, b->Picture, frame);
  }
  // 7, 8. The pieces, then the one held by the mouse.
  for (int n = 1; n <= kPieces; ++n) {
    const Piece& p = Pieces[n];
    // The dragged piece is left out here and drawn after the others, so it passes over them.
    if (p.Captured || p.Dragged) continue;
    ChessDrawWhole(dest, p.X, p.Y, pieceKinds_[static_cast<size_t>(PictureKind(p.Number))]);
    if (p.Marked) ChessDrawWhole(dest, p.X - 2, p.Y - 4, ring_);
  }
  if (Selected != 0) {
    const Piece& p = Pieces[Selected];
    if (p.Dragged && menu) {
      // Half of the 43 by 47 piece is taken off to hold it by its middle. The ring keeps the same
      // offset of 2 and 4 pixels that it has on the board.
      ChessDrawWhole(dest, menu->MouseX - 22, menu->MouseY - 24,
                     pieceKinds_[static_cast<size_t>(PictureKind(Selected))]);
      ChessDrawWhole(dest, menu->MouseX - 24, menu->MouseY - 28, ring_);
    } else if (p.Marked) {
      ChessDrawWhole(dest, p.X - 2, p.Y - 4, ring_);
    }
  }
  // 9, 10. The dialogs.
  if (DrawRequest || ContinueQuestion) {
    const TRect button{0, 0, 48, 20};
    ChessDrawCached(dest, dialogPicture_, 450, 200);
    ChessDrawCached(dest, yesPicture_, 480, 300, &button);
    ChessDrawCached(dest, noPicture_, 563, 300, &button);
    if (DrawRequest) {
      ChessText(dest, 467, 230, OpponentName, 0x0841, false, false);
      ChessText(dest, 467, 260, "要求和局...", 0x0540, true);
    } else {
      ChessText(dest, 467, 245, "是否愿意继续下一盘", 0x0841, false, false);
    }
  }
  // 11..13. The banners.
  if (Lost) ChessText(dest, 313, 56, "这盘棋你输了喔! 下一盘加油", 0x07FF, true, true, 480);
  for (int b = 0; b < 8; ++b)
    if (EndBanners[static_cast<size_t>(b)]) {
      DrawBanner(dest, EndText(b));
      break;
    }
  if (DrawAccepted) {
    DrawBanner(dest, "对方愿意和局 是否愿意继续下一局");
  } else if (DrawRefused) {
    // The refusal goes away by itself after five seconds, and the frame that clears the flag still
    // shows it.
    if (qm_NowTime - BannerTime > 5000) DrawRefused = 0;
    DrawBanner(dest, "对方拒绝和局");
  }
  // 14. The message box.
  if (SGameMsgForm && qm_MenuHandler) SGameMsgForm->Draw(*qm_MenuHandler);
  // 15. The opponent said no to another game: leave 5 s after the end.
  if (Over && Reason == 2 && qm_NowTime - OverTime > 5000) {
    LeaveTable();
    // The labels below read this game's members, so the frame stops here once the table has been
    // left.
    return;
  }
  // 16. The hover labels once the mouse has rested.
  if (menu && qm_NowTime - menu->LastMoveTime > 400) {
    // The flags come from the last MouseMove. The labels are drawn at the end so that nothing
    // covers them.
    if (OwnPortraitHovered) DrawLabel(dest, OwnName, OwnPortraitArea);
    if (OwnStatusHovered) DrawLabel(dest, std::string(CurrencyName(Currency)) + ":" + std::to_string(OwnChips), OwnChipsArea);
    if (OpponentPortraitHovered) DrawLabel(dest, OpponentName, OpponentPortraitArea);
    if (OpponentStatusHovered)
      DrawLabel(dest, std::string(CurrencyName(Currency)) + ":" + std::to_string(OpponentChips), OpponentChipsArea);
  }
}
