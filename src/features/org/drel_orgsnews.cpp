/*
 * Shows two scrolled lists of two columns: the war news of the own organisation with its allies,
 * and the bids for a headquarters. Both fill LeftRows and RightRows from a payload and then call
 * ShowRows, which sets up paging and raises the window; the shared Draw and MouseDown work on
 * those rows, while the derived windows supply the title, the right column's place and its
 * heading. News windows may be open side by side and are tracked in a list in OrgState, whereas
 * the bids reuse one window.
 */
#include "features/org/drel_orgsnews.h"

#include <algorithm>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "features/org/org_state.h"
#include "gamedata/const_texts.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/service_window.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace {

// The thumb's travel, measured from the window's top. MouseDown takes its scrolling zone from the
// same limits through MinPos and MaxPos.
constexpr int32_t kNewsThumbTop = 100;
constexpr int32_t kNewsThumbBottom = 305;

// A name field of the news record: a length byte and up to width bytes.
std::string NewsName(std::string_view record, size_t at, size_t width) {
  // The length byte is capped at the field's width, so a length of 200 in a field of 20 reads 20
  // bytes and does not run into the next field. The caller has to supply a record that reaches
  // past the field.
  const auto n = std::min<size_t>(static_cast<uint8_t>(record[at]), width);
  return std::string(record.substr(at + 1, n));
}

// Empty when the role or the manager is missing or the role has no organisation (id 0); ShowNews
// then leaves out the war row.
std::string OwnOrgName() {
  if (!qm_Role1 || !qm_OrgManager) return {};
  const uint16_t id = qm_Role1->GetOwnOrgId();
  return id != 0 ? qm_OrgManager->NameOf(id) : std::string();
}

}  // namespace

// ---- the shared list ------------------------------------------------------------

TDrel_OrgListForm::TDrel_OrgListForm() {
  SetBounds(105, 65, 599, 422);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  PictureIndex = c.FindPicture("alf001");
  CloseButton->SetBounds(555, 27, 16, 16);
  UpButton->SetBounds(519, 87, 12, 12);
  UpButton->Picture = c.FindPicture("scr007");
  DownButton->SetBounds(519, 316, 12, 12);
  DownButton->Picture = c.FindPicture("scr008");
  Thumb->SetBounds(520, kNewsThumbTop, 10, 10);
  Thumb->Picture = c.FindPicture("scr005");
  Thumb->SetMinPos(kNewsThumbTop);
  Thumb->SetMaxPos(kNewsThumbBottom);
  Enabled = true;
  Visible = true;
}

// Call it after every change to the rows. TopRow and Selected are carried over and only corrected
// where the new list is too short for them.
void TDrel_OrgListForm::ShowRows() {
  RowCount = static_cast<int32_t>(LeftRows.size());
  // Draw reads both columns with one index, so they must have the same length.
  RightRows.resize(LeftRows.size());
  // With 30 rows the page can start at row 19 at most; with 5 rows it starts at 0 and PageRows
  // becomes 5.
  TopRow = std::clamp(TopRow, 0, std::max(0, RowCount - kPageRows));
  PageRows = TopRow + kPageRows > RowCount ? RowCount - TopRow : kPageRows;
  if (Selected >= RowCount) Selected = -1;
  PlaceThumb();
  RaiseServiceWindow(this, this);
}

// Rows are 20 apart but their bands are 16 high, so a press in the strip between two rows picks
// nothing.
TRect TDrel_OrgListForm::RowBand(int32_t i) const {
  return TRect{Left + 80, Top + 110 + 20 * i, Left + 504, Top + 126 + 20 * i};
}

void TDrel_OrgListForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(0, Left + 80, Top + 90, 0, 0xFFFF, 0, 300, 20, "---------组织名称---------", true);
  c.DrawText(0, Left + 312, Top + 90, 0, 0xFFFF, 0, 300, 20, RightHeader(), true);
  const int32_t shown = std::min(kPageRows, RowCount - TopRow);
  for (int32_t i = 0; i < shown; ++i) {
    const auto index = static_cast<size_t>(TopRow + i);
    const bool over = PointInRect(RowBand(i), handler.MouseX, handler.MouseY);
    const bool picked = TopRow + i == Selected;
    // The row under the mouse and the selected one share the text colour; only the one under the
    // mouse also gets a background.
    const int32_t colour = over || picked ? 0xFFE0 : 0xFFFF;
    const std::string& right = RightRows[index];
    const int32_t back = over ? 0xF800 : 0;
    c.DrawText(0, Left + 80, Top + 110 + 20 * i, 0, colour, back, 192, 20, LeftRows[index], !over);
    // RightX is asked for each text because the bids line their prices up on the right: a price of
    // 4 digits starts at 488 - 32 = 456.
    c.DrawText(0, Left + RightX(right), Top + 110 + 20 * i, 0, colour, back, 192, 20, right, !over);
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void TDrel_OrgListForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t shown = std::min(kPageRows, RowCount - TopRow);
  for (int32_t i = 0; i < shown; ++i)
    if (PointInRect(RowBand(i), x, y)) Selected = TopRow + i;
  // The thumb's position is relative to the window while the press is in screen coordinates, hence
  // the added Left and Top.
  const int32_t column = Left + Thumb->Left;
  if (x >= column && x < column + Thumb->Width && y >= Top + Thumb->MinPos && y <= Top + Thumb->MaxPos) {
    // A press level with the thumb's top edge or below it scrolls down, one above it scrolls up.
    if (y >= Top + Thumb->Top) ScrollDown();
    else ScrollUp();
  }
}

