/*
 * Shows the wedding slots of eight days as a grid and lets the player mark one of them.
 * ShowBookings fills the cells and looks for the player's own booking; in mode 1 a press selects a
 * cell and asks a question. A yes changes only the local cells and the Pending pair, and nothing
 * is sent until OkClick turns that pair into a start time. Day labels and start times both derive
 * from BaseTime, so it has to be set first.
 */
#include "features/org/drel_bookwedding.h"

#include <algorithm>

#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "features/org/org_state.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/table.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/npc_hooks.h"

namespace {

constexpr size_t kBookingEntrySize = 1 + WeddingRecord::kSize;
constexpr const char* kFreeCellText = "   空   ";
constexpr const char* kSlotHours[TDrel_BookWedding::kSlots] = {"子、丑、寅", "卯、辰、巳", "午、未、申",
                                                               "酉、戌、亥"};

// A number below 10 with a leading blank.
std::string BookingNumber(int32_t n) {
  std::string text(n < 10 ? 1 : 0, ' ');
  text += std::to_string(n);
  return text;
}

}  // namespace

TDrel_BookWedding::TDrel_BookWedding() {
  SetBounds(30, 100, 739, 370);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture(IsSimplifiedMode(false) ? "mag002s" : "mag002");
  OkButton = new Tqm_Button(this);
  OkButton->SetBounds(285, 303, 56, 30);
  OkButton->Picture = c.FindPicture("Buy002");
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = new Tqm_Button(this);
  CancelButton->SetBounds(407, 303, 56, 30);
  CancelButton->Picture = c.FindPicture("Buy003");
  CancelButton->OnMouseDown = [this] { CloseClick(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc presses it
  Enabled = true;
  SetVisible(false);
}

TDrel_BookWedding::~TDrel_BookWedding() {
  // Lets go of the pointer without deleting, since this object is already being destroyed.
  if (OrgState::Of(OrgModule::Get()).DrelBookWedding.get() == this) OrgState::Of(OrgModule::Get()).DrelBookWedding.release();
}

void TDrel_BookWedding::ShowBookings(uint8_t mode, std::string_view payload) {
  FieldReader in(payload, "wedding bookings");
  SetBaseTime(in.NextI32("base time"));
  // The entries need not cover every slot, so bookings from an earlier call have to be wiped
  // first.
  for (auto& day : Cells)
    for (Cell& cell : day) cell = Cell{};
  while (in.Remaining() >= kBookingEntrySize) {
    const uint8_t n = in.NextU8("slot number");
    // Read before the slot number is tested, so that a skipped entry still moves the reader on to
    // the next one.
    const WeddingRecord rec = ReadWeddingRecord(in);
    if (n < 1 || n > kDays * kSlots) {
      LogWarning("wedding bookings: slot number " + std::to_string(n) + " is not 1..32; the entry is skipped");
      continue;
    }
    // Slot numbers run through the slots of a day before the next day: 7 gives day 1 and slot 2,
    // both counted from 0.
    const int day = (n - 1) / kSlots, slot = (n - 1) % kSlots;
    Cell& cell = CellAt(day, slot);
    cell.Name = rec.Name;
    SetCellName(day, slot, rec.Name);
    // The gifts' names joined by '_'.
    cell.Summary.clear();
    for (size_t i = 0; i < rec.GiftIds.size(); ++i) {
      if (i > 0) cell.Summary += '_';
      cell.Summary += WeddingGiftName(rec.GiftIds[i]);
    }
  }
  if (in.Remaining() > 0)
    LogWarning("wedding bookings: a last entry of " + std::to_string(in.Remaining()) + " bytes (of " +
               std::to_string(kBookingEntrySize) + ") is dropped");
  const bool found = FindOwnBooking();
  if (found) OwnBooking = 1;
  if (qm_CommandForm) qm_CommandForm->WeddingBooked = found ? 1 : 0;
  if (found) {
    // A set ExistingDay keeps OkClick from sending the booking that is already in the table.
    ExistingDay = PendingDay = SelDay;
    PendingSlot = SelSlot;
  }
  Mode = mode;
  RaiseWeddingWindow(this);
}

void TDrel_BookWedding::SetBaseTime(int32_t base) {
  BaseTime = base;
  // The remainder of a negative number is negative in C++, so the year is added and the remainder
  // taken again: a base of -1 becomes the last quarter of the year.
  const int32_t r = ((base % kQuartersPerYear) + kQuartersPerYear) % kQuartersPerYear;
  const int32_t m = r / kQuartersPerMonth, d0 = (r % kQuartersPerMonth) / kQuartersPerDay;
  for (int i = 0; i < kDays; ++i) {
    // The first column is the base time's own day, and months have 30 days. With d0 = 27 the
    // columns read 28, 29, 30, then 1 to 5 of the next month; after month 12 (m = 11), m - 10
    // gives 1.
    const int32_t k = d0 + 1 + i;
    if (k <= 30) {
      MonthText[i] = BookingNumber(m + 1);
      DayText[i] = BookingNumber(k);
    } else {
      // The year's wrap writes its month without the blank.
      MonthText[i] = m + 2 > 12 ? std::to_string(m - 10) : BookingNumber(m + 2);
      DayText[i] = BookingNumber(k - 30);
    }
  }
}

std::array<std::string, 2> TDrel_BookWedding::CutName(std::string_view name) {
  // Up to the first character boundary at position 8 or beyond (positions
  // from 1): 7 or 8 bytes, never half a character.
  const auto head = [](std::string_view text) {
    size_t p = 1;
    while (p < 8 && p <= text.size()) p += static_cast<uint8_t>(text[p - 1]) < 0x80 ? 1 : 2;
    return std::min(p - 1, text.size());
  };
  // Up to 8 bytes stay on one line. Ten ASCII letters split into 7 and 3, five two-byte characters
  // into 8 and 2 bytes; whatever does not fit the second line is dropped.
  if (name.size() <= 8) return {std::string(name), ""};
  const size_t first = head(name);
  std::string_view rest = name.substr(first);
  if (rest.size() > 8) rest = rest.substr(0, head(rest));
  return {std::string(name.substr(0, first)), std::string(rest)};
}

void TDrel_BookWedding::SetCellName(int day, int slot, const std::string& name) {
  Cell& cell = CellAt(day, slot);
  const auto lines = CutName(name);
  cell.Line1 = lines[0];
  cell.Line2 = lines[1];
}

bool TDrel_BookWedding::FindOwnBooking() {
  const std::string own = WeddingOwnName();
  // Free cells have an empty name, so an empty own name would match the first of them as a
  // booking.
  if (own.empty()) return false;
  for (int d = 0; d < kDays; ++d)
    for (int j = 0; j < kSlots; ++j)
      if (CellAt(d, j).Name == own) {
        SelDay = static_cast<uint8_t>(d);
        SelSlot = static_cast<uint8_t>(j);
        return true;
      }
  return false;
}

uint32_t TDrel_BookWedding::SlotStart(int day, int slot) const {
  // A slot lasts 24 quarter hours and a day has four slots: day 2, slot 1 starts (8 + 1) * 24 =
  // 216 quarters after BaseTime.
  return static_cast<uint32_t>(BaseTime) + static_cast<uint32_t>((4 * day + slot) * 24);
}

bool TDrel_BookWedding::CellAtPoint(int32_t x, int32_t y, int& day, int& slot) const {
  for (int d = 0; d < kDays; ++d)
    for (int j = 0; j < kSlots; ++j) {
      // Cells are 64 by 40 pixels at steps of 72 and 42, so the gaps between them belong to no
      // cell. Paint uses the same numbers, and both must change together for presses to hit what
      // is drawn.
      const TRect r{Left + 104 + 72 * d, Top + 124 + 42 * j, Left + 104 + 72 * d + 64, Top + 124 + 42 * j + 40};
      if (PointInRect(r, x, y)) {
        day = d;
        slot = j;
        return true;
      }
    }
  return false;
}

void TDrel_BookWedding::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (closed_ || Mode != 1) return;
  int day = 0, slot = 0;
  // The handler's mouse position takes precedence; the arguments serve only when there is no
  // handler.
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX : x;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY : y;
  if (CellAtPoint(mx, my, day, slot)) PressCell(day, slot);
}

void TDrel_BookWedding::PressCell(int day, int slot) {
  if (closed_ || Mode != 1 || day < 0 || day >= kDays || slot < 0 || slot >= kSlots) return;
  SelDay = static_cast<uint8_t>(day);
  SelSlot = static_cast<uint8_t>(slot);
  const int32_t h = NpcDoubleHour();
  // The slot's start in double hours from the first day's beginning, 12 to a day and 3 to a slot.
  // With h = 5, slot 2 of day 0 starts at 6 and is too close to book, while slot 3 at 9 is just
  // far enough.
  const int32_t s = 12 * day + 3 * slot;
  const Cell& cell = CellAt(day, slot);
  if (cell.Name.empty()) {
    if (s - h < 4) return AddNote("预约时间已过", 0);
    // When this finds a booking it also moves the selection from the pressed cell to the booked
    // one.
    if (FindOwnBooking()) return AddNote("这八天内不能重复预约", 0);
    Question.Ask("预约金2000两，确定要预约吗？", [this](uint8_t answer) { BookAnswer(answer); });
    return;
  }
  // OwnBooking marks a booking that came with the table; only a mark made in this window can be
  // withdrawn here.
  if (OwnBooking || cell.Name != WeddingOwnName()) return;
  // With less than two double hours to go, the press does nothing and shows no note.
  if (s - h >= 2) Question.Ask("确定要取消预约吗？", [this](uint8_t answer) { CancelAnswer(answer); });
}

void TDrel_BookWedding::BookAnswer(uint8_t answer) {
  if (closed_) return;
  if (answer == 1 && SelDay < kDays && SelSlot < kSlots) {
    Cell& cell = CellAt(SelDay, SelSlot);
    // 16 bytes is the most that two cell lines of 8 can show.
    cell.Name = TrimBlanks(WeddingOwnName()).substr(0, 16);
    SetCellName(SelDay, SelSlot, cell.Name);
    PendingDay = SelDay;
    PendingSlot = SelSlot;
  }
  // Runs after a no as well, to make the window active and modal again once the question is gone.
  RaiseWeddingWindow(this);
}

void TDrel_BookWedding::CancelAnswer(uint8_t answer) {
  if (closed_) return;
  if (answer == 1 && SelDay < kDays && SelSlot < kSlots) {
    Cell& cell = CellAt(SelDay, SelSlot);
    cell.Name.clear();
    cell.Line1.clear();
    cell.Line2.clear();
    // kNone is 255 and fails the range tests in OkClick, so OK then closes without sending.
    SelDay = SelSlot = PendingDay = PendingSlot = kNone;
  }
  RaiseWeddingWindow(this);
}

void TDrel_BookWedding::OkClick() {
  if (closed_) return;
  // A player with a booking can neither withdraw it nor pick another cell
  // here, so a changed booking never reaches OK: it only closes.
  if (Mode == 1 && ExistingDay == kNone && PendingDay < kDays && PendingSlot < kSlots && !OwnBooking &&
      qm_MsgSender)
    SendWeddingBooking(*qm_MsgSender, SlotStart(PendingDay, PendingSlot));
  CloseClick();
}

void TDrel_BookWedding::CloseClick() {
  if (closed_) return;
  closed_ = true;
  // The question's callback holds this window's pointer, so it must be withdrawn before the window
  // goes.
  Question.Withdraw();
  if (OrgState::Of(OrgModule::Get()).DrelBookWedding.get() == this) OrgState::Of(OrgModule::Get()).DrelBookWedding.release();
  CloseWeddingWindow(this);
}

void TDrel_BookWedding::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  for (int d = 0; d < kDays; ++d)
    c.DrawText(0, Left + 102 + 72 * d, Top + 99, 0, 0xFFE0, 0, 64, 20, DayLabel(d), true);
  for (int d = 0; d < kDays; ++d)
    for (int j = 0; j < kSlots; ++j) {
      const Cell& cell = CellAt(d, j);
      const int32_t x = Left + 104 + 72 * d, y = Top + 124 + 42 * j;
      if (cell.Name.empty()) {
        c.DrawText(0, x, y, 0, 0xFFFF, 0, 64, 20, kFreeCellText, true);
      } else {
        c.DrawText(0, x, y, 0, 0xFFE0, 0, 64, 20, cell.Line1, true);
        c.DrawText(0, x, y + 20, 0, 0xFFE0, 0, 64, 20, cell.Line2, true);
      }
    }
  // Hover texts are drawn after the whole grid so that they lie over the neighbouring cells; a
  // booked cell shows its name uncut here.
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  int day = 0, slot = 0;
  if (CellAtPoint(mx, my, day, slot)) {
    const Cell& cell = CellAt(day, slot);
    const int32_t x = Left + 104 + 72 * day, y = Top + 124 + 42 * slot;
    if (cell.Name.empty()) c.DrawText(0, x, y, 0, 0xFFFF, 0x001F, 64, 20, kFreeCellText, false);
    else c.DrawText(0, x, y, 0, 0xFFE0, 0x001F, 64, 20, cell.Name, false);
    if (!TrimBlanks(cell.Summary).empty()) {
      const std::string text = "抽奖礼品：" + cell.Summary;
      // Allows 8 pixels per byte of the gift names and moves the text left when it would pass 750:
      // with Left 30, the mouse at 600 and 20 bytes, 790 is too far and the text starts at 536.
      const int32_t tx = 8 * static_cast<int32_t>(cell.Summary.size()) + mx + Left > 750 ? mx - 64 : mx;
      c.DrawText(0, tx, my - 16, 0, 0xFFFF, 0xA800, 600, 20, text, false);
    }
  }
  // The bounds also keep the index within the four hour texts: 100 pixels below the first row's
  // top gives 100 / 42 = 2, the third text.
  if (mx >= Left + 64 && mx < Left + 98 && my >= Top + 121 && my < Top + 121 + 42 * kSlots)
    c.DrawText(0, mx, my - 16, 0, 0xFFE0, 0xA800, 80, 20, kSlotHours[(my - Top - 121) / 42], false);
  if (mx >= Left + 102 && mx < Left + 674 && my >= Top + 89 && my < Top + 118)
    c.DrawText(0, mx, my - 36, 0, 0xFFE0, 0xA800, 120, 20, "游戏时间1日等于真实时间2小时", false);
}
