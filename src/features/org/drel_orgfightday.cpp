/*
 * Turns headquarters messages into three kinds of window: the booking of a siege slot with its
 * pop-up of slots, the table of opening times, and the points ranking drawn in that table's frame.
 * An opener creates the window, registers it with the menu handler and passes the payload to a
 * Show method, which stores the fields and raises the window; Draw then paints from those fields.
 * In the booking, the pop-up leaves the pressed row in its Tag, TakeChoice turns that into a
 * choice and ConfirmClick sends it as a slot code. OrgState holds the open windows, so closing and
 * destruction must also clear their entries there.
 */
#include "features/org/drel_orgfightday.h"

#include <cmath>
#include <cstdio>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "features/org/org_state.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "platform/clock.h"
#include "protocol/requests/group.h"
#include "ui/service_window.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

// These texts are for display; the request carries the slot code instead. Code c uses entry (c -
// 1) % 5, so codes 2 and 7 share the second text.
const std::array<std::string_view, 5> SiegeSlotTexts = {"00:00°01:30", "16:00°17:30", "18:00°19:30",
                                                        "20:00°21:30", "22:00°23:30"};

namespace {

// More than a position: PopServesSecondDay compares the pop-up's Top with this value to tell the
// days apart, so the two tops must stay different.
constexpr int32_t kFirstDayPopTop = 280;
constexpr int32_t kSecondDayPopTop = 330;

// Pads with blanks to twelve characters so that the time after a date starts at a fixed column:
// "1900-1-1" gets four blanks. A longer text is kept, up to the 63 characters the buffer holds.
std::string Padded12(const std::string& text) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%-12s", text.c_str());
  return buf;
}

// Puts one zero before values below ten: 7 gives "07", 12 gives "12".
std::string TwoDigits(int v) {
  std::string text(v < 10 ? 1 : 0, '0');
  text += std::to_string(v);
  return text;
}

// The name table is indexed by the headquarters number itself, while HqHolders starts at 0 for
// headquarters 1. Numbers outside 1..8 give an empty name.
std::string HqName(int32_t hq) { return hq >= 1 && hq <= 8 ? std::string(gamedata::HqNames[static_cast<size_t>(hq)]) : std::string(); }

// The organisation holding headquarters hq (1..8) as the organisations know
// it, empty when none.
std::string HqHolderName(int32_t hq) {
  if (!qm_OrgManager || hq < 1 || hq > 8) return {};
  const uint16_t holder = qm_OrgManager->HqHolders[static_cast<size_t>(hq - 1)];
  // The id is looked up first, so a holder the manager does not list comes back as empty and the
  // table can show its "none" text.
  return qm_OrgManager->IndexOfId(holder) >= 0 ? qm_OrgManager->NameOf(holder) : std::string();
}

// Shared by the opening times and the ranking. Both draw their rows at the same offsets 80, 145
// and 300, so a column moved here has to move in both Paint methods too.
void DrawHeaders(Tqm_WidgetCanvas& c, int32_t left, int32_t top, const char* first, const char* second,
                 const char* third) {
  c.DrawText(0, left + 80, top + 95, 0, 0xFFE0, 0, 300, 20, first, true);
  c.DrawText(0, left + 145, top + 95, 0, 0xFFE0, 0, 300, 20, second, true);
  c.DrawText(0, left + 300, top + 95, 0, 0xFFE0, 0, 300, 20, third, true);
  c.DrawText(0, left + 80, top + 107, 0, 0xFFE0, 0, 300, 20, "------", true);
  c.DrawText(0, left + 145, top + 107, 0, 0xFFE0, 0, 300, 20, "----------", true);
  c.DrawText(0, left + 300, top + 107, 0, 0xFFE0, 0, 300, 20, "------------", true);
}

}  // namespace

// ---- the pop-up of the time slots ---------------------------------------------------

TDrel_OrgFightTimePop::TDrel_OrgFightTimePop() {
  SetBounds(402, kFirstDayPopTop, 105, 109);
  Background = WidgetCanvas().FindPicture("org009");
  // -1 means that no slot has been picked; a pick is stored as 1..5.
  Tag = -1;
  Enabled = true;
}

