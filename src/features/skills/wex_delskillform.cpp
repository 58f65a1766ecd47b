/*
 * Lets the player choose life and martial skills to lower or remove, asks for confirmation, and
 * later writes the results into the role. OpenDelSkillForm builds the window from qm_Role1; clicks
 * in the list set Marks, and a basic life skill also needs a number of levels from a second modal
 * window, which reports back through PickLevels. DeleteClick packs the marked lines into Request
 * and AdvancedPicks and hands them to NpcTalkModule. The role itself changes only in the Apply
 * functions, after which FinishSkillsRemoved refreshes a window that still exists. Lines, Marks
 * and the role's records are tied by index, so they must be refilled together.
 */
#include "features/skills/wex_delskillform.h"

#include "features/npctalk/npctalk_module.h"
#include "features/skills/skills_state.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The order is that of FWorkSkills: the line number selects the level shown, the level written by
// the picker and the index put into the request. Reordering the names would make a line act on
// another skill.
constexpr const char* kDelSkillBasicNames[Wex_DelSKillForm::kBasicLines] = {
    "伐木技能", "工匠技能", "织布技能", "裁缝技能", "猎人技能", "采矿技能",
    "打铁技能", "铸剑技能", "农夫技能", "捕鱼技能", "厨师技能"};
// Indexed by an advanced skill's kind less one, as kinds run from 1 to 11 and 0 marks an empty
// record.
constexpr const char* kDelSkillShortNames[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                                 "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
constexpr const char* kDelSkillGroups[4] = {"", "(日)", "(月)", "(星)"};
// Entry i stands for 10 * (i + 1) levels; PickLevels computes the number from the index, not from
// this text.
constexpr const char* kDelSkillChoices[10] = {"10个等级", "20个等级", "30个等级", "40个等级", "50个等级",
                                              "60个等级", "70个等级", "80个等级", "90个等级", "100个等级"};

// The picture of a pair: the simplified-Chinese one in that mode.
const char* DelSkillPicture(const char* simplified, const char* other) {
  return IsSimplifiedMode(false) ? simplified : other;
}

// The right and bottom edges are outside, so a point on the border of two rows belongs to the
// lower one only.
bool DelSkillInside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

// Appends the value low byte first: 0x0102 becomes the bytes 02 01.
void DelSkillWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

// Group 2 with kind 7 gives "(月)打铁". A kind outside 1..11 or a group above 3 gives an empty name
// instead of reading past the tables.
std::string AdvancedSkillName(uint8_t group, uint8_t kind) {
  if (kind < 1 || kind > 11 || group > 3) return "";
  return std::string(kDelSkillGroups[group]) + kDelSkillShortNames[kind - 1];
}

// ---- the list ------------------------------------------------------------------------

Wex_DelSkillListBox::Wex_DelSkillListBox(Wex_DelSKillForm* owner) : Tqm_GrBasic(owner), Owner(owner) {
  Enabled = true;
  CheckPicture = WidgetCanvas().FindPicture("Skl007");
}

// Font, character width and line height change together, because drawing uses the font and the hit
// tests use the two sizes. A kind above 2 leaves all three as they were.
void Wex_DelSkillListBox::SetFontSize(uint8_t kind) {
  static constexpr int32_t kWidths[3] = {8, 10, 12}, kHeights[3] = {15, 19, 24};
  if (kind > 2) return;
  FontSizeKind = kind;
  CharWidth = kWidths[kind];
  LineHeight = kHeights[kind];
}

TPoint Wex_DelSkillListBox::ListOrigin() const {
  const TPoint o = ParentOrigin();
  return TPoint{o.X + Left, o.Y + Top};
}

// Tests the whole row band, 280 pixels wide, and returns the row on screen, not the line number.
// It doesn't look at how many lines there are, so the caller adds TopLine and checks the end of
// the list.
int32_t Wex_DelSkillListBox::RowAt(int32_t x, int32_t y) const {
  const TPoint o = ListOrigin();
  for (int32_t i = 0; i < kShownRows; ++i)
    if (DelSkillInside(x, y, o.X + 20, o.Y + 10 + i * LineHeight, o.X + 300, o.Y + 10 + (i + 1) * LineHeight))
      return i;
  return -1;
}

// Unlike RowAt, this returns the line number in Owner->Lines and counts only the stretch the text
// covers, reckoned as bytes times CharWidth. Drawing uses it for the highlight and the right
// button for unmarking.
int32_t Wex_DelSkillListBox::TextLineAt(int32_t x, int32_t y) const {
  const TPoint o = ListOrigin();
  const int32_t count = static_cast<int32_t>(Owner->Lines.size());
  for (int32_t i = 0; i < kShownRows && TopLine + i < count; ++i) {
    const int32_t bytes = static_cast<int32_t>(Owner->Lines[static_cast<size_t>(TopLine + i)].size());
    if (DelSkillInside(x, y, o.X + 20, o.Y + 10 + i * LineHeight, o.X + 20 + bytes * CharWidth,
                       o.Y + 10 + (i + 1) * LineHeight))
      return TopLine + i;
  }
  return -1;
}

void Wex_DelSkillListBox::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  const TPoint o = ListOrigin();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.FillRect(TRect{o.X, o.Y, o.X + Width, o.Y + Height}, 0x31E0);
  const int32_t under = TextLineAt(MenuMouseX(), MenuMouseY());
  const int32_t count = static_cast<int32_t>(Owner->Lines.size());
  for (int32_t r = 0; r < kShownRows && TopLine + r < count; ++r) {
    const int32_t n = TopLine + r;
    const bool hot = n == under;
    c.DrawText(FontSizeKind, o.X + 30, o.Y + 10 + r * LineHeight, 0, hot ? 0x07E0 : 0xFFFF, hot ? 0xF800 : 0, Width,
               LineHeight, Owner->Lines[static_cast<size_t>(n)], !hot);
    // The mark picture holds two cells side by side, each 11 wide and 12 high: the left one for an
    // unmarked line, the one at 11 for a marked line.
    const int32_t cell = Owner->Marks[static_cast<size_t>(n)] ? 11 : 0;
    c.DrawPictureRect(CheckPicture, o.X + 2, o.Y + 12 + r * LineHeight, TRect{cell, 0, cell + 11, 12}, true);
  }
  HoverIfInside(handler, TRect{o.X, o.Y, o.X + Width, o.Y + Height});
}

