/*
 * Shows the joined room as 16 slots and turns clicks into server requests. Room() looks the
 * lobby's record up afresh for each draw and click, so camps, confirmations and ids are live,
 * while names, closed marks and the option text come from the copy RefreshSeats makes. ShowRoom
 * has to run first: it sets RoomNumber and Host, and until then Room() is null and only the empty
 * frame is drawn. No click alters the record or the copy; a change shows once the record has
 * changed and, for copied values, RefreshSeats has run again.
 */
#include "features/competitions/zor_wcgselparty.h"

#include "features/competitions/competitions_state.h"
#include "features/competitions/qm_crossserverlobby.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/competitions.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// Indexes into Pics_, in the same order as the names array in the constructor; a new entry has to
// go into both at the same position.
enum RoomPic { kPlate, kCampBox, kCamp1, kCamp2, kBar, kOwnRow, kHoverRow, kClosed, kUnconfirmed, kConfirmed };

// The right and bottom edges are outside, so areas that touch never both claim a point.
bool RoomInside(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// A back colour of 0 means no background: the last argument then tells the font to leave those
// pixels out.
int32_t RoomText(int32_t x, int32_t y, int32_t text, int32_t back, std::string_view s, int32_t wrap, int32_t step,
                 uint8_t half = 0) {
  return WidgetCanvas().DrawText(0, x, y, half, text, back, wrap, step, s, back == 0);
}

// Id 0 marks an empty slot. Without the first test, empty slots would count as the player's own
// whenever OwnManOrRoleId() gives 0.
bool RoomOwn(int32_t id) { return id != 0 && id == OwnManOrRoleId(); }

// Row and column of slot k (1..8 left, 9..16 right).
int32_t RoomRow(int k) { return (k - 1) % 8; }
int32_t RoomColumnX(int k, int32_t left, int32_t right) { return k <= 8 ? left : right; }

// Indexed by the room option without its status part: 0 large, 1 medium, 2 small.
constexpr std::string_view kMapSizeNames[3] = {"地图:大", "地图:中", "地图:小"};

}  // namespace

TZor_WCGSelParty::TZor_WCGSelParty() {
  SetBounds(280, 40, 500, 450);
  SetBorder(8);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("cser_1");
  const bool s = IsSimplifiedMode(false);
  // Leave and start are made on the same spot; ShowRoom moves them side by side for the host only.
  Buttons[0] = NewPictureButton(this, s ? "cser_17" : "cser_11", 310, 390, 95, 32);
  Buttons[0]->OnMouseDown = [this] { LeaveClick(); };
  Buttons[1] = NewPictureButton(this, s ? "cser_20" : "cser_12", 310, 390, 95, 32);
  Buttons[1]->OnMouseDown = [this] { StartClick(); };
  Buttons[2] = NewPictureButton(this, "cser_7", 96, 398, 18, 18);
  Buttons[2]->OnMouseDown = [this] { MapSizeClick(); };
  for (Tqm_Button* b : Buttons) {
    b->Visible = true;
    b->Enabled = true;
  }
  const char* names[] = {"cser_4", "cser_8", "color_b1", "color_y2", "cser_6", "wcsel_r",
                         "wcsel_b", "wcsel_c", "ash009", "ash010"};
  for (size_t i = 0; i < 10; ++i) Pics_[i] = c.FindPicture(names[i]);
  c.FindPicture("bar005");
}

// Rooms count from 1, so the initial RoomNumber 0 gives null. The pointer leads into the lobby's
// own table: callers must test it and must not free it.
const CrossServerGameRec* TZor_WCGSelParty::Room() const {
  if (RoomNumber < 1 || RoomNumber > Tqm_CrossServerLobby::kGames) return nullptr;
  return &CompetitionsState::Of(CompetitionsModule::Get()).CrossLobby.Games[static_cast<size_t>(RoomNumber)];
}

// Slot 10 is in the right column, row 1: its box starts at Left + 450, Top + 100 and is 23 pixels
// square. Painting and clicking both use this rectangle, so they stay aligned.
TRect TZor_WCGSelParty::CampBox(int k) const {
  const int32_t x = Left + RoomColumnX(k, 213, 450), y = Top + 40 * RoomRow(k) + 60;
  return TRect{x, y, x + 23, y + 23};
}

