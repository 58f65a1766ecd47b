/*
 * Common parts of the four-seat table games: a countdown, seating, requests, buttons, hints and
 * turn arrows. SeatTablePlayers rotates the table so that the own player takes the first seat, and
 * the seat rectangles, arrows and result positions are then all offsets from the same kTableSeatAt
 * entries. Button lists hold plain pointers, and the same kind of list serves both pressing and
 * drawing. The countdown and the hint delay run on the shared frame clock. Without a message
 * sender or menu handler, the sending, pressing and drawing helpers here do nothing.
 */
#include "features/minigames/pya_tableframe.h"

#include <cstdio>

#include "base/qm_frameclock.h"
#include "features/minigames/pya_feeling.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/game.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_elm.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"

TPya_Num::TPya_Num(uint8_t mode) : Mode(mode) {}

void TPya_Num::SetBounds(int32_t x, int32_t y, int32_t /*width*/, int32_t /*height*/) {
  X = x;
  Y = y;
}

void TPya_Num::Start(int32_t seconds) {
  StepTime = qm_NowTime;
  Value = seconds;
  Running = true;
}

// Counts down and calls OnTimeUp once per Start. A start with zero seconds or fewer ends on the
// first Tick.
void TPya_Num::Tick() {
  if (!Running) return;
  if (Value > 0 && qm_NowTime - StepTime > 1000) {
    // Mode 0 catches up after a slow frame, the other modes lose the extra time. With 10 left and
    // 2500 ms gone, mode 0 goes to 8 and the others to 9.
    if (Mode == 0) Value -= static_cast<int32_t>((qm_NowTime - StepTime) / 1000);
    else Value -= 1;
    // Catching up can overshoot: 1 left and 3000 ms gone would give -2.
    if (Value < 0) Value = 0;
    StepTime = qm_NowTime;
  }
  if (Value <= 0) {
    Value = 0;
    // Cleared before the callback, so that a handler may call Start again without its new
    // countdown being stopped here.
    Running = false;
    if (OnTimeUp) OnTimeUp();
  }
}

// Places the digits around X, the middle of a pair of 55-pixel cells. For 42 the 4 goes to X - 55
// and the 2 to X; a single digit goes to X - 27, about centred. Zero and values outside 0 to 99
// give no digits.
TPya_Num::TDigits TPya_Num::Layout() const {
  TDigits d;
  if (Value < 0 || Value > 99) return d;
  const int32_t tens = Value / 10, ones = Value % 10;
  if (tens == 0 && ones == 0) return d;
  if (tens == 0) {
    d.Ones = ones;
    d.OnesX = X - 27;
    return d;
  }
  d.Tens = tens;
  d.TensX = X - 55;
  d.Ones = ones;
  d.OnesX = X;
  return d;
}

// The picture is a strip of 55-pixel square digits starting with 0, so 7 is cut from x 385 to 440.
// Both Draw overloads share this and differ only in the target they copy to.
void TPya_Num::EachDigit(const Tqm_Mem8bit* digits,
                         const std::function<void(int32_t x, const TRect& part)>& blit) const {
  if (!Running || !digits) return;
  const TDigits d = Layout();
  if (d.Tens >= 0) blit(d.TensX, TRect{55 * d.Tens, 0, 55 * (d.Tens + 1), 55});
  if (d.Ones >= 0) blit(d.OnesX, TRect{55 * d.Ones, 0, 55 * (d.Ones + 1), 55});
}

void TPya_Num::Draw(Tqm_MemSur& dest, const Tqm_Mem8bit* digits) const {
  EachDigit(digits, [&](int32_t x, const TRect& part) { dest.DrawRect(x, Y, *digits, part, true); });
}

void TPya_Num::Draw(Tqm_WidgetCanvas& canvas, const Tqm_Mem8bit* digits) const {
  EachDigit(digits, [&](int32_t x, const TRect& part) { canvas.DrawMem(x, Y, *digits, part, true); });
}

