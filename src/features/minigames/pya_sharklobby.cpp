/*
 * Lists up to five race tables and lets the player join one or open a new one. HandleMessage
 * stores the server's records in Tables, and SetRowTexts turns them into the Cells that Paint
 * draws. A table's number is its row, but its slot in Tables can differ, so SlotOfTable
 * translates. Draw finds the hovered row, MouseDown selects it, and SelectTable sets JoinEnabled
 * and SelectedSlot for JoinClick. JoinClick then sends a join request or starts the questions
 * AskLimit, AskCurrency and AskStake, whose last step sends the request for a new table.
 */
#include "features/minigames/pya_sharklobby.h"

#include <algorithm>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/pya_sharkroom.h"
#include "features/minigames/pya_tableframe.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/travel.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

TPya_SharkRaceMenu& EnsureSharkRaceMenu() { return EnsureManagedForm(MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkRaceMenu); }

// The reads must stay in the order of the record: 2 + 1 + 4 + 1 + 1 + 1 + 4 = 14 bytes.
TPya_RaceTable TPya_RaceTable::Read(std::string_view bytes) {
  FieldReader r(bytes, "race table (172)");
  TPya_RaceTable t;
  t.Number = r.NextU16("table number");
  t.Status = r.NextU8("status");
  t.HostId = r.NextI32("host id");
  t.Players = r.NextU8("players");
  t.Limit = r.NextU8("player limit");
  t.Currency = r.NextU8("currency");
  t.Stake = r.NextI32("stake");
  return t;
}

namespace {

void SendLobbyRequest(std::string_view payload) {
  if (qm_MsgSender) SendMountRequest(*qm_MsgSender, payload);
}

// Counts bytes, not characters; the centring below takes 8 pixels for each byte.
int32_t LobbyTextLength(const std::string& text) { return static_cast<int32_t>(text.size()); }

}  // namespace

TPya_SharkRaceMenu::TPya_SharkRaceMenu() {
  SetBounds(150, 35, 500, 400);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("ash005");
  JoinPicture1 = canvas.FindPicture("amuse04");
  JoinPicture2 = canvas.FindPicture("amuse05");
  CloseButton = NewCloseButton(this, 470, 13, 16, 16);
  CloseButton->Enabled = true;
  CloseButton->OnMouseDown = [this] { Close(); };
  JoinButton = NewPictureButton(this, "amuse04", 192, 340, 48, 20);
  JoinButton->Enabled = true;
  JoinButton->OnMouseDown = [this] { JoinClick(); };
  LeaveButton = NewPictureButton(this, "amuse06", 260, 340, 48, 20);
  LeaveButton->Enabled = true;
  LeaveButton->OnMouseDown = [this] { Close(); };
  ResetList();
  SetVisible(false);
}

TPya_SharkRaceMenu::~TPya_SharkRaceMenu() { FreeManagedForm(Room); }

// Row 0 holds the headings and the others the texts of an empty table. Row r lies at 100 + 20 x r,
// so row 1 starts at 120; Draw uses the same tops to find the hovered row.
void TPya_SharkRaceMenu::ResetList() {
  static constexpr std::array<int32_t, 4> kHeadX{20, 112, 244, 344}, kRowX{28, 120, 268, 408};
  static constexpr std::array<const char*, 4> kHeads{"场次", "桌长", "赌注大小", "目前人数/人数上限"};
  for (size_t r = 0; r < Cells.size(); ++r) {
    const auto y = static_cast<int32_t>(100 + 20 * r);
    for (size_t c = 0; c < 4; ++c) {
      TPya_StrList& cell = Cells[r][c];
      cell = TPya_StrList{};
      cell.Top = y;
      cell.Left = r == 0 ? kHeadX[c] : kRowX[c];
      cell.Text = r == 0 ? kHeads[c] : c == 0 ? SharkNumeral(static_cast<int32_t>(r)) : c == 3 ? "/" : "无";
    }
  }
}

