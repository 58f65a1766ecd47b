/*
 * Builds the sect's pages in the one shared list window and sends the player's choices to the
 * server. ShowSectPage picks a builder by page number; the builder sets up the window, reads its
 * fields (the guardian choice has none) strictly in payload order, adds rows and calls ShowMode.
 * The callbacks refer to that window and run later, when its rows may have changed, so those that
 * wait for a question check the row and its id again before they act. Taken, pardoned and voted
 * rows are edited locally at once, without waiting for a reply.
 */
#include "features/lists/list_pages_sect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <vector>

#include "features/lists/list_answers.h"
#include "features/lists/list_pages_rows.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/listpages.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace list_pages {

namespace {

constexpr uint16_t kSectTextColor = 0x0841;
// The index is the bit number in a punishment record's bits, so the order of the names is part of
// the message format.
constexpr std::array<const char*, 5> kSectPunishmentNames = {"PK 值", "同门相残", "不准吃荤", "煞气", "善恶值"};

// Page 8, for example, gets the list kind 0x10000 + 191 * 256 + 8 = 114440, which keeps it apart
// from other families' pages and from the local choice lists.
TDrel_Form& SectWindow(uint8_t page, int32_t left, int32_t top, int32_t width, int32_t height, const char* picture) {
  return BeginList(ReceivedPageKind(191, page), left, top, width, height, picture);
}

// The window of the pardon, blacklist and punishment pages.
TDrel_Form& SectDisciplineWindow(uint8_t page, const char* title) {
  TDrel_Form& f = SectWindow(page, 175, 85, 379, 500, "sghost01");
  f.SetTitle(title, kSectTextColor);
  f.SetBigTitle(true);
  f.SetHeaderColor(0xFFE0);
  f.SetTextColor(0xFFFF);
  return f;
}

// ---- page 8: the roster ------------------------------------------------------

// Called while a row is hovered: marks "上线中", white on the rows' dark
// grey, beside the window, 23 pixels left of it, level with each drawn row
// whose member is on line. The rows are taken as drawn, so the marks follow
// the roster when it is scrolled.
void OnlineMarks(const TDrel_Form& f) {
  for (int32_t i = 0; i < f.DrawnRowCount(); ++i) {
    // Lines count from 0 and the roster's records from 1, hence the + 1.
    const int32_t record = f.LineOfDrawnRow(i) + 1;
    if (std::find(f.RowValues().begin(), f.RowValues().end(), record) == f.RowValues().end()) continue;
    WidgetCanvas().DrawText(0, f.Left - 23, f.DrawnRowRect(i).Top, 0, 0xFFFF, kSectTextColor, 150, 18, "上线中",
                            true);
  }
}

// The row values are used differently here than on the other pages: they hold the record numbers
// of the members on line, not one value per row. With members 1 and 3 of three on line they are
// {1, 3}, and OnlineMarks searches them. This works because each record adds exactly one line, so
// record and line numbers stay in step.
void SectRoster(FieldReader& r) {
  TDrel_Form& f = SectWindow(8, 285, 85, 326, 295, "cwugon2");
  f.SetTitle("门派人员清单", kSectTextColor);
  f.SetBigTitle(true);
  f.SetTitleTop(24);
  f.SetHeader(std::string("姓名          ") + "位阶封号", 0x001F);
  f.SetHeaderPlace(64, 55);
  f.SetHeader2("(※见习生)", 0xFFFF);
  f.SetHeader2Place(176, 72);
  f.SetTextColor(kSectTextColor);
  f.SetRowLeft(30);
  f.SetOnSelect([&f](int32_t row) { f.WhisperRowName(row); });
  f.SetOnHover([&f](int32_t) { OnlineMarks(f); });
  r.Skip(2, "roster head");
  int32_t record = 0;
  while (r.Remaining() > 0) {
    const std::string name = NextNameField(r, "member name");
    const std::string title = r.NextShort(8, nullptr, "sect title");
    const uint8_t flag = r.NextU8("apprentice flag");
    ++record;
    // Members off line add no value, so a row number must not be used as an index into these
    // values.
    if (OnlinePlayer(name)) f.AddRowValue(record);
    f.AddLine(PadRight(name, 18) + title + (flag == 0 ? "(※)" : ""));
  }
  f.ShowMode(TDrel_Form::kChoiceList);
}

// ---- page 17: the store ------------------------------------------------------

std::string StoreRowText(const TDrel_RowItem& item, int32_t quantity) {
  return PadRight(ItemNameOf(item.Id), 20) + "X " + std::to_string(quantity);
}

// Takes count pieces of a row's item; the row's quantity goes down, the row
// goes at 0. The row then reads "x " and the quantity after one piece taken,
// "X" and the quantity (no blank) after a typed amount.
void SectStoreTake(TDrel_Form& f, int32_t row, int32_t count, bool typed) {
  // The row value is the quantity still in the store. Counts below 1 or above it are refused, and
  // as it was read as 16 bits, the cast for the message below loses nothing.
  if (!f.HasRow(row) || count < 1 || count > f.RowValue(row)) return;
  const TDrel_RowItem item = f.ItemRows()[static_cast<size_t>(row - 1)];
  if (qm_MsgSender) SendSectStoreTake(*qm_MsgSender, item.Id, item.Word, item.Byte, static_cast<uint16_t>(count));
  const int32_t left = f.RowValue(row) - count;
  // Taking 5 of 5 removes the row; taking 2 of 5 leaves 3, and value and text are both rewritten
  // so that the next take is checked against 3.
  if (left <= 0) {
    RemoveRow(f, row);
    return;
  }
  f.SetRowValue(row, left);
  f.SetLineText(row, PadRight(ItemNameOf(item.Id), 20) + (typed ? "X" : "x ") + std::to_string(left));
}

// Asks how many pieces to take; more than the row holds takes the row's count.
void SectStoreAskCount(TDrel_Form& f, int32_t row) {
  if (!f.HasRow(row)) return;
  const uint16_t id = f.ItemRows()[static_cast<size_t>(row - 1)].Id;
  const int32_t count = f.RowValue(row);
  AskText("请输入要提领「" + ItemNameOf(id) + "」的数量" + "(1.." + std::to_string(count) + ")", 0,
          [&f, row, id](bool ok, int32_t number) {
            // The list may have been refilled or a row removed while the question was open, so the
            // item id has to match as well as the row number. A typed 50 for a row of 12 takes 12;
            // 0 or less passes min unchanged and is refused by SectStoreTake.
            if (ok && f.HasRow(row) && f.ItemRows()[static_cast<size_t>(row - 1)].Id == id)
              SectStoreTake(f, row, std::min(number, f.RowValue(row)), true);
            // Cancelling has to restore the highlight and the modal input too, so this stands
            // outside the check of the answer.
            f.SetHoverHighlight(true);
            if (qm_MenuHandler && f.Shown()) qm_MenuHandler->SetModal(true, &f);
          });
  f.SetHoverHighlight(false);
}

// True for the sect's leader or the holder of post 4. A missing manager, an own id below 0 or an
// own player not found all answer no, which leaves the store a list to look at.
bool OwnPlayerKeepsSectStore() {
  const int64_t own = OwnManOrRoleId();
  const Tqm_Player* p = qm_PlayerManager && own >= 0 ? qm_PlayerManager->Find(static_cast<int32_t>(own)) : nullptr;
  if (!p || !FactionManager) return false;
  const auto id = static_cast<uint32_t>(own);
  return FactionManager->IsLeader(p->Sect, id) || FactionManager->HoldsPost(p->Sect, id, 4);
}

struct SectStoreRecord {
  TDrel_RowItem item;
  uint16_t quantity = 0;
};

void SectStore(FieldReader& r) {
  TDrel_Form& f = SectWindow(17, 340, 85, 368, 411, "get003");
  f.ScrollBar()->SetBounds(361, f.ScrollBar()->Top, 15, f.Height - 87);
  f.SetScrollUpButton(362, 0, 0, 0, "");
  f.SetScrollDownButton(362, 313, 0, 0, "");
  f.SetScrollThumb(362, 0, 0, 0, "");
  f.SetTitle("按右键可输入数量", 0xFE04);
  f.SetTitleTop(22);
  f.SetTextColor(0xFFFF);
  f.SetRowLeft(45);
  f.SetCloseOn(false, false);
  f.MoveScrollBar(-2, -28);
  // Only a keeper gets the two callbacks: choosing a row takes one piece, clicking it asks for an
  // amount. The item information on hover is set for everybody.
  if (OwnPlayerKeepsSectStore()) {
    f.SetOnSelect([&f](int32_t row) { SectStoreTake(f, row, 1, false); });
    f.SetOnClick([&f](int32_t row) { SectStoreAskCount(f, row); });
  }
  f.SetOnHover([&f](int32_t line) { RowItemInfoHover(f, line); });
  const uint16_t n = r.NextU16("store record count");
  std::vector<SectStoreRecord> records;
  for (uint16_t i = 0; i < n; ++i) {
    SectStoreRecord s;
    s.item.Id = r.NextU16("item id");
    s.item.Word = r.NextU16("item word");
    s.item.Byte = r.NextU8("item byte");
    s.quantity = r.NextU16("quantity");
    records.push_back(s);
  }
  // Sorting happens before the rows are added, because each row carries its own value and item.
  // Equal items come to stand together, the smaller quantity first.
  std::stable_sort(records.begin(), records.end(), [](const SectStoreRecord& a, const SectStoreRecord& b) {
    return std::tie(a.item.Id, a.item.Word, a.item.Byte, a.quantity) <
           std::tie(b.item.Id, b.item.Word, b.item.Byte, b.quantity);
  });
  for (const SectStoreRecord& s : records) {
    if (f.Lines().size() >= f.ItemRows().size()) break;  // the window keeps no more item rows
    // RowText joins the three item fields: id 100, word 2 and byte 3 give "100@2@3". Value is what
    // SectStoreTake counts down.
    f.AddRow({.Text = StoreRowText(s.item, s.quantity),
              .RowText = std::to_string(s.item.Id) + "@" + std::to_string(s.item.Word) + "@" +
                         std::to_string(s.item.Byte),
              .Value = s.quantity,
              .Item = s.item,
              .InfoItem = s.item});
  }
  f.ShowMode(TDrel_Form::kChoiceList);
}

// ---- page 24: pardons --------------------------------------------------------

void SectPardonChosen(TDrel_Form& f, int32_t row) {
  if (!f.HasRow(row)) return;
  // The id is kept beside the row number, which the question hands back as its key. If row 3 went
  // away meanwhile, the old row 4 now stands there with another id, and the answer is dropped.
  const int32_t id = f.RowValue(row);
  AskOkCancel(row, "确定要特赦" + RowName(f, row, 16), [&f, id](uint8_t answer, int32_t key) {
    // Either answer gives the list back the input the question took.
    if (qm_MenuHandler && f.Shown()) qm_MenuHandler->SetModal(true, &f);
    if (answer != 1 || f.RowValue(key) != id || !f.HasRow(key)) return;
    if (qm_MsgSender) SendSectPardon(*qm_MsgSender, id);
    RemoveRow(f, key);
  });
}

const char* PunishmentKindText(uint8_t kind) {
  switch (kind) {
    case 1: return "关监狱";
    case 2: return "无法学习武功";
    case 3: return "无法使用门频";
    default: return "";  // a kind without a text shows an empty column
  }
}

// Each record is 23 bytes: a 4-byte id, a 17-byte name field, the kind and the minutes. The id
// becomes the row value that SectPardonChosen sends, so every line needs its value, in the same
// order.
void SectPardonList(FieldReader& r) {
  TDrel_Form& f = SectDisciplineWindow(24, "请选择要特赦的人");
  f.SetHeader("姓名           处罚项目          尚余时间");
  f.SetHeaderLeft(64);
  f.SetRowLeft(15);
  // The list stays open on a choice, as the question that follows refers to its rows.
  f.SetCloseOnSelect(false);
  f.SetOnSelect([&f](int32_t row) { SectPardonChosen(f, row); });
  r.Skip(2, "pardon head");
  while (r.Remaining() > 0) {
    const auto id = static_cast<int32_t>(r.NextU32("player id"));
    const std::string name = NextNameField(r, "member name");
    const uint8_t kind = r.NextU8("punishment kind");
    const uint8_t minutes = r.NextU8("minutes left");
    f.AddRowValue(id);
    f.AddLine(PadRight(name, 20) + PadRight(PunishmentKindText(kind), 20) + PadRight(std::to_string(minutes), 4) + "分");
  }
  f.ShowMode(TDrel_Form::kChoiceList);
}

// ---- page 43: the warning blacklist --------------------------------------------

// Where the expel votes stand in a blacklist row (0-based, end excluded).
constexpr size_t kWarnVotesAt = 40, kWarnVotesEnd = 46;

// The widths fix where the votes stand: 20 + 7 + 13 = 40 bytes precede them and they fill 6, which
// is what kWarnVotesAt and kWarnVotesEnd say. Change them together, or a vote overwrites the wrong
// bytes. Names of up to 16 bytes, letters of up to 3 digits and votes of up to 5 fit their
// columns.
std::string WarnRowText(const std::string& name, int32_t letters, int32_t votes, int32_t seniors) {
  return PadRight(name, 20) + std::string(7, ' ') + PadRight(std::to_string(letters), 13) +
         PadLeft(std::to_string(votes), 6) + "/" + std::to_string(seniors);
}

void SectWarnVoteChosen(TDrel_Form& f, int32_t row) {
  if (!f.HasRow(row)) return;
  // The row text is not shown as a column here; it holds the right to vote, "1" for yes.
  if (f.RowText(row) != "1") {
    AddNote("此人已投过或无权投票", 0);
    return;
  }
  const int32_t id = f.RowValue(row);
  AskOkCancel(row, "确定要投同意开除" + RowName(f, row, 20), [&f, id](uint8_t answer, int32_t key) {
    if (qm_MenuHandler && f.Shown()) qm_MenuHandler->SetModal(true, &f);
    if (answer != 1 || !f.HasRow(key) || f.RowValue(key) != id) return;
    if (qm_MsgSender) SendSectExpelVote(*qm_MsgSender, id);
    // Clearing the flag makes a second choice of this row end in the note above instead of another
    // vote.
    f.SetRowText(key, "0");
    // The vote count sits right-aligned in bytes 41 to 46; a shorter line
    // is padded with blanks to reach them.
    std::string line = f.LineText(key);
    if (line.size() < kWarnVotesEnd) line.resize(kWarnVotesEnd, ' ');
    // atoi skips the leading blanks: "    12" reads as 12, and "    13" goes back into the same 6
    // bytes, so the "/" behind them stays in place.
    const int32_t votes = std::atoi(line.substr(kWarnVotesAt, kWarnVotesEnd - kWarnVotesAt).c_str()) + 1;
    line.replace(kWarnVotesAt, kWarnVotesEnd - kWarnVotesAt, PadLeft(std::to_string(votes), 6));
    f.SetLineText(key, line);
  });
}

void SectWarnList(FieldReader& r) {
  TDrel_Form& f = SectDisciplineWindow(43, "门派警告黑名单");
  f.SetTitleTop(20);
  f.SetHeader("姓名           警告函数量        同意开除票数 /");
  f.SetHeaderPlace(64, 50);
  f.SetHeader2("      师辈们本日最高上线人数", 0xFFE0);
  f.SetHeader2Place(250, 70);
  f.SetRowLeft(15);
  f.SetCloseOnSelect(false);
  f.SetOnSelect([&f](int32_t row) { SectWarnVoteChosen(f, row); });
  // This number precedes the records and is the same for all rows: it is the part behind the "/"
  // in each of them.
  const uint16_t seniors = r.NextU16("seniors on line");
  r.Skip(2, "blacklist head");
  while (r.Remaining() > 0) {
    const auto id = static_cast<int32_t>(r.NextU32("player id"));
    const std::string name = NextNameField(r, "member name");
    const uint8_t letters = r.NextU8("warning letters");
    const uint16_t votes = r.NextU16("expel votes");
    const uint8_t mayVote = r.NextU8("vote flag");
    f.AddRowValue(id);
    // Any flag other than 0 is stored as "1", the only text SectWarnVoteChosen accepts.
    f.AddRowText(mayVote != 0 ? "1" : "0");
    f.AddLine(WarnRowText(name, letters, votes, seniors));
  }
  f.ShowMode(TDrel_Form::kChoiceList);
}

// ---- page 49: the punishment list ------------------------------------------------

void SectPunishList(FieldReader& r) {
  TDrel_Form& f = SectDisciplineWindow(49, "将被处罚的名单");
  f.SetHeader("姓名            处罚项目");
  f.SetHeaderLeft(68);
  f.SetRowLeft(20);
  f.SetHoverHighlight(false);
  f.ScrollBar()->SetBounds(f.Width - 25, 70, 15, f.Height - 110);
  r.Skip(2, "punishment head");
  while (r.Remaining() > 0) {
    // The id is read past, not kept, since the confirmation is sent for the list as a whole and
    // names no member.
    r.Skip(4, "player id");
    const std::string name = NextNameField(r, "member name");
    const uint8_t bits = r.NextU8("punishment bits");
    std::string kinds;
    // Bits 0 to 4 are tested in turn; higher bits have no name and are ignored. The value 5 has
    // bits 0 and 2 set and gives "PK 值,不准吃荤".
    for (size_t b = 0; b < kSectPunishmentNames.size(); ++b) {
      if ((bits >> b & 1) == 0) continue;
      if (!kinds.empty()) kinds += ",";
      kinds += kSectPunishmentNames[b];
    }
    f.AddLine(PadRight(name, 18) + kinds);
  }
  f.ShowMode(TDrel_Form::kChoiceList);
  f.CloseButton()->SetVisible(false);
  f.ExtraButton1()->SetBounds(170, 330, f.ExtraButton1()->Width, f.ExtraButton1()->Height);
  // Both buttons close the window, but only this one sends the confirmation.
  f.ExtraButton1()->OnMouseDown = [&f] {
    f.Close();
    if (qm_MsgSender) SendSectPunishConfirm(*qm_MsgSender);
  };
  f.ExtraButton2()->SetBounds(290, 330, f.ExtraButton2()->Width, f.ExtraButton2()->Height);
  f.ExtraButton2()->OnMouseDown = [&f] { f.Close(); };
  f.ExtraButton1()->SetVisible(true);
  f.ExtraButton2()->SetVisible(true);
}

// ---- pages 63 and 64: the child's pages -------------------------------------------

void PregnancyDates(FieldReader& r) {
  TDrel_Form& f = SectWindow(63, 300, 180, 180, 264, "cwugon7");
  f.SetTextColor(0x001F);
  f.SetRowLeft(15);
  f.SetHoverHighlight(false);
  // F64 reads at a given position and leaves the reader where it is, so each date needs the
  // Skip(8) after it; without it the due date would repeat the start.
  const double start = r.F64(r.Position(), "pregnancy start");
  r.Skip(8, "pregnancy start");
  const double due = r.F64(r.Position(), "due date");
  r.Skip(8, "due date");
  f.AddLine("怀孕开始的时间_");
  f.AddLine(OleDateText(start));
  f.AddLine("");
  f.AddLine("预产期_");
  f.AddLine(OleDateText(due));
  f.ShowMode(TDrel_Form::kTextPage);
  f.SetTextTop(20);
}

void GuardianChoice() {
  TDrel_Form& f = SectWindow(64, 290, 130, 184, 274, "cwugon1");
  f.SetTitle("设定监护人", kSectTextColor);
  f.SetBigTitle(true);
  f.SetTextColor(0x001F);
  // The row number itself is the answer sent, so the three lines below have to keep their order.
  f.SetOnSelect([](int32_t row) {
    if (row >= 1 && row <= 3 && qm_MsgSender) SendChildGuardian(*qm_MsgSender, static_cast<uint8_t>(row));
  });
  f.AddLine("1.父亲");
  f.AddLine("2.母亲");
  f.AddLine("3.系统");
  f.ShowMode(TDrel_Form::kTextPage);
  f.CloseButton()->SetVisible(false);
}

// Days from 1 January 1970 to the civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
  // Moves the zero point from 1 January 1970 to 1 March of year 0. With years starting in March
  // the leap day is the last day of its year, and the month lengths follow one formula.
  z += 719468;
  // An era is 400 years or 146097 days. Division truncates towards zero, so negative days are
  // shifted first: -1 has to fall in era -1, not 0.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // For 1 January 1970, z is 719468, era 4 and doe 135080. That gives yoe 369, doy 306 and mp 10,
  // so the day is 1, the month 10 - 9 = 1 and the year 369 + 1600 + 1 = 1970.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the March year that began before them, hence the added 1.
  y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

}  // namespace

