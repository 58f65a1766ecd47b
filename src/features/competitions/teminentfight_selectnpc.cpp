/*
 * Shows a paged list of fighters, keeps the chosen one and sends it as the player's role. Show
 * sets side and kind, MouseDown turns pages and stores the choice, Draw presents its details, and
 * ConfirmClick sends it and closes the window. Chosen holds a 1-based record number rather than a
 * row, so it stays valid when the page changes. RecordOfRow and RowRect link rows to records for
 * both drawing and clicking, which keeps the two in step.
 */
#include "features/competitions/teminentfight_selectnpc.h"

#include <string>

#include "features/competitions/competitions_state.h"
#include "gamedata/const_records.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/competitions.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"

namespace {

// The two sides of the side battle and the duel's title.
constexpr std::string_view kEminentSides[2] = {"东方阵营", "西方阵营"};
constexpr std::string_view kEminentDuelTitle = "角色扮演对决";

// Record numbers start at 1, so record 1 is element 0. Zero, meaning no record, and numbers past
// the table give null, which callers use as their test for an empty row or no choice.
const gamedata::Eminent_FightRec* EminentRecord(int record) {
  if (record < 1 || record > static_cast<int>(gamedata::Eminent_Fight.size())) return nullptr;
  return &gamedata::Eminent_Fight[static_cast<size_t>(record - 1)];
}

bool EminentInside(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

void EminentText(int32_t x, int32_t y, int32_t text, std::string_view s) {
  WidgetCanvas().DrawText(0, x, y, 0, text, 0, 16 * static_cast<int32_t>(s.size()) + 16, 15, s, true);
}

void EminentBigText(int32_t x, int32_t y, int32_t text, std::string_view s) {
  WidgetCanvas().DrawText(2, x, y, 0, text, 0, 12 * static_cast<int32_t>(s.size()) + 24, 24, s, true);
}

}  // namespace

void TEminentFight_SelectNpc::Show(uint8_t side, uint8_t kind) {
  Side = side;
  Kind = kind;
  Visible = true;
  RaiseServiceWindow(this, this);
}

void TEminentFight_SelectNpc::Close() {
  // Ownership is given up before the window is released, and just when the global still holds this
  // very window, so that the unique owner does not keep a pointer to a window handed over for
  // release.
  if (CompetitionsState::Of(CompetitionsModule::Get()).EminentFightSelectNpc.get() == this)
    CompetitionsState::Of(CompetitionsModule::Get()).EminentFightSelectNpc.release();
  ReleaseServiceWindow(this);
}

int TEminentFight_SelectNpc::RecordOfRow(int k) const {
  // Any kind but 0 has two rows, records 22 and 23. In kind 0 a page holds nine rows and page 3
  // just three: row 3 there is 3 + 18 = 21, the last one.
  if (Kind != 0) return k == 1 || k == 2 ? 21 + k : 0;
  const int rows = Page == 3 ? 3 : 9;
  return k >= 1 && k <= rows ? k + 9 * (Page - 1) : 0;
}

TRect TEminentFight_SelectNpc::RowRect(int k) const {
  const auto* rec = EminentRecord(RecordOfRow(k));
  const int32_t bytes = rec ? static_cast<int32_t>(rec->name.size()) : 0;
  // The width follows the name's byte length at 16 pixels a byte: a 6-byte name in row 1 covers
  // Left + 80 to Left + 176 and Top + 105 to Top + 121. A row without a record gets zero width.
  return TRect{Left + 80, Top + 80 + 25 * k, Left + 80 + 16 * bytes, Top + 96 + 25 * k};
}

void TEminentFight_SelectNpc::ConfirmClick() {
  const auto* rec = EminentRecord(Chosen);
  if (Kind == 0) {
    if (qm_MsgSender) SendEminentFightChoice(*qm_MsgSender, Chosen, Side, 0x01);
    if (Side == 1 || Side == 2) AddNote("你加入了" + std::string(kEminentSides[Side - 1]), 0);
  } else if (Kind == 1) {
    // The duel sends the record number raised by 19, so records 22 and 23 go out as 41 and 42.
    if (qm_MsgSender) SendEminentFightChoice(*qm_MsgSender, static_cast<uint8_t>(Chosen + 19), 0x01, 0x02);
    if (rec && (Chosen == 22 || Chosen == 23)) AddNote("你扮演" + std::string(rec->name), 0);
  }
  Close();
}

void TEminentFight_SelectNpc::Paint() { PaintFrame(std::to_string(Page) + (Kind == 0 ? "/3" : "/1")); }

void TEminentFight_SelectNpc::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  if (Kind == 0)
    EminentBigText(Left + 180, Top + 50, 0xFFE0, std::string(kEminentSides[0]) + " VS " + std::string(kEminentSides[1]));
  else EminentBigText(Left + 120, Top + 35, 0xFFE0, kEminentDuelTitle);
  EminentText(Left + 420, Top + 60, 0x07E0, "(请选择欲扮演的角色)");
  const auto* chosen = EminentRecord(Chosen);
  if (chosen) {
    EminentBigText(390, 170, 0x07E0, chosen->name);
    EminentBigText(460, 340, 0xFD55, chosen->art);
    EminentText(400, 320, 0xFD55, "比武特技");
  }
  // Stays 0 when the chosen record is on another page, and then no row is painted as chosen.
  int chosenRow = 0;
  for (int k = 1; k <= 9; ++k) {
    const int record = RecordOfRow(k);
    const auto* rec = EminentRecord(record);
    if (!rec) continue;
    if (record == Chosen) chosenRow = k;
    const TRect r = RowRect(k);
    EminentText(r.Left, r.Top, EminentInside(r, handler.MouseX, handler.MouseY) ? 0xF800 : 0xFFE0, rec->name);
    if (rec->fighterType >= 1 && rec->fighterType <= 6)
      EminentText(Left + 190, r.Top, 0xFFFF, gamedata::FighterTypeNames[rec->fighterType - 1u]);
  }
  // Painted after the list so that the chosen name's red covers the colour the loop gave it.
  if (chosen && chosenRow != 0) EminentText(Left + 80, Top + 80 + 25 * chosenRow, 0xF800, chosen->name);
  EminentText(Left + 182, Top + 90, 0xFD55, "人物类型");
  if (chosen) {
    DrawFigure(chosen->number);  // the u16 after the name: the fighter's figure
    EminentText(460, 370, 0xFFFF, "HP:" + std::to_string(chosen->hitPoints));
    EminentText(530, 370, 0x07E0, "攻距:" + std::to_string(chosen->attackRange) + "速度:" + std::to_string(chosen->speed));
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TEminentFight_SelectNpc::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  if (Kind == 0) {
    TurnPageAt(x, y, 3);
  } else if (Kind == 1) {
    Page = 1;
  } else {
    return;
  }
  // The rows are looked up after the page handling above, so a click is matched against the page
  // that is now current.
  for (int k = 1; k <= 9; ++k)
    if (RecordOfRow(k) != 0 && EminentInside(RowRect(k), x, y)) Chosen = static_cast<uint8_t>(RecordOfRow(k));
}
