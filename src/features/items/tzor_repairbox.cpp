/*
 * Shows the carried items a box can repair as a paged list, lets the player tick up to the uses
 * left and sends the ticked ones in one request. Candidates is the full list, and ticks are set
 * there; Rows holds copies of one page for drawing, so ShowPage has to run after each change of
 * page or tick. DrawContent sets the repair class that FillCandidates filters by, so it goes first
 * at opening. After that, Draw repeats DrawContent with the stored box and uses.
 */
#include "features/items/tzor_repairbox.h"

#include <algorithm>

#include "features/items/items_state.h"
#include "gamedata/item_table.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/itemactions.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

struct RepairBoxKind {
  uint16_t Id;
  int32_t Class;
  const char* Title;
  int32_t TitleX;
  uint16_t TitleColour;
};

// Class is the value wanted in the first bag; the second bag is searched for Class + 1. Boxes may
// share a class, as 48030 and 58536 share 2101. A box added with a new class also needs that class
// in the test of FillCandidates, or its list stays empty.
constexpr RepairBoxKind kRepairBoxes[] = {
    {48030, 2101, "日 光 宝 盒", 250, 0xFC00},     {48031, 2201, "月 光 宝 盒", 250, 0xFFFF},
    {48032, 2301, "星 光 宝 盒", 250, 0xFFFF},     {48041, 2501, "冰 系 修 复 盒", 210, 0xFFFF},
    {58536, 2101, "日 光 修 复 包", 210, 0xFC00}, {58537, 2201, "月 影 修 复 包", 210, 0xFFFF},
    {58538, 2301, "星 河 修 复 包", 210, 0xFFFF},
};

const RepairBoxKind* RepairBoxOf(uint16_t id) {
  for (const RepairBoxKind& k : kRepairBoxes)
    if (k.Id == id) return &k;
  return nullptr;
}

void DrawRepairLine(int32_t x, int32_t y, uint16_t colour, const std::string& text) {
  WidgetCanvas().DrawText(0, x, y, 0, colour, 0x0000, 200, 12, text, true);
}

}  // namespace

