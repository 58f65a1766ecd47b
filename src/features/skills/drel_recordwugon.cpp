/*
 * Shows the player's recorded arts and their levels in a modal, scrolling list. ShowSkillRecords
 * is the entry: it opens at most one window, held in SkillsState, and Fill loads the rows and
 * takes the modal state. Names and Levels run in parallel, so one index, TopRow plus the row on
 * the page, serves both. Drawing and closing first check that SkillsState still holds this window;
 * CloseHook ends that hold and passes the form on to be freed.
 */
#include "features/skills/drel_recordwugon.h"

#include <algorithm>

#include "features/skills/skills_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/game.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

TDrel_RecordWugon::TDrel_RecordWugon() {
  Enabled = true;
  // Must come before the children are placed, since they use Height: with 350 the down button sits
  // at 278 and the thumb's lowest position is 260.
  SetBounds(290, 85, 270, 350);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("ash001");
  TrackPicture = c.FindPicture("scr004");
  CloseButton->SetBounds(233, 0, 16, 16);
  UpButton->SetBounds(237, 40, 12, 12);
  UpButton->Picture = c.FindPicture("scr007");
  DownButton->SetBounds(237, Height - 72, 12, 12);
  DownButton->Picture = c.FindPicture("scr008");
  Thumb->SetBounds(238, kThumbTop, 10, 10);
  Thumb->Picture = c.FindPicture("scr005");
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(Height - 90);
  for (Tqm_GrBasic* b : {static_cast<Tqm_GrBasic*>(CloseButton), static_cast<Tqm_GrBasic*>(UpButton),
                         static_cast<Tqm_GrBasic*>(DownButton), static_cast<Tqm_GrBasic*>(Thumb)}) {
    b->Enabled = true;
    b->SetVisible(true);
  }
}

void TDrel_RecordWugon::Fill(const std::vector<ArtRecord>& records) {
  Names.clear();
  Levels.clear();
  std::string missing;
  for (const ArtRecord& rec : records) {
    const uint16_t id = rec.SkillId;
    const uint16_t level = rec.Level;
    // Without a role every record counts as missing, so the list stays empty and all the ids go
    // out in the message.
    if (qm_Role1 && qm_Role1->HasSkill(id)) {
      Names.push_back(KFManager ? KFManager->GetSkillName(id, 0) : std::string());
      Levels.push_back(level);
    } else {
      // Two bytes per id, low byte first: 0x0123 is sent as 0x23, 0x01.
      missing.push_back(static_cast<char>(id & 0xFF));
      missing.push_back(static_cast<char>(id >> 8));
    }
  }
  if (!missing.empty() && qm_MsgSender) SendGameAction(*qm_MsgSender, 0xB5, missing);
  RowCount = static_cast<int32_t>(Names.size());
  PageRows = RowCount < TopRow + kPageRows ? RowCount : kPageRows;
  PlaceThumb();
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

// Returns the row on the visible page, not the record's index; callers add TopRow. Gives -1
// outside the rows.
int32_t TDrel_RecordWugon::RowAt(int32_t x, int32_t y) const {
  if (x < Left + kRowLeft || x > Left + kRowRight) return -1;
  for (int32_t i = 0; i < PageRows; ++i) {
    const int32_t top = Top + kRowsTop + kRowStep * i;
    if (y >= top && y < top + kRowHeight) return i;
  }
  return -1;
}

void TDrel_RecordWugon::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t i = RowAt(x, y);
  // Kept as a record index, so the mark follows its record when TopRow changes. A click beside the
  // rows leaves the selection as it was.
  if (i >= 0) Selected = TopRow + i;
}

void TDrel_RecordWugon::CloseHook() {
  if (SkillsState::Of(SkillsModule::Get()).RecordWugon.get() != this) return;
  Names.clear();
  Levels.clear();
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  // Gives up ownership without destroying the form, so it has one owner when handed over below,
  // and a new window can open at once.
  SkillsState::Of(SkillsModule::Get()).RecordWugon.release();
  // Freed at the next tick: the close button is still at work.
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
  else delete this;
}

void TDrel_RecordWugon::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(TrackPicture, Left + 246, Top + 65, TRect{0, 0, 10, 40}, true);
  c.DrawPictureRect(TrackPicture, Left + 246, Top + 105, TRect{0, 120, 10, 296}, true);
  c.DrawText(2, Left + 55, Top + 15, 0, 0x001F, 0, 200, 24, "目前武功记录", true);  // the large font
  c.DrawText(0, Left + 192, Top + 47, 0, 0x001F, 0, 100, 15, "等级", true);
}

void TDrel_RecordWugon::Draw(Tqm_MenuHandler& handler) {
  if (SkillsState::Of(SkillsModule::Get()).RecordWugon.get() != this || !Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t hovered = RowAt(handler.MouseX, handler.MouseY);
  for (int32_t i = 0; i < PageRows && TopRow + i < RowCount; ++i) {
    const auto index = static_cast<size_t>(TopRow + i);
    const bool lit = i == hovered || TopRow + i == Selected;
    const int32_t colour = lit ? 0xF800 : 0x0015;
    const int32_t back = lit ? 0xFFE0 : 0;
    const int32_t y = Top + kRowsTop + kRowStep * i;
    c.DrawText(0, Left + kRowLeft, y, 0, colour, back, 200, 15, Names[index], !lit);
    const std::string level = std::to_string(Levels[index]);
    // Right-aligns the level at 8 pixels a digit: 120 has three digits and starts 24 pixels left
    // of kRowRight.
    c.DrawText(0, Left + kRowRight - 8 * static_cast<int32_t>(level.size()), y, 0, colour, back, 100, 15, level, !lit);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void ShowSkillRecords(const std::vector<TDrel_RecordWugon::ArtRecord>& records) {
  // An open window is left as it is; the new records are dropped.
  if (SkillsState::Of(SkillsModule::Get()).RecordWugon) return;
  if (records.empty()) {
    AddNote("目前没有任何武功记录", 0);
    return;
  }
  EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).RecordWugon).Fill(records);
}
