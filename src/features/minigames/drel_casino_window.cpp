// The game-table lobby's window: the eight table spots of the page with
// their seat figures, the balloon of the table under the mouse, the panel
// of the selected table, the hall list and the blinking join and start
// buttons; clicks become the lobby's operations.
#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_casino.h"
#include "features/minigames/drel_casinomenu.h"
#include "features/minigames/minigames_state.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/random.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "world/qm_playermanager.h"

namespace {

constexpr uint16_t kCasinoInk = 0x0841;

int32_t CasinoPic(const char* name) { return WidgetCanvas().FindPicture(name); }

// The figure picture of a seat's figure number; -1 when it has none.
int32_t CasinoFigurePicture(uint8_t figure) {
  static const char* const kMen[] = {"amuse17", "amuse18", "amuse19", "amuse20"};
  static const char* const kWomen[] = {"amuse12", "amuse13", "amuse14", "amuse15", "amuse16"};
  // Men are numbered 1..4 and women 128..132, so figure 130 takes kWomen[2], "amuse14". Numbers
  // between or above the two ranges give -1, and Paint then leaves that seat without a figure.
  if (figure >= 1 && figure <= 4) return CasinoPic(kMen[figure - 1]);
  if (figure >= 128 && figure <= 132) return CasinoPic(kWomen[figure - 128]);
  return -1;
}

// Column and row of a table spot, both counted from 0.
struct CasinoSpot {
  int32_t c, r;
};
// Slots count from 1 and run four to a row: slot 6 gives column 1, row 1. A slot of 0 would give
// column -1, so callers keep to 1..8.
CasinoSpot SpotOf(int32_t slot) { return CasinoSpot{(slot - 1) % 4, (slot - 1) / 4}; }

// Seat positions relative to the table picture's column and row.
TPoint SeatPosition(int32_t slot, int32_t seat) {
  // Index 0 is a filler because seats count from 1. Seat 2 of slot 6 lands at 111 + 117 = 228
  // across and 98 + 136 = 234 down, measured from the window's corner.
  static constexpr int32_t kX[5] = {0, 50, 111, 92, 67};
  static constexpr int32_t kY[5] = {0, 79, 98, 65, 112};
  const CasinoSpot s = SpotOf(slot);
  return TPoint{kX[seat] + 117 * s.c, kY[seat] + 136 * s.r};
}

}  // namespace

// Builds the window once; the close, scroll and thumb controls come from the base form and are
// only moved and given pictures here. The handlers capture this, so the buttons must not outlive
// the lobby.
TDrel_Casino::TDrel_Casino() {
  SetBorder(0);
  SetBounds(263, 0, 538, 507);
  Picture = CasinoPic("amuse01");
  Visible = true;
  Enabled = true;
  PrevButton = NewPictureButton(this, "cwugon8", 495, 109, 21, 31);
  PrevButton->OnMouseDown = [this] { PrevPage(); };
  NextButton = NewPictureButton(this, "cwugon9", 495, 186, 21, 31);
  NextButton->OnMouseDown = [this] { NextPage(); };
  JoinSteady = CasinoPic("amuse04");
  JoinBlink = CasinoPic("amuse05");
  JoinButton = NewPictureButton(this, "amuse04", 54, 428, 48, 20);
  JoinButton->OnMouseDown = [this] { JoinClick(); };
  LeaveButton = NewPictureButton(this, "amuse06", 122, 428, 48, 20);
  LeaveButton->OnMouseDown = [this] { LeaveClick(); };
  // The start button has one picture pair for each text mode. The picture it is created with must
  // be the steady one of the same pair, or the first blink would swap to the other set.
  const bool simplified = IsSimplifiedMode(false);
  StartSteady = CasinoPic(simplified ? "amuse09" : "amuse07");
  StartBlink = CasinoPic(simplified ? "amuse10" : "amuse08");
  StartButton = NewPictureButton(this, simplified ? "amuse09" : "amuse07", 190, 428, 48, 20);
  StartButton->OnMouseDown = [this] { StartClick(); };
  CloseButton->SetBounds(479, 20, 16, 16);
  UpButton->SetBounds(475, 317, 15, 15);
  UpButton->Picture = CasinoPic("cwugon22");
  DownButton->SetBounds(475, 434, 15, 15);
  DownButton->Picture = CasinoPic("cwugon23");
  Thumb->SetBounds(476, 317, 13, 13);
  Thumb->Picture = CasinoPic("cwugon24");
  // The thumb travels between 335 and 418, and these limits are set before PlaceThumb puts it in
  // position.
  Thumb->SetMinPos(335);
  Thumb->SetMaxPos(418);
  PlaceThumb();
}

