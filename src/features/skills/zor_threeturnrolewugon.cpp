/*
 * Lets the player pick at most one learned art of each of three kinds for automatic practice. The
 * constructor fills the lists from the character's skills and marks the arts chosen earlier.
 * Presses change only Selections, and ConfirmClick turns these into three ids for the server and
 * for the command form, from which the next window reads its marks. RowAt serves both the presses
 * and the highlight in Draw, so they agree on where a row lies. Close hands the window over for
 * deletion, and a later opening builds a new one with fresh lists.
 */
#include "features/skills/zor_threeturnrolewugon.h"

#include <iterator>
#include <utility>

#include "features/skills/drel_drillwugon.h"
#include "features/skills/skills_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/skill.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// An art of a kind and the level from which it is listed.
struct AutoPracticeArt {
  // Compared with the character's skill ids; an id that appears twice in a table still gives one
  // row per learned skill.
  uint16_t Id;
  uint16_t MinLevel;
};

constexpr AutoPracticeArt kUltimateArts[] = {
    {5500, 342}, {5501, 342}, {5504, 342}, {5502, 342}, {5510, 342}, {5507, 342}, {5522, 342}, {5524, 342},
    {5526, 342}, {5525, 342}, {5527, 342}, {5509, 350}, {5503, 350}, {5521, 350}, {5516, 350}, {5523, 350},
    {5528, 350}, {5505, 350}, {5529, 342}, {5530, 342}, {5531, 342}, {5532, 342}};
constexpr AutoPracticeArt kUltimateInnerArts[] = {{4023, 138}, {4024, 138}, {4025, 138}, {4026, 138},
                                                  {4027, 138}, {4028, 138}, {4029, 138}, {4030, 138},
                                                  {4031, 138}, {4027, 138}, {3843, 138}, {2202, 138}};
constexpr AutoPracticeArt kParryArts[] = {{3827, 270}, {4010, 270}, {4018, 270}, {4019, 270},
                                          {4020, 270}, {4021, 270}, {4247, 270}};

// One column of the window. Arts at the cap level are still listed but can no longer be chosen.
struct AutoPracticeKind {
  const AutoPracticeArt* Arts;
  size_t Count;
  const char* Label;
  const char* CapText;
  uint16_t Cap;
  int32_t Left;  // the column's left edge in the window; it is 164 wide
};

constexpr AutoPracticeKind kAutoPracticeKinds[TZor_ThreeTurnRoleWugon::kKinds] = {
    {kUltimateArts, std::size(kUltimateArts), "绝学:", "LV500", 500, 20},
    {kUltimateInnerArts, std::size(kUltimateInnerArts), "绝内:", "LV250", 250, 208},
    {kParryArts, std::size(kParryArts), "格档武功:", "LV400", 400, 396},
};
constexpr int32_t kAutoPracticeColumnWidth = 164;

}  // namespace

TZor_ThreeTurnRoleWugon::TZor_ThreeTurnRoleWugon() {
  Enabled = true;
  SetBounds(150, 60, 600, 400);
  SetBorder(8);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("ash005");
  ConfirmButton = NewPictureButton(this, "famark24", 500, 345, 70, 30);
  ConfirmButton->Enabled = true;
  ConfirmButton->SetVisible(true);
  ConfirmButton->OnMouseDown = [this] { ConfirmClick(); };
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(565, 0, 16, 16);
  CloseButton->Picture = c.FindPicture("cls002");
  CloseButton->Enabled = true;
  CloseButton->SetVisible(true);
  CloseButton->OnMouseDown = [this] { Close(); };
  FillLists();
}

// A kind outside the table gives 0, a cap that every level reaches.
uint16_t TZor_ThreeTurnRoleWugon::KindCap(int32_t kind) {
  return kind >= 0 && kind < kKinds ? kAutoPracticeKinds[kind].Cap : 0;
}

