/*
 * Turns one wedding record into the texts of a card and paints them. ShowCard reads the record,
 * has SetTime derive the date texts, and either raises the window or closes it when the wedding is
 * over. A mouse press goes to CloseForm, which runs its body once.
 */
#include "features/org/drel_readinvit.h"

#include "features/org/org_state.h"
#include "features/org/wedding_common.h"
#include "gamedata/const_texts.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_noteform.h"

TDrel_ReadInvit::TDrel_ReadInvit() {
  SetBounds(150, 110, 504, 261);
  Picture = WidgetCanvas().FindPicture(IsSimplifiedMode(false) ? "mag011s" : "mag011");
  Enabled = true;
  SetVisible(false);
}

TDrel_ReadInvit::~TDrel_ReadInvit() {
  if (OrgState::Of(OrgModule::Get()).DrelReadInvit.get() == this) OrgState::Of(OrgModule::Get()).DrelReadInvit.release();
}

void TDrel_ReadInvit::SetTime(uint32_t time) {
  const uint32_t r = time % kQuartersPerYear;
  MonthText = std::to_string(r / kQuartersPerMonth + 1);
  DayText = std::to_string((r % kQuartersPerMonth) / kQuartersPerDay + 1);
  // Eight quarters make a double hour and three double hours make a slot. Quarter 30 of a day
  // gives 30 / 8 = 3, then 3 / 3 = 1, so the card names entries 3 and 5, the first and last of
  // that slot.
  const uint32_t slot = (time % kQuartersPerDay) / 8 / 3;
  FirstHour = std::string(gamedata::DoubleHourNames[slot * 3]);
  LastHour = std::string(gamedata::DoubleHourNames[slot * 3 + 2]);
}

void TDrel_ReadInvit::ShowCard(std::string_view payload) {
  FieldReader in(payload, "invitation card");
  const WeddingRecord rec = ReadWeddingRecord(in);
  SetTime(rec.Time);
  Name = rec.Name;
  if (!Name.empty())
    for (size_t i = 0; i < GiftNames.size(); ++i) GiftNames[i] = WeddingGiftName(rec.GiftIds[i]);
  // Centres the name in its 128-pixel field at 8 pixels a byte: 6 bytes give an offset of 40, 16
  // bytes give 0. The cast keeps the subtraction signed for longer names.
  NameOffset = (128 - 8 * static_cast<int32_t>(Name.size())) / 2;
  // Both conditions are needed, since time 0 with a name is still shown as month 1, day 1.
  if (rec.Time == 0 && Name.empty()) {
    AddNote("婚礼已经结束", 0);
    return CloseForm();
  }
  // Raised last, so a record that fails to read never brings up a half-filled card.
  RaiseWeddingWindow(this);
}

void TDrel_ReadInvit::CloseForm() {
  if (closed_) return;
  closed_ = true;
  // Detached before closing, so that the holder no longer refers to a window on its way out.
  if (OrgState::Of(OrgModule::Get()).DrelReadInvit.get() == this) OrgState::Of(OrgModule::Get()).DrelReadInvit.release();
  CloseWeddingWindow(this);
}

void TDrel_ReadInvit::MouseDown(TShiftState, int32_t, int32_t) { CloseForm(); }

void TDrel_ReadInvit::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 43 + NameOffset, Top + 93, 0, 0xFFFF, 0, 128, 20, Name, true);
  c.DrawText(0, Left + 223, Top + 93, 0, 0xFFFF, 0, 20, 20, MonthText, true);
  c.DrawText(0, Left + 270, Top + 93, 0, 0xFFFF, 0, 20, 20, DayText, true);
  c.DrawText(0, Left + 322, Top + 93, 0, 0xFFFF, 0, 20, 20, FirstHour, true);
  c.DrawText(0, Left + 389, Top + 93, 0, 0xFFFF, 0, 20, 20, LastHour, true);
  c.DrawText(0, Left + 43, Top + 132, 0, 0xFFFF, 0, 100, 20, "    京  ", true);
  c.DrawText(0, Left + 143, Top + 200, 0, 0xFFFF, 0, 300, 20, GiftNames[0] + "，" + GiftNames[1] + "，" + GiftNames[2], true);
}