// A left click anywhere in the row marks the line, and a second click doesn't take the mark off;
// that needs the right button on the text itself.
void Wex_DelSkillListBox::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  const int32_t n = TopLine + row;
  if (n >= static_cast<int32_t>(Owner->Lines.size())) return;
  Owner->MarkLine(n);
}

void Wex_DelSkillListBox::RightMouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t n = TextLineAt(x, y);
  if (n >= 0) Owner->UnmarkLine(n);
}

// ---- the level picker ----------------------------------------------------------------

TPelk_PickSkillPtForm::TPelk_PickSkillPtForm() {
  SetBounds(300, 200, 200, 200);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("add001");
  OkButton = NewPictureButton(this, DelSkillPicture("flw003s", "flw003"), 71, 154, 48, 20);
  OkButton->Tag = 9;  // the close buttons' tag: Esc closes the picker as OK does
  // OK passes -1, which means no choice: PickLevels then takes the mark off the line. Levels are
  // chosen by clicking one of the ten texts, which closes the picker at once.
  OkButton->OnMouseDown = [] {
    if (SkillsState::Of(SkillsModule::Get()).WexDelSkillForm) SkillsState::Of(SkillsModule::Get()).WexDelSkillForm->PickLevels(-1);
  };
}

// Choices 0 to 4 form the left column and 5 to 9 the right. Choice 7 is row 2 on the right, from
// Top + 85 to Top + 101. Rows are 20 apart but 16 high, so a click in the gap between them gives
// -1.
int32_t TPelk_PickSkillPtForm::ChoiceAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < 10; ++i) {
    const int32_t b = static_cast<int32_t>(std::string_view(kDelSkillChoices[i]).size());
    const int32_t row = i <= 4 ? i : i - 5;
    const int32_t left = i <= 4 ? Left + 18 : Left + 98;
    const int32_t right = i <= 4 ? Left + 10 * b : Left + 80 + 10 * b;
    if (DelSkillInside(x, y, left, Top + 45 + 20 * row, right, Top + 61 + 20 * row)) return i;
  }
  return -1;
}