// Strips blanks from both ends: single bytes up to 32 and the byte pair A1 40. Each round takes at
// most one blank from either end, so mixed runs of both kinds go too.
std::string TrimWideSpaces(std::string_view text) {
  const auto blankAtStart = [](std::string_view t) -> size_t {
    if (t.empty()) return 0;
    // The cast matters where char is signed: bytes from 128 up would be negative and pass as
    // blanks, cutting into multi-byte characters.
    if (static_cast<uint8_t>(t[0]) <= 32) return 1;
    if (t.size() >= 2 && static_cast<uint8_t>(t[0]) == 0xA1 && t[1] == 0x40) return 2;
    return 0;
  };
  const auto blankAtEnd = [](std::string_view t) -> size_t {
    if (t.empty()) return 0;
    if (static_cast<uint8_t>(t.back()) <= 32) return 1;
    if (t.size() >= 2 && static_cast<uint8_t>(t[t.size() - 2]) == 0xA1 && t.back() == 0x40) return 2;
    return 0;
  };
  for (;;) {
    const size_t front = blankAtStart(text);
    // Looks only at what is left after the front blank. For a text of one space this gives 0;
    // counting that space at both ends would make the length below wrap around.
    const size_t back = blankAtEnd(text.substr(front));
    if (front == 0 && back == 0) return std::string(text);
    text = text.substr(front);
    text = text.substr(0, text.size() - back);
  }
}

// Packs four separate figure ranges into faces 1 to 18, with 0 for a figure without one. For
// example 12 becomes 11, 130 becomes 7 and 140 becomes 16.
int32_t TableFaceOf(int32_t a) {
  if (a >= 1 && a <= 4) return a;
  if (a >= 11 && a <= 14) return a - 1;
  if (a >= 128 && a <= 132) return a - 123;
  if (a >= 138 && a <= 142) return a - 124;
  return 0;
}

// The inverse grouping: each face range has its own prefix and is numbered from 01 again, so face
// 7 is woman03 and face 16 is bwoman03. Face 0 and others outside 1 to 18 give an empty name.
std::string TableFaceEntry(int32_t face) {
  char name[16];
  if (face >= 1 && face <= 4) std::snprintf(name, sizeof name, "man%.2d", face);
  else if (face >= 5 && face <= 9) std::snprintf(name, sizeof name, "woman%.2d", face - 4);
  else if (face >= 10 && face <= 13) std::snprintf(name, sizeof name, "bman%.2d", face - 9);
  else if (face >= 14 && face <= 18) std::snprintf(name, sizeof name, "bwoman%.2d", face - 13);
  else return {};
  return name;
}

// Seats the table as the own player sees it. Returns false and leaves the seats untouched when the
// own id is not among the four.
bool SeatTablePlayers(const TPya_SeatRefs& seats, const std::array<int32_t, 4>& ids, int32_t ownId) {
  int own = -1;
  for (int i = 0; i < 4; ++i) {
    if (ids[static_cast<size_t>(i)] == ownId) {
      own = i;
      break;
    }
  }
  if (own < 0) return false;
  for (size_t s = 0; s < 4; ++s) {
    // Keeps the table order but starts at the own player: ids 11, 22, 33, 44 with own id 33 become
    // 33, 44, 11, 22.
    seats[s]->Id = ids[(static_cast<size_t>(own) + s) % 4];
    seats[s]->Face = 0;
    seats[s]->Name.clear();
  }
  // A separate pass, because it can stop early: by now each seat already has its new id and no
  // longer shows the previous player's face or name.
  for (TPya_TableSeat* seat : seats) {
    const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(seat->Id) : nullptr;
    if (!player) break;
    seat->Face = TableFaceOf(player->Figure);
    seat->Name = player->GetName();
  }
  return true;
}

// A null seat is allowed; the name then comes from the player list by id. Reasons other than 1 and
// 2 show nothing.
void ShowTableLeaveNotice(const TPya_TableSeat* seat, int32_t id, uint8_t reason) {
  std::string name;
  if (seat) {
    name = seat->Name;
  } else if (qm_PlayerManager) {
    if (const Tqm_Player* player = qm_PlayerManager->Find(id)) name = player->GetName();
  }
  if (reason == 1) AddNote(name + "筹码不足，无法进行游戏...", 0);
  else if (reason == 2) AddNote(name + "离开游戏", 0);
}