TRect TZor_WCGSelParty::ConfirmBox(int k) const {
  const int32_t x = Left + RoomColumnX(k, 27, 264), y = Top + 40 * RoomRow(k) + 58;
  return TRect{x, y, x + 19, y + 19};
}

TRect TZor_WCGSelParty::Plate(int k) const {
  const int32_t x = Left + RoomColumnX(k, 54, 291), y = Top + 40 * RoomRow(k) + 55;
  return TRect{x, y, x + 150, y + 35};
}

void TZor_WCGSelParty::ShowRoom() {
  RoomNumber = CompetitionsState::Of(CompetitionsModule::Get()).CrossLobby.OwnGame;
  const CrossServerGameRec* room = Room();
  // The room's Id is compared with the own id, so the host is the player whose id the room
  // carries.
  Host = room && RoomOwn(room->Id) ? 1 : 0;
  if (Host) {
    Buttons[1]->SetBounds(240, 390, 95, 32);
    Buttons[0]->SetBounds(365, 390, 95, 32);
  }
  Visible = true;
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}

// Only slots whose member ManManager finds are copied. Call it again after the record or the
// members change, since Paint reads names and marks from here.
void TZor_WCGSelParty::RefreshSeats() {
  ++SeatRefreshes;
  const CrossServerGameRec* room = Room();
  if (!room) return;
  for (int k = 1; k <= CrossServerGameRec::kSeats; ++k) {
    const CrossServerSeat& slot = room->Seats[static_cast<size_t>(k)];
    const Tqm_Man* man = slot.Id != 0 && ManManager ? ManManager->FindMan(static_cast<uint32_t>(slot.Id)) : nullptr;
    if (!man) continue;
    SeatEntry& v = Seats[static_cast<size_t>(k)];
    v.Name = man->Name;
    v.Values = man->LobbyValues;
    // Cut is optional, and calling an empty std::function throws.
    v.DisplayName = Cut ? Cut(man->LobbyName) : man->LobbyName;
    v.Mark = slot.Mark;
  }
  Mode = room->Mode;
}

void TZor_WCGSelParty::CloseRoom() { SetVisible(false); }

void TZor_WCGSelParty::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t L = Left, T = Top;
  c.DrawPicture(Picture, L, T, true);
  c.DrawPicture(Pics_[kBar], L + 32, T + 396, true);
  for (int32_t x : {96, 337}) RoomText(L + x, T + 30, 0x07E0, 0, "玩家名称", 320, 20, 1);
  for (int32_t x : {206, 447}) RoomText(L + x, T + 30, 0x07E0, 0, "阵营", 320, 20, 1);
  for (int32_t x : {30, 265}) {
    RoomText(L + x, T + 17, 0xFFE0, 0, "确", 320, 20, 1);
    RoomText(L + x, T + 38, 0xFFE0, 0, "认", 320, 20, 1);
  }
  const CrossServerGameRec* room = Room();
  for (int k = 1; k <= CrossServerGameRec::kSeats; ++k) {
    const TRect plate = Plate(k);
    // The plate is one picture drawn in two pieces that overlap. In the left column the first
    // covers 54 to 174 and the second 145 to 205, which shortens the 180 pixel picture to 151.
    c.DrawPictureRect(Pics_[kPlate], plate.Left, plate.Top, TRect{0, 0, 120, 35}, true);
    c.DrawPictureRect(Pics_[kPlate], L + RoomColumnX(k, 145, 382), plate.Top, TRect{120, 0, 180, 35},
                      true);
    const TRect box = CampBox(k);
    c.DrawPicture(Pics_[kCampBox], box.Left, box.Top, true);
    if (!room) continue;
    const CrossServerSeat& slot = room->Seats[static_cast<size_t>(k)];
    if (slot.Id != 0 && (slot.Open == 1 || slot.Open == 2))
      c.DrawPicture(Pics_[slot.Open == 1 ? kCamp1 : kCamp2], box.Left + 2, box.Top + 2, true);
    const TRect confirm = ConfirmBox(k);
    // Drawn for empty slots too: every Ready value other than 1 shows as unconfirmed.
    c.DrawPicture(Pics_[slot.Ready == 1 ? kConfirmed : kUnconfirmed], confirm.Left + 2, confirm.Top + 2, true);
    const SeatEntry& v = Seats[static_cast<size_t>(k)];
    if (!v.Name.empty()) {
      if (RoomOwn(slot.Id)) c.DrawPicture(Pics_[kOwnRow], plate.Left, plate.Top, true);
      RoomText(L + RoomColumnX(k, 64, 304), plate.Top + 11, 0xFFFF, 0, v.Name, 350, 20);
    }
    if (v.Mark != 0) {
      c.DrawPicture(Pics_[kClosed], L + RoomColumnX(k, 59, 296), plate.Top + 5, true);
      RoomText(L + RoomColumnX(k, 210, 448), plate.Top + 9, 0x07E0, 0, "\xC3\xF6\xB3\xAC", 350, 20);
    }
  }
  RoomText(L + 25, T + 375, 0xFFFF, 0, "《 ◎确认选择；■选择阵营 》", 320, 20);
  // One number holds both options: the size is 0 to 2, and 10 is added for the status exemption.
  // 12 is therefore a small map with the exemption; a size above 2 draws no size text.
  const uint8_t o = Mode;
  const int size = o >= 10 ? o - 10 : o;
  if (size >= 0 && size <= 2) RoomText(L + 40, T + 408, 0xFFE0, 0, kMapSizeNames[size], 120, 20, 1);
  if (o < 10) RoomText(L + 138, T + 408, 0x001F, 0x07E0, "『一般状态』", 120, 20);
  else RoomText(L + 138, T + 408, 0xFFE0, 0, "『状态免除』", 120, 20);
  if (Host) RoomText(L + 254, T + 375, 0xFC00, 0, "※点选其他■即关闭该阵营栏位", 320, 20);
}

