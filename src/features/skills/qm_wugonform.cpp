/*
 * Sorts the own role's skills into category lists and lets the player pick the active one in each.
 * Refresh reads qm_Role1 and KFManager, fills Rows and RowCounts by category, and packs the
 * non-empty categories into PositionList. Selected, Top, FirstRows and ChosenRows then work with
 * positions in that packed list, while Rows, Pictures and ChosenSkills are indexed by category, so
 * the two kinds of index must not be mixed. The click handlers change the selection or scrolling
 * and update the affected controls. SkillClick marks a row locally and sends the choice, and the
 * next Refresh replaces the local marks with what the role holds.
 */
#include "features/skills/qm_wugonform.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/combat.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// Picture names of one category. With simplifiedVariant set, the constructor adds "s" to the
// button name in simplified mode; the background name is used unchanged.
struct WugonCategoryPics {
  const char* background;
  const char* button;
  bool simplifiedVariant;
};

// The order is the category index, not the picture number: index 5 uses wug009 and index 11 uses
// wug006. Moving an entry would give a category another one's pictures.
constexpr std::array<WugonCategoryPics, Tqm_WugonForm::kCategories> kWugonCategoryPics{{
    {"wug001", "wug021", true}, {"wug002", "wug022", true}, {"wug003", "wug023", true},
    {"wug004", "wug024", true}, {"wug005", "wug025", true}, {"wug009", "wug029", true},
    {"wug010", "wug030", true}, {"wug011", "wug031", true}, {"wug012", "wug032", true},
    {"wug013", "wug033", true}, {"wug015", "wug035", true}, {"wug006", "wug026", true},
    {"wug007", "wug027", true}, {"wug008", "wug028", true}, {"wug014", "wug034", true},
    {"wug009", "wuspec", false}, {"wug036", "wuonly", false},
}};

bool IsUniqueArtId(int32_t id) { return id >= 5500 && id <= 5532; }

// The weapon kind of an item: kinds 1..5 of its item record give 11..15,
// anything else 0 (no weapon).
int32_t WugonWeaponKind(uint16_t item) {
  // An empty slot has item id 0 and is answered before the item table is asked.
  if (item == 0) return 0;
  const uint8_t kind = gamedata::ItemRecordOfId(item).Kind();
  // Item kind 3, for example, gives 13, which WeaponCategory turns into category 4.
  return kind >= 1 && kind <= 5 ? 10 + kind : 0;
}

// Whether the role may use the skill in a school contest (battle mode 10).
bool WugonMayUseInSchoolContest(const Tqm_Role& role, uint16_t id) {
  const int32_t school = role.GetOwnSchool();
  // The hundreds of the id name the skill's school: 1234 / 100 gives 12, and ids below 100 give 0.
  const int32_t skillSchool = id / 100;
  switch (school) {
    case 10: case 11: case 23: return true;
    case 19: return id == 0 || skillSchool == 19;
    // For these four schools the own school's skills and id 0 pass first. The five single ids have
    // to be named because their school number, 38, is not in the closed list and would otherwise
    // pass; any other skill is refused when its school is in that list.
    case 12: case 15: case 26: case 32: {
      if (id == 0 || skillSchool == school) return true;
      if (id == 3831 || id == 3832 || id == 3833 || id == 3839 || id == 3868) return false;
      static constexpr int32_t kClosedSchools[] = {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36};
      return std::find(std::begin(kClosedSchools), std::end(kClosedSchools), skillSchool) ==
             std::end(kClosedSchools);
    }
    default: return true;
  }
}

bool WugonInBattle() { return QoFight != nullptr; }

}  // namespace

// ---- Tqm_WugonLabel ----------------------------------------------------------------------

TPoint Tqm_WugonLabel::RowPosition() const {
  // Without a parent form the origin stays 0,0, so Left and Top are then taken as screen
  // coordinates.
  TPoint o{0, 0};
  if (const Tqm_Form* form = Parent ? Parent->AsForm() : nullptr) form->GetOrigin(o);
  return TPoint{o.X + Left, o.Y + Top};
}

void Tqm_WugonLabel::Paint() {
  const TPoint p = RowPosition();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(0, p.X + CaptionX, p.Y + CaptionY, 0, TextColor, BackColor, RowWidth * 8, 15, Caption,
             DrawTransparent != 0);
  // The marker is drawn 12 pixels left of the row, outside the area that Draw tests for the mouse.
  if (Marked) c.DrawPicture(MarkerPicture, p.X - 12, p.Y, true);
}