// The picker becomes the modal form over the removal window; PickLevels hands that state back.
void TPelk_PickSkillPtForm::Show() {
  SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void TPelk_PickSkillPtForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t choice = ChoiceAt(x, y);
  if (choice < 0) return;
  if (SkillsState::Of(SkillsModule::Get()).WexDelSkillForm)
    SkillsState::Of(SkillsModule::Get()).WexDelSkillForm->PickLevels(choice);  // frees this picker
}

void TPelk_PickSkillPtForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 21, Top + 20, 0, 0x001F, 0, 192, 12, "请选择想删除级数", true);
  const int32_t under = ChoiceAt(MenuMouseX(), MenuMouseY());
  for (int32_t i = 0; i < 10; ++i) {
    const int32_t x = i <= 4 ? Left + 10 : Left + 90;
    const int32_t y = Top + 45 + 20 * (i <= 4 ? i : i - 5);
    c.DrawText(0, x, y, 0, i == under ? 0xF800 : 0x001F, 0, 192, 16, kDelSkillChoices[i], true);
  }
}

// ---- the removal window --------------------------------------------------------------

Wex_DelSKillForm::Wex_DelSKillForm() {
  SetBounds(150, 50, 200, 200);
  Picture = WidgetCanvas().FindPicture(DelSkillPicture("skl001s", "skl001"));
  List = new Wex_DelSkillListBox(this);
  List->SetBounds(39, 116, 323, 186);
  Bar = new TDrel_ScrollBar(this);
  Bar->SetBounds(362, 113, 12, 193);
  Bar->SetUpPicture("bok003");
  Bar->SetUpButtonBounds(362, 113, 12, 12);
  Bar->SetDownPicture("bok004");
  Bar->SetDownButtonBounds(362, 292, 12, 12);
  Bar->SetThumbPicture("scr005");
  Bar->SetThumbBounds(364, 124, 10, 10);
  Bar->Thumb->SetMaxPos(282);
  Bar->Page = Wex_DelSkillListBox::kShownRows;
  DeleteButton = NewPictureButton(this, DelSkillPicture("Skl004s", "Skl004"), 180, 315, 48, 20);
  DeleteButton->OnMouseDown = [this] { DeleteClick(); };
  LifeTab = new Tqm_TabButton(this);
  LifeTab->SetBounds(100, 45, 80, 20);
  LifeTab->Picture = WidgetCanvas().FindPicture(DelSkillPicture("skl002s", "skl002"));
  LifeTab->OnMouseDown = [this] { LifeTabClick(); };
  MartialTab = new Tqm_TabButton(this);
  MartialTab->SetBounds(230, 45, 80, 20);
  MartialTab->Picture = WidgetCanvas().FindPicture(DelSkillPicture("Skl003s", "Skl003"));
  MartialTab->OnMouseDown = [this] { MartialTabClick(); };
  LifeTab->SetDown(true);
  CloseButton = NewCloseButton(this, 372, 20, 16, 16);
  CloseButton->OnMouseDown = [] { CloseDelSkillForm(); };
  // The bar and the list must exist by now, since filling the tab sets the bar's count.
  FillLifeTab();
  Tab = 1;
}