void SendTableGameEnd() {
  // The explicit length keeps the zero byte, at which a plain string literal would end.
  if (qm_MsgSender) SendGameAction(*qm_MsgSender, 22, std::string("\x05\x00", 2));
}

void SendTableAction(uint8_t table, uint8_t subCode, std::string_view rest) {
  if (!qm_MsgSender) return;
  std::string payload(1, static_cast<char>(table));
  payload.append(rest);
  SendGameAction(*qm_MsgSender, subCode, payload);
}

void EndTableGame() {
  if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
}

std::string TableCurrencyName(int32_t currency) {
  if (currency == 1) return "玄穹币";
  if (currency == 2) return "娱乐币";
  return {};
}

std::unique_ptr<Tqm_MrgFile> OpenPyaGameArchive() { return OpenOptionalArchive("pic\\PyaGame.mrg"); }

std::string SimplifiedEntry(const std::string& name) { return IsSimplifiedMode(false) ? name + "s" : name; }

std::unique_ptr<TB_SGameBtn> MakeTableButton(Tqm_MrgFile* archive, const std::string& name, int32_t x, int32_t y,
                                             int32_t width, int32_t height, std::function<void()> action) {
  auto button = std::make_unique<TB_SGameBtn>(archive, name);
  button->SetBounds(x, y, width, height);
  button->Style = 2;
  button->OnMouseDown = std::move(action);
  return button;
}

// The menu handler's Hover decides which button is hit; x and y are merely passed on. Null and
// hidden buttons are skipped, and true means the press was used up.
bool PressTableButton(const std::vector<TB_SGameBtn*>& buttons, int32_t x, int32_t y) {
  if (!qm_MenuHandler) return false;
  for (TB_SGameBtn* button : buttons) {
    if (button && button->Visible && qm_MenuHandler->Hover == button) {
      button->MouseDown(0, x, y);
      return true;
    }
  }
  return false;
}

void DrawTableButtons(const std::vector<TB_SGameBtn*>& buttons) {
  if (!qm_MenuHandler) return;
  for (TB_SGameBtn* button : buttons) {
    if (button) button->Draw(*qm_MenuHandler);
  }
}

void TPya_TableBoxButtons::Make(Tqm_MrgFile* archive, int32_t x, int32_t y, std::function<void()> leave,
                                std::function<void()> stay, std::function<void()> again, std::function<void()> over) {
  LeaveYes = MakeTableButton(archive, "Btn_LYes", x + 189, y + 230, 70, 34, std::move(leave));
  LeaveNo = MakeTableButton(archive, "Btn_LNO", x + 275, y + 230, 70, 34, std::move(stay));
  Again = MakeTableButton(archive, "Btn_Again", x + 82 + 100, y + 108 + 225, 70, 34, std::move(again));
  Over = MakeTableButton(archive, "Btn_Over", x + 82 + 200, y + 108 + 225, 70, 34, std::move(over));
}

// Adds the buttons of the boxes now shown. The pointers stay owned by this object, so a list must
// not be kept across another Make or beyond its lifetime.
void TPya_TableBoxButtons::AddLive(std::vector<TB_SGameBtn*>& buttons, bool scoreShown, bool leaveShown) const {
  if (scoreShown) {
    buttons.push_back(Again.get());
    buttons.push_back(Over.get());
  }
  if (leaveShown) {
    buttons.push_back(LeaveYes.get());
    buttons.push_back(LeaveNo.get());
  }
}

// The head is a 60-pixel square and the money plate a 40 by 25 strip just above it. TableSeatHint
// tests the mouse against these rectangles, so this must run first.
void LayOutTableSeats(const TPya_SeatRefs& seats, int32_t x, int32_t y) {
  for (size_t s = 0; s < 4; ++s) {
    const int32_t dx = x + kTableSeatAt[s][0], dy = y + kTableSeatAt[s][1];
    seats[s]->HeadRect = {dx + 5, dy + 26, dx + 65, dy + 86};
    seats[s]->PlateRect = {dx, dy, dx + 40, dy + 25};
  }
}