void Tqm_WugonLabel::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const TPoint p = RowPosition();
  const int32_t width = RowWidth * 8;
  // A caption of more bytes than RowWidth counts as two lines: with RowWidth 16, 17 bytes make the
  // mouse area 30 pixels high and 16 bytes leave it at 15.
  const int32_t height = static_cast<int32_t>(Caption.size()) > RowWidth ? 30 : 15;
  const TRect area{p.X, p.Y, p.X + width, p.Y + height};
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  if (mx >= area.Left && mx < area.Right && my >= area.Top && my < area.Bottom) {
    // The hint appears to the right of the row during a battle only. UpdateSkillLabels puts the
    // hot key there, or an empty text when the category does not fit the weapon in hand.
    if (WugonInBattle())
      WidgetCanvas().DrawText(0, p.X + CaptionX + width, p.Y + CaptionY, 0, 0x0841, 0xFFE0, 100, 15, Hint,
                              DrawTransparent != 0);
    HoverIfInside(handler, area);
  }
}

void Tqm_WugonLabel::MouseEnter() {
  TextColor = HoverTextColor;
  BackColor = HoverBackColor;
  // Transparent drawing has to be off for the hover background to show behind the text.
  DrawTransparent = 0;
}

void Tqm_WugonLabel::MouseLeave() {
  // The colour is taken from Marked instead of a saved value, so a click that changed the mark
  // during the hover shows correctly once the mouse leaves.
  TextColor = Marked ? MarkedColor : NormalColor;
  BackColor = 0;
  DrawTransparent = 1;
}

void Tqm_WugonLabel::MouseDown(TShiftState, int32_t, int32_t) {
  if (OnSelect) OnSelect(Value);
}

void Tqm_WugonLabel::SetMarked(bool flag) {
  Marked = flag;
  SetTextColor(flag ? MarkedColor : NormalColor);
}

// ---- Tqm_WugonForm -----------------------------------------------------------------------

Tqm_WugonForm::Tqm_WugonForm() {
  SetBorder(0);
  SetBounds(150, 30, 523, 458);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const bool simplified = IsSimplifiedMode(false);
  DefaultBackground = canvas.FindPicture(simplified ? "frm002s" : "frm002");
  for (int c = 0; c < kCategories; ++c) {
    const WugonCategoryPics& p = kWugonCategoryPics[static_cast<size_t>(c)];
    std::string button = p.button;
    if (simplified && p.simplifiedVariant) button += "s";
    // The picture indices are looked up once here; later changes of category just pick from
    // Pictures.
    Pictures[static_cast<size_t>(c)] = {canvas.FindPicture(p.background), canvas.FindPicture(button)};
  }
  Picture = DefaultBackground;
  for (int i = 0; i < kButtons; ++i) {
    auto* b = new Tqm_CardButton(this);
    b->SetBounds(92, 133 + 24 * i, 24, 24);
    // Value is the button's place in the column, not a category. CategoryClick adds Top to it to
    // get the position.
    b->Value = i;
    b->SetShowHint(true);
    b->OnValue = [this](int32_t v) { CategoryClick(v); };
    // The controls start hidden, and Refresh shows those that have something to display.
    b->Visible = false;
    CategoryButtons[static_cast<size_t>(i)] = b;
  }
  const int32_t marker = canvas.FindPicture("wug041");
  for (int i = 0; i < kLabels; ++i) {
    auto* l = new Tqm_WugonLabel(this);
    l->SetAutoSize(false);
    // The rows are 30 pixels apart, which leaves room for a caption of two 15-pixel lines.
    l->SetBounds(300, 180 + 30 * i, 200, 15);
    l->RowWidth = 16;
    l->Value = i;
    l->MarkerPicture = marker;
    l->TextColor = 0x0841;
    l->BackColor = 0;
    l->DrawTransparent = 1;
    l->OnSelect = [this](int32_t v) { SkillClick(v); };
    l->Visible = false;
    SkillLabels[static_cast<size_t>(i)] = l;
  }
  // Makes a hidden arrow button that calls the given member function on a press. The handler
  // captures this, so the buttons must not outlive the form.
  const auto arrow = [this](const char* pic, int32_t x, int32_t y, int32_t w, int32_t h, void (Tqm_WugonForm::*fn)()) {
    Tqm_Button* b = NewPictureButton(this, pic, x, y, w, h);
    b->OnMouseDown = [this, fn] { (this->*fn)(); };
    b->Visible = false;
    return b;
  };
  CategoriesUpButton = arrow("arr003", 92, 117, 24, 16, &Tqm_WugonForm::ScrollCategoriesUp);
  CategoriesDownButton = arrow("arr004", 92, 373, 24, 16, &Tqm_WugonForm::ScrollCategoriesDown);
  PrevCategoryButton = arrow("arr201", 150, 100, 36, 20, &Tqm_WugonForm::PrevCategory);
  NextCategoryButton = arrow("arr202", 380, 100, 36, 20, &Tqm_WugonForm::NextCategory);
  RowUpButton = arrow("arr005", 408, 150, 12, 12, &Tqm_WugonForm::RowUp);
  RowDownButton = arrow("arr006", 408, 330, 12, 12, &Tqm_WugonForm::RowDown);
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  Visible = false;
}