// The bands are 18 high and follow each other without a gap. With Top at 280, row 1 spans 308 to
// 326, so y = 310 gives 1. Draw places its texts with the same offsets, which keeps the highlight
// and the press on the same row.
int32_t TDrel_OrgFightTimePop::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < 5; ++i)
    if (PointInRect(TRect{Left + 4, Top + 10 + 18 * i, Left + 96, Top + 28 + 18 * i}, x, y)) return i;
  return -1;
}

void TDrel_OrgFightTimePop::Paint() {
  if (Background != -1) WidgetCanvas().DrawPicture(Background, Left, Top, true);
}

void TDrel_OrgFightTimePop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // The pop-up keeps no bookings of its own; it asks the booking window held in OrgState, and
  // without one every slot counts as free.
  const TDrel_SetOrgFightDay* owner = OrgState::Of(OrgModule::Get()).DrelSetOrgFightDay.get();
  const int32_t over = RowAt(handler.MouseX, handler.MouseY);
  for (int32_t i = 0; i < 5; ++i) {
    const bool booked = owner && owner->IsSlotBooked(i);
    const int32_t y = Top + 10 + 18 * i;
    // Only a free row lights up under the mouse; a booked one keeps its own colour, matching
    // MouseDown, which refuses it.
    if (i == over && !booked) c.DrawText(0, Left + 4, y, 0, 0x07E0, 0xF800, 92, 16, Rows[static_cast<size_t>(i)], false);
    else c.DrawText(0, Left + 4, y, 0, booked ? 0xF800 : 0x0841, 0, 92, 16, Rows[static_cast<size_t>(i)], true);
  }
  // Drawn after the rows so that the note on who booked the slot lies over them. The check for
  // over >= 0 has to come before the lookup, see IsSlotBooked.
  if (owner && over >= 0 && owner->IsSlotBooked(over)) {
    const std::string text = owner->BookedText(over);
    // The note's width counts 8 pixels for each byte of the text, not for each character.
    c.DrawText(0, handler.MouseX + 15, handler.MouseY, 0, 0xFFFF, 0x001F, 8 * static_cast<int32_t>(text.size()), 16,
               text, false);
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
}

// Only records the pick; the booking window collects it from Tag in TakeChoice. A press outside
// the rows or on a booked slot leaves an earlier pick as it was.
void TDrel_OrgFightTimePop::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  if (OrgState::Of(OrgModule::Get()).DrelSetOrgFightDay && OrgState::Of(OrgModule::Get()).DrelSetOrgFightDay->IsSlotBooked(row)) return;
  Tag = row + 1;
}

// ---- the booking window ---------------------------------------------------------------