// CasinoInstance owns the lobby. When the lobby is deleted by another route, the pointer is
// released here without a second delete, so it neither dangles nor frees the object again.
TDrel_Casino::~TDrel_Casino() {
  if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance.get() == this) MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance.release();
}

void TDrel_Casino::SetJoinSteady() {
  if (JoinButton) JoinButton->Picture = JoinSteady;
}

void TDrel_Casino::SetStartSteady() {
  if (StartButton) StartButton->Picture = StartSteady;
}

// ---- drawing -----------------------------------------------------------------------------

void TDrel_Casino::TickBlinks() {
  // The test is strict: after a flip at 1000 the next one comes with the first frame past 1250.
  // BlinkPhase is shared with the join button below, while each button keeps its own time stamp.
  if (TableFull && qm_NowTime - StartBlinkMs > 250) {
    BlinkPhase = BlinkPhase == 0 ? 1 : 0;
    StartButton->Picture = BlinkPhase == 0 ? StartSteady : StartBlink;
    StartBlinkMs = qm_NowTime;
  }
  if (JoinPossible && qm_NowTime - JoinBlinkMs > 250) {
    BlinkPhase = BlinkPhase == 0 ? 1 : 0;
    JoinButton->Picture = BlinkPhase == 0 ? JoinSteady : JoinBlink;
    JoinBlinkMs = qm_NowTime;
  }
  for (int j = 1; j <= kSlots; ++j) {
    CasinoSlot& slot = Slots[static_cast<size_t>(j)];
    for (int s = 1; s <= 4; ++s) {
      // Empty seats are passed over, so their blink state stands still until somebody sits down.
      if (slot.SeatIds[static_cast<size_t>(s)] == 0) continue;
      SeatBlink& b = slot.SeatBlinks[static_cast<size_t>(s)];
      // Frame 0 is the long pose and frame 1 lasts just over 80 ms. A new wait of at least 3000 ms
      // is drawn on each change to frame 1, which keeps the figures from moving in step.
      if (b.Frame == 0 && qm_NowTime - b.StartMs > b.PeriodMs) {
        b.Frame = 1;
        b.PeriodMs = static_cast<uint16_t>(3000 + platform::Random(5000));
        b.StartMs = qm_NowTime;
      } else if (b.Frame == 1 && qm_NowTime - b.StartMs > 80) {
        b.Frame = 0;
        b.StartMs = qm_NowTime;
      }
    }
  }
}

// Draws back to front, from the background to the texts. Buttons are not drawn here; Draw adds
// them at the end through DrawChildren.
void TDrel_Casino::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const int32_t track = CasinoPic("cwugon21");
  // The scroll track is shortened by joining two cuts of one picture: its top 40 rows at 342, then
  // rows 142..200 at 382. As 342 + 40 = 382 the pieces meet without a gap and reach down to 440.
  c.DrawPictureRect(track, Left + 483, Top + 342, TRect{0, 0, 15, 40}, true);
  c.DrawPictureRect(track, Left + 483, Top + 382, TRect{0, 142, 15, 200}, true);
  for (int j = 1; j <= kSlots; ++j) {
    const CasinoSpot s = SpotOf(j);
    c.DrawPicture(TablePicture, Left + 44 + 117 * s.c, Top + 53 + 136 * s.r, true);
  }
  // Figures get a loop of their own after all the tables, so no table picture can cover a figure.
  for (int j = 1; j <= kSlots; ++j) {
    const CasinoSlot& slot = Slots[static_cast<size_t>(j)];
    for (int s = 1; s <= 4; ++s) {
      if (slot.SeatIds[static_cast<size_t>(s)] == 0) continue;
      const int32_t pic = CasinoFigurePicture(slot.SeatFigures[static_cast<size_t>(s)]);
      if (pic < 0) continue;
      const int32_t f = slot.SeatBlinks[static_cast<size_t>(s)].Frame;
      const TPoint p = SeatPosition(j, s);
      // The figure picture holds its frames side by side, 26 pixels wide each: frame 1 cuts
      // columns 26 to 52.
      c.DrawPictureRect(pic, Left + p.X, Top + p.Y, TRect{26 * f, 0, 26 * (f + 1), 26}, true);
    }
  }
  c.DrawText(2, Left + 240, Top + 20, 0, kCasinoInk, 0, 200, 24, GameName, true);
  // Eight tables make a page, so 16 tables show "1/2" and 40 tables show "1/5" on the first page.
  c.DrawText(0, Left + 492, Top + 164, 0, kCasinoInk, 0, 100, 20,
             std::to_string(Page) + "/" + std::to_string(TableCount / 8), true);
}

