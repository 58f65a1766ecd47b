/*
 * Plays a 10 by 10 grid game in which the server decides what each poke brings. OpenHappyPoke
 * loads a board; a click on a hidden cell stores the pick, hides the grid and asks for
 * confirmation, and PokeAnswer shows the grid again and sends the request if confirmed. Ready then
 * stays false until TakeResult arrives, which blocks a second poke meanwhile. BoardSerial ties
 * server messages to the board on show.
 */
#include "features/lottery/zor_happypoke.h"

#include "features/lottery/laba_spin.h"
#include "features/lottery/lottery_state.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/slots.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"

namespace {

// Indexed directly by the outcome; the two empty entries only fill places 0 and 1, which
// TakeResult does not look up.
const char* const kPokeResultTexts[5] = {"", "", "铭谢惠顾..", "安慰奖..", "头奖.."};

// Columns and rows count from 1 here and in the messages, so callers subtract 1 to index Cells.
bool PokeCellInGrid(uint8_t column, uint8_t row) { return column >= 1 && column <= 10 && row >= 1 && row <= 10; }

}  // namespace

TZor_HappyPoke::TZor_HappyPoke() {
  Enabled = true;
  SetBounds(120, 10, 680, 520);
  SetBorder(8);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const bool simplified = IsSimplifiedMode(false);
  Picture = canvas.FindPicture("HaPoke1");
  LabelPic = canvas.FindPicture(simplified ? "HaPoke2s" : "HaPoke2");
  MarkerPic = canvas.FindPicture(simplified ? "HaPoke6s" : "HaPoke6");
  CloseButton = NewCloseButton(this, 640, 12, 16, 16);
  CloseButton->Enabled = true;
  CloseButton->OnMouseDown = [] { CloseHappyPoke(); };
}

void OpenHappyPoke(uint16_t gameNo, uint32_t serial, const std::array<uint8_t, 100>& cells) {
  EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).HappyPoke).SetBoard(gameNo, serial, cells);
}

void CloseHappyPoke() {
  if (!LotteryState::Of(LotteryModule::Get()).HappyPoke) return;
  if (qm_MsgSender) SendPokeLeave(*qm_MsgSender);
  // The modal state is released while the form's pointer is still valid; freeing comes last.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, LotteryState::Of(LotteryModule::Get()).HappyPoke.get());
  FreeManagedForm(LotteryState::Of(LotteryModule::Get()).HappyPoke);
}

void TZor_HappyPoke::Activate() {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void TZor_HappyPoke::SetBoard(uint16_t gameNo, uint32_t serial, const std::array<uint8_t, 100>& cells) {
  // Ten cells per column: k = 37 goes to Cells[3][7], which is column 4, row 8.
  for (size_t k = 0; k < 100; ++k) Cells[k / 10][k % 10] = cells[k];
  GameNo = gameNo;
  BoardSerial = serial;
  Activate();
}

void TZor_HappyPoke::Update(uint32_t serial, uint8_t column, uint8_t row, uint8_t /*c*/, uint8_t b, uint8_t a) {
  // Unlike TakeResult, an update for another board is just ignored and the grid stays open.
  if (serial != BoardSerial) return;
  if (PokeCellInGrid(column, row)) Cells[column - 1][row - 1] = 1;
  CounterB = b;
  CounterA = a;
}

void TZor_HappyPoke::TakeResult(uint32_t serial, uint8_t column, uint8_t row, uint8_t outcome, uint16_t itemId,
                                uint8_t count) {
  if (serial != BoardSerial) {
    // The form is freed by this call, so the method must return without touching its members.
    CloseHappyPoke();
    return;
  }
  if (outcome >= 2 && outcome <= 4) {
    if (PokeCellInGrid(column, row)) Cells[column - 1][row - 1] = 1;
    AddNote(kPokeResultTexts[outcome], 0);
  } else if (outcome == 5) {
    AddNote("点数不足", 0);
  }
  // Set for every outcome, including too few points, or the player could not pick again.
  Ready = true;
  if (itemId > 0) AddNote("获得 " + LabaItemName(itemId) + "*" + std::to_string(count), 0);
}

void TZor_HappyPoke::MouseDown(TShiftState, int32_t x, int32_t y) {
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      // Cells are 54 x 38 on a pitch of 65 x 40, in screen coordinates. With the window at 120,
      // 10, a click at 280, 260 lands in column 3 (270 to 323) and row 5 (256 to 293).
      const int32_t cx = Left + 20 + 65 * (c - 1), cy = Top + 86 + 40 * (r - 1);
      if (x < cx || x >= cx + 54 || y < cy || y >= cy + 38) continue;
      if (Cells[c - 1][r - 1] != 0 || !Ready) return;
      PickColumn = static_cast<uint8_t>(c);
      PickRow = static_cast<uint8_t>(r);
      // While hidden, Draw returns before Paint, so the grid does not make itself modal again
      // during the question.
      SetVisible(false);
      // The answer may come after the grid was closed: it looks the grid up
      // again.
      AskOkCancel(0, "「戳戳乐」确定使用,游戏点数消费这一格？", [](uint8_t answer, int32_t) {
        if (LotteryState::Of(LotteryModule::Get()).HappyPoke) LotteryState::Of(LotteryModule::Get()).HappyPoke->PokeAnswer(answer);
      });
      return;
    }
  }
}

void TZor_HappyPoke::PokeAnswer(uint8_t answer) {
  // Comes before the answer is tested, so that a refusal also brings the grid back.
  SetVisible(true);
  if (answer != 1) return;
  if (qm_MsgSender) SendPokeCell(*qm_MsgSender, GameNo, BoardSerial, PickColumn, PickRow);
  Ready = false;
}

void TZor_HappyPoke::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPictureRect(LabelPic, Left + 14, Top + 24, TRect{200, 0, 400, 50}, true);
  canvas.DrawPictureRect(LabelPic, Left + 344, Top + 24, TRect{400, 0, 560, 50}, true);
  canvas.DrawText(2, Left + 200, Top + 39, 0, 0xFFFF, 0, 200, 24, std::to_string(CounterB), true);
  canvas.DrawText(2, Left + 510, Top + 39, 0, 0xF800, 0, 200, 24, std::to_string(CounterA), true);
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) {
      if (Cells[c][r] == 1) canvas.DrawPicture(MarkerPic, Left + 20 + 65 * c, Top + 86 + 40 * r, true);
    }
  }
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}

void TZor_HappyPoke::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