// 2.75 gives "1900/1/1 , 18:00:00", and -1.25 gives "1899/12/29 , 06:00:00". A value that is no
// usable date gives an empty text, which PregnancyDates shows as an empty line.
std::string OleDateText(double days) {
  // This has to precede the conversions to integers, which are undefined for NaN and for values
  // out of range. The limit is roughly 8200 years either way.
  if (!std::isfinite(days) || std::fabs(days) > 3.0e6) return std::string();  // no calendar date
  // The whole day counts towards 30 December 1899; the fraction is the time
  // of that day (also for dates before it), to the nearest second.
  const double whole = std::trunc(days);
  auto seconds = static_cast<int64_t>(std::llround(std::fabs(days - whole) * 86400.0));
  int64_t day = static_cast<int64_t>(whole);
  // Rounding can fill up the day: 0.999999 is 86399.91 seconds, rounds to 86400 and becomes
  // 00:00:00 of the next day instead of 24:00:00.
  if (seconds >= 86400) {
    seconds -= 86400;
    day += days < 0 ? -1 : 1;
  }
  int64_t y = 0, m = 0, d = 0;
  CivilFromDays(day - 25569, y, m, d);  // 25569 days from 1899-12-30 to 1970-01-01
  char text[128];
  std::snprintf(text, sizeof text, "%lld/%lld/%lld , %02lld:%02lld:%02lld", static_cast<long long>(y),
                static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

// A page number without a case leaves both the window and the payload untouched.
void ShowSectPage(uint8_t page, FieldReader& r) {
  switch (page) {
    case 8: return SectRoster(r);
    case 17: return SectStore(r);
    case 24: return SectPardonList(r);
    case 43: return SectWarnList(r);
    case 49: return SectPunishList(r);
    case 63: return PregnancyDates(r);
    case 64: return GuardianChoice();
    default: return;
  }
}

}  // namespace list_pages