// A slot is in use only while its HostId is not 0. The result is -1 for number 0 and for a table
// that is not listed.
int32_t TPya_SharkRaceMenu::SlotOfTable(uint16_t number) const {
  for (size_t i = 0; i < Tables.size(); ++i) {
    if (Tables[i].Number == number && number != 0 && Tables[i].HostId != 0) return static_cast<int32_t>(i);
  }
  return -1;
}

// Clears the old list and selection before reading, so an empty payload still opens the window,
// with empty rows.
void TPya_SharkRaceMenu::Open(std::string_view payload) {
  SetVisible(true);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
  HoveredRow = SelectedRow = 0;
  JoinEnabled = false;
  ResetList();
  Tables.fill({});
  TableCount = 0;
  if (payload.empty()) return;
  FieldReader r(payload, "race tables (172)");
  const uint16_t count = r.NextU16("table count");
  // The lobby holds five tables: later records are not stored.
  for (uint16_t i = 0; i < count && i < kTables; ++i) {
    Tables[i] = TPya_RaceTable::Read(r.NextBytes(TPya_RaceTable::kBytes, "table record"));
    ++TableCount;
  }
  for (const TPya_RaceTable& t : Tables) {
    if (t.Number != 0) SetRowTexts(t, false);
  }
}

// A known table is replaced, or removed when its host is 0; an unknown one with a host takes the
// first free slot. TableCount changes only when a slot is filled or emptied.
void TPya_SharkRaceMenu::UpdateTable(const TPya_RaceTable& table) {
  if (table.Number == 0) return;
  int32_t slot = -1;
  for (size_t i = 0; i < Tables.size(); ++i) {
    if (Tables[i].Number == table.Number && Tables[i].HostId != 0) slot = static_cast<int32_t>(i);
  }
  if (slot >= 0) {
    if (table.HostId == 0) {
      --TableCount;
      Tables[static_cast<size_t>(slot)] = TPya_RaceTable{};
    } else {
      Tables[static_cast<size_t>(slot)] = table;
    }
  } else if (table.HostId != 0) {
    const auto free = std::find_if(Tables.begin(), Tables.end(), [](const TPya_RaceTable& t) { return t.HostId == 0; });
    if (free == Tables.end()) return;  // five tables listed: no room for a sixth
    *free = table;
    ++TableCount;
  }
  // Uses the message rather than the slot, which a removal has just emptied.
  SetRowTexts(table, true);
}

void TPya_SharkRaceMenu::SetRowTexts(const TPya_RaceTable& t, bool fromUpdate) {
  // The number indexes Cells directly, and 0 would overwrite the headings.
  if (t.Number < 1 || t.Number > kTables) return;  // rows 1..5 only
  auto& row = Cells[t.Number];
  const Tqm_Player* host = qm_PlayerManager ? qm_PlayerManager->Find(t.HostId) : nullptr;
  row[1].Text = host ? host->GetName() : "无";
  row[1].TextOffset = (16 - 8 * LobbyTextLength(row[1].Text)) / 2;
  row[2].Text = t.Currency == 0 ? "无" : TableCurrencyName(t.Currency) + std::to_string(t.Stake);
  const int32_t length = LobbyTextLength(row[2].Text);
  row[2].TextOffset = fromUpdate ? -(8 * (length - 2)) / 2 : -(8 * length) / 2;
  row[3].Text = fromUpdate && t.Players == 0 ? "/" : std::to_string(t.Players) + "/" + std::to_string(t.Limit);
  // Centres the text on one 8-pixel character: "3/5" gives (8 - 24) / 2 = -8.
  row[3].TextOffset = (8 - 8 * LobbyTextLength(row[3].Text)) / 2;
}