TDrel_SetOrgFightDay::TDrel_SetOrgFightDay() {
  SetBounds(290, 110, 238, 150);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Background = c.FindPicture("add007");
  BoxPicture = c.FindPicture("yes003");
  OkButton = NewPictureButton(this, "yes001", 60, 250, 48, 20);
  OkButton->OnMouseDown = [this] { ConfirmClick(); };
  CancelButton = NewPictureButton(this, "yes002", 145, 250, 48, 20);
  CancelButton->OnMouseDown = [this] { CancelClick(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc presses it
  FirstDrop = NewPictureButton(this, "ivt005", 216, 151, 17, 20);
  FirstDrop->OnMouseDown = [this] { ShowFirstDay(); };
  SecondDrop = NewPictureButton(this, "ivt005", 216, 201, 17, 20);
  SecondDrop->OnMouseDown = [this] { ShowSecondDay(); };
  // The pop-up is a form of its own, not a child: the opener registers it separately, and the
  // destructor here has to delete it.
  Pop = new TDrel_OrgFightTimePop();
  Enabled = true;
  Visible = true;
}

TDrel_SetOrgFightDay::~TDrel_SetOrgFightDay() {
  // If OrgState still points here, the window is being deleted by someone else. The holder must
  // let go with release, since a reset would delete the window a second time.
  if (OrgState::Of(OrgModule::Get()).DrelSetOrgFightDay.get() == this) OrgState::Of(OrgModule::Get()).DrelSetOrgFightDay.release();
  if (Pop) {
    // The menu handler must drop its references before the pop-up is deleted, or it would be left
    // with a dangling pointer.
    if (qm_MenuHandler) {
      qm_MenuHandler->RemoveForm(Pop);
      qm_MenuHandler->ForgetObject(Pop);
    }
    delete Pop;
  }
}

void TDrel_SetOrgFightDay::ShowBooking(std::string_view payload) {
  FieldReader in(payload, "headquarters booking (181/11)");
  // A payload too short for the day counts as day number 0. Day number 2, for instance, gives the
  // text "1900-1-1", without leading zeros.
  const platform::LocalDateTime d = platform::FromDateTime(in.Has(2) ? in.NextU16("day number") : 0);
  FirstDay = std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
  SecondDay.clear();
  OwnBooking.clear();
  for (Booking& b : Bookings) {
    // Every entry is reset before the length check, so bookings from an earlier message cannot
    // survive a short one. A payload of 6 bytes fills two entries after the day and leaves six
    // empty.
    b = Booking{};
    if (!in.Has(2)) continue;
    b.Slot = in.NextU8("slot code");
    b.Hq = in.NextU8("headquarters");
  }
  const uint16_t own = qm_Role1 ? qm_Role1->GetOwnOrgId() : 0;
  const uint8_t current = qm_OrgManager ? qm_OrgManager->HqIndex : 0;
  for (const Booking& b : Bookings) {
    // Slot 0 marks an empty entry. The own booking is shown only for the headquarters currently
    // set in the manager, and the next check also wants the own organisation to hold it. If
    // several entries pass, the last one wins.
    if (b.Slot < 1 || b.Slot > 10 || b.Hq != current || current < 1 || current > 8 || own == 0) continue;
    if (qm_OrgManager->HqHolders[static_cast<size_t>(current - 1)] != own) continue;
    // Codes 1..5 belong to the first day and 6..10 to the second: code 7 takes SecondDay and the
    // slot text at index (7 - 1) % 5 = 1.
    OwnBooking = Padded12(b.Slot <= 5 ? FirstDay : SecondDay) + std::string(SiegeSlotTexts[(b.Slot - 1) % 5]);
  }
  RaiseServiceWindow(this, this);
  // After the raise, which shows the window with its children.
  SecondDrop->Visible = !SecondDay.empty();
}

// Opening the list for either day drops the choices of both. Tag must go back to -1 as well, or
// the next TakeChoice would bring the old pick back under the new day.
void TDrel_SetOrgFightDay::PopUpAt(int32_t top) {
  for (size_t i = 0; i < 5; ++i) Pop->Rows[i] = std::string(SiegeSlotTexts[i]);
  Pop->Rows[0] = "14:00?5:30";
  FirstChoice.clear();
  SecondChoice.clear();
  Pop->Tag = -1;
  Pop->Visible = true;
  Pop->Popup(402, top);
}

void TDrel_SetOrgFightDay::ShowFirstDay() { PopUpAt(kFirstDayPopTop); }
void TDrel_SetOrgFightDay::ShowSecondDay() { PopUpAt(kSecondDayPopTop); }

// The day is not stored anywhere; it follows from where the pop-up stands. Before its first
// opening it has the first day's top from its constructor.
bool TDrel_SetOrgFightDay::PopServesSecondDay() const { return Pop && Pop->Top != kFirstDayPopTop; }

// Row 2 means code 3 on the first day and code 8 on the second. The row must be 0..4: with -1 the
// first day's code would be 0, which matches every empty entry.
bool TDrel_SetOrgFightDay::IsSlotBooked(int32_t row) const {
  const int32_t code = row + (PopServesSecondDay() ? 6 : 1);
  for (const Booking& b : Bookings)
    if (b.Slot == code) return true;
  return false;
}

std::string TDrel_SetOrgFightDay::BookedText(int32_t row) const {
  const int32_t code = row + (PopServesSecondDay() ? 6 : 1);
  for (const Booking& b : Bookings)
    if (b.Slot == code) return HqName(b.Hq) + "已预定";
  return {};
}

void TDrel_SetOrgFightDay::TakeChoice() {
  if (!Pop || Pop->Tag <= 0 || Pop->Tag > 5) return;
  const std::string& text = Pop->Rows[static_cast<size_t>(Pop->Tag - 1)];
  if (PopServesSecondDay()) {
    SecondChoice = text;
    FirstChoice.clear();
  } else {
    FirstChoice = text;
    SecondChoice.clear();
  }
}

void TDrel_SetOrgFightDay::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Background != -1) c.DrawPicture(Background, Left, Top, true);
  if (BoxPicture != -1) {
    // The box is put together from two cuts of one picture, columns 0..106 and 130..158. Skipping
    // the middle makes it narrower, and the second part starts at 105 + 106 = 211, right where the
    // first ends.
    c.DrawPictureRect(BoxPicture, Left + 105, Top + 145, TRect{0, 0, 106, 32}, true);
    c.DrawPictureRect(BoxPicture, Left + 211, Top + 145, TRect{130, 0, 158, 32}, true);
    if (!SecondDay.empty()) {
      c.DrawPictureRect(BoxPicture, Left + 105, Top + 195, TRect{0, 0, 106, 32}, true);
      c.DrawPictureRect(BoxPicture, Left + 211, Top + 195, TRect{130, 0, 158, 32}, true);
    }
  }
  const uint8_t hq = qm_OrgManager ? qm_OrgManager->HqIndex : 0;
  c.DrawText(0, Left + 103, Top + 15, 0, 0x001F, 0, 200, 18, HqName(hq), true);
  c.DrawText(0, Left + 47, Top + 35, 0, 0x001F, 0, 200, 18, "预定下次开放攻坛时间", true);
  c.DrawText(0, Left + 15, Top + 65, 0, 0xF800, 0, 200, 18, "预定时间：", true);
  c.DrawText(0, Left + 100, Top + 65, 0, 0x0841, 0, 96, 18, OwnBooking, true);
  c.DrawText(0, Left + 15, Top + 105, 0, 0x001F, 0, 200, 18, "修改时间：", true);
  c.DrawText(0, Left + 15, Top + 153, 0, 0x001F, 0, 200, 18, FirstDay, true);
  if (!SecondDay.empty()) c.DrawText(0, Left + 15, Top + 203, 0, 0x001F, 0, 200, 18, SecondDay, true);
  // Collected here so that a slot pressed in the pop-up shows up with the next drawing.
  TakeChoice();
  if (!FirstChoice.empty()) {
    c.DrawText(0, Left + 115, Top + 153, 0, 0xFFFF, 0, 200, 18, FirstChoice, true);
    c.DrawText(0, Left + 100, Top + 105, 0, 0x0841, 0, 200, 18, Padded12(FirstDay) + FirstChoice, true);
  } else if (!SecondChoice.empty()) {
    c.DrawText(0, Left + 115, Top + 203, 0, 0xFFFF, 0, 200, 18, SecondChoice, true);
    c.DrawText(0, Left + 100, Top + 105, 0, 0x0841, 0, 200, 18, Padded12(SecondDay) + SecondChoice, true);
  }
}