// Runs after Paint, so the hints lie over the rows. Slots without a copied name get none.
void TZor_WCGSelParty::DrawHints(int32_t mx, int32_t my) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const CrossServerGameRec* room = Room();
  for (int k = 1; k <= CrossServerGameRec::kSeats; ++k) {
    const SeatEntry& v = Seats[static_cast<size_t>(k)];
    if (v.Name.empty()) continue;
    const int32_t y = Top + 40 * RoomRow(k);
    const bool own = room && RoomOwn(room->Seats[static_cast<size_t>(k)].Id);
    if (RoomInside(Plate(k), mx, my)) {
      const TRect plate = Plate(k);
      // The own row already has its own highlight from Paint.
      if (!own) c.DrawPicture(Pics_[kHoverRow], plate.Left, plate.Top, true);
      const std::string hint = "【" + v.DisplayName + "  " + "\xB3\xD3\x5F" + std::to_string(v.Values[0]) + " " +
                               "\xB1\xD1\x5F" + std::to_string(v.Values[1]) + " " + "名次：" +
                               std::to_string(v.Values[2]) + "】";
      // On green in the left column, on no background in the right one
      // (the font leaves out back pixels of the key colour, 0).
      if (k <= 8) c.DrawText(0, Left + 154, y + 55, 0, 0x001F, 0x07E0, 200, 16, hint, false);
      else c.DrawText(0, Left + 200, y + 55, 0, 0x001F, 0, 200, 16, hint, true);
    }
    if (RoomInside(ConfirmBox(k), mx, my) && room) {
      const bool confirmed = room->Seats[static_cast<size_t>(k)].Ready == 1;
      c.DrawText(0, Left + (k <= 8 ? 22 : 259), y + 70, 0, 0, confirmed ? 0xFFE0 : 0xF800, 200, 16,
                 confirmed ? "已确认" : "未确认", false);
    }
  }
  // Has to match the rectangle tested in MouseDown. Only the host sees the text light up, because
  // only the host's click there has an effect.
  const TRect status{Left + 138, Top + 408, Left + 234, Top + 424};
  if (Host && RoomInside(status, mx, my))
    c.DrawText(0, Left + 138, Top + 408, 0, 0, 0xF800, 120, 20, Mode >= 10 ? "『状态免除』" : "『一般状态』", false);
}