void Tqm_WugonForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void Tqm_WugonForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
  // The mouse counts as over the panel only on an opaque pixel of the background. The test uses
  // coordinates relative to the form, hence the subtraction of Left and Top above.
  if (WidgetCanvas().IsOpaqueAt(Picture, mx, my)) HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

uint16_t Tqm_WugonForm::SkillAt(int32_t category, int32_t row) const {
  // The row is checked against RowCounts because Refresh resets the counts alone; ids from an
  // earlier build may remain in Rows behind the count.
  if (category < 0 || category >= kCategories || row < 0 || row >= RowCounts[static_cast<size_t>(category)])
    return 0;
  return Rows[static_cast<size_t>(category)][static_cast<size_t>(row)];
}

// Turns the selected position into a category. With PositionList 0, 11, 15 and Selected 1 the
// result is 11.
int32_t Tqm_WugonForm::SelectedCategory() const {
  if (Selected < 0 || Selected >= PositionCount) return -1;
  return PositionList[static_cast<size_t>(Selected)];
}

void Tqm_WugonForm::AppendRow(int32_t category, uint16_t id) {
  uint8_t& count = RowCounts[static_cast<size_t>(category)];
  if (count >= kMaxRows) return;  // a category holds at most 50 rows
  Rows[static_cast<size_t>(category)][count++] = id;
}

int32_t Tqm_WugonForm::WeaponCategory(int32_t weaponKind) {
  switch (weaponKind) {
    case 0: return 11;
    case 11: return 0;
    case 12: return 2;
    case 13: return 4;
    case 14: return 1;
    case 15: return 3;
    // No category is -1, so an unknown weapon kind gives no row a hot-key hint.
    default: return -1;
  }
}

int8_t Tqm_WugonForm::UniqueArtSlot(int32_t id) {
  switch (id) {
    case 5507: case 5517: return 0;
    case 5522: return 1;
    case 5501: case 5503: case 5505: case 5512: case 5514: case 5516: case 5526: return 2;
    case 5509: case 5519: case 5528: return 3;
    case 5510: case 5520: case 5521: return 4;
    // 5506 lies within the unique-art range and needs its own case, or the default would give it
    // slot 11.
    case 5506: return -1;
    default: return IsUniqueArtId(id) ? 11 : -1;
  }
}