void TDrel_Casino::DrawPanel(Tqm_MenuHandler& handler) const {
  if (!ValidTable(SelectedTable)) return;
  const CasinoTable& t = Tables[SelectedTable];
  if (t.State == 0) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
  // Draws a name that lights up under the mouse. hoverRight is the right edge of the sensitive
  // area, not of the text. These areas repeat the ones MouseDown tests for whispering, so a change
  // to one needs the same change in the other.
  auto line = [&](int32_t x, int32_t y, int32_t hoverRight, const std::string& text) {
    const bool hover = mx >= x && mx < hoverRight && my >= y && my < y + 16;
    c.DrawText(0, Left + x, Top + y, 0, hover ? 0xFFFF : kCasinoInk, hover ? kCasinoInk : 0, 300, 20, text, !hover);
  };
  if (!t.OwnerName.empty()) {
    c.DrawText(0, Left + 42, Top + 327, 0, kCasinoInk, 0, 300, 20, "桌号:" + std::to_string(SelectedTable), true);
    c.DrawText(0, Left + 42, Top + 349, 0, kCasinoInk, 0, 300, 20, "桌长:", true);
    line(90, 349, 218, t.OwnerName);
  }
  for (int k = 2; k <= 4; ++k) {
    // SelectedSeatNames starts at seat 2, so seat k is at k - 2; seat 4 reads index 2 and is drawn
    // at 369 + 40 = 409.
    const std::string& name = SelectedSeatNames[static_cast<size_t>(k - 2)];
    if (name.empty()) continue;
    const int32_t y = 369 + 20 * (k - 2);
    line(42, y, 170, name);
    c.DrawText(0, Left + 218, Top + y, 0, 0xF800, 0, 300, 20, "准备中", true);
  }
}

// Shows six names starting at TopRow. With TopRow 4, the third line (i = 2) shows HallNames[6] at
// height 375.
void TDrel_Casino::DrawHallList(Tqm_MenuHandler& handler) const {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
  for (int i = 0; i < 6; ++i) {
    const int32_t row = TopRow + i;
    if (row < 0 || row >= static_cast<int32_t>(HallNames.size())) break;
    const int32_t y = 335 + 20 * i;
    uint16_t ink = 0x001F, back = 0;
    if (mx >= 276 && mx < 472 && my >= y && my < y + 16) ink = 0x07E0, back = 0xF800;
    // Tested after the hover so that the selected row keeps its own colours under the mouse.
    if (row == SelectedRow) ink = 0xFFFF, back = 0x001F;
    c.DrawText(0, Left + 276, Top + y, 0, ink, back, 200, 20, HallNames[static_cast<size_t>(row)], back == 0);
    c.DrawText(0, Left + 420, Top + y, 0, ink, back, 200, 20, "未加入", back == 0);
  }
}

// Gives the same texts as DrawBalloon without drawing them; the two must be changed together. Seat
// names and state come from the page's slot, but time, currency and note from the table itself,
// because a slot holds no copy of them. Slot 3 of page 2 is table 9 + 2 = 11.
std::vector<std::string> TDrel_Casino::BalloonLines(int32_t slot) const {
  std::vector<std::string> lines;
  if (slot < 1 || slot > kSlots) return lines;
  const int32_t table = FirstTable() + slot - 1;
  const CasinoSlot& s = Slots[static_cast<size_t>(slot)];
  lines.push_back("桌号:" + std::to_string(table));
  if (s.State == 2) lines.push_back("公开桌");
  if (s.State == 3) lines.push_back("私人桌");
  if (s.State == 1) lines.push_back("欠脚中");
  lines.push_back("桌长:" + s.SeatNames[1]);
  for (int k = 2; k <= 4; ++k) lines.push_back("玩家：" + s.SeatNames[static_cast<size_t>(k)]);
  // Page is not checked here, and a page of 13 would ask for tables from 97 on. The empty table
  // then stands in, so Tables is not read past its end.
  static const CasinoTable kNoTable;
  const CasinoTable& t = ValidTable(table) ? Tables[static_cast<size_t>(table)] : kNoTable;
  if (t.Time != 0) {
    const std::string time = std::to_string(t.Time);
    // The meaning of Time depends on the game kind: seconds for kinds 3 to 6, minutes for a batch
    // of 25 moves in kind 1 and of 10 moves in kind 2.
    if (GameKind >= 3 && GameKind <= 6) lines.push_back("出手时间：" + time + "秒");
    else if (GameKind == 1) lines.push_back("出手时间：25手," + time + "分");
    else if (GameKind == 2) lines.push_back("出手时间：10手," + time + "分");
    lines.push_back("---");
    if (t.Currency == 1) lines.push_back("台桌讯息(玄穹币)");
    if (t.Currency == 2) lines.push_back("台桌讯息(娱乐币)");
    lines.push_back("---");
  } else {
    lines.push_back("出手时间：");
    lines.push_back("-------");
    lines.push_back("台桌讯息");
    lines.push_back("-------");
  }
  lines.push_back(t.InfoText);
  return lines;
}