// Seats count from 1 here, while the tables count from 0. A seat outside 1 to 4 gives the
// unshifted origin.
std::array<int32_t, 2> TableArrowAt(int32_t seat, int32_t x, int32_t y) {
  static constexpr std::array<std::array<int32_t, 2>, 4> kShift{{{15, -40}, {-40, 40}, {15, 90}, {71, 40}}};
  if (seat < 1 || seat > 4) return {x, y};
  const auto& at = kTableSeatAt[static_cast<size_t>(seat - 1)];
  const auto& shift = kShift[static_cast<size_t>(seat - 1)];
  return {x + at[0] + shift[0], y + at[1] + shift[1]};
}

std::array<int32_t, 2> TableResultAt(int32_t seat, int32_t x, int32_t y) {
  static constexpr std::array<std::array<int32_t, 2>, 4> kShift{{{155, -10}, {-10, -155}, {-155, 10}, {10, 155}}};
  if (seat < 1 || seat > 4) return {x, y};
  const auto& at = kTableSeatAt[static_cast<size_t>(seat - 1)];
  const auto& shift = kShift[static_cast<size_t>(seat - 1)];
  return {x + at[0] + shift[0], y + at[1] + shift[1]};
}

TPya_SeatHint TableSeatHint(const TPya_SeatRefs& seats, int32_t currency, int32_t mouseX, int32_t mouseY) {
  for (const TPya_TableSeat* seat : seats) {
    if (PointInRect(seat->HeadRect, mouseX, mouseY)) {
      // The search ends at the first rectangle hit, even when there is no name to show.
      if (seat->Name.empty()) return {};
      return {seat->Name, TableHintBox(seat->HeadRect.Left, seat->HeadRect.Top, seat->Name.size())};
    }
    if (PointInRect(seat->PlateRect, mouseX, mouseY)) {
      const std::string currencyName = TableCurrencyName(currency);
      // A currency other than 1 or 2 has no name, so the plate then shows no hint at all.
      if (currencyName.empty()) return {};
      const std::string text = currencyName + ":" + seat->Money;
      return {text, TableHintBox(seat->PlateRect.Left, seat->PlateRect.Top, text.size())};
    }
  }
  return {};
}

void DrawTableSeatHint(const TPya_SeatRefs& seats, int32_t currency) {
  // The hint waits until the mouse has rested for at least 401 ms.
  if (!qm_MenuHandler || qm_NowTime - qm_MenuHandler->LastMoveTime < 401) return;
  const TPya_SeatHint hint = TableSeatHint(seats, currency, qm_MenuHandler->MouseX, qm_MenuHandler->MouseY);
  if (!hint.Text.empty()) DrawTableHint(hint.Box, hint.Text);
}

TPya_TurnArrows::TPya_TurnArrows() = default;
TPya_TurnArrows::~TPya_TurnArrows() = default;

void TPya_TurnArrows::Make(Tqm_MrgFile* archive) {
  // Without an archive the arrows stay null, which is why the other methods test each one before
  // use.
  if (!archive) return;
  for (size_t s = 0; s < 4; ++s) {
    Arrows[s] = std::make_unique<TPya_Ani>(*archive, "A_Arr" + std::to_string(s + 1), 8, 1);
    Arrows[s]->EndMode = 1;
  }
}

// Stops all arrows first, so at most one is playing afterwards. A seat outside 1 to 4 therefore
// serves to hide the arrow.
void TPya_TurnArrows::Point(int32_t seat, int32_t x, int32_t y) {
  Stop();
  if (seat < 1 || seat > 4 || !Arrows[static_cast<size_t>(seat - 1)]) return;
  const auto at = TableArrowAt(seat, x, y);
  Arrows[static_cast<size_t>(seat - 1)]->Start(at[0], at[1], 100, 0);
}

void TPya_TurnArrows::Stop() {
  for (auto& arrow : Arrows) {
    if (arrow) arrow->Playing = false;
  }
}

void TPya_TurnArrows::Run() {
  for (auto& arrow : Arrows) {
    if (arrow && arrow->Playing) arrow->Run();
  }
}

// The seat number, from 1, of the first playing arrow, or 0 when none plays.
int32_t TPya_TurnArrows::RunningSeat() const {
  for (size_t s = 0; s < 4; ++s) {
    if (Arrows[s] && Arrows[s]->Playing) return static_cast<int32_t>(s + 1);
  }
  return 0;
}