// JoinEnabled with SelectedSlot -1 means that the row is free and joining opens a table there;
// with a slot it means joining that table. A running race is refused with a note, a full table
// silently.
void TPya_SharkRaceMenu::SelectTable(int32_t row) {
  JoinEnabled = false;
  SelectedSlot = -1;
  if (row <= 0) return;
  const int32_t slot = SlotOfTable(static_cast<uint16_t>(row));
  if (slot < 0) {
    JoinEnabled = true;  // a free table: join opens it
    return;
  }
  const TPya_RaceTable& t = Tables[static_cast<size_t>(slot)];
  if (t.Status == 1) {
    AddNote("比赛尚在进行中，无法加入...", 0);
    return;
  }
  if (t.Players >= t.Limit) return;
  SelectedSlot = slot;
  JoinEnabled = true;
}

void TPya_SharkRaceMenu::JoinClick() {
  if (!JoinEnabled) return;
  JoinEnabled = false;
  if (SelectedSlot >= 0) {
    const TPya_RaceTable& t = Tables[static_cast<size_t>(SelectedSlot)];
    // A currency other than 1 or 2, or a missing role, counts as a balance of 0, so a table with a
    // stake above 0 is then refused.
    const int64_t balance = !qm_Role1 ? 0 : t.Currency == 1 ? qm_Role1->FMoney : t.Currency == 2 ? qm_Role1->FPlayCoins : 0;
    if (balance < t.Stake) {
      AddNote(TableCurrencyName(t.Currency) + "筹码不足，无法加入游戏", 0);
      return;
    }
    SendLobbyRequest(std::string(1, '\x19') + PackWord(t.Number));
    return;
  }
  // Keeps the row for AskStake, because the selection is cleared before the questions start.
  NewTable = SelectedRow;
  SelectedRow = 0;
  // The blinking may have stopped on the second picture.
  JoinButton->Picture = JoinPicture1;
  AskLimit();
}

// A cancelled question ends the chain with nothing sent; a number outside 2..5 asks again.
void TPya_SharkRaceMenu::AskLimit() {
  AskText("请输入人数上限(2~5人)", 0, [this](bool ok, int32_t n) {
    if (!ok) return;
    if (n < 2 || n > 5) {
      AskLimit();
      return;
    }
    NewLimit = static_cast<uint8_t>(n);
    AskCurrency();
  });
}

void TPya_SharkRaceMenu::AskCurrency() {
  if (!PyaSelectForm) return;
  PyaSelectForm->Open({"选择筹码类型", "玄穹币", "娱乐币"}, [this](bool answered, uint8_t index) {
    if (!answered) return;
    if (index != 1 && index != 2) {
      AskCurrency();
      return;
    }
    // The menu index serves directly as the currency code: 1 draws on FMoney, 2 on FPlayCoins.
    NewCurrency = index;
    AskStake();
  });
}

void TPya_SharkRaceMenu::AskStake() {
  const bool money = NewCurrency == 1;
  AskText(money ? "  请输入此局筹码      0~6000000两" : "  请输入此局筹码       0~6000两", 0, [this, money](bool ok, int32_t n) {
    if (!ok) return;
    // The balance is read when the answer arrives, not when the question opens. With 5000 play
    // coins an answer of 5500 passes the 6000 limit but fails here, and the question returns.
    const int64_t balance = !qm_Role1 ? 0 : money ? qm_Role1->FMoney : qm_Role1->FPlayCoins;
    if (n < 0 || n > (money ? 6000000 : 6000) || n > balance) {
      AddNote(money ? "金钱不足！" : "你没这么多娱乐币喔!", 0);
      AskStake();
      return;
    }
    // Nine bytes: the request code, the table number (2), the limit, the currency and the stake
    // (4).
    SendLobbyRequest(std::string(1, '\x15') + PackWord(NewTable) + static_cast<char>(NewLimit) +
                     static_cast<char>(NewCurrency) + PackLong(static_cast<uint32_t>(n)));
  });
}

// Unlike Open, this keeps the list and the selection.
void TPya_SharkRaceMenu::ShowAgain() {
  SetVisible(true);
  JoinButton->Picture = JoinPicture1;
}

void TPya_SharkRaceMenu::CloseRoomForServer() {
  if (!Room) return;
  // Must be set before Leave, so that the room already carries the flag when it closes.
  Room->ClosedByServer = true;
  Room->Leave();
}