void Wex_DelSKillForm::Paint() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  Bar->Paint();
  // The list has no scrolling of its own: its first shown line is taken from the bar at each
  // paint, and drawing and hit tests count from it.
  List->TopLine = Bar->Position;
}

// Builds the eleven basic skills first, then the advanced skills the role has. Every line filled
// loses its mark. Without a role the list stays empty.
void Wex_DelSKillForm::FillLifeTab() {
  Lines.clear();
  LifeNames.assign(std::begin(kDelSkillBasicNames), std::end(kDelSkillBasicNames));
  AdvancedMap.clear();
  if (!qm_Role1) return;
  for (int e = 0; e < Tqm_Role::kAdvancedSkillCount; ++e) {
    const AdvancedSkillRec& a = qm_Role1->FAdvancedSkills[static_cast<size_t>(e)];
    if (a.Kind == 0) continue;
    LifeNames.push_back(AdvancedSkillName(a.Group, a.Kind));
    AdvancedMap.push_back(e);
  }
  for (size_t k = 0; k < LifeNames.size() && k < static_cast<size_t>(kMaxLines); ++k) {
    // Basic skills show their level, advanced ones their points.
    const int level = k < static_cast<size_t>(kBasicLines)
                          ? qm_Role1->FWorkSkills[k].Level
                          : qm_Role1->FAdvancedSkills[static_cast<size_t>(AdvancedMap[k - kBasicLines])].Points;
    Lines.push_back(LifeNames[k] + std::string(25, ' ') + std::to_string(level));
    Marks[k] = 0;
  }
  if (Bar) Bar->SetCount(static_cast<int32_t>(LifeNames.size()));
}

void Wex_DelSKillForm::LifeTabClick() {
  // Picks gathered by an earlier DeleteClick are dropped, as that method only appends to them.
  AdvancedPicks.clear();
  Tab = 1;
  LifeTab->SetDown(true);
  MartialTab->SetDown(false);
  List->SelectedLine = -1;
  FillLifeTab();
  Bar->ResetPosition();
}

void Wex_DelSKillForm::MartialTabClick() {
  Tab = 2;
  MartialTab->SetDown(true);
  LifeTab->SetDown(false);
  // The selected line belongs to the tab being left; PickLevels would otherwise apply to a line of
  // the same number here.
  List->SelectedLine = -1;
  FillMartialLines();
  // FillMartialLines doesn't set the bar's count as FillLifeTab does, so it's set here, before the
  // position is reset.
  Bar->SetCount(static_cast<int32_t>(MartialNames.size()));
  Bar->ResetPosition();
}

// Line k must stand for FSkills[k], because DeleteClick reads the skill id by line number. This
// relies on the skills being packed at the front, without empty records between them.
void Wex_DelSKillForm::FillMartialLines() {
  Lines.clear();
  MartialNames.clear();
  if (!qm_Role1) return;
  for (int k = 0; k < qm_Role1->SkillsInUse(); ++k) {
    const RoleSkillRec& rec = qm_Role1->FSkills[static_cast<size_t>(k)];
    // Without the skill manager the id itself serves as the name.
    MartialNames.push_back(KFManager ? KFManager->GetSkillName(rec.SkillId, 0) : std::to_string(rec.SkillId));
  }
  for (size_t k = 0; k < MartialNames.size() && k < static_cast<size_t>(kMaxLines); ++k) {
    std::string line = MartialNames[k];
    // Pads the name to 31 bytes so the levels line up: a name of 8 bytes gets 23 spaces. A name of
    // 31 bytes or more gets none.
    if (line.size() <= 30) line.append(31 - line.size(), ' ');
    Lines.push_back(line + std::to_string(qm_Role1->FSkills[k].Level));
    Marks[k] = 0;
  }
}