// Names, Ids and Levels grow together, so one row index is valid in all three. The result is a
// snapshot: Open does not refill it, and levels gained meanwhile do not show.
void TZor_ThreeTurnRoleWugon::FillLists() {
  for (KindList& l : Lists) l = KindList{};
  Selections = {kNone, kNone, kNone};
  if (!qm_Role1) return;
  const Tqm_Role& role = *qm_Role1;
  const std::array<uint16_t, kKinds> chosen = qm_CommandForm ? qm_CommandForm->PracticeSkills : std::array<uint16_t, kKinds>{};
  for (const RoleSkillRec& s : role.FSkills) {
    // Id 0 is no skill. Skipping it also keeps it from matching a chosen id of 0, which stands for
    // no choice.
    if (s.SkillId == 0) continue;
    if (role.FGelded == 1 && TDrel_DrillWugon::IsBarredWhenCastrated(s.SkillId)) continue;
    for (int32_t k = 0; k < kKinds; ++k) {
      const AutoPracticeKind& kind = kAutoPracticeKinds[k];
      for (size_t a = 0; a < kind.Count; ++a) {
        // The minimum level itself is enough: art 5500 is left out at level 341 and listed at 342.
        if (kind.Arts[a].Id != s.SkillId || s.Level < kind.Arts[a].MinLevel) continue;
        KindList& list = Lists[static_cast<size_t>(k)];
        // Must run before the art is appended, because the size of the list is then the row the
        // art is about to get. The size test keeps that row below the mark for no selection.
        if (s.SkillId == chosen[static_cast<size_t>(k)] && list.Ids.size() < kNone)
          Selections[static_cast<size_t>(k)] = static_cast<uint8_t>(list.Ids.size());
        list.Names.push_back(KFManager ? KFManager->GetSkillName(s.SkillId, 0) : std::string());
        list.Ids.push_back(s.SkillId);
        list.Levels.push_back(s.Level);
        // Ends the search in this kind's table only; the other kinds are still tried.
        break;
      }
    }
  }
}

void TZor_ThreeTurnRoleWugon::Open() {
  SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

// Takes screen coordinates and returns the kind and row, or -1 for both. With the window at 150
// the columns cover 170 to 334, 358 to 522 and 546 to 710, so they never overlap. A row includes
// its top edge but not its bottom one.
std::pair<int32_t, int32_t> TZor_ThreeTurnRoleWugon::RowAt(int32_t x, int32_t y) const {
  for (int32_t k = 0; k < kKinds; ++k) {
    const int32_t left = Left + kAutoPracticeKinds[k].Left;
    if (x < left || x > left + kAutoPracticeColumnWidth) continue;
    const auto rows = static_cast<int32_t>(Lists[static_cast<size_t>(k)].Ids.size());
    for (int32_t i = 0; i < rows; ++i) {
      const int32_t top = Top + kRowsTop + kRowStep * i;
      if (y >= top && y < top + kRowHeight) return {k, i};
    }
  }
  return {-1, -1};
}

void TZor_ThreeTurnRoleWugon::MouseDown(TShiftState, int32_t x, int32_t y) {
  const auto [kind, row] = RowAt(x, y);
  if (kind < 0) return;
  const KindList& list = Lists[static_cast<size_t>(kind)];
  // A refused press leaves the kind's current selection untouched.
  if (list.Levels[static_cast<size_t>(row)] >= KindCap(kind)) {
    AddNote("该武功等级已达上限..", 0);
    return;
  }
  uint8_t& selection = Selections[static_cast<size_t>(kind)];
  // Pressing the selected art again clears the choice; another art replaces it, so a kind never
  // has two.
  const bool sameArt = selection < list.Ids.size() && list.Ids[selection] == list.Ids[static_cast<size_t>(row)];
  selection = sameArt ? kNone : static_cast<uint8_t>(row);
}

void TZor_ThreeTurnRoleWugon::ConfirmClick() {
  // Ids start at 0, and a kind without a valid selection sends that 0.
  std::array<uint16_t, kKinds> ids{};
  for (size_t k = 0; k < ids.size(); ++k)
    if (Selections[k] < Lists[k].Ids.size()) ids[k] = Lists[k].Ids[Selections[k]];
  if (qm_MsgSender) SendAutoPracticeArts(*qm_MsgSender, ids[0], ids[1], ids[2]);
  // Has to happen before Close, which empties the lists and gives the window away.
  if (qm_CommandForm) qm_CommandForm->PracticeSkills = ids;
  Close();
}

void TZor_ThreeTurnRoleWugon::Close() {
  // A second call finds the window no longer registered and does nothing, so it is not handed over
  // twice.
  if (SkillsState::Of(SkillsModule::Get()).ThreeTurnRoleWugon.get() != this) return;
  for (KindList& l : Lists) l = KindList{};
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  SkillsState::Of(SkillsModule::Get()).ThreeTurnRoleWugon.release();
  // Freed at the next tick: a button of its own is closing it.
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
  else delete this;
  // Runs when this object may already be deleted, so nothing from here on may use its members.
  EnsureManagedForm(DrillWugon).FillSkillList();
}

void TZor_ThreeTurnRoleWugon::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // The background is put together from two overlapping cuts of one picture, columns 0 to 400 and
  // then 300 to 550, covering 650 columns in all.
  c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, 400, Height}, true);
  c.DrawPictureRect(Picture, Left + 400, Top, TRect{300, 0, 550, Height}, true);
  const std::string title = "领悟武功设定";
  // Centred on Left + 230: a title 120 wide starts at Left + 170. The width has to be measured in
  // the same font it is drawn in.
  c.DrawText(2, Left + 230 - c.TextWidth(2, title, 0) / 2, Top + 12, 0, 0xFC00, 0, 300, 24, title, true);  // the large font
  for (int32_t k = 0; k < kKinds; ++k) {
    const AutoPracticeKind& kind = kAutoPracticeKinds[k];
    c.DrawText(0, Left + 20 + 185 * k, Top + 50, 0, 0x0841, 0, 200, 15, kind.Label, true);
    c.DrawText(0, Left + 150 + 185 * k, Top + 50, 0, 0xF800, 0, 100, 15, kind.CapText, true);
  }
  // Placed in screen coordinates, unlike the texts above, so it does not follow a change of Left
  // or Top.
  c.DrawText(0, 280, 420, 0, 0x07E0, 0xFFFF, 400, 15, "＊ 三种类型武功,请各选一套设定为「自动修习」", true);
}

