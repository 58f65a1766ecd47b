/*
 * Runs two modal boards that follow one another. The notice board lists the entries of one kind,
 * turns a press into a request code, sends it and frees itself; the ten-name board is then built
 * from the answer's category, names and values. Both live in CompetitionsState, where a null
 * pointer means closed, and the open and close functions rely on that. Modality is dropped before
 * a board is freed.
 */
#include "features/competitions/drel_billboard.h"

#include <algorithm>

#include "features/competitions/competitions_state.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/table.h"

namespace {
// Entries run down nine rows, then on to the next column 130 pixels to the right. Text is taken as
// 9 pixels per byte, and 17 slots fill one column and eight rows of the second.
constexpr int32_t kBillboardRows = 9, kBillboardColumn = 130, kBillboardByte = 9, kBillboardSlots = 17;

// Without a menu handler the form is still made visible, but it becomes neither active nor modal.
void BillboardModal(Tqm_Form* form) {
  form->SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(form);
  qm_MenuHandler->SetModal(true, form);
}
}  // namespace

TDrel_billboard::TDrel_billboard() {
  SetBounds(290, 85, 260, 350);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("add010");
  CloseButton = NewCloseButton(this, 223, 5, 16, 16);
  CloseButton->OnMouseDown = [] { CloseBillboard(); };
  LoadBorder2();
}

void TDrel_billboard::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // A kind outside 1..3 gets an empty title, as SetKind gives it an empty list.
  const char* title = Kind == 1 ? "观看十大金榜" : Kind == 2 ? "观看十大技能" : Kind == 3 ? "各大门派十大高手" : "";
  c.DrawText(2, Left + (Kind == 3 ? 32 : 48), Top + 15, 0, 0xFFE0, 0, 300, 24, title, true);
}

void TDrel_billboard::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  // Stops at EndSlot, not at the entry count, so that exactly the entries MouseDown can hit are
  // drawn. The right and bottom edges are outside the rectangle in both places.
  for (int32_t slot = 0; slot < EndSlot; ++slot) {
    const TRect r = EntryRect(slot);
    const bool under = mx >= r.Left && mx < r.Right && my >= r.Top && my < r.Bottom;
    c.DrawText(0, r.Left, r.Top, 0, under ? 0xFFE0 : 0x07FF, under ? 0xF800 : 0, 300, 16,
               Entries[static_cast<size_t>(slot)], !under);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// Rebuilds the list from scratch, so a board can be given another kind. The order of the entries
// matters: RequestCode works from an entry's position, not from its text.
void TDrel_billboard::SetKind(int32_t kind) {
  Entries.clear();
  if (kind == 1) {
    for (int i = 0; i <= 7; ++i) Entries.emplace_back(gamedata::TopTenCategoryNames[static_cast<size_t>(i)]);
    Entries.emplace_back("十大金头脑");
    Entries.emplace_back("十大名官");
  } else if (kind == 2) {
    // Takes names 9 to 19 of the same table; RequestCode adds the 9 back.
    for (int i = 9; i <= 19; ++i) Entries.emplace_back(gamedata::TopTenCategoryNames[static_cast<size_t>(i)]);
  } else if (kind == 3) {
    // Sixteen schools and the entry for no school make 17, which just fills the slots.
    for (int i = 0; i < 16; ++i) Entries.emplace_back(gamedata::SchoolNames[static_cast<size_t>(i)]);
    Entries.emplace_back("无 门 派");
  }
  Kind = kind;
  // EndSlot never exceeds Entries.size(), which lets the loops up to it call EntryRect without a
  // check of their own.
  EndSlot = std::min<int32_t>(kBillboardSlots, static_cast<int32_t>(Entries.size()));
  BillboardModal(this);
}

// Centres the text in its column by byte length; slot must be below Entries.size(). For an 8-byte
// entry in slot 10, c = 1 and r = 1, so x = Left + (3 * 130 - 72) / 2 = Left + 159 and y = Top +
// 77, with a width of 72.
TRect TDrel_billboard::EntryRect(int32_t slot) const {
  const int32_t c = slot / kBillboardRows, r = slot % kBillboardRows;
  const int32_t length = static_cast<int32_t>(Entries[static_cast<size_t>(slot)].size());
  const int32_t x = Left + ((2 * c + 1) * kBillboardColumn - kBillboardByte * length) / 2;
  const int32_t y = Top + 55 + 22 * r;
  return TRect{x, y, x + kBillboardByte * length, y + 16};
}

// Takes the index after MouseDown's shift, not the raw slot. Kind 3 yields 23 for the first school
// and 39 for the last entry, just below the 40 and 41 used by kind 1.
int32_t TDrel_billboard::RequestCode(int32_t index) const {
  if (index < 0) return -1;
  if (Kind == 3) return index + 23;
  if (Kind == 1 && index == 10) return 40;
  if (Kind == 1 && index == 11) return 41;
  const int32_t n = Kind == 1 ? index : index + 9;
  // The codes skip 9: for kind 1, index 6 gives 8 and index 7 gives 10. For kind 2, index 0
  // becomes n = 9 and gives 12.
  return n < 7 ? n + 2 : n + 3;
}

void TDrel_billboard::MouseDown(TShiftState, int32_t x, int32_t y) {
  // Cleared first, so a press beside the entries leaves -1 and the board stays open.
  Selected = -1;
  for (int32_t slot = 0; slot < EndSlot; ++slot) {
    const TRect r = EntryRect(slot);
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) {
      Selected = slot;
      break;
    }
  }
  // The two entries appended to kind 1 sit in slots 8 and 9 but are known to RequestCode as 10 and
  // 11. A press on slot 9 thus becomes 11 and sends code 41.
  if (Kind == 1 && Selected >= 8) Selected += 2;
  if (Selected < 0) return;
  const int32_t code = RequestCode(Selected);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  if (qm_MsgSender) SendBillboardRequest(*qm_MsgSender, static_cast<uint8_t>(code));
  FreeManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).DrelBillboard);  // this board: nothing of it is used after
}