void TDrel_SetOrgFightDay::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void TDrel_SetOrgFightDay::ConfirmClick() {
  // Collected once more, since a slot may have been pressed after the last Paint.
  TakeChoice();
  int32_t code = 0;
  if (Pop && !FirstChoice.empty()) code = Pop->Tag;
  else if (Pop && !SecondChoice.empty()) code = Pop->Tag + 5;
  if (code > 0 && qm_MsgSender) SendActivityRequest(*qm_MsgSender, 10, 0, static_cast<uint8_t>(code), "");
  // Closing comes last because it hands over the holder of this very window; no member may be used
  // after it.
  CloseAndFree();
}

void TDrel_SetOrgFightDay::CancelClick() { CloseAndFree(); }

void TDrel_SetOrgFightDay::CloseAndFree() {
  // The handler must stop treating the pop-up as its open one before the window closes, because
  // the window's destructor deletes it.
  if (Pop && qm_MenuHandler && qm_MenuHandler->Popup == Pop) qm_MenuHandler->SetPopup(nullptr);
  if (Pop) Pop->Visible = false;
  CloseServiceWindow(OrgState::Of(OrgModule::Get()).DrelSetOrgFightDay);
}

// ---- the opening times -------------------------------------------------------------------

TDrel_ViewOrgFightDay::TDrel_ViewOrgFightDay() {
  SetBounds(105, 65, 599, 422);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Background = c.FindPicture("alf001");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(555, 27, 16, 16);
  CloseButton->Picture = c.FindPicture("cls002");
  // CloseAndFree is virtual, so in a ranking window this same button runs the ranking's own way of
  // closing.
  CloseButton->OnMouseDown = [this] { CloseAndFree(); };
  Thumb = new Tqm_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(520, 100, 10, 10);
  Thumb->Picture = c.FindPicture("scr005");
  Thumb->SetMinPos(100);
  Thumb->SetMaxPos(305);
  Enabled = true;
  Visible = true;
}

