/*
 * Shows the room of one race table and turns clicks in it into room requests. Fill parses the room
 * data into Seats, builds the text rows from them and works out whether the player is the host or
 * an entrant. That role then decides what the main button shows and sends, and what leaving sends.
 * Draw picks the row under the mouse before the window is painted, and a right press uses that row
 * for the removal question. The clicks change no seat themselves: they send a request, and Seats
 * is written again when Fill next runs.
 */
#include "features/minigames/pya_sharkroom.h"

#include <algorithm>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/pya_sharklobby.h"
#include "features/minigames/pya_sharkrace.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/travel.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_dialogform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

std::string SharkNumeral(int32_t n) {
  static constexpr std::array<const char*, 10> kNumerals{"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  return n >= 1 && n <= 10 ? kNumerals[static_cast<size_t>(n - 1)] : std::to_string(n);
}

std::string SharkRoomRunnerName(int32_t id) {
  const TPya_SmallMenu* room =
      MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkRaceMenu ? MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkRaceMenu->Room : nullptr;
  if (!room) return {};
  for (const auto& seat : room->Seats) {
    if (seat.Id == id) return seat.RunnerName;
  }
  return {};
}

namespace {

// Without a message sender the request is silently dropped. The payload's first byte is the
// sub-code, followed by whatever that request needs.
void SendRoomRequest(std::string_view payload) {
  if (qm_MsgSender) SendMountRequest(*qm_MsgSender, payload);
}

std::string RoomTableBytes(uint16_t table) { return PackWord(table); }

}  // namespace

TPya_SmallMenu::TPya_SmallMenu() {
  SetBounds(250, 35, 300, 400);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("ash004");
  const bool simplified = IsSimplifiedMode(false);
  StartPicture1 = canvas.FindPicture(simplified ? "amuse09" : "amuse07");
  StartPicture2 = canvas.FindPicture(simplified ? "amuse10" : "amuse08");
  ReadyPicture1 = canvas.FindPicture(simplified ? "PyaCk1s" : "PyaCk1");
  ReadyPicture2 = canvas.FindPicture(simplified ? "PyaCk2s" : "PyaCk2");
  CloseButton = NewCloseButton(this, 265, 13, 16, 16);
  CloseButton->Enabled = true;
  CloseButton->OnMouseDown = [this] { Leave(); };
  MainButton = NewPictureButton(this, "amuse07", 92, 340, 48, 20);
  // Replaces the picture the button was created with, since StartPicture1 depends on the
  // simplified mode.
  MainButton->Picture = StartPicture1;
  MainButton->Enabled = true;
  MainButton->OnMouseDown = [this] { MainClick(); };
  LeaveButton = NewPictureButton(this, "amuse06", 160, 340, 48, 20);
  LeaveButton->Enabled = true;
  LeaveButton->OnMouseDown = [this] { Leave(); };
  ResetRows();
  SetVisible(false);
}

TPya_SmallMenu::~TPya_SmallMenu() = default;

// Puts placeholders in all five rows, so that Fill need only overwrite the rows whose player it
// finds. Each row is 40 pixels high, with the name above the runner and the record: row 2 has its
// name at 160 and the other two cells at 180.
void TPya_SmallMenu::ResetRows() {
  for (size_t r = 0; r < Rows.size(); ++r) {
    const auto y = static_cast<int32_t>(40 * r);
    Rows[r][0] = TPya_StrList{SharkNumeral(static_cast<int32_t>(r) + 1), 50, 80 + y, 0, 0, 0, 0x0841};
    Rows[r][1] = TPya_StrList{"无", 50, 100 + y, 0, 0, 0, 0x0841};
    Rows[r][2] = TPya_StrList{"无", 198, 100 + y, 0, 0, 0, 0x0841};
  }
  Selected = -1;
  ClosedByServer = false;
}

// Seats from the first up to the player limit must all have a nonzero Ready, the host's own seat
// included. The bound on Seats.size() keeps a limit above five from reading past the array.
void TPya_SmallMenu::UpdateAllReady() {
  AllReady = true;
  for (size_t j = 0; j < PlayerLimit && j < Seats.size(); ++j) {
    if (Seats[j].Ready == 0) {
      AllReady = false;
      return;
    }
  }
}

void TPya_SmallMenu::Fill(std::string_view payload) {
  FieldReader r(payload, "shark race room (172)");
  // Checked before any member changes. The 144 bytes are a 14-byte head and five seats of 26, so
  // the last seat ends exactly at 14 + 26 * 5 = 144.
  r.Span(0, kRoomBytes, "room data");  // the whole room or nothing
  SetVisible(true);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
  AllReady = false;
  ResetRows();
  TableNo = r.U16(0, "table number");
  PlayerLimit = r.U8(8, "player limit");
  Currency = r.U8(9, "currency");
  Stake = r.I32(10, "stake");
  for (size_t j = 0; j < Seats.size(); ++j) {
    // A seat is the id (4 bytes), the name length (1), a name field of 16, wins (2), losses (2)
    // and ready (1). The name field keeps its width for shorter names, so wins stay at offset 21.
    const size_t at = 14 + 26 * j;
    TPya_RoomSeat& seat = Seats[j];
    seat.Id = r.I32(at, "seat role id");
    // Capped at the width of the name field, so a larger length byte cannot pull the wins and
    // losses into the name.
    const uint8_t length = std::min<uint8_t>(r.U8(at + 4, "runner name length"), 16);
    seat.RunnerName = std::string(r.Span(at + 5, length, "runner name"));
    seat.Wins = r.U16(at + 21, "wins");
    seat.Losses = r.U16(at + 23, "losses");
    seat.Ready = r.U8(at + 25, "ready");
  }
  if (qm_SceneCtrl) {
    qm_SceneCtrl->StakeCurrency = Currency;
    qm_SceneCtrl->Stake = Stake;
  }
  if (TableNo == 0) return;
  for (size_t j = 0; j < Seats.size(); ++j) {
    // Id 0 marks an empty seat and is not looked up. An empty seat or an unknown player keeps the
    // placeholders from ResetRows.
    const Tqm_Player* player = qm_PlayerManager && Seats[j].Id != 0 ? qm_PlayerManager->Find(Seats[j].Id) : nullptr;
    if (!player) continue;
    Rows[j][0].Text = player->GetName();
    Rows[j][1].Text = Seats[j].RunnerName;
    Rows[j][2].Text = std::to_string(Seats[j].Wins) + "胜" + std::to_string(Seats[j].Losses) + "负";
  }
  // Must follow the loop above, which replaces the whole cell text and would wipe out this suffix.
  Rows[0][0].Text += "(" + std::string("桌长") + ")";
  const auto ownId = static_cast<int32_t>(OwnManOrRoleId());
  IsHost = ownId == Seats[0].Id;
  if (IsHost) {
    UpdateAllReady();
  } else {
    NotReady = false;
    for (size_t j = 1; j < Seats.size(); ++j) {
      if (Seats[j].Id == ownId) {
        // Any ready value other than 1 counts as not ready.
        NotReady = (Seats[j].Ready ^ 1) != 0;
        break;
      }
    }
  }
  // One-based number of the highest occupied seat, not a count of entrants: ids 7, 0, 9, 0, 0 give
  // 3, and the empty row between is still drawn.
  LastSeat = 0;
  for (size_t j = 0; j < Seats.size(); ++j) {
    if (Seats[j].Id != 0) LastSeat = static_cast<int32_t>(j) + 1;
  }
  MainButton->Picture = IsHost ? StartPicture1 : ReadyPicture1;
}

// Hides the room, brings the lobby back and tells the server. The host's request carries the table
// number, an entrant's is the sub-code alone.
void TPya_SmallMenu::Leave() {
  SetVisible(false);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  if (MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkRaceMenu) MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkRaceMenu->ShowAgain();
  // When the server has closed the room there is nothing left to report. The flag works once and
  // is cleared for the next room.
  if (ClosedByServer) {
    ClosedByServer = false;
    return;
  }
  if (IsHost) SendRoomRequest(std::string(1, '\x16') + RoomTableBytes(TableNo));
  else SendRoomRequest(std::string(1, '\x1A'));
}

void TPya_SmallMenu::MainClick() {
  if (IsHost) {
    if (AllReady) SendRoomRequest(std::string(1, '\x18') + RoomTableBytes(TableNo));
    return;
  }
  // The last byte is the state asked for: 1 to become ready, 2 to withdraw. NotReady is not
  // switched here but follows from the next Fill.
  SendRoomRequest(std::string(1, '\x17') + RoomTableBytes(TableNo) + (NotReady ? '\x01' : '\x02'));
}

void TPya_SmallMenu::RightMouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::RightMouseDown(shift, x, y);
  Click();
}