// Works in a fixed order: row lists, packed positions, unique-art flags, selection and scroll
// limits, then the controls. Each stage reads the results of those before it.
void Tqm_WugonForm::Refresh() {
  for (int c = 0; c < kCategories; ++c) RowCounts[static_cast<size_t>(c)] = 0;
  const Tqm_Role* role = qm_Role1;
  const int skills = role ? role->SkillsInUse() : 0;
  if (skills == 0) {
    Picture = DefaultBackground;
    PositionCount = 0;
    for (Tqm_Button* b : {RowUpButton, RowDownButton, CategoriesUpButton, CategoriesDownButton,
                          PrevCategoryButton, NextCategoryButton})
      b->SetVisible(false);
    for (Tqm_CardButton* b : CategoryButtons) b->SetVisible(false);
    for (Tqm_WugonLabel* l : SkillLabels) l->SetVisible(false);
    return;
  }
  // Slots that hold a unique art stay 0 here, so no ordinary row is marked for them; those arts
  // are marked through UniqueArtFlags instead. The role's slot count must not exceed kCategories,
  // the size of ChosenSkills.
  ChosenSkills.fill(0);
  for (size_t c = 0; c < Tqm_Role::kSpecialSkillCount; ++c) {
    const uint16_t v = role->FSpecialSkills[c];
    if (!IsUniqueArtId(v)) ChosenSkills[c] = v;
  }
  const Wex_KFManager* kf = KFManager;
  for (int s = 0; s < skills; ++s) {
    const uint16_t id = role->FSkills[static_cast<size_t>(s)].SkillId;
    // Without the skill tables the lists stay empty, and the branch for PositionCount 0 below
    // hides the controls.
    if (!kf) break;
    const int32_t index = kf->IndexOfSkill(id);
    if (index == -1) continue;
    std::array<uint8_t, 3> classes{};
    if (id <= 9999) {
      if (index < 0 || static_cast<size_t>(index) >= kf->Attributes.size()) continue;
      const gamedata::SkillAttr& a = kf->Attributes[static_cast<size_t>(index)];
      classes = {a.Category(0), a.Category(1), a.Category(2)};
    } else {
      // Ids above 9999 have no attribute record read here. They are listed under their base class
      // and under class 14, which is category 13; the closing 0 is skipped by the range check.
      classes = {kf->GetMadeSkillBase(id), 14, 0};
    }
    const uint8_t kind = kf->GetSkillKind(id);
    // A skill with flag 1 goes to the unique arts in place of its class categories. It can still
    // be added to the special techniques below.
    if (kf->GetAttributeFlag(id) == 1) {
      AppendRow(kUniqueCategory, id);
    } else {
      for (uint8_t k : classes) {
        if (k < 1 || k > 15) continue;
        // Classes count from 1 and categories from 0. The skills kept out of category 5 by the
        // next test are the ones the special category takes below.
        const int32_t category = k - 1;
        if (category == 5 && (id == 2203 || id == 4032 || kind == 3)) continue;
        AppendRow(category, id);
      }
    }
    // This list is an addition: a skill of kind 4 with class 1 appears both in category 0 and
    // here.
    if (kind == 1 || kind == 3 || kind == 4 || id == 2203 || id == 4032 || id == 4251)
      AppendRow(kSpecialCategory, id);
  }
  // Packs the categories that have rows in ascending order. If just 0, 11 and 15 have rows,
  // PositionList begins 0, 11, 15 and PositionCount is 3.
  PositionCount = 0;
  for (int c = 0; c < kCategories; ++c)
    if (RowCounts[static_cast<size_t>(c)] > 0) PositionList[static_cast<size_t>(PositionCount++)] = static_cast<uint8_t>(c);
  // Must follow the filling of Rows, since the flags are matched to the unique-art rows by index.
  BuildUniqueArtMarks();
  if (Selected >= PositionCount || Selected < 0) Selected = 0;
  // Scrolls the column just far enough to show the selection: with Selected 12 and Top 0, Top
  // becomes 3 and the ten buttons cover positions 3 to 12.
  if (Selected < Top) Top = Selected;
  else if (Top < Selected - 9) Top = Selected - 9;
  // Categories that disappeared may leave the column scrolled past its end.
  Top = std::clamp(Top, 0, std::max(0, PositionCount - kButtons));
  if (PositionCount == 0) {
    // Skills, but none of them listed: nothing to select or navigate.
    Picture = DefaultBackground;
    for (Tqm_Button* b : {RowUpButton, RowDownButton, CategoriesUpButton, CategoriesDownButton,
                          PrevCategoryButton, NextCategoryButton})
      b->SetVisible(false);
    for (Tqm_CardButton* b : CategoryButtons) b->SetVisible(false);
    for (Tqm_WugonLabel* l : SkillLabels) l->SetVisible(false);
    ChosenRows.fill(0);
    return;
  }
  if (PositionCount <= kButtons) {
    CategoriesUpButton->SetVisible(false);
    CategoriesDownButton->SetVisible(false);
  } else {
    CategoriesUpButton->SetVisible(Top != 0);
    CategoriesDownButton->SetVisible(Top != PositionCount - kButtons);
  }
  UpdateCategoryArrows();
  Picture = Pictures[PositionList[static_cast<size_t>(Selected)]][0];
  // Visibility is set before UpdateCategoryButtons, which skips hidden buttons and would leave
  // newly shown ones without their picture and hint.
  for (int i = 0; i < kButtons; ++i) CategoryButtons[static_cast<size_t>(i)]->SetVisible(i < PositionCount);
  UpdateCategoryButtons();
  RecomputeMarks();
}