Tzor_RepairBox::Tzor_RepairBox() {
  SetBounds(90, 60, 640, 414);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("market02");
  ListPicture = canvas.FindPicture("market04");
  TickPicture = canvas.FindPicture("seaf75");
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(600, 20, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->OnMouseDown = [this] { Close(); };
  Tqm_Button* prev = NewPictureButton(this, "pad018", 400, 105, 17, 20);
  prev->OnMouseDown = [this] { PrevPage(); };
  Tqm_Button* next = NewPictureButton(this, "pad019", 400, 352, 17, 20);
  next->OnMouseDown = [this] { NextPage(); };
  Tqm_Button* confirm = NewPictureButton(this, "saf001", 475, 350, 56, 30);
  confirm->OnMouseDown = [this] { Confirm(); };
  Candidates.resize(1);
}

int32_t Tzor_RepairBox::RepairClassOf(uint16_t boxId) {
  const RepairBoxKind* k = RepairBoxOf(boxId);
  return k ? k->Class : 0;
}

// Compares in fifths without dividing, so no rounding shifts a band: with f = 50, b = 40 gives 200
// >= 200 and the second state, while b = 39 gives 195 and falls to the third. The tests run from
// the highest band down, and the first that holds decides.
Tzor_RepairBox::QualityState Tzor_RepairBox::StateOf(uint8_t b, uint8_t f) {
  const int32_t five = 5 * b;
  if (b == f) return {"极佳", 0x07FF};
  if (five >= 4 * f) return {"佳", 0x07FF};
  if (five >= 3 * f) return {"良好", 0x07E0};
  if (five >= 2 * f) return {"普通", 0xFFFF};
  if (five >= f) return {"不佳", 0xFFE0};
  return {"快坏了", 0xF800};
}

void Tzor_RepairBox::DrawContent(uint16_t boxId, uint8_t usesLeft) {
  BoxId = boxId;
  UsesLeft = usesLeft;
  RepairClass = RepairClassOf(boxId);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (const RepairBoxKind* k = RepairBoxOf(boxId))
    canvas.DrawText(2, Left + k->TitleX, Top + 40, 1, k->TitleColour, 0x0000, 200, 12, k->Title, true);
  DrawRepairLine(Left + 400, Top + 50, 0x07E0, "剩余使用次数:" + std::to_string(usesLeft));
  // The count includes the blank entry 0, so above 1 means at least one real item. It is 0 until
  // FillCandidates has run, so the call made while opening draws no rows.
  if (CandidateCount > 1) {
    for (int32_t r = 0; r < kRows; ++r) {
      const RepairCandidateRec& row = Rows[static_cast<size_t>(r)];
      if (row.ItemId == 0) continue;
      const int32_t y = Top + 108 + 27 * r;
      if (row.Selected && TickPicture != -1) canvas.DrawPicture(TickPicture, Left + 105, y, true);
      DrawRepairLine(Left + 135, y, 0xFFFF, row.Name);
      DrawRepairLine(Left + 288, y, 0xFFFF, row.QualityText);
      const QualityState state = StateOf(row.Byte, row.Full);
      DrawRepairLine(Left + 332, y, state.Colour, state.Text);
    }
  }
  Visible = true;
  RaiseServiceWindow(this, this);
}

void Tzor_RepairBox::FillCandidates() {
  // The list starts over with the blank entry; old ticks go with it.
  Candidates.assign(1, RepairCandidateRec{});
  if (qm_Role1 && (RepairClass == 2101 || RepairClass == 2201 || RepairClass == 2301 || RepairClass == 2501)) {
    for (int c = 1; c <= 2; ++c) {
      // Class 2101 looks for 2101 in the first bag and 2102 in the second; c counts from 1, while
      // Bags counts from 0.
      const uint32_t wanted = static_cast<uint32_t>(RepairClass + (c - 1));
      for (int i = 0; i < qm_Role1->UsedOf(c); ++i) {
        const RoleItemRec& s = qm_Role1->Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)];
        if (s.ItemId == 0 || gamedata::ItemIndexOfId(s.ItemId) == 0) continue;
        const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(s.ItemId);
        // An item without a full quality cannot be rated (nor repaired).
        if (rec.U32(150) != wanted || rec.U8(173) == 0) continue;
        RepairCandidateRec cand;
        cand.ItemId = rec.ItemId();
        cand.Word = s.Word;
        cand.Byte = s.ItemByte;
        cand.Full = rec.U8(173);
        cand.Name = CutAtCharacter(rec.Name(), 20);
        cand.QualityText = std::to_string(QualityRate(cand.Byte, cand.Full)) + "％";
        Candidates.push_back(cand);
      }
    }
  }
  CandidateCount = static_cast<int32_t>(Candidates.size());
  // n leaves out the blank entry. The division rounds up, so 21 items give (21 + 9) / 10 = 3
  // pages, and max keeps one page for an empty list.
  const int32_t n = CandidateCount - 1;
  PageCount = std::max(1, (n + kRows - 1) / kRows);
  Page = 1;
  ShowPage();
}

// Copies one page into Rows and fills the rest with blank records. The index skips entry 0, so row
// 0 of page 2 is entry 11. Ticks are counted over the whole list, not the page, since the limit of
// uses spans all pages.
void Tzor_RepairBox::ShowPage() {
  for (int32_t r = 0; r < kRows; ++r) {
    const int32_t index = (Page - 1) * kRows + 1 + r;
    Rows[static_cast<size_t>(r)] =
        index < static_cast<int32_t>(Candidates.size()) ? Candidates[static_cast<size_t>(index)] : RepairCandidateRec{};
  }
  SelectedCount = static_cast<int32_t>(
      std::count_if(Candidates.begin(), Candidates.end(), [](const RepairCandidateRec& c) { return c.Selected != 0; }));
}

void Tzor_RepairBox::PrevPage() {
  Page = std::clamp(Page - 1, 1, PageCount);
  ShowPage();
}