// The kind is set only on a newly made board; a board already open keeps its list.
void OpenBillboard(int32_t kind) {
  if (CompetitionsState::Of(CompetitionsModule::Get()).DrelBillboard || CompetitionsState::Of(CompetitionsModule::Get()).DrelTenBoard) return;
  EnsureManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).DrelBillboard).SetKind(kind);
}

void CloseBillboard() {
  if (!CompetitionsState::Of(CompetitionsModule::Get()).DrelBillboard) return;
  // The handler is given the board's pointer, so this has to come before the board is freed.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, CompetitionsState::Of(CompetitionsModule::Get()).DrelBillboard.get());
  FreeManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).DrelBillboard);
}

// Categories count from 1 and the tables from 0: category 24 reads SchoolNames[3]. 38 has no title
// and falls through to the empty string.
std::string TopTenTitle(uint8_t category) {
  if (category >= 1 && category <= 20) return std::string(gamedata::TopTenCategoryNames[category - 1u]);
  if (category >= 21 && category <= 36) return std::string(gamedata::SchoolNames[category - 21u]);
  if (category == 37) return "无 门 派";
  if (category == 39) return "十大金头脑";
  if (category == 40) return "十大名官";
  return "";
}

TDrel_TenBoard::TDrel_TenBoard(uint8_t category) : Title(TopTenTitle(category)) {
  SetBounds(220, 85, 735, 407);
  Picture = WidgetCanvas().FindPicture("ten001");
  for (size_t i = 0; i < Labels.size(); ++i) {
    auto* label = new TDrel_Label(this);
    // Two columns of five: label 7 lands at x = 297, y = 132 + 28 * 2 = 188.
    label->SetBounds(i < 5 ? 77 : 297, 132 + 28 * static_cast<int32_t>(i % 5), 144, 20);
    label->DrawTransparent = 1;
    label->SetTextColor(0xFFFF);
    label->SetBackColor(0);
    label->SetFontSize(0);
    label->SetShowHint(true);
    label->SetCaption("");
    Labels[i] = label;
  }
  CloseButton = NewCloseButton(this, 446, 29, 16, 16);
  CloseButton->OnMouseDown = [] { CloseTenBoard(); };
}

void TDrel_TenBoard::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const int32_t length = static_cast<int32_t>(Title.size());
  // Centres the title in a span of 167 pixels at 8 pixels per byte; 10 bytes start at Left + 170 +
  // 43.
  c.DrawText(0, Left + 170 + (167 - 8 * length) / 2, Top + 90, 0, 0xFFFF, 0, 145, 20, Title, true);
  for (size_t i = 0; i < Labels.size(); ++i) {
    // Captions and hints are copied from Names and Values at each paint, so ShowTopTenBoard may
    // fill those after construction.
    Labels[i]->SetCaption(Names[i]);
    Labels[i]->SetHint(Hint(static_cast<int>(i)));
  }
}

// The range is tested before Values is indexed; an index outside 0..9 gives the same empty hint as
// a zero value.
std::string TDrel_TenBoard::Hint(int i) const {
  if (i < 0 || i >= 10 || Values[static_cast<size_t>(i)] == 0) return "";
  return std::to_string(Values[static_cast<size_t>(i)]);
}

void ShowTopTenBoard(uint8_t category, const std::array<std::string, 10>& names,
                     const std::array<int64_t, 10>& values) {
  if (CompetitionsState::Of(CompetitionsModule::Get()).DrelTenBoard) return;
  // Built directly because the constructor needs the category for the title; it is therefore added
  // to the menu handler by hand.
  CompetitionsState::Of(CompetitionsModule::Get()).DrelTenBoard.reset(new TDrel_TenBoard(category));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(CompetitionsState::Of(CompetitionsModule::Get()).DrelTenBoard.get());
  CompetitionsState::Of(CompetitionsModule::Get()).DrelTenBoard->Names = names;
  CompetitionsState::Of(CompetitionsModule::Get()).DrelTenBoard->Values = values;
  BillboardModal(CompetitionsState::Of(CompetitionsModule::Get()).DrelTenBoard.get());
}

void CloseTenBoard() {
  if (!CompetitionsState::Of(CompetitionsModule::Get()).DrelTenBoard) return;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, CompetitionsState::Of(CompetitionsModule::Get()).DrelTenBoard.get());
  FreeManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).DrelTenBoard);
}