// Keeps one flag for each unique-art row, holding the art's id when the role has it in a slot and
// 0 otherwise. The id is stored, not a plain 1, because SkillClick derives the slot to clear from
// it.
void Tqm_WugonForm::BuildUniqueArtMarks() {
  const size_t n = RowCounts[kUniqueCategory];
  if (n == 0) return;
  UniqueArtFlags.assign(n, 0);
  const Tqm_Role* role = qm_Role1;
  if (!role) return;
  for (uint16_t v : role->FSpecialSkills) {
    if (!IsUniqueArtId(v)) continue;
    for (size_t j = 0; j < n; ++j)
      if (Rows[kUniqueCategory][j] == v) UniqueArtFlags[j] = v;
  }
}

void Tqm_WugonForm::RecomputeMarks() {
  ChosenRows.fill(0);
  for (int p = 0; p < PositionCount; ++p) {
    const size_t c = PositionList[static_cast<size_t>(p)];
    const int32_t n = RowCounts[c];
    for (int32_t j = 0; j < n; ++j)
      if (Rows[c][static_cast<size_t>(j)] == ChosenSkills[c]) {
        // Chosen rows count from 1 so that 0 can mean none: a match at j = 2 is stored as 3. The
        // result is stored by position p, although the rows are read by category c.
        ChosenRows[static_cast<size_t>(p)] = static_cast<uint8_t>(j + 1);
        break;
      }
    // A scroll start beyond the last full page returns to the top. With 7 rows the largest start
    // kept is 2; with fewer than 5 rows it is reset to 0.
    if (FirstRows[static_cast<size_t>(p)] > n - 5) FirstRows[static_cast<size_t>(p)] = 0;
  }
  BuildSkillTexts();
  UpdateRowArrows();
  UpdateSkillLabels();
}

// RowTexts holds the captions of one category at a time. After a change of selection this must run
// before UpdateSkillLabels, or the labels would show the previous category's texts.
void Tqm_WugonForm::BuildSkillTexts() {
  const int32_t c = SelectedCategory();
  if (c < 0) return;
  const Tqm_Role* role = qm_Role1;
  for (int32_t j = 0; j < RowCounts[static_cast<size_t>(c)]; ++j) {
    const uint16_t id = Rows[static_cast<size_t>(c)][static_cast<size_t>(j)];
    std::string text = KFManager ? KFManager->GetSkillName(id, 0) : std::string();
    text += " ";
    if (role) {
      for (int s = 0; s < role->SkillsInUse(); ++s)
        if (role->FSkills[static_cast<size_t>(s)].SkillId == id) {
          text += std::to_string(role->FSkills[static_cast<size_t>(s)].Level) + "级";
          break;
        }
    }
    RowTexts[static_cast<size_t>(j)] = std::move(text);
  }
}

void Tqm_WugonForm::UpdateSkillLabels() {
  const int32_t c = SelectedCategory();
  if (c < 0) return;
  const int32_t f = FirstRows[static_cast<size_t>(Selected)];
  const int32_t n = RowCounts[static_cast<size_t>(c)];
  int32_t weaponCategory = -1;
  // Outside a battle weaponCategory stays -1. In a battle, equipment slot 5 decides which category
  // has the hot-key hints, and an empty slot gives category 11.
  if (WugonInBattle() && qm_Role1) weaponCategory = WeaponCategory(WugonWeaponKind(qm_Role1->Equip[5].ItemId));
  for (int i = 0; i < kLabels; ++i) {
    Tqm_WugonLabel* l = SkillLabels[static_cast<size_t>(i)];
    const int32_t r = f + i;
    l->SetVisible(r < n);
    l->SetHint("");
    if (r >= n) continue;
    l->SetCaption(RowTexts[static_cast<size_t>(r)]);
    // The key number follows the row in the whole list, not the label: scrolled down by 2, the
    // first label shows Ctrl+F3.
    if (weaponCategory == c) l->SetHint("Ctrl+F" + std::to_string(r + 1));
    bool marked;
    // Special techniques always appear marked, unique arts can have several marked rows, and any
    // other category has at most the one row in ChosenRows.
    if (c == kSpecialCategory) marked = true;
    else if (c == kUniqueCategory) marked = static_cast<size_t>(r) < UniqueArtFlags.size() && UniqueArtFlags[static_cast<size_t>(r)] != 0;
    else marked = r + 1 == ChosenRows[static_cast<size_t>(Selected)];
    l->SetMarked(marked);
  }
}