void TZor_ThreeTurnRoleWugon::Draw(Tqm_MenuHandler& handler) {
  if (SkillsState::Of(SkillsModule::Get()).ThreeTurnRoleWugon.get() != this || !Visible) return;
  Paint();
  // Repeated with each drawn frame, so the window claims the active and modal place again for as
  // long as it shows.
  Open();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const auto [hoverKind, hoverRow] = RowAt(handler.MouseX, handler.MouseY);
  for (int32_t k = 0; k < kKinds; ++k) {
    const KindList& list = Lists[static_cast<size_t>(k)];
    const int32_t left = Left + kAutoPracticeKinds[k].Left;
    for (size_t i = 0; i < list.Ids.size(); ++i) {
      const int32_t y = Top + kRowsTop + kRowStep * static_cast<int32_t>(i);
      // A row is lit under the pointer or when selected, so several rows can be lit at once.
      const bool lit = (k == hoverKind && static_cast<int32_t>(i) == hoverRow) || Selections[static_cast<size_t>(k)] == i;
      c.DrawText(0, left, y, 0, lit ? 0xF800 : 0x001F, lit ? 0xFFE0 : 0, 200, 15, list.Names[i], !lit);
      const std::string level = std::to_string(list.Levels[i]);
      const int32_t colour = list.Levels[i] >= KindCap(k) ? 0xF800 : 0x001F;
      // Right-aligned at 8 pixels a digit: level 342 takes 24 and starts 140 from the column's
      // left edge.
      c.DrawText(0, left + kAutoPracticeColumnWidth - 8 * static_cast<int32_t>(level.size()), y, 0, colour, 0, 100,
                 15, level, true);
    }
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// A window that is already open is kept with its lists and unconfirmed selections.
TZor_ThreeTurnRoleWugon& OpenThreeTurnRoleWugon() {
  TZor_ThreeTurnRoleWugon& window = EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).ThreeTurnRoleWugon);
  window.Open();
  return window;
}