// ---- the war news -----------------------------------------------------------------

TDrel_OrgsNews::TDrel_OrgsNews() {
  // The list keeps this window reachable for FreeOrgWarWindows after a newer one has taken over
  // the holder.
  OrgState::Of(OrgModule::Get()).OrgsNewsWindows.push_back(this);
  TitlePicture = WidgetCanvas().FindPicture(IsSimplifiedMode(false) ? "alf004s" : "alf004");
}

TDrel_OrgsNews::~TDrel_OrgsNews() {
  // Release instead of reset, because this object is already being destroyed and must not be
  // deleted again.
  if (OrgState::Of(OrgModule::Get()).DrelOrgsNews.get() == this) OrgState::Of(OrgModule::Get()).DrelOrgsNews.release();
  std::erase(OrgState::Of(OrgModule::Get()).OrgsNewsWindows, this);
}

void TDrel_OrgsNews::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (PictureIndex != -1) c.DrawPicture(PictureIndex, Left, Top, true);
  if (TitlePicture != -1) c.DrawPicture(TitlePicture, Left + 121, Top + 26, true);
}

void TDrel_OrgsNews::CloseHook() {
  if (OrgState::Of(OrgModule::Get()).DrelOrgsNews.get() == this) OrgState::Of(OrgModule::Get()).DrelOrgsNews.release();
  std::erase(OrgState::Of(OrgModule::Get()).OrgsNewsWindows, this);  // the window manager frees it
  LeftRows.clear();
  RightRows.clear();
  // Must stay last: by now OrgState no longer refers to the window, and its members are not
  // touched afterwards.
  ReleaseServiceWindow(this);
}

std::string TDrel_OrgsNews::FormatGameTime(uint32_t quarters) {
  if (quarters == 0) return {};
  // A day has 96 quarters, a month 30 days (2880) and a year 12 months (34560); the year is
  // dropped. For 3000 the month is 3000 / 2880 + 1 = 2, the day 120 / 96 + 1 = 2, and the
  // remaining 24 quarters give double hour index 3, quarter 0.
  const uint32_t r = quarters % 34560;
  const uint32_t q = r % 96;
  return std::to_string(r / 2880 + 1) + "月" + std::to_string(r % 2880 / 96 + 1) + "日" +
         std::string(gamedata::DoubleHourNames[q / 8]) + "时" + std::to_string(q % 8) + "刻";
}

void TDrel_OrgsNews::ShowNews(std::string_view payload) {
  // The record is read as far as it goes; the rest counts as zero.
  std::string record(payload.substr(0, kRecordSize));
  // Padding to the full size keeps every fixed offset below inside the record, and missing names
  // come out empty.
  record.resize(kRecordSize, '\0');
  const std::string own = OwnOrgName();
  // The three names follow the 30 ally fields of 21 bytes (630) and take 23 bytes each, which puts
  // the end time at 699. Here a declares war on b, and c is the one b asks for help.
  const std::string a = NewsName(record, 630, 22), b = NewsName(record, 653, 22), c = NewsName(record, 676, 22);
  const std::string t = "，战争结束时间：" + FormatGameTime(FieldReader(record, "war news").U32(699, "war end time"));
  LeftRows.clear();
  RightRows.clear();
  const auto row = [this](std::string left, std::string right) {
    LeftRows.push_back(std::move(left));
    RightRows.push_back(std::move(right));
  };
  if (!a.empty() && !own.empty()) {
    // The wording depends on which side the own organisation is on, and the left column names
    // another party. If it is none of the three, no war row is made and only the allies are
    // listed.
    if (a == own) {
      row(b + "(" + "被宣战" + ")", c.empty() ? "本组织向" + b + "宣战" + t
                                               : "本组织向" + b + "宣战" + "_" + "而" + b + "向" + c + "求援" + t);
    } else if (b == own) {
      row(a + "(" + "宣战" + ")",
          c.empty() ? a + "向" + "我方宣战" + t : a + "向" + "我方宣战" + "_" + "本组织向" + c + "求援" + t);
    } else if (c == own) {
      row(a + "(" + "求援" + ")", a + "向" + b + "宣战" + "_" + b + "向" + "我方求援" + t);
    }
    if (!RightRows.empty()) {
      // The wrapped lines of a long war text take the rows below it.
      const auto width = static_cast<int32_t>(RightRows[0].size()) * 8;
      // Counted at 8 pixels a byte against a column of 192: 24 bytes fit on one line, 25 need one
      // blank row, and anything beyond 72 bytes gets three. The blanks are ordinary rows, so they
      // count for paging and can be selected.
      const int blanks = width <= 192 ? 0 : width <= 384 ? 1 : width <= 576 ? 2 : 3;
      for (int i = 0; i < blanks; ++i) row("", "");
    }
  }
  for (size_t k = 0; k < 30; ++k) {
    // Empty ally fields are passed over wherever they stand, so gaps in the record leave no gaps
    // in the list.
    const std::string ally = NewsName(record, k * 21, 20);
    if (!ally.empty()) row(ally, "结盟");
  }
  ShowRows();
}