// Presses the button of the selected position and releases the other visible ones. If the
// selection is scrolled out of the column, no visible button is pressed.
void Tqm_WugonForm::SetPressedStates() {
  for (int i = 0; i < kButtons; ++i) {
    Tqm_CardButton* b = CategoryButtons[static_cast<size_t>(i)];
    if (!b->Visible) continue;
    const bool pressed = Top + i == Selected;
    b->Pressed = pressed ? 1 : 0;
    if (pressed) b->PressTick = qm_NowTime;
  }
}

void Tqm_WugonForm::UpdateCategoryButtons() {
  for (int i = 0; i < kButtons; ++i) {
    Tqm_CardButton* b = CategoryButtons[static_cast<size_t>(i)];
    if (!b->Visible || Top + i >= PositionCount) continue;
    const size_t c = PositionList[static_cast<size_t>(Top + i)];
    b->Picture = Pictures[c][1];
    b->SetHint(gamedata::WugonClassNames[c]);
  }
  SetPressedStates();
}

void Tqm_WugonForm::UpdateCategoryArrows() {
  if (PositionCount <= 1) {
    PrevCategoryButton->SetVisible(false);
    NextCategoryButton->SetVisible(false);
    return;
  }
  PrevCategoryButton->SetVisible(Selected != 0);
  NextCategoryButton->SetVisible(Selected != PositionCount - 1);
}

void Tqm_WugonForm::UpdateRowArrows() {
  const int32_t c = SelectedCategory();
  const int32_t n = c < 0 ? 0 : RowCounts[static_cast<size_t>(c)];
  if (n <= kLabels) {
    RowUpButton->SetVisible(false);
    RowDownButton->SetVisible(false);
    return;
  }
  const int32_t f = FirstRows[static_cast<size_t>(Selected)];
  RowUpButton->SetVisible(f != 0);
  // The last start shows the final five rows: with 8 rows the down arrow goes at start 3.
  RowDownButton->SetVisible(f != n - kLabels);
}

// Leaves the previous and next arrows alone, because PrevCategory and NextCategory set them before
// calling this.
void Tqm_WugonForm::ShowSelectedCategory() {
  Picture = Pictures[PositionList[static_cast<size_t>(Selected)]][0];
  SetPressedStates();
  BuildSkillTexts();
  UpdateRowArrows();
  UpdateSkillLabels();
}

void Tqm_WugonForm::CategoryClick(int32_t i) {
  // Checks the position before Selected changes, as PositionList is read with it right afterwards.
  if (Top + i < 0 || Top + i >= PositionCount) return;
  Selected = Top + i;
  Picture = Pictures[PositionList[static_cast<size_t>(Selected)]][0];
  SetPressedStates();
  UpdateCategoryArrows();
  BuildSkillTexts();
  UpdateRowArrows();
  UpdateSkillLabels();
}

void Tqm_WugonForm::PrevCategory() {
  if (Selected <= 0) return;
  --Selected;
  NextCategoryButton->SetVisible(true);
  if (Selected == 0) PrevCategoryButton->SetVisible(false);
  ShowSelectedCategory();
}

void Tqm_WugonForm::NextCategory() {
  if (Selected + 1 >= PositionCount) return;
  ++Selected;
  PrevCategoryButton->SetVisible(true);
  if (Selected == PositionCount - 1) NextCategoryButton->SetVisible(false);
  ShowSelectedCategory();
}

void Tqm_WugonForm::ScrollCategoriesUp() {
  if (Top <= 0) return;
  --Top;
  // The buttons stay in place while Top moves, so their pictures, hints and pressed states are
  // assigned anew.
  UpdateCategoryButtons();
  CategoriesDownButton->SetVisible(true);
  if (Top == 0) CategoriesUpButton->SetVisible(false);
}