// Expects a slot of 1..8, which Draw's loop provides; unlike BalloonLines it does not check. The
// corner bx, by is in screen coordinates.
void TDrel_Casino::DrawBalloon(int32_t slot, int32_t bx, int32_t by) const {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t table = FirstTable() + slot - 1;
  const CasinoSlot& s = Slots[static_cast<size_t>(slot)];
  c.DrawPicture(CasinoPic("add013"), bx, by, true);
  auto text = [&](int32_t x, int32_t y, uint16_t ink, int32_t wrap, const std::string& t) {
    c.DrawText(0, bx + x, by + y, 0, ink, 0, wrap, 20, t, true);
  };
  text(10, 10, 0xFFE0, 300, "桌号:" + std::to_string(table));
  if (s.State == 2) text(106, 10, 0xFFE0, 300, "公开桌");
  if (s.State == 3) text(106, 10, 0xFFE0, 300, "私人桌");
  if (s.State == 1) text(106, 10, 0xFFE0, 300, "欠脚中");
  text(10, 30, 0xFFFF, 300, "桌长:" + s.SeatNames[1]);
  for (int k = 2; k <= 4; ++k) text(10, 50 + 20 * (k - 2), 0xFFFF, 300, "玩家：" + s.SeatNames[static_cast<size_t>(k)]);
  static const CasinoTable kNoTable;
  const CasinoTable& t = ValidTable(table) ? Tables[static_cast<size_t>(table)] : kNoTable;
  if (t.Time != 0) {
    const std::string time = std::to_string(t.Time);
    std::string line;
    if (GameKind >= 3 && GameKind <= 6) line = "出手时间：" + time + "秒";
    else if (GameKind == 1) line = "出手时间：25手," + time + "分";
    else if (GameKind == 2) line = "出手时间：10手," + time + "分";
    // A game kind outside 1..6 leaves the line empty, and nothing is drawn for it.
    if (!line.empty()) text(10, 110, 0xFFFF, 200, line);
    text(14, 130, 0xFFFF, 300, "---");
    if (t.Currency == 1) text(38, 130, 0xFFE0, 300, "台桌讯息(玄穹币)");
    if (t.Currency == 2) text(38, 130, 0xFFE0, 300, "台桌讯息(娱乐币)");
    text(166, 130, 0xFFFF, 300, "---");
  } else {
    text(10, 110, 0xFFFF, 300, "出手时间：");
    text(14, 130, 0xFFFF, 300, "-------");
    text(70, 130, 0xFFE0, 300, "台桌讯息");
    text(134, 130, 0xFFFF, 300, "-------");
  }
  // The wrap width carries the layout: InfoText starts with the stake padded to 22 bytes, and at 8
  // pixels a byte that fills 176 pixels, so the note begins on the next line.
  text(10, 150, 0xFFFF, 176, t.InfoText);
}

