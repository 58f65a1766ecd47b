/*
 * Runs two forms: a timed box pop-up and a scrolling rank list. The pop-up compares the frame
 * clock with its opening time on each draw, switches its picture after a second and finally calls
 * Finish, which sends the request and hands the form over. For the list, TakeBoxRanking first
 * parses a message into the shared BoxRanking records and then makes or refreshes the form, whose
 * Draw reads those records directly. Its Rows column only supplies the scrolling.
 */
#include "features/lottery/zor_showbmp.h"

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/lottery/lottery_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/slots.h"

TZor_ShowBmp::TZor_ShowBmp() {
  Enabled = true;
  SetBounds(120, 10, 680, 520);
  SetBorder(8);
  // The time runs from construction, not from Show, so showing another kind on an open pop-up does
  // not restart it.
  OpenedAt = qm_NowTime;
}

void OpenBoxPopup(uint8_t kind) { EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).ZorShowBmp).Show(kind); }

void TZor_ShowBmp::Show(uint8_t kind) {
  Kind = kind;
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

// Exactly one owner must remain. With a menu handler the form is handed to it and the state's slot
// lets go by release(), which does not delete; without one the form deletes itself. Callers must
// not touch the form afterwards.
void TZor_ShowBmp::Finish() {
  if (qm_MsgSender) SendBoxPopupFinished(*qm_MsgSender, Kind);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->AddOwnedForm(this);
  }
  if (LotteryState::Of(LotteryModule::Get()).ZorShowBmp.get() == this) LotteryState::Of(LotteryModule::Get()).ZorShowBmp.release();
  if (!qm_MenuHandler) delete this;
}

void TZor_ShowBmp::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const bool first = qm_NowTime <= OpenedAt + 1000;
  const int32_t x = Left + 220, y = Top + 200;
  if (Kind == 0 || Kind == 2) {
    canvas.DrawPicture(canvas.FindPicture(first ? "trbox01" : "trbox02"), x, y, true);
  } else if (Kind == 1 || Kind == 3) {
    // Both states lie side by side in one picture, each 166 wide: the closed box spans x 0..166,
    // the opened one 166..332.
    const int32_t left = first ? 0 : 166;
    canvas.DrawPictureRect(canvas.FindPicture("m10_016"), x, y, TRect{left, 0, left + 166, 139}, true);
  }
}

void TZor_ShowBmp::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // At exactly 2400 ms the box is still drawn; from 2401 on it finishes. The return must follow at
  // once, as Finish may have deleted this object.
  if (qm_NowTime - OpenedAt > 2400) {
    Finish();
    return;
  }
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

TDru_KeyKing::TDru_KeyKing() {
  Enabled = true;
  SetBounds(280, 40, 500, 450);
  SetBorder(8);
  LoadBorder2();
  Picture = WidgetCanvas().FindPicture("cser_1");
  CloseButton = NewCloseButton(this, 452, 5, 16, 16);
  CloseButton->Enabled = true;
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  Rows.TextX = 45;
  Rows.MakeControls(this, 455, 32, 370, 453, 42, 345);
  // This has to come after MakeControls, since it changes the thumb that Rows holds by then.
  Rows.Thumb->SetBounds(453, 42, 15, 27);
  Rows.Thumb->Picture = WidgetCanvas().FindPicture("cser_2");
}

