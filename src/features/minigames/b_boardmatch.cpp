/*
 * Carries what go and five-in-a-row share at a game table: the board and its stones, the two
 * player panels, and the requests to resign, draw, abort or leave; Go picks between the two sets
 * of messages, places and texts. A click asks through the one global message box, OnAnswer sends
 * the request, and RequestReceived takes the opponent's. Outcomes are noted as a code per seat in
 * Results, which GameOver turns into the question about another game. Panels and portraits are
 * ordered own and opponent, not by seat.
 */
#include "features/minigames/b_boardmatch.h"

#include <cmath>
#include <cstdio>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/tables.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// Rounds to the nearest integer, halves to even.
int32_t MatchRound(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Position, width and line step of one panel text; PanelHoverTests uses the step as the height
// too.
struct MatchPlace {
  int32_t x, y, w, step;
};

// Panel text positions: [go ? 0 : 1][own ? 0 : 1][text].
const MatchPlace kPanelPlaces[2][2][6] = {
    {{{709, 362, 80, 16}, {712, 403, 80, 16}, {711, 361, 75, 20}, {705, 345, 80, 16}, {742, 345, 80, 16},
      {712, 457, 80, 16}},
     {{709, 11, 80, 16}, {713, 43, 80, 16}, {711, 17, 75, 20}, {705, 125, 80, 16}, {742, 125, 80, 16},
      {712, 109, 80, 16}}},
    {{{709, 382, 80, 16}, {712, 403, 80, 16}, {711, 381, 75, 20}, {712, 325, 80, 16}, {712, 345, 80, 16},
      {0, 0, 0, 0}},
     {{709, 11, 80, 16}, {712, 43, 80, 16}, {711, 17, 75, 20}, {712, 125, 80, 16}, {712, 145, 100, 16},
      {0, 0, 0, 0}}}};

std::unique_ptr<Tqm_Mem8bit> MatchPicture(Tqm_MrgFile* archive, const char* name) {
  return archive ? LoadKitPicture(*archive, name) : nullptr;
}

std::unique_ptr<Tqm_Mem8bit> FacePicture(uint8_t face) {
  const std::string entry = TB_BoardMatch::FaceEntry(face);
  if (entry.empty()) return nullptr;
  return LoadMrgSurface("pic\\PyaGame.mrg", entry);
}

}  // namespace

TB_BoardMatch::TB_BoardMatch(bool go, const char* boardPicture) : Go(go) {
  // The message box is global and is replaced with each new board, so a pointer kept to the
  // earlier one is dead from here on.
  delete SGameMsgForm;
  SGameMsgForm = new TB_SGameMsgForm();
  try {
    Archive = std::make_unique<Tqm_MrgFile>("pic\\DrelGame4.mrg");
  } catch (const std::exception&) {
    Archive.reset();  // a damaged archive: the board draws without pictures
  }
  BoardPic = MatchPicture(Archive.get(), boardPicture);
  MarkPic = MatchPicture(Archive.get(), "BWSel");
  StonesPic = MatchPicture(Archive.get(), "BWChess");
  const int32_t stoneW = StonesPic ? StonesPic->Width : 0, stoneH = StonesPic ? StonesPic->Height : 0;
  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; ++y) {
      GoPoint& p = Points[static_cast<size_t>(x)][static_cast<size_t>(y)];
      p.Left = 285 + 21 * x, p.Top = 45 + 21 * y, p.Right = 306 + 21 * x, p.Bottom = 66 + 21 * y;
      // StonesPic holds two stones side by side, so a quarter of its width is half a stone. Point
      // (3, 2) spans 348 to 369 and 87 to 108; with a 40 x 20 picture DrawX is 358.5 - 10, rounded
      // to 348, and DrawY 97.5 - 10, rounded to 88.
      p.DrawX = MatchRound((p.Left + p.Right) / 2.0 - stoneW / 4.0);
      p.DrawY = MatchRound((p.Top + p.Bottom) / 2.0 - stoneH / 2.0);
    }
  LastMoveMark = std::make_unique<TB_SGameImage>(Archive.get(), "BWSel");
  LastMoveMark->SetBounds(0, 0, 24, 24);
  LastMoveMark->Visible = false;
  const bool simplified = IsSimplifiedMode(false);
  const int32_t resignY = go ? 147 : 186, drawY = go ? 195 : 250;
  ResignButton = std::make_unique<TB_SGameBtn>(Archive.get(), simplified ? "chess3s" : "chess3");
  ResignButton->SetBounds(705, resignY, 86, 48);
  ResignButton->Style = 2;
  ResignButton->OnMouseDown = [this] { ResignClick(); };
  DrawButton = std::make_unique<TB_SGameBtn>(Archive.get(), simplified ? "chess2s" : "chess2");
  DrawButton->SetBounds(705, drawY, 86, 48);
  DrawButton->Style = 2;
  DrawButton->OnMouseDown = [this] { OfferDrawClick(); };
  TurnLabel = std::make_unique<TB_SGameLabel>();
  TurnLabel->Text = "该你啦";
  TurnLabel->TextColor = 0x07FF;
  if (go) TurnLabel->SetBounds(458, 450, 86, 48);
  else TurnLabel->SetBounds(719, 235, 86, 48);
  TurnLabel->SetBlink(true);
  TurnLabel->SetVisible(false);
}