void TDrel_Casino::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // Runs before Paint so that this frame already shows the new pictures.
  TickBlinks();
  Paint();
  DrawPanel(handler);
  DrawHallList(handler);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // The mark stays on the player's table only while he is not idle, and only if that table is on
  // the shown page. Table 11 on page 2 maps to slot 3, column 2 of the upper row.
  if (SelectedTable != 0 && !Idle && OnShownPage(SelectedTable)) {
    const CasinoSpot s = SpotOf(SlotOf(SelectedTable));
    c.DrawPicture(CasinoPic("amuse23"), Left + 42 + 117 * s.c, Top + 50 + 136 * s.r, true);
  }
  // While a setup menu is open, the tables neither light up nor show a balloon.
  if (!MiniGamesState::Of(MiniGamesModule::Get()).CasinoMenuInstance) {
    const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
    for (int j = 1; j <= kSlots; ++j) {
      const CasinoSpot s = SpotOf(j);
      // The sensitive box is 102 by 106 in a grid of 117 by 136, so boxes never overlap and the
      // first hit can end the loop. MouseDown uses the same box.
      if (mx < 44 + 117 * s.c || mx >= 146 + 117 * s.c || my < 53 + 136 * s.r || my >= 159 + 136 * s.r) continue;
      c.DrawPicture(CasinoPic("amuse11"), Left + 42 + 117 * s.c, Top + 50 + 136 * s.r, true);
      // The balloon opens to the left of its table and may leave the window: for column 0 it
      // starts at Left - 159, which is 104 on screen with Left at 263.
      DrawBalloon(j, Left + 117 * s.c - 159, Top + 30 + 136 * s.r);
      break;
    }
  }
  HoverIfInside(handler, ScreenRect());
  // The buttons come last, so neither the background nor a balloon covers them.
  DrawChildren(handler);
}

// ---- clicks ------------------------------------------------------------------------------

void TDrel_Casino::MouseDown(TShiftState, int32_t x, int32_t y) {
  // Tries the panel names, then the hall rows, then the tables. A whisper click does not return,
  // but the areas lie apart (tables end above 295, names start at 349, hall rows start at 276
  // across), so it hits nothing further.
  const int32_t mx = x - Left, my = y - Top;
  if (ValidTable(SelectedTable)) {
    const CasinoTable& t = Tables[SelectedTable];
    if (mx >= 90 && mx < 218 && my >= 349 && my < 365 && t.SeatIds[1] != 0) {
      if (qm_ControlForm) qm_ControlForm->WhisperTo(static_cast<int32_t>(t.SeatIds[1]));
    }
    // Limited by the table's seat count, so at a two-seat table only seat 2 responds below the
    // owner.
    for (int k = 2; k <= t.SeatCount; ++k) {
      const int32_t top = 369 + 20 * (k - 2);
      if (mx >= 42 && mx < 170 && my >= top && my < top + 16 && t.SeatIds[static_cast<size_t>(k)] != 0) {
        if (qm_ControlForm) qm_ControlForm->WhisperTo(static_cast<int32_t>(t.SeatIds[static_cast<size_t>(k)]));
      }
    }
  }
  for (int i = 0; i < 6; ++i) {
    const int32_t top = 335 + 20 * i;
    if (mx < 276 || mx >= 496 || my < top || my >= top + 16) continue;
    // The row may lie past the end of the list, hence the size test before HallNames is read.
    // DrawHallList compares existing rows only, so such a selection is not visible.
    SelectedRow = TopRow + i;
    if (SelectedRow < static_cast<int32_t>(HallNames.size())) {
      if (const Tqm_Player* p = OnlinePlayer(HallNames[static_cast<size_t>(SelectedRow)])) {
        if (qm_ControlForm) qm_ControlForm->WhisperTo(p->Id);
      }
    }
    return;
  }
  // A player who is waiting or seated keeps his table: whispering still works above, but no other
  // table can be chosen.
  if (!Idle) return;
  for (int j = 1; j <= kSlots; ++j) {
    const CasinoSpot s = SpotOf(j);
    if (mx < 44 + 117 * s.c || mx >= 146 + 117 * s.c || my < 53 + 136 * s.r || my >= 159 + 136 * s.r) continue;
    const int32_t table = FirstTable() + j - 1;
    if (!ValidTable(table)) return;
    // The flag is cleared before the picture is reset; otherwise the next TickBlinks could bring
    // the blinking picture back.
    JoinPossible = false;
    SetJoinSteady();
    // Set before the menu opens, because the menu's last step sends its setup for this table
    // number. The cast loses nothing, as the number is at most 96.
    SelectedTable = static_cast<uint8_t>(table);
    if (Tables[static_cast<size_t>(table)].State == 0) {
      // The first opening goes through the whole setup menu, from public or private onwards. Once
      // a setup is stored, one question is enough; declining it changes nothing and leaves the
      // table selected.
      if (!SetupStored) {
        OpenCasinoMenu(2);
      } else {
        AskOkCancel(0, "确定要开第" + std::to_string(table) + "桌？", [](uint8_t answer, int32_t) {
          // The lobby may be gone (the server can close it) before the answer.
          if (answer != 0 && MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance)
            MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->SendStoredSetup();
        });
      }
    } else {
      SelectSlot(j);
    }
    return;
  }
}