void Tzor_RepairBox::NextPage() {
  Page = std::clamp(Page + 1, 1, PageCount);
  ShowPage();
}

// Must use the same index formula as ShowPage, or a click would tick another item than the one
// drawn. The pointer leads into Candidates, so it holds only until the list is filled again.
RepairCandidateRec* Tzor_RepairBox::CandidateOfRow(int32_t row) {
  const int32_t index = (Page - 1) * kRows + 1 + row;
  if (index < 1 || index >= static_cast<int32_t>(Candidates.size())) return nullptr;
  return &Candidates[static_cast<size_t>(index)];
}

void Tzor_RepairBox::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t rx = x - Left, ry = y - Top;
  // The test of ry has to come before the division, which truncates toward zero: a point 10 above
  // the list would give -10 / 27 = 0 and hit the first row. Rows are 27 high, so ry = 154 gives 54
  // / 27 = row 2.
  if (rx < 100 || rx >= 390 || ry < 100) return;
  const int32_t row = (ry - 100) / 27;
  if (row >= kRows) return;
  RepairCandidateRec* cand = CandidateOfRow(row);
  if (!cand || cand->ItemId == 0) return;
  // Unticking is tested first, so it still works at the limit. With three uses left and three
  // ticks, 3 + 1 > 3 refuses a fourth. The rate is truncated, so 199 points of 200 count as 99 and
  // may still be ticked.
  if (cand->Selected) {
    cand->Selected = 0;
  } else if (SelectedCount + 1 > UsesLeft) {
    AddNote("修复数量已达上限", 0);
    return;
  } else if (QualityRate(cand->Byte, cand->Full) == 100) {
    AddNote("此物品良率完整,无须修复", 0);
    return;
  } else {
    cand->Selected = 1;
  }
  // The toggle changed only Candidates; this refreshes the copy the tick is drawn from, and
  // SelectedCount, which the next click is tested against.
  ShowPage();
}

void Tzor_RepairBox::Confirm() {
  std::vector<ItemEntry> chosen;
  for (const RepairCandidateRec& c : Candidates)
    if (c.Selected) chosen.push_back({c.ItemId, c.Word, c.Byte});
  // With nothing ticked the window stays open; otherwise it closes even when there is no sender.
  if (chosen.empty()) return;
  if (qm_MsgSender) SendRepairItems(*qm_MsgSender, BoxId, UsesLeft, chosen);
  Close();
}

void Tzor_RepairBox::Close() {
  if (ItemsState::Of(ItemsModule::Get()).RepairBox.get() == this)
    CloseServiceWindow(ItemsState::Of(ItemsModule::Get()).RepairBox);
  else ReleaseServiceWindow(this);
}

void Tzor_RepairBox::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  if (ListPicture != -1) canvas.DrawPicture(ListPicture, Left + 100, Top + 100, true);
  DrawRepairLine(Left + 95, Top + 80, 0xF800, "↓点选");
  DrawRepairLine(Left + 165, Top + 80, 0xF800, "物品");
  DrawRepairLine(Left + 288, Top + 80, 0xF800, "良率");
  DrawRepairLine(Left + 345, Top + 80, 0xF800, "状况");
}

void Tzor_RepairBox::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // Comes after Paint so that the rows lie over the list picture.
  DrawContent(BoxId, UsesLeft);
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void OpenRepairBox(uint16_t boxId, uint8_t usesLeft) {
  if (ItemsState::Of(ItemsModule::Get()).RepairBox) return;
  ItemsState::Of(ItemsModule::Get()).RepairBox.reset(new Tzor_RepairBox());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(ItemsState::Of(ItemsModule::Get()).RepairBox.get());
  // DrawContent must precede FillCandidates: it sets RepairClass, and with the initial 0 the fill
  // would find nothing.
  ItemsState::Of(ItemsModule::Get()).RepairBox->DrawContent(boxId, usesLeft);
  ItemsState::Of(ItemsModule::Get()).RepairBox->FillCandidates();
}