TB_BoardMatch::~TB_BoardMatch() = default;

// ---- the table -------------------------------------------------------------------------

uint8_t TB_BoardMatch::TableNumber() { return qm_SceneCtrl ? qm_SceneCtrl->GameTableNo : 0; }

int32_t TB_BoardMatch::TableSeat(int seat) {
  if (!qm_SceneCtrl || seat < 0 || static_cast<size_t>(seat) >= qm_SceneCtrl->GameTablePlayers.size()) return 0;
  return qm_SceneCtrl->GameTablePlayers[static_cast<size_t>(seat)];
}

uint8_t TB_BoardMatch::TableTime() { return qm_SceneCtrl ? qm_SceneCtrl->GameTableMinutes : 0; }

uint32_t TB_BoardMatch::OwnId() { return static_cast<uint32_t>(OwnManOrRoleId()); }

// Seats count from 0 here and from 1 in the message; RequestReceived takes the 1 off again. An
// answer of 0 marks a request, 1 a yes and 2 a no.
void TB_BoardMatch::SendRequest(uint8_t kind, uint8_t answer) {
  if (!qm_MsgSender) return;
  if (Go) SendGoRequest(*qm_MsgSender, TableNumber(), static_cast<uint8_t>(MySeat + 1), kind, answer);
  else SendGoBangRequest(*qm_MsgSender, TableNumber(), static_cast<uint8_t>(MySeat + 1), kind, answer);
}

void TB_BoardMatch::SendAgain(uint8_t choice) {
  if (!qm_MsgSender) return;
  if (Go) SendGoAgain(*qm_MsgSender, TableNumber(), choice);
  else SendGoBangAgain(*qm_MsgSender, TableNumber(), choice);
}

void TB_BoardMatch::AnswerPlayAgain(bool yes, uint8_t result) {
  if (yes) {
    SendAgain(1);
    Results[MySeat] = result;
    SetRunning(false);
  } else {
    SendAgain(2);
    Leave();
  }
}

// The messages go out before EndMiniGame, since TableNumber reads the scene controller. The
// callers here touch no board member after this call.
void TB_BoardMatch::Leave() {
  if (qm_MsgSender) {
    SendBoardLeave(*qm_MsgSender, TableNumber());
    SendBoardSceneLeave(*qm_MsgSender);
  }
  if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
}

// With withEvent the answer comes back to OnAnswer with the same tag; the callback holds this, so
// the board must still exist when the box is answered. Without it the box is a mere notice.
void TB_BoardMatch::Ask(std::string_view text, uint8_t mode, int32_t tag, bool withEvent) {
  if (!SGameMsgForm) return;
  if (withEvent) SGameMsgForm->ShowText(text, mode, tag, [this](bool yes, int32_t t) { OnAnswer(yes, t); });
  else SGameMsgForm->ShowText(text, mode, tag, nullptr);
}

bool TB_BoardMatch::BoxVisible() const { return SGameMsgForm && SGameMsgForm->Visible; }

void TB_BoardMatch::SetRunning(bool flag) { Running = flag; }

// ---- own requests --------------------------------------------------------------------

void TB_BoardMatch::ResignClick() {
  if (!Running) return;
  // Results is emptied when the question opens, not when it is answered, so a code from an earlier
  // request does not survive the click.
  Results = {};
  Ask("确定要认输？", 1, 1, true);
}