void TZor_WCGSelParty::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  DrawHints(handler.MouseX, handler.MouseY);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// The camp box, confirm box and status text are tested in turn against the live record; without a
// room or a sender nothing is sent.
void TZor_WCGSelParty::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  const CrossServerGameRec* room = Room();
  Tqm_MsgSender* s = qm_MsgSender;
  if (!room || !s) return;
  int box = 0;
  for (int k = 1; k <= CrossServerGameRec::kSeats && box == 0; ++k)
    if (RoomInside(CampBox(k), x, y)) box = k;
  if (box != 0) {
    const CrossServerSeat& slot = room->Seats[static_cast<size_t>(box)];
    // The own camp box switches between camps 1 and 2; with another Open value no request goes
    // out.
    if (RoomOwn(slot.Id)) {
      if (slot.Open == 1) SendRoomCamp(*s, 2, static_cast<uint8_t>(box));
      else if (slot.Open == 2) SendRoomCamp(*s, 1, static_cast<uint8_t>(box));
    }
    // Slot 1 is exempt from the host's closing. For the others a closed slot is reopened, an
    // occupied one has its member expelled by id, and an open empty one sends SendLobbySeatFreed.
    if (Host && box >= 2) {
      if (Seats[static_cast<size_t>(box)].Mark == 0) {
        if (slot.Id != 0) SendRoomExpel(*s, slot.Id, static_cast<uint8_t>(box));
        else SendLobbySeatFreed(*s, static_cast<uint8_t>(box));
      } else {
        SendRoomSlotReopen(*s, static_cast<uint8_t>(box));
      }
    }
  }
  for (int k = 1; k <= CrossServerGameRec::kSeats; ++k) {
    if (!RoomInside(ConfirmBox(k), x, y)) continue;
    const CrossServerSeat& slot = room->Seats[static_cast<size_t>(k)];
    if (RoomOwn(slot.Id)) {
      if (slot.Ready == 0) SendRoomConfirm(*s, static_cast<uint8_t>(k));
      else if (slot.Ready == 1) SendRoomUnconfirm(*s, static_cast<uint8_t>(k));
    }
    // Confirm boxes are 19 pixels high and 40 apart, so no other box can contain the point.
    break;
  }
  const TRect status{Left + 138, Top + 408, Left + 234, Top + 424};
  // Switches the status part and keeps the map size: 1 becomes 11, and 12 becomes 2.
  if (Host && RoomInside(status, x, y))
    SendRoomOptions(*s, static_cast<uint8_t>(room->Mode >= 10 ? room->Mode - 10 : room->Mode + 10));
}

// The host dissolves the whole room. A member's request needs the slot number, so the own slot is
// looked up first; if there is none, nothing is sent.
void TZor_WCGSelParty::LeaveClick() {
  const CrossServerGameRec* room = Room();
  if (!room || !qm_MsgSender) return;
  if (Host) return SendRoomDismiss(*qm_MsgSender);
  for (int k = 1; k <= CrossServerGameRec::kSeats; ++k)
    if (RoomOwn(room->Seats[static_cast<size_t>(k)].Id)) return SendRoomLeave(*qm_MsgSender, static_cast<uint8_t>(k));
}

// Checks the live record before asking for the battle: both camps need a member and every occupied
// slot, the host's included, must be confirmed. Only the first failed check is reported, camp 2
// before camp 1.
void TZor_WCGSelParty::StartClick() {
  const CrossServerGameRec* room = Room();
  if (!Host || !room) return;
  int camp1 = 0, camp2 = 0;
  bool unconfirmed = false;
  for (int k = 1; k <= CrossServerGameRec::kSeats; ++k) {
    const CrossServerSeat& slot = room->Seats[static_cast<size_t>(k)];
    if (slot.Id == 0) continue;
    if (slot.Open == 1) ++camp1;
    if (slot.Open == 2) ++camp2;
    if (slot.Ready == 0) unconfirmed = true;
  }
  if (camp2 == 0) return AddNote("《阵营二》尚未有玩家加入..", 0);
  if (camp1 == 0) return AddNote("《阵营一》尚未有玩家加入..", 0);
  if (unconfirmed) return AddNote("尚有人未确认,无法开启战役", 0);
  if (qm_MsgSender) SendRoomBattleStart(*qm_MsgSender);
}

// Steps the size 0, 1, 2 and back to 0 while keeping the status part: mode 12 has size 2, so the
// next size is 0 and 10 is sent.
void TZor_WCGSelParty::MapSizeClick() {
  const CrossServerGameRec* room = Room();
  if (!Host || !room || !qm_MsgSender) return;
  const uint8_t o = room->Mode;
  const int m = o >= 10 ? o % 10 : o;
  const int next = m < 2 ? m + 1 : 0;
  SendRoomOptions(*qm_MsgSender, static_cast<uint8_t>(next + (o >= 10 ? 10 : 0)));
}