// Shuts the room and any open question before hiding, so that no question of the chain outlives
// the window. The leave request goes out only when the player closes it; ClosedByServer suppresses
// it once and is then reset, so the next close reports again.
void TPya_SharkRaceMenu::Close() {
  if (Room && Room->Visible) Room->Leave();
  if (PyaSelectForm && PyaSelectForm->Shown) PyaSelectForm->Answer();
  if (TextInputForm && TextInputForm->Asking()) TextInputForm->Cancel();
  SetVisible(false);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  if (ClosedByServer) {
    ClosedByServer = false;
    return;
  }
  SendLobbyRequest(std::string(1, '\x14'));
}

void TPya_SharkRaceMenu::CloseForRace() {
  // Raised first, so that Close sends no leave request.
  ClosedByServer = true;
  if (Room && Room->Visible) CloseRoomForServer();
  Close();
}

void TPya_SharkRaceMenu::HandleMessage(uint8_t subCode, std::string_view payload) {
  FieldReader r(payload, "race lobby (172)");
  switch (subCode) {
    case 23: Open(payload); break;
    case 24:
      // The menu is hidden while a room is filled (29), so this message then leaves the room
      // alone.
      if (!Visible) break;
      ClosedByServer = true;
      Close();
      break;
    case 25: UpdateTable(TPya_RaceTable::Read(payload)); break;
    case 26:
      if (Room && Room->Visible) CloseRoomForServer();
      break;
    case 30: CloseRoomForServer(); break;
    case 29:
      // A room kept from an earlier window manager is added to the current
      // one, so that it takes clicks and Esc.
      EnsureManagedForm(Room).Fill(payload);
      SetVisible(false);
      break;
    case 34: {
      const uint16_t table = r.U16(0, "table number");
      if (table != 0) AddNote("你成功开启" + std::string("第") + SharkNumeral(table) + "桌", 0);
      break;
    }
    case 35:
      // Another table's number must not close the room the player is in.
      if (Room && Room->TableNo == r.U16(0, "table number")) CloseRoomForServer();
      break;
    default:
      break;
  }
}

void TPya_SharkRaceMenu::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  // A click off the rows, such as on a button, keeps the selection. SelectTable still runs, so the
  // choice is judged against the latest table data.
  if (HoveredRow != 0) SelectedRow = HoveredRow;
  SelectTable(SelectedRow);
}

void TPya_SharkRaceMenu::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(0, Left + 190, Top + 45, 0, 0x001F, 0, 200, 20, "斗鱼场比赛", true);
  for (size_t r = 0; r < Cells.size(); ++r) {
    const bool hovered = r != 0 && r == HoveredRow;
    // Hovering takes precedence over the selection colour, and the headings never change.
    const uint16_t colour = r == 0 ? 0x0841 : hovered ? 0x07E0 : r == SelectedRow ? 0xF800 : 0x0841;
    for (const TPya_StrList& cell : Cells[r])
      canvas.DrawText(0, Left + cell.Left + cell.TextOffset, Top + cell.Top, 0, colour, hovered ? 0xF800 : 0, 200, 20,
                      cell.Text, true);
  }
}

void TPya_SharkRaceMenu::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
  // Found anew on each draw and before the form is drawn, so the highlight follows the pointer. A
  // pointer at 150 below the window's top falls in 140..160, which is row 2.
  HoveredRow = 0;
  for (uint8_t r = 1; r < Cells.size(); ++r) {
    const int32_t y = Cells[r][0].Top;
    if (PointInRect(TRect{20, y, 520, y + 20}, mx, my)) HoveredRow = r;
  }
  if (JoinEnabled && qm_NowTime - BlinkTime >= 251) {
    BlinkPhase ^= 1;
    JoinButton->Picture = BlinkPhase ? JoinPicture2 : JoinPicture1;
    BlinkTime = qm_NowTime;
  }
  Tqm_Form::Draw(handler);
}