void TB_BoardMatch::OfferDrawClick() {
  if (!Running) return;
  // DrawAsked grows only when the player confirms, in OnAnswer, so 0, 1 and 2 pass and the offer
  // after three confirmed ones is refused.
  if (DrawAsked > 2) {
    Ask("求和的次数已超过三次，无法再使用", 0, 0, false);
    return;
  }
  Results = {};
  Ask("确定要求和？", 1, 2, true);
}

void TB_BoardMatch::AbortClick() {
  if (!Running || !Go) return;
  if (AbortAsked > 2) {
    Ask("中断的次数已超过三次，无法再使用", 0, 0, false);
    return;
  }
  Results = {};
  Ask("确定要中止？", 1, 4, true);
}

// The tag says which question was answered: 1 the own resignation, 2 the own draw offer, 12 the
// opponent's draw offer. Other tags do nothing in this switch.
void TB_BoardMatch::OnAnswer(bool yes, int32_t tag) {
  switch (tag) {
    case 1:
      if (!yes) return;
      Results[MySeat] = 1;
      SetRunning(false);
      SendRequest(1, 0);
      break;
    case 2:
      if (!yes) return;
      // The game runs on: code 2 in the own seat marks the offer as waiting, and RequestReceived
      // recognises the reply by it.
      Results[MySeat] = 2;
      ++DrawAsked;
      SendRequest(2, 0);
      break;
    case 12:
      if (yes) {
        SendRequest(2, 1);
        if (Go) Ask("是否再玩一局？", 1, 5, true);
      } else {
        SendRequest(2, 2);
      }
      break;
    default:
      break;
  }
}

// ---- received requests ------------------------------------------------------------------

void TB_BoardMatch::RequestReceived(std::string_view payload) {
  // Byte 0 is the sender's seat counted from 1, byte 1 the kind, byte 2 the answer, which go may
  // leave out and which then counts as 0.
  if (payload.size() < 2) return;
  const uint8_t senderByte = static_cast<uint8_t>(payload[0]);
  if (senderByte == 0 || senderByte > 2) return;
  const int sender = senderByte - 1;
  const uint8_t kind = static_cast<uint8_t>(payload[1]);
  uint8_t answer = 0;
  if (payload.size() > 2) {
    answer = static_cast<uint8_t>(payload[2]);
  } else if (!Go && kind != 5) {
    return;  // five-in-a-row: every kind but 5 carries its answer
  }
  // The shared kinds: 1 resign, 2 draw, 3 abort, 4 time out, 5 leave at
  // once, 6 the opponent left, 7 181 stones.
  int common = 0;
  // The same byte differs by game: kind 3 is abort in go but time out in five-in-a-row, so it
  // becomes 3 or 4 here. Unknown kinds become 0 and are ignored.
  if (Go) common = kind >= 1 && kind <= 7 ? kind : 0;
  else common = kind == 1 ? 1 : kind == 2 ? 2 : kind == 3 ? 4 : kind == 4 ? 5 : kind == 5 ? 6 : 0;
  switch (common) {
    case 1:
      Results[static_cast<size_t>(sender)] = 1;
      SetRunning(false);
      break;
    case 2:
    case 3: {
      if (sender == MySeat) return;
      const uint8_t code = common == 2 ? 2 : 4;
      if (Results[MySeat] == code) {  // the own request waits: this is its answer
        if (answer == 1) SetRunning(false);
        else if (answer == 2) Ask("对方不答应，游戏继续。", 2, 0, false);
        return;
      }
      Results = {};
      Results[static_cast<size_t>(sender)] = code;
      if (common == 2) Ask("要求和局...，同意吗？", 1, 12, true);
      else Ask("对方要求中止，同意吗？", 1, 14, true);
      break;
    }
    case 4:
      Results = {};
      // Time out is 6 in go, where 4 already means abort; GameOver reads the codes the same way.
      Results[static_cast<size_t>(sender)] = Go ? 6 : 4;
      SetRunning(false);
      break;
    case 5:
      Leave();
      return;
    case 6:
      SetRunning(false);
      Ask("对方已离开此局", 2, Go ? 6 : 4, true);
      // Go tells the server at once but, unlike Leave, does not end the mini game here, as the
      // notice has only just been put up.
      if (Go && qm_MsgSender) {
        SendBoardLeave(*qm_MsgSender, TableNumber());
        SendBoardSceneLeave(*qm_MsgSender);
      }
      break;
    case 7:
      Results = {};
      Results[static_cast<size_t>(sender)] = 7;
      SetRunning(false);
      break;
    default:
      break;
  }
}