void Wex_DelSKillForm::MarkLine(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(Lines.size())) return;
  Marks[static_cast<size_t>(n)] = 1;
  List->SelectedLine = n;
  // Only basic life skills are lowered by a number of levels; advanced and martial lines are just
  // marked. Tab is 3 while the picker is open, which keeps a further mark from opening it again.
  if (n < kBasicLines && Tab == 1) {
    Tab = 3;
    PickerOpen = true;
    if (!SkillsState::Of(SkillsModule::Get()).PelkPickSkillPtForm) {
      SkillsState::Of(SkillsModule::Get()).PelkPickSkillPtForm.reset(new TPelk_PickSkillPtForm());
      if (qm_MenuHandler) qm_MenuHandler->AddForm(SkillsState::Of(SkillsModule::Get()).PelkPickSkillPtForm.get());
    }
    SkillsState::Of(SkillsModule::Get()).PelkPickSkillPtForm->Show();
  }
}

void Wex_DelSKillForm::UnmarkLine(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(Lines.size())) return;
  Marks[static_cast<size_t>(n)] = 0;
}

// Ends the picker for the selected line. Choice 3 stores 40 levels; -1 stores nothing and clears
// the mark, so a basic skill doesn't stay marked after the picker is closed without a choice.
void Wex_DelSKillForm::PickLevels(int choice) {
  // A call when no picker is pending is ignored, so one opening is answered once.
  if (!PickerOpen) return;
  const int32_t line = List->SelectedLine;
  if (choice >= 0 && choice <= 9 && line >= 0) {
    Levels[static_cast<size_t>(line)] = static_cast<uint8_t>(10 * (choice + 1));
  } else if (line >= 0) {
    Marks[static_cast<size_t>(line)] = 0;  // closed without a choice
  }
  PickerOpen = false;
  Tab = 1;
  if (SkillsState::Of(SkillsModule::Get()).PelkPickSkillPtForm) {
    // The handler is given the picker's pointer, so this must come before the picker is freed.
    if (qm_MenuHandler) qm_MenuHandler->SetModal(false, SkillsState::Of(SkillsModule::Get()).PelkPickSkillPtForm.get());
    FreeManagedForm(SkillsState::Of(SkillsModule::Get()).PelkPickSkillPtForm);
  }
  // The removal window is still open under the picker and takes the modal state back.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}

// Tab tells the receiver how to read Request: 3 for life skills, 2 for martial skills.
void Wex_DelSKillForm::DeleteClick() {
  Request.clear();
  if (Tab == 1) {
    Tab = 3;
    for (int k = 0; k < kBasicLines && k < static_cast<int>(Lines.size()); ++k) {
      if (!Marks[static_cast<size_t>(k)]) continue;
      DelSkillWord(Request, static_cast<uint16_t>(k));
      Request.push_back(static_cast<char>(Levels[static_cast<size_t>(k)]));
    }
    for (size_t j = 0; j < AdvancedMap.size(); ++j) {
      if (!Marks[kBasicLines + j] || !qm_Role1) continue;
      const AdvancedSkillRec& a = qm_Role1->FAdvancedSkills[static_cast<size_t>(AdvancedMap[j])];
      // Advanced skills travel apart from Request, each as a string of two bytes, group then kind.
      AdvancedPicks.push_back(std::string{static_cast<char>(a.Group), static_cast<char>(a.Kind)});
    }
  } else if (Tab == 2 && qm_Role1) {
    // A martial skill is sent as its id alone, two bytes, with no number of levels.
    for (size_t k = 0; k < Lines.size(); ++k)
      if (Marks[k]) DelSkillWord(Request, qm_Role1->FSkills[k].SkillId);
  }
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->RemoveForm(this);
  }
  SetVisible(false);
  // Sent or cancelled, the removal window goes: a cancelled question would
  // otherwise leave it hidden and held, and the service could not open it.
  NpcTalkModule::Get().ConfirmSkillDeletion(Request, static_cast<uint8_t>(Tab), AdvancedPicks, [] { CloseDelSkillForm(); });
}

