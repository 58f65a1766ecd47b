/*
 * Offers up to three practice rows for one craft and opens the recipe window for the row clicked.
 * The constructor works out labels and rectangles once; Paint and MouseDown then use the same
 * rows, so what is drawn is also what can be hit. ChooseRow turns the label back into its series,
 * checks the role's points and passes the matching item to the crafting module. The skills state
 * owns the window, so opening, showing and freeing all go through its pointer, and a choice or the
 * close button ends with the window freed.
 */
#include "features/skills/b_practiceskillform.h"

#include "features/crafting/crafting_module.h"
#include "features/skills/skills_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

struct PracticeKindRec {
  uint8_t Kind;
  const char* Labels[3];
  uint16_t Items[3];
};

// Labels and Items run in parallel, by group minus 1: kind 7, group 2 has the second label of its
// line and item 61574. A kind added here gets its rows without further changes, as the other code
// goes through PracticeKindOf.
constexpr PracticeKindRec kPracticeKinds[] = {
    {2, {"练习日系进阶工匠", "练习月系进阶工匠", "练习星系进阶工匠"}, {61442, 61472, 61502}},
    {3, {"练习日系进阶织布", "练习月系进阶织布", "练习星系进阶织布"}, {61634, 61664, 61694}},
    {4, {"练习日系进阶裁缝", "练习月系进阶裁缝", "练习星系进阶裁缝"}, {61352, 61382, 61412}},
    {7, {"练习日系进阶打铁", "练习月系进阶打铁", "练习星系进阶打铁"}, {61544, 61574, 61604}},
    {8, {"练习日系进阶铸剑", "练习月系进阶铸剑", "练习星系进阶铸剑"}, {61262, 61292, 61322}},
};

const PracticeKindRec* PracticeKindOf(uint8_t kind) {
  for (const PracticeKindRec& k : kPracticeKinds)
    if (k.Kind == kind) return &k;
  return nullptr;
}

constexpr uint16_t kPracticeTitleColour = 0x0015;
constexpr uint16_t kPracticeRowColour = 0x001F;
constexpr int32_t kPracticeBlack = 0;
constexpr int32_t kPracticeNoSecondColour = 0xFFFF;

}  // namespace

// The right and bottom edges are outside the row. An empty label cannot be hit, which keeps rows
// the role lacks out of hovering and clicking.
bool TB_PracticeSKillForm::Row::Holds(int32_t x, int32_t y) const {
  return !Label.empty() && x >= Left && x < Left + Width && y >= Top && y < Top + Height;
}

std::string TB_PracticeSKillForm::LabelOf(uint8_t kind, uint8_t group) {
  const PracticeKindRec* k = PracticeKindOf(kind);
  return k && group >= 1 && group <= 3 ? k->Labels[group - 1] : "";
}

uint16_t TB_PracticeSKillForm::RecipeItemOf(uint8_t kind, uint8_t group) {
  const PracticeKindRec* k = PracticeKindOf(kind);
  return k && group >= 1 && group <= 3 ? k->Items[group - 1] : 0;
}

TB_PracticeSKillForm::TB_PracticeSKillForm(uint8_t kind) : Kind(kind) {
  Enabled = true;
  SetBounds(250, 100, 238, 150);
  Picture = WidgetCanvas().FindPicture("add006");
  CloseButton = NewCloseButton(this, 217, 5, 16, 16);
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  // The close button is made before this check, so a window for a kind without rows can still be
  // closed.
  if (!PracticeKindOf(kind)) return;
  for (uint8_t g = 1; g <= 3; ++g) {
    // A series without points leaves its row empty, and the others do not move up: with group 2
    // missing, groups 1 and 3 stay 60 apart.
    if (!qm_Role1 || qm_Role1->GetAdvancedSkillPoints(g, kind) == 0) continue;
    Row& r = Rows[g - 1u];
    r.Label = LabelOf(kind, g);
    // Rows are kept in screen coordinates, so SetBounds has to come first: with the window at
    // (250, 100), group 1 starts at (305, 150) and group 2 at (305, 180).
    r.Left = Left + 55;
    r.Top = Top + 50 + 30 * (g - 1);
    r.Width = static_cast<int32_t>(r.Label.size()) * 16 + 8;
    r.Height = 20;
  }
}

void TB_PracticeSKillForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 47, Top + 20, 0, kPracticeTitleColour, kPracticeBlack, 160, 20, "请选择欲练习之技能", true);
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  for (const Row& r : Rows) {
    if (r.Label.empty()) continue;
    const int32_t second = r.Holds(mx, my) ? kPracticeNoSecondColour : kPracticeBlack;
    c.DrawText(0, r.Left, r.Top, 0, kPracticeRowColour, second, r.Width, r.Height, r.Label, true);
  }
}

void TB_PracticeSKillForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // The window's own picture comes first and the children last, so the close button lies on top.
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void TB_PracticeSKillForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  for (const Row& r : Rows)
    if (r.Holds(x, y)) {
      const std::string label = r.Label;  // the window may be freed by the choice
      return ChooseRow(label);
    }
}

void TB_PracticeSKillForm::ChooseRow(const std::string& label) {
  uint8_t group = 0;
  // Compares with the labels of the window's own kind. A text that belongs to another kind finds
  // no group and does nothing, as does an empty one.
  for (uint8_t g = 1; g <= 3 && group == 0; ++g)
    if (LabelOf(Kind, g) == label) group = g;
  if (group == 0) return;
  if (qm_Role1 && qm_Role1->GetAdvancedSkillPoints(group, Kind) >= 100)
    return AddNote("技能等级已是最高级，无需再练习", 0);
  // The item is looked up through the member Kind, so this has to happen before the window is
  // freed. The comparison after it frees the window just when the state holds this very one.
  CraftingModule::Get().OpenRecipeChoice(RecipeItemOf(Kind, group));
  if (SkillsState::Of(SkillsModule::Get()).PracticeSkillForm.get() == this) FreePracticeSkillForm();
}

void TB_PracticeSKillForm::CloseClick() {
  if (SkillsState::Of(SkillsModule::Get()).PracticeSkillForm.get() == this) FreePracticeSkillForm();
}

void OpenPracticeSkillForm(uint8_t kind) {
  // The window that exists is neither rebuilt nor shown here; a caller who wants another kind has
  // to free it first.
  if (SkillsState::Of(SkillsModule::Get()).PracticeSkillForm) return;
  SkillsState::Of(SkillsModule::Get()).PracticeSkillForm.reset(new TB_PracticeSKillForm(kind));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SkillsState::Of(SkillsModule::Get()).PracticeSkillForm.get());
}

void ShowPracticeSkillForm() {
  if (!SkillsState::Of(SkillsModule::Get()).PracticeSkillForm) return;
  SkillsState::Of(SkillsModule::Get()).PracticeSkillForm->SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(SkillsState::Of(SkillsModule::Get()).PracticeSkillForm.get());
  qm_MenuHandler->SetModal(true, SkillsState::Of(SkillsModule::Get()).PracticeSkillForm.get());
}

void FreePracticeSkillForm() {
  if (!SkillsState::Of(SkillsModule::Get()).PracticeSkillForm) return;
  // The modal state ends while the window still exists, so the handler is not left with a freed
  // window as its modal one.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  FreeManagedForm(SkillsState::Of(SkillsModule::Get()).PracticeSkillForm);
}