void TB_BoardMatch::GameOver() {
  SetRunning(false);
  const int32_t tag = Go ? 5 : 3;
  // A code of 0 gives no text. Both seats can carry one: with an own draw offer waiting (2) and
  // the opponent resigning (1), both questions go to the same box, the one for the opponent's code
  // last.
  const uint8_t own = Results[MySeat], other = Results[MySeat == 0 ? 1 : 0];
  const char* ownText = nullptr;
  switch (own) {
    case 1: ownText = "你输了！是否再玩一局？"; break;
    case 2: ownText = "对方愿意和局 是否愿意继续下一局"; break;
    case 4: ownText = Go ? "对方答应中止。是否再玩一局？" : "时间到！你输了！是否再玩一局？"; break;
    case 6: if (Go) ownText = "时间到！你输了！是否再玩一局？"; break;
    case 7: if (Go) ownText = "你的子已到181颗，你赢了！是否再玩一局？"; break;
    default: break;
  }
  if (ownText) Ask(ownText, 1, tag, true);
  const char* otherText = nullptr;
  switch (other) {
    case 1: otherText = "对方认输了 是否愿意继续下一局"; break;
    case 2: otherText = "是否再玩一局？"; break;
    case 4: otherText = Go ? "是否再玩一局？" : "对方时间到！你赢了！是否再玩一局？"; break;
    case 6: if (Go) otherText = "对方时间到！你赢了！是否再玩一局？"; break;
    case 7: if (Go) otherText = "对方的子已到181颗，你输了！是否再玩一局？"; break;
    default: break;
  }
  if (otherText) Ask(otherText, 1, tag, true);
}

void TB_BoardMatch::PlayerLeft(TB_BoardMatch* board, std::string_view payload) {
  FieldReader r(payload, "player left (184/198)");
  const int32_t id = r.NextI32("player id");
  const uint8_t reason = r.NextU8("reason");
  if (id < 0) return;
  std::string name;
  // The panel is asked first, so the name is found even if the player manager no longer knows the
  // player. Index 0 is the own panel.
  if (board) name = board->Panels[static_cast<uint32_t>(id) == OwnId() ? 0 : 1].Texts[0].Text;
  if (name.empty() && qm_PlayerManager) {
    if (const Tqm_Player* p = qm_PlayerManager->Find(id)) name = p->GetName();
  }
  if (reason == 1) AddNote(name + "筹码不足，无法进行游戏...", 0);
  else if (reason == 2) AddNote(name + "离开游戏", 0);
  else AddNote(name, 0);
  if (board) board->Leave();
}

// ---- panels ------------------------------------------------------------------------------

void TB_BoardMatch::InitPanels() {
  for (int k = 0; k < 2; ++k) {
    PlayerPanel& p = Panels[static_cast<size_t>(k)];
    p.Texts[1].Text = "目前积分";
    if (Go) {
      p.Texts[2].Text.clear();
      // Default names that LoadPlayers overwrites; calling InitPanels after it would bring them
      // back.
      p.Texts[0].Text = k == 0 ? "我方" : "对方";
    } else {
      p.Texts[3].Text = "第0手";
    }
    for (int t = 0; t < 6; ++t) {
      const MatchPlace& place = kPanelPlaces[Go ? 0 : 1][k][t];
      PanelText& text = p.Texts[static_cast<size_t>(t)];
      text.X = place.x, text.Y = place.y, text.Width = place.w, text.Step = place.step;
    }
    // The width depends on MySeat, so the seat must be set before this call.
    if (!Go && k == 0 && MySeat == 1) p.Texts[4].Width = 100;
    const int32_t top = Go ? (k == 0 ? 389 : 37) : (k == 0 ? 409 : 37);
    // Here Right and Bottom hold the width and height, 65 x 64, not edges; PanelHoverTests adds
    // them to Left and Top.
    p.Portrait = TRect{718, top, 65, 64};
  }
}