// Only rows 1 to 4 can be removed, as row 0 is the host.
void TPya_SmallMenu::Click() {
  if (!IsHost || Selected < 1 || Selected > 4) return;
  // Kept apart from Selected, which Draw goes on changing with the mouse while the question is
  // open. It is one-based, so row 1 becomes seat 2.
  KickSeat = Selected + 1;
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(Seats[static_cast<size_t>(KickSeat - 1)].Id) : nullptr;
  if (!player) return;
  AskOkCancel(0, "确定是踢除" + player->GetName() + "?", [this](uint8_t answer, int32_t) { OnKickAnswer(answer == 1); });
}

void TPya_SmallMenu::OnKickAnswer(bool yes) {
  // The room becomes modal and active again whichever answer was given, hence before the test of
  // yes.
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(true, this);
    qm_MenuHandler->SetActive(this);
  }
  if (!yes || KickSeat < 2 || KickSeat > 5) return;
  const int32_t id = Seats[static_cast<size_t>(KickSeat - 1)].Id;
  SendRoomRequest(std::string(1, '\x1B') + PackWord(TableNo) + PackLong(static_cast<uint32_t>(id)));
}

void TPya_SmallMenu::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(2, Left + 114, Top + 40, 0, 0x001F, 0, 200, 20, "第" + SharkNumeral(TableNo) + "桌", true);
  for (int32_t r = 0; r < LastSeat && r < 5; ++r) {
    for (const TPya_StrList& cell : Rows[static_cast<size_t>(r)])
      canvas.DrawText(0, Left + cell.Left + cell.TextOffset, Top + cell.Top, 0, r == Selected ? 0x07E0 : cell.Colour,
                      r == Selected ? 0xF800 : 0, 200, 20, cell.Text, true);
    if (r >= 1)
      canvas.DrawText(0, Left + Rows[static_cast<size_t>(r)][0].Left - 25, Top + Rows[static_cast<size_t>(r)][0].Top + 10,
                      0, 0xFFE0, 0xF800, 16, 20, Seats[static_cast<size_t>(r)].Ready ? "?" : "  ", true);
  }
}

void TPya_SmallMenu::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // BlinkTime moves on only when a blink happens, so after a longer still period the first change
  // comes at once.
  if (qm_NowTime - BlinkTime > 250) {
    const bool blinks = (IsHost && AllReady) || (!IsHost && NotReady);
    if (blinks) {
      // Alternates between 1 and 2: (1 & 1) + 1 is 2, and (2 & 1) + 1 is 1.
      BlinkPhase = static_cast<uint8_t>((BlinkPhase & 1) + 1);
      if (IsHost) MainButton->Picture = BlinkPhase == 1 ? StartPicture1 : StartPicture2;
      else MainButton->Picture = BlinkPhase == 1 ? ReadyPicture1 : ReadyPicture2;
      BlinkTime = qm_NowTime;
    }
  }
  const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
  // Starts at 1 because the host's row cannot be selected. The test uses window coordinates, and
  // row 1 covers y from 120 to 160.
  for (int32_t r = 1; r < LastSeat && r < 5; ++r) {
    Selected = -1;
    const int32_t y = Rows[static_cast<size_t>(r)][0].Top;
    if (PointInRect(TRect{50, y, 550, y + 40}, mx, my)) {
      Selected = r;
      break;
    }
  }
  Tqm_Form::Draw(handler);
}