TDrel_ViewOrgFightDay::~TDrel_ViewOrgFightDay() {
  // Also runs at the end of a ranking's destruction; the comparison then fails and the times
  // window in the holder is left alone.
  if (OrgState::Of(OrgModule::Get()).DrelViewOrgFightDay.get() == this) OrgState::Of(OrgModule::Get()).DrelViewOrgFightDay.release();
}

// Whole days count from 1899-12-30 and the fraction is the time of day: 2.5 gives "1900/01/01 ,
// 12:00:00". Zero, infinities and NaN are caught before the conversion.
std::string TDrel_ViewOrgFightDay::TimeText(double dateTime) {
  if (dateTime == 0 || !std::isfinite(dateTime)) return {};
  const platform::LocalDateTime t = platform::FromDateTime(dateTime);
  return std::to_string(t.year) + "/" + TwoDigits(t.month) + "/" + TwoDigits(t.day) + " , " + TwoDigits(t.hour) +
         ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

void TDrel_ViewOrgFightDay::ShowTimes(std::string_view payload) {
  FieldReader in(payload, "headquarters times (181/9)");
  for (std::string& t : Times) {
    t.clear();
    // An entry takes 9 bytes, so a full message has 72. Its position decides the headquarters, the
    // first being number 1; entries that did not arrive stay empty.
    if (!in.Has(9)) continue;
    in.Skip(1, "skipped byte");
    t = TimeText(BytesToDouble(in.NextBytes(8, "opening time")));
  }
  RaiseServiceWindow(this, this);
}

void TDrel_ViewOrgFightDay::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Background != -1) c.DrawPicture(Background, Left, Top, true);
  DrawHeaders(c, Left, Top, "总  坛", "组      织", "开放攻坛时间");
  // Eight times are stored, but the table shows headquarters 1 to 5.
  for (int32_t k = 1; k <= 5; ++k) {
    const int32_t y = Top + 132 + 30 * (k - 1);
    const std::string holder = HqHolderName(k);
    c.DrawText(0, Left + 80, y, 0, 0xFFFF, 0, 300, 20, HqName(k), true);
    c.DrawText(0, Left + 145, y, 0, 0xFFFF, 0, 300, 20, holder.empty() ? "无" : holder, true);
    c.DrawText(0, Left + 300, y, 0, 0xFFFF, 0, 300, 20, Times[static_cast<size_t>(k - 1)], true);
  }
}

void TDrel_ViewOrgFightDay::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void TDrel_ViewOrgFightDay::CloseAndFree() { CloseServiceWindow(OrgState::Of(OrgModule::Get()).DrelViewOrgFightDay); }

// ---- the points ranking ------------------------------------------------------------------

TDrel_IntegrationRankOrg::TDrel_IntegrationRankOrg() { OrgState::Of(OrgModule::Get()).RankOrgWindows.push_back(this); }

// Both references have to go: the holder only if it still means this window, the list entry in any
// case. FreeSiegeWindows counts on the latter.
TDrel_IntegrationRankOrg::~TDrel_IntegrationRankOrg() {
  if (OrgState::Of(OrgModule::Get()).DrelIntegrationRankOrg.get() == this) OrgState::Of(OrgModule::Get()).DrelIntegrationRankOrg.release();
  std::erase(OrgState::Of(OrgModule::Get()).RankOrgWindows, this);
}

void TDrel_IntegrationRankOrg::ShowRanking(std::string_view payload) {
  FieldReader in(payload, "headquarters points ranking (181/34)");
  for (Entry& e : Entries) {
    // Resetting first leaves id 0 in every entry the payload does not reach, and Paint passes over
    // those.
    e = Entry{};
    if (!in.Has(8)) continue;
    // Both fields are below 2^31 as sent; larger ones are kept as read.
    e.OrgId = static_cast<int32_t>(in.NextU32("organisation id"));
    e.Points = static_cast<int32_t>(in.NextU32("points"));
  }
  RaiseServiceWindow(this, this);
}