// Four ranges of face numbers give four series of names: 3 is man03, 12 bman02, 130 woman03 and
// 139 bwoman02. Any other number gives an empty name, and FacePicture then returns no picture.
std::string TB_BoardMatch::FaceEntry(uint8_t face) {
  char name[16] = {};
  if (face >= 1 && face <= 4) std::snprintf(name, sizeof name, "man%02d", face);
  else if (face >= 11 && face <= 14) std::snprintf(name, sizeof name, "bman%02d", face - 10);
  else if (face >= 128 && face <= 132) std::snprintf(name, sizeof name, "woman%02d", face - 127);
  else if (face >= 138 && face <= 142) std::snprintf(name, sizeof name, "bwoman%02d", face - 137);
  return name;
}

void TB_BoardMatch::LoadPlayers() {
  StatusPic = LoadMrgSurface("pic\\PyaGame.mrg", "F_status");
  const uint32_t own = OwnId();
  const Tqm_Player* ownPlayer = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(own)) : nullptr;
  if (ownPlayer) Panels[0].Texts[0].Text = ownPlayer->GetName();
  Portraits[0] = ownPlayer ? FacePicture(ownPlayer->Face) : nullptr;
  // The own player belongs in panel 0 whatever the seat, so the loop only looks for the other one.
  // If that player is unknown, panel 1 keeps what it had.
  for (int seat = 0; seat < 2; ++seat) {
    const int32_t id = TableSeat(seat);
    if (static_cast<uint32_t>(id) == own || !qm_PlayerManager) continue;
    const Tqm_Player* p = qm_PlayerManager->Find(id);
    if (!p) continue;
    Panels[1].Texts[0].Text = p->GetName();
    Portraits[1] = FacePicture(p->Face);
  }
}

// Moves a hint left so that it ends at the screen edge: 10 bytes make 84 pixels, so x 750 becomes
// 716. The length counts bytes, not characters.
int32_t TB_BoardMatch::HintX(int32_t x, size_t textLength) {
  const int32_t width = 8 * static_cast<int32_t>(textLength) + 4;
  return x + width > 800 ? 800 - width : x;
}

void TB_BoardMatch::DrawPanels(Tqm_MenuHandler& handler) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  for (const PlayerPanel& p : Panels)
    for (const PanelText& t : p.Texts)
      if (!t.Text.empty()) c.DrawText(0, t.X, t.Y, 1, 0xFFFF, 0, t.Width, t.Step, t.Text, true);
  for (size_t k = 0; k < 2; ++k) {
    const PlayerPanel& p = Panels[k];
    if (StatusPic)
      c.DrawMem(p.Texts[0].X, p.Texts[0].Y, *StatusPic, TRect{0, 0, StatusPic->Width, StatusPic->Height}, true);
    if (Portraits[k])
      c.DrawMem(p.Portrait.Left, p.Portrait.Top, *Portraits[k], TRect{0, 0, Portraits[k]->Width, Portraits[k]->Height},
                true);
  }
  // Hints appear only once the mouse has rested for more than 400 ms.
  if (qm_NowTime - handler.LastMoveTime <= 400) return;
  const uint8_t currency = qm_SceneCtrl ? qm_SceneCtrl->TableCurrency : 0;
  const std::string currencyName = currency == 2 ? "娱乐币" : currency <= 1 ? "玄穹币" : "";
  for (size_t k = 0; k < 2; ++k) {
    const PlayerPanel& p = Panels[k];
    auto hint = [&](const std::string& text, int32_t x, int32_t y) {
      const int32_t w = 8 * static_cast<int32_t>(text.size()) + 4;
      x = HintX(x, text.size());
      c.FillRect(TRect{x, y, x + w, y + 19}, 0xFFE0);
      c.DrawText(0, x + 2, y + 2, 0, 0x0841, 0xFFE0, w, 19, text, false);
    };
    if (NameHover[k]) hint(p.Texts[0].Text, p.Portrait.Left, p.Portrait.Top);
    if (ScoreHover[k]) hint(currencyName + ":" + p.Texts[2].Text, p.Texts[2].X, p.Texts[2].Y);
  }
}

void TB_BoardMatch::PanelHoverTests(const Tqm_MenuHandler& handler) {
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  for (size_t k = 0; k < 2; ++k) {
    const PlayerPanel& p = Panels[k];
    const TRect& r = p.Portrait;
    NameHover[k] = mx >= r.Left && mx < r.Left + r.Right && my >= r.Top && my < r.Top + r.Bottom;
    const PanelText& s = p.Texts[2];
    ScoreHover[k] = mx >= s.X && mx < s.X + s.Width && my >= s.Y && my < s.Y + s.Step;
  }
}