// ---- the bids ------------------------------------------------------------------------

TDrel_OrgCompetePrice::TDrel_OrgCompetePrice() = default;

TDrel_OrgCompetePrice::~TDrel_OrgCompetePrice() {
  if (OrgState::Of(OrgModule::Get()).DrelOrgCompetePrice.get() == this) OrgState::Of(OrgModule::Get()).DrelOrgCompetePrice.release();
}

void TDrel_OrgCompetePrice::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (PictureIndex != -1) c.DrawPicture(PictureIndex, Left, Top, true);
  c.DrawText(2, Left + 180, Top + 41, 0, 0xFFE0, 0, 400, 24, Title, true);
}

void TDrel_OrgCompetePrice::CloseHook() {
  // The rows are cleared before the window is closed through its holder, after which its members
  // must not be used.
  LeftRows.clear();
  RightRows.clear();
  CloseServiceWindow(OrgState::Of(OrgModule::Get()).DrelOrgCompetePrice);
}

void TDrel_OrgCompetePrice::ShowBids(uint8_t hq, std::string_view payload) {
  // A number beyond the name table leaves the brackets in the title empty.
  Title = "「" + std::string(hq < gamedata::HqNames.size() ? gamedata::HqNames[hq] : std::string_view()) + "」" + "竞标情况";
  LeftRows.clear();
  RightRows.clear();
  FieldReader in(payload, "headquarters bids");
  for (int k = 1; in.Has(1); ++k) {
    // The length is looked at without moving the reader, so the whole entry can be checked before
    // any of it is taken. A name of 4 bytes needs 1 + 4 + 8 = 13.
    const size_t n = static_cast<uint8_t>(payload[in.Position()]);
    if (!in.Has(1 + n + 8)) break;  // a cut entry ends the list
    in.Skip(1, "name length");
    const std::string name(in.NextBytes(n, "organisation name"));
    const int64_t price = BytesToInt64(in.NextBytes(8, "price"));
    // The number in front is the place in the message; the bids are not sorted here.
    LeftRows.push_back(std::to_string(k) + "_" + name);
    RightRows.push_back(std::to_string(price));
  }
  ShowRows();
}

// ---- openers ---------------------------------------------------------------------------

void OpenOrgsNews(std::string_view payload) {
  auto* form = new TDrel_OrgsNews();
  // An earlier news window stays open (the list of news windows keeps it).
  OrgState::Of(OrgModule::Get()).DrelOrgsNews.release();
  OrgState::Of(OrgModule::Get()).DrelOrgsNews.reset(form);
  if (qm_MenuHandler) qm_MenuHandler->AddForm(form);
  form->ShowNews(payload);
}

// The one bidding window: made on the first list, filled again by every
// further one (of any headquarters) while it is open.
void OpenOrgCompetePrice(uint8_t hq, std::string_view payload) {
  OrgState& org = OrgState::Of(OrgModule::Get());
  if (!org.DrelOrgCompetePrice) {
    org.DrelOrgCompetePrice.reset(new TDrel_OrgCompetePrice());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(org.DrelOrgCompetePrice.get());
  }
  org.DrelOrgCompetePrice->ShowBids(hq, payload);
}

void FreeOrgWarWindows() {
  // Ends only because each window's destructor takes it off the list.
  while (!OrgState::Of(OrgModule::Get()).OrgsNewsWindows.empty()) {
    TDrel_OrgsNews* form = OrgState::Of(OrgModule::Get()).OrgsNewsWindows.back();
    FreeManagedForm(form);
  }
  FreeManagedForm(OrgState::Of(OrgModule::Get()).DrelOrgCompetePrice);
}