void TDrel_IntegrationRankOrg::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Background != -1) c.DrawPicture(Background, Left, Top, true);
  c.DrawText(0, Left + 260, Top + 50, 0, 0xFFE0, 0, 300, 20, "总坛巅峰榜", true);
  DrawHeaders(c, Left, Top, "名次", "组      织", "积分统计");
  for (size_t k = 0; k < kEntries; ++k) {
    const Entry& e = Entries[k];
    const int32_t y = Top + 132 + 30 * static_cast<int32_t>(k);
    // Rows below the window are not drawn (nor looked up).
    if (y >= Top + Height) break;
    // The row of an empty entry stays blank; later entries keep their own place and rank number.
    if (e.OrgId == 0) continue;
    // The range is checked before the id is cut to 16 bits; otherwise id 65537 would be taken for
    // organisation 1.
    const bool known = qm_OrgManager && e.OrgId > 0 && e.OrgId <= 0xFFFF &&
                       qm_OrgManager->IndexOfId(static_cast<uint16_t>(e.OrgId)) >= 0;
    c.DrawText(0, Left + 80, y, 0, 0xFFFF, 0, 300, 20, std::to_string(k + 1), true);
    c.DrawText(0, Left + 145, y, 0, 0xFFFF, 0, 300, 20,
               known ? qm_OrgManager->NameOf(static_cast<uint16_t>(e.OrgId)) : std::string("无"), true);
    c.DrawText(0, Left + 300, y, 0, 0xFFFF, 0, 300, 20, known ? std::to_string(e.Points) : std::string("无"), true);
  }
}

// The window leaves the holder and the list before it is handed on, so that neither OrgState nor
// FreeSiegeWindows can delete it again.
void TDrel_IntegrationRankOrg::CloseAndFree() {
  if (OrgState::Of(OrgModule::Get()).DrelIntegrationRankOrg.get() == this) OrgState::Of(OrgModule::Get()).DrelIntegrationRankOrg.release();
  std::erase(OrgState::Of(OrgModule::Get()).RankOrgWindows, this);  // the window manager frees it
  ReleaseServiceWindow(this);
}

// ---- openers -------------------------------------------------------------------------------

void OpenSetOrgFightDay(std::string_view payload) {
  // While a booking window is open, a further message is dropped and the shown bookings stay as
  // they are.
  if (OrgState::Of(OrgModule::Get()).DrelSetOrgFightDay) return;
  OrgState::Of(OrgModule::Get()).DrelSetOrgFightDay.reset(new TDrel_SetOrgFightDay());
  if (qm_MenuHandler) {
    // The time slots' pop-up after its window: drawn over it, it takes the
    // mouse while it is up.
    qm_MenuHandler->AddForm(OrgState::Of(OrgModule::Get()).DrelSetOrgFightDay.get());
    qm_MenuHandler->AddForm(OrgState::Of(OrgModule::Get()).DrelSetOrgFightDay->Pop);
  }
  OrgState::Of(OrgModule::Get()).DrelSetOrgFightDay->ShowBooking(payload);
}

void OpenViewOrgFightDay(std::string_view payload) {
  if (OrgState::Of(OrgModule::Get()).DrelViewOrgFightDay) return;
  OrgState::Of(OrgModule::Get()).DrelViewOrgFightDay.reset(new TDrel_ViewOrgFightDay());
  // Registered before ShowTimes, which raises the window.
  if (qm_MenuHandler) qm_MenuHandler->AddForm(OrgState::Of(OrgModule::Get()).DrelViewOrgFightDay.get());
  OrgState::Of(OrgModule::Get()).DrelViewOrgFightDay->ShowTimes(payload);
}

void OpenIntegrationRankOrg(std::string_view payload) {
  auto* form = new TDrel_IntegrationRankOrg();
  // An earlier ranking stays open (the list of ranking windows keeps it).
  OrgState::Of(OrgModule::Get()).DrelIntegrationRankOrg.release();
  OrgState::Of(OrgModule::Get()).DrelIntegrationRankOrg.reset(form);
  if (qm_MenuHandler) qm_MenuHandler->AddForm(form);
  form->ShowRanking(payload);
}

void FreeSiegeWindows() {
  FreeManagedForm(OrgState::Of(OrgModule::Get()).DrelSetOrgFightDay);
  FreeManagedForm(OrgState::Of(OrgModule::Get()).DrelViewOrgFightDay);
  // Each pass must shorten the list, which happens in the ranking's destructor. The pointer is
  // copied out first because that destructor erases the list entry.
  while (!OrgState::Of(OrgModule::Get()).RankOrgWindows.empty()) {
    TDrel_IntegrationRankOrg* form = OrgState::Of(OrgModule::Get()).RankOrgWindows.back();
    FreeManagedForm(form);
  }
}