// ---- the board ----------------------------------------------------------------------------

int32_t TB_BoardMatch::PointAt(int32_t px, int32_t py, bool emptyOnly) const {
  // The cells touch without overlapping, since the right edge is excluded: pixel 305 is column 0,
  // 306 column 1. The result packs both indexes as x * kSize + y, which DrawBoard splits again; -1
  // means no point there, or with emptyOnly a taken one.
  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; ++y) {
      const GoPoint& p = Points[static_cast<size_t>(x)][static_cast<size_t>(y)];
      if (emptyOnly && p.State != 0) continue;
      if (px >= p.Left && px < p.Right && py >= p.Top && py < p.Bottom) return x * kSize + y;
    }
  return -1;
}

void TB_BoardMatch::ClearPoints() {
  for (auto& column : Points)
    for (GoPoint& p : column) {
      p.State = 0;
      p.Shown = 1;
    }
}

void TB_BoardMatch::ShowMark(int32_t x, int32_t y) {
  // Both indexes must lie in 0 to kSize - 1, as nothing checks them. Without a picture a size of
  // 24 is assumed: point (3, 2) then puts the mark at 346.5 and 85.5, rounded to 346 and 86.
  const GoPoint& p = Points[static_cast<size_t>(x)][static_cast<size_t>(y)];
  const int32_t w = LastMoveMark->Picture ? LastMoveMark->Picture->Width : 24;
  const int32_t h = LastMoveMark->Picture ? LastMoveMark->Picture->Height : 24;
  LastMoveMark->X = static_cast<uint16_t>(MatchRound((p.Left + p.Right - w) / 2.0));
  LastMoveMark->Y = static_cast<uint16_t>(MatchRound((p.Top + p.Bottom - h) / 2.0));
  LastMoveMark->Visible = true;
}

bool TB_BoardMatch::RoutePress(Tqm_MenuHandler& handler, int32_t button, int32_t x, int32_t y) {
  // True tells the caller that a button or the message box under the mouse took the press; with
  // nothing hovered both casts give null and the result is false.
  if (auto* btn = dynamic_cast<TB_SGameBtn*>(handler.Hover)) {
    btn->MouseDown(button, x, y);
    return true;
  }
  if (auto* box = dynamic_cast<TB_SGameMsgForm*>(handler.Hover)) {
    box->MouseDown(button, x, y);
    return true;
  }
  return false;
}

void TB_BoardMatch::DrawBoard(Tqm_MenuHandler& handler, bool respectShown) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (BoardPic) c.DrawMem(263, 0, *BoardPic, TRect{0, 0, 537, 487}, false);
  if (StonesPic) {
    // The left half of the picture is the stone for state 1, the right half the one for state 2.
    const int32_t half = StonesPic->Width / 2;
    for (const auto& column : Points)
      for (const GoPoint& p : column) {
        if (p.State != 1 && p.State != 2) continue;
        if (respectShown && p.Shown != 1) continue;
        const TRect src = p.State == 1 ? TRect{0, 0, half, StonesPic->Height}
                                       : TRect{half, 0, StonesPic->Width, StonesPic->Height};
        c.DrawMem(p.DrawX, p.DrawY, *StonesPic, src, true);
      }
  }
  // Taken points count too, so the mark follows the mouse over stones as well.
  const int32_t hover = PointAt(handler.MouseX, handler.MouseY, false);
  if (hover >= 0 && MarkPic) {
    const GoPoint& p = Points[static_cast<size_t>(hover / kSize)][static_cast<size_t>(hover % kSize)];
    c.DrawMem(MatchRound((p.Left + p.Right - MarkPic->Width) / 2.0), MatchRound((p.Top + p.Bottom - MarkPic->Height) / 2.0),
              *MarkPic, TRect{0, 0, MarkPic->Width, MarkPic->Height}, true);
  }
  LastMoveMark->Paint();
  TurnLabel->Paint();
  DrawPanels(handler);
}

void TB_BoardMatch::DrawBoxAndButtons(Tqm_MenuHandler& handler) {
  // The hover flags are renewed after the box is drawn, so hints painted earlier in the same frame
  // still use the flags from the frame before. The buttons are not drawn here.
  if (SGameMsgForm) SGameMsgForm->Draw(handler);
  PanelHoverTests(handler);
}