// Packing comes first, since the martial lines are matched to FSkills by position. Filling also
// clears the marks of the lines it writes.
void Wex_DelSKillForm::Refresh() {
  PackMartialSkills();
  List->SelectedLine = -1;
  if (Tab == 1) FillLifeTab();
  else FillMartialLines();
}

// Moves the used records to the front in their old order and blanks the rest: ids 5, 0, 7, 0
// become 5, 7, 0, 0. FSkillCount isn't touched, so whoever removes a record lowers it.
void Wex_DelSKillForm::PackMartialSkills() {
  if (!qm_Role1) return;
  auto& skills = qm_Role1->FSkills;
  size_t to = 0;
  for (size_t from = 0; from < skills.size(); ++from)
    if (skills[from].SkillId != 0) skills[to++] = skills[from];
  for (; to < skills.size(); ++to) skills[to] = RoleSkillRec{};
}

void OpenDelSkillForm() {
  // The window is made anew at every opening: an open one goes first, with
  // its marks.
  CloseDelSkillForm();
  if (!SkillsState::Of(SkillsModule::Get()).WexDelSkillForm) {
    SkillsState::Of(SkillsModule::Get()).WexDelSkillForm.reset(new Wex_DelSKillForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(SkillsState::Of(SkillsModule::Get()).WexDelSkillForm.get());
  }
  SkillsState::Of(SkillsModule::Get()).WexDelSkillForm->SetVisible(true);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, SkillsState::Of(SkillsModule::Get()).WexDelSkillForm.get());
}

// The picker goes first, because its clicks lead back into the removal window. Calling this with
// neither open does nothing.
void CloseDelSkillForm() {
  if (SkillsState::Of(SkillsModule::Get()).PelkPickSkillPtForm) {
    if (qm_MenuHandler) qm_MenuHandler->SetModal(false, SkillsState::Of(SkillsModule::Get()).PelkPickSkillPtForm.get());
    FreeManagedForm(SkillsState::Of(SkillsModule::Get()).PelkPickSkillPtForm);
  }
  if (!SkillsState::Of(SkillsModule::Get()).WexDelSkillForm) return;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, SkillsState::Of(SkillsModule::Get()).WexDelSkillForm.get());
  FreeManagedForm(SkillsState::Of(SkillsModule::Get()).WexDelSkillForm);
}

// The level is stored as given, not subtracted, and the record's second value returns to 0. An
// index past the work skills is ignored.
void ApplyLifeSkillLowered(uint16_t index, uint8_t level) {
  if (qm_Role1 && index < Tqm_Role::kWorkSkillCount) qm_Role1->FWorkSkills[index] = {level, 0};
}

void ApplyMartialSkillRemoved(uint16_t id) {
  // Id 0 marks an empty record; let through, it would match one and lower the count for a skill
  // that was never there.
  if (!qm_Role1 || id == 0) return;
  for (RoleSkillRec& s : qm_Role1->FSkills) {
    if (s.SkillId != id) continue;
    s = RoleSkillRec{};
    if (qm_Role1->FSkillCount > 0) --qm_Role1->FSkillCount;
    break;
  }
  // The special skill slots hold ids of their own, so the removed one must be cleared there too;
  // this happens even when the id wasn't found among the skills.
  for (uint16_t& slot : qm_Role1->FSpecialSkills)
    if (slot == id) slot = 0;
  // Closes the gap just made, so that the first records are again the ones in use.
  Wex_DelSKillForm::PackMartialSkills();
}

void FinishSkillsRemoved() {
  if (SkillsState::Of(SkillsModule::Get()).WexDelSkillForm) {
    // DeleteClick leaves Tab at 3 after a life skill request, and Refresh would take that for the
    // martial list.
    SkillsState::Of(SkillsModule::Get()).WexDelSkillForm->Tab = 1;
    SkillsState::Of(SkillsModule::Get()).WexDelSkillForm->Refresh();
  }
  // The note appears whether or not the window still exists.
  AddNote("删除成功", 0);
}