void TakeBoxRanking(const std::string& payload) {
  // All ranks are cleared first, so a message with fewer records leaves the remaining places empty
  // instead of showing old names.
  LotteryState::Of(LotteryModule::Get()).BoxRanking = {};
  FieldReader r(payload, "box ranking (50)");
  const uint16_t total = r.NextU16("total");
  for (BoxRankRecord& rank : LotteryState::Of(LotteryModule::Get()).BoxRanking) {
    if (r.Remaining() == 0) break;
    std::string bytes = payload.substr(r.Position(), std::min<size_t>(42, r.Remaining()));
    r.Skip(bytes.size(), "ranking record");
    // Padding to the full 42 bytes keeps every fixed offset below readable even when the last
    // record is cut short.
    bytes.resize(42, '\0');
    FieldReader rec(bytes, "ranking record");
    rank.Value1 = rec.U32(0, "value 1");
    rank.Value2 = rec.U32(4, "value 2");
    rank.BoxesOpened = rec.U32(8, "boxes opened");
    // A length byte stands before each name: 12 before the 16 bytes at 13..28, and 29 before the
    // 12 bytes at 30..41. A length beyond the field is cut, so 20 gives 16 bytes and never runs
    // into the next field.
    rank.PlayerName = bytes.substr(13, std::min<size_t>(rec.U8(12, "player name length"), 16));
    rank.ServerName = bytes.substr(30, std::min<size_t>(rec.U8(29, "server name length"), 12));
  }
  if (!LotteryState::Of(LotteryModule::Get()).DruKeyKing) EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).DruKeyKing).BoxRankTotal = total;
  LotteryState::Of(LotteryModule::Get()).DruKeyKing->FillRanking();
}

void TDru_KeyKing::FillRanking() {
  // The twenty texts are empty on purpose: they give the scrolling its range, while Draw writes
  // the visible rows itself.
  Rows.Fill(std::vector<std::string>(20));
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}

void TDru_KeyKing::CloseClick() {
  if (qm_Cursor) qm_Cursor->Reset();
  FreeManagedForm(LotteryState::Of(LotteryModule::Get()).DruKeyKing);
}

void TDru_KeyKing::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPicture(canvas.FindPicture("cser_3"), Left + 24, Top + 40, true);
  canvas.DrawText(2, Left + 185, Top + 15, 0, 0x07FF, 0, 300, 24, "宝盒风云榜", true);
  const std::pair<int32_t, const char*> headers[] = {{45, "名次"}, {110, "伺服器名称"}, {260, "玩家姓名"}, {380, "开盒数"}};
  for (const auto& [x, text] : headers) canvas.DrawText(0, Left + x, Top + 55, 1, 0xFE04, 0, 200, 20, text, true);
  canvas.DrawText(0, Left + 45, Top + 400, 1, 0xFFFF, 0, 300, 20, "目前开盒数:" + std::to_string(BoxRankTotal), true);
}

void TDru_KeyKing::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t my = MenuMouseY() - Top, mx = MenuMouseX() - Left;
  for (int32_t s = 0; s < Rows.VisibleRows; ++s) {
    const int32_t n = Rows.TopRow + s + 1;
    const int32_t y = Top + 80 + 21 * s;
    // Rows are 21 pixels apart but react on 16 of them: for s = 2 the mouse must be at y 122..137,
    // leaving a gap before the next row.
    const bool hovered = mx >= 45 && mx <= 450 && my >= 80 + 21 * s && my < 96 + 21 * s;
    const uint16_t text = hovered ? 0xFFE0 : 0xFFFF, back = hovered ? 0xF800 : 0x0000;
    const std::string number = std::to_string(n) + ".";
    // The start moves left by 8 pixels per digit, so "7." begins at 64 and "12." at 56, which
    // lines up the dots for digits 8 pixels wide.
    canvas.DrawText(0, Left + 72 - 8 * static_cast<int32_t>(std::to_string(n).size()), y, 0, text, back, 100, 20, number,
                    false);
    const BoxRankRecord& rank = LotteryState::Of(LotteryModule::Get()).BoxRanking[static_cast<size_t>(n - 1)];
    // A place without a player keeps its number and shows nothing else. A name starting with a
    // zero byte counts as empty too, as zero-filled name bytes give.
    if (rank.PlayerName.empty() || rank.PlayerName[0] == '\0') continue;
    canvas.DrawText(0, Left + 110, y, 0, text, back, 150, 20, rank.ServerName, false);
    canvas.DrawText(0, Left + 258, y, 0, text, back, 150, 20, rank.PlayerName, false);
    canvas.DrawText(0, Left + 390, y, 0, text, back, 100, 20, std::to_string(rank.BoxesOpened), false);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