void Tqm_WugonForm::ScrollCategoriesDown() {
  if (Top + kButtons >= PositionCount) return;
  ++Top;
  UpdateCategoryButtons();
  CategoriesUpButton->SetVisible(true);
  // With 13 positions the last Top is 3, and the down arrow disappears there.
  if (Top == PositionCount - kButtons) CategoriesDownButton->SetVisible(false);
}

void Tqm_WugonForm::RowUp() {
  if (Selected < 0 || Selected >= PositionCount) return;
  uint8_t& f = FirstRows[static_cast<size_t>(Selected)];
  // The start is an unsigned byte; without this check a step up from 0 would wrap to 255.
  if (f == 0) return;
  --f;
  UpdateRowArrows();
  UpdateSkillLabels();
}

void Tqm_WugonForm::RowDown() {
  const int32_t c = SelectedCategory();
  if (c < 0) return;
  uint8_t& f = FirstRows[static_cast<size_t>(Selected)];
  // Stops when the last row is already visible: with 7 rows the start can reach 2.
  if (f + kLabels >= RowCounts[static_cast<size_t>(c)]) return;
  ++f;
  UpdateRowArrows();
  UpdateSkillLabels();
}

// Resets the battle's command marks and does nothing when there is no battle; the form's own
// Visible is not changed here.
void Tqm_WugonForm::CloseClick() {
  if (QoFight) QoFight->ResetCommandMarks();
}

// The battle refusals come before any mark changes, so a refused click leaves the panel as it was
// and sends nothing.
void Tqm_WugonForm::SkillClick(int32_t i) {
  const Tqm_Role* role = qm_Role1;
  if (!role || role->SkillsInUse() == 0) return;
  const int32_t c = SelectedCategory();
  if (c < 0 || i < 0 || i >= kLabels) return;
  const size_t s = static_cast<size_t>(Selected);
  const int32_t r = FirstRows[s] + i;
  if (r >= RowCounts[static_cast<size_t>(c)]) return;
  const uint16_t id = Rows[static_cast<size_t>(c)][static_cast<size_t>(r)];
  if (QoFight && QoFight->BattleMode == 9) {
    AddNote("自创武功时不能换武功", 0);
    return;
  }
  if (QoFight && QoFight->BattleMode == 10 && !WugonMayUseInSchoolContest(*role, id)) {
    AddNote("门派竞技不可用此武功", 0);
    return;
  }
  if (c == kSpecialCategory) return;
  Tqm_WugonLabel* label = SkillLabels[static_cast<size_t>(i)];
  // A click on the row already chosen clears the choice: the mark goes and skill id 0 is sent for
  // the category.
  if (c != kUniqueCategory && ChosenRows[s] == r + 1) {
    ChosenRows[s] = 0;
    label->SetMarked(false);
    if (qm_MsgSender) SendSelectWugon(*qm_MsgSender, static_cast<uint8_t>(c), 0);
    return;
  }
  // Unique arts are tested by the label's mark, since several can be active while ChosenRows holds
  // one row per position.
  if (c == kUniqueCategory && label->Marked) {
    ChosenRows[s] = 0;
    label->SetMarked(false);
    const uint16_t flag = static_cast<size_t>(r) < UniqueArtFlags.size() ? UniqueArtFlags[static_cast<size_t>(r)] : 0;
    const int8_t slot = UniqueArtSlot(flag);
    // Clearing a unique art names the role slot it occupies, not panel category 16. For 5517 that
    // is slot 0; with slot -1 nothing is sent.
    if (slot != -1 && qm_MsgSender) SendSelectWugon(*qm_MsgSender, static_cast<uint8_t>(slot), 0);
    return;
  }
  ChosenRows[s] = static_cast<uint8_t>(r + 1);
  // The old mark is removed from the visible labels before the new one is set, so an ordinary
  // category shows a single marked row without waiting for Refresh.
  for (Tqm_WugonLabel* l : SkillLabels)
    if (l->Marked) l->SetMarked(false);
  label->SetMarked(true);
  if (qm_MsgSender) SendSelectWugon(*qm_MsgSender, static_cast<uint8_t>(c), id);
}
