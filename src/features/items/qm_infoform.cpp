/*
 * Builds a paged character sheet and switches between its pages. The constructor creates the
 * labels of the pages once, hidden, and files them in PageGroups by page number; the value labels
 * are kept in members so that their captions can be set later. The arrow buttons call PrevPage and
 * NextPage, which change Page, step over unused pages and let ShowPage switch the groups. Paint
 * adds what is drawn directly instead of held in labels. The frame and the basic labels take
 * callbacks, so they do not depend on this form's own paging.
 */
#include "features/items/qm_infoform.h"

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "gamedata/const_texts.h"
#include "graphics/cachepicdb.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_addbutton.h"
#include "world/qm_role.h"
#include "world/role_sex.h"

namespace {

constexpr uint16_t kSheetYellow = 0xFFE0;
constexpr uint16_t kSheetWhite = 0xFFFF;


constexpr std::string_view kSheetAttributeTitles[9] = {"金钱", "臂力", "胆识", "悟性", "福缘",
                                                       "定力", "机敏", "根骨", "名声"};
constexpr std::string_view kSheetPartnerTitles[5] = {"配合度", "默契值", "合体对象", "自宫", "娱乐币"};
constexpr std::string_view kSheetWorkNames[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                                  "打铁", "铸剑", "农夫", "捕鱼", "厨师"};

// Places one title and its value on the relations page. The two are positioned separately, because
// a value does not have to stand beside its own title.
struct SheetRelationRow {
  int32_t titleX, titleY;
  std::string_view title;
  int32_t valueX, valueY, valueWidth;
  uint8_t valueAlign;
};
// Rows 4, 5 and 12 share a line at y 221: the value of row 4 stands after the title of row 5, and
// the value of row 5 after the title of row 12. Rows 12 and 13 are titles without a value, so
// their value fields stay 0. Changing the order changes which RelationTitles and RelationValues
// entry a label gets.
constexpr SheetRelationRow kSheetRelationRows[14] = {
    {217, 136, "配偶", 287, 136, 128, 0},     {217, 153, "师承", 287, 153, 128, 0},
    {217, 170, "门派", 287, 170, 128, 0},     {217, 187, "门派位阶", 287, 187, 128, 0},
    {217, 204, "门派技能", 265, 221, 32, 2},  {233, 221, "等级", 353, 221, 72, 2},
    {217, 238, "组织", 287, 238, 128, 0},     {217, 255, "组织位阶", 287, 255, 128, 0},
    {217, 272, "组织头衔", 287, 272, 128, 0}, {217, 289, "PK值", 287, 289, 128, 0},
    {217, 306, "江湖历练", 287, 306, 128, 0}, {217, 323, "善恶度", 287, 323, 128, 0},
    {305, 221, "熟练度", 0, 0, 0, 0},          {289, 204, "", 0, 0, 0, 0},
};


}  // namespace

// The labels are made hidden and the form ends hidden too, so nothing of a page appears until
// ShowPage has run and the form is made visible.
Tqm_InfoForm::Tqm_InfoForm() {
  MakeFrame(*this, [this] { PrevPage(); }, [this] { NextPage(); }, [this] { CloseButtonDown(); });
  MakePointButtons();

  // The adapter files the basic labels through NewSheetLabel, so that they take part in this
  // form's paging. It passes the alignment explicitly, because a call through the callback has no
  // default arguments.
  MakeBasicLabels([this](int page, int32_t x, int32_t y, int32_t width, uint16_t colour, std::string_view text,
                         uint8_t align) { return NewSheetLabel(page, x, y, width, colour, text, align); });

  // Page 1: attributes.
  NewSheetLabel(1, 217, 136, 48, kSheetYellow, "饱食度");
  SatietyValue = NewSheetLabel(1, 277, 136, 32, kSheetWhite);
  NewSheetLabel(1, 217, 153, 48, kSheetYellow, "饮水度");
  HydrationValue = NewSheetLabel(1, 277, 153, 32, kSheetWhite);
  for (int k = 0; k < 9; ++k) {
    const bool left = k < 5;
    // Two columns: entries 0 to 4 run from y 170 to 238 on the left, entries 5 to 8 from 187 to
    // 238 on the right. The base of 102 makes up for k starting at 5 there: 102 + 17 * 5 = 187.
    const int32_t y = left ? 170 + 17 * k : 102 + 17 * k;
    NewSheetLabel(1, left ? 217 : 300, y, 32, kSheetYellow, kSheetAttributeTitles[k]);
    const uint8_t align = left ? 0 : (k == 8 ? 2 : 1);
    AttributeValues[static_cast<size_t>(k)] = NewSheetLabel(1, left ? 267 : 340, y, left ? 80 : 72, kSheetWhite, {}, align);
  }
  NewSheetLabel(1, 217, 255, 64, kSheetYellow, "武器强度");
  WeaponStrengthValue = NewSheetLabel(1, 300, 255, 96, kSheetWhite);
  NewSheetLabel(1, 217, 272, 64, kSheetYellow, "防具强度");
  ArmourStrengthValue = NewSheetLabel(1, 300, 272, 96, kSheetWhite);
  NewSheetLabel(1, 217, 289, 32, kSheetYellow, "煞气");
  KillingAuraValue = NewSheetLabel(1, 267, 289, 64, kSheetWhite);
  NewSheetLabel(1, 217, 306, 64, kSheetYellow, "学习点数");
  LearnPointsValue = NewSheetLabel(1, 307, 306, 80, kSheetWhite);
  NewSheetLabel(1, 217, 323, 64, kSheetYellow, "实战经验");
  CombatExpValue = NewSheetLabel(1, 307, 323, 80, kSheetWhite);

  // Page 2: relations.
  for (int k = 0; k < 14; ++k) {
    const SheetRelationRow& r = kSheetRelationRows[k];
    // Title 13 starts empty and white because it serves as a value: it stands at y 204 beside the
    // title of row 4. Titles are kept for all fourteen rows, values only for the first twelve.
    RelationTitles[static_cast<size_t>(k)] =
        NewSheetLabel(2, r.titleX, r.titleY, 64, k == 13 ? kSheetWhite : kSheetYellow, r.title);
    if (k < 12)
      RelationValues[static_cast<size_t>(k)] = NewSheetLabel(2, r.valueX, r.valueY, r.valueWidth, kSheetWhite, {},
                                                             r.valueAlign);
  }

  // Page 3: partner values.
  for (int k = 0; k < kRows; ++k) {
    // The rows after the fifth get an empty title but still have a value label, so PartnerValues
    // is filled for all kRows entries.
    NewSheetLabel(3, 217, 136 + 17 * k, 80, kSheetYellow, k < 5 ? kSheetPartnerTitles[k] : "");
    PartnerValues[static_cast<size_t>(k)] = NewSheetLabel(3, 309, 136 + 17 * k, 128, kSheetWhite);
  }

  // Page 5: life skills.
  WorkNames[0] = NewSheetLabel(5, 217, 136, 64, kSheetYellow, "一般技能");
  WorkLevels[0] = NewSheetLabel(5, 297, 136, 32, kSheetYellow, "等级");
  WorkProfs[0] = NewSheetLabel(5, 363, 136, 48, kSheetYellow, "熟练度");
  for (int k = 1; k < kRows; ++k) {
    const int32_t y = 136 + 17 * k;
    // The names are shifted by one against the rows: row 1 takes name 0. With eleven names, kRows
    // must not go above 12.
    WorkNames[static_cast<size_t>(k)] = NewSheetLabel(5, 233, y, 32, kSheetYellow, kSheetWorkNames[k - 1]);
    WorkLevels[static_cast<size_t>(k)] = NewSheetLabel(5, 293, y, 32, kSheetWhite, {}, 2);
    WorkProfs[static_cast<size_t>(k)] = NewSheetLabel(5, 335, y, 88, kSheetWhite, {}, 2);
  }

  // Page 6: advanced life skills 1.
  AdvancedNames1[0] = NewSheetLabel(6, 217, 136, 192, kSheetYellow, "进阶技能");
  AdvancedLevels1[0] = NewSheetLabel(6, 329, 136, 32, kSheetYellow, "等级");
  AdvancedProfs1[0] = NewSheetLabel(6, 383, 136, 48, kSheetYellow, "熟练度");
  for (int k = 1; k < kRows; ++k) {
    const int32_t y = 136 + 17 * k;
    AdvancedNames1[static_cast<size_t>(k)] = NewSheetLabel(6, 217, y, 192, kSheetYellow);
    AdvancedLevels1[static_cast<size_t>(k)] = NewSheetLabel(6, 323, y, 32, kSheetWhite, {}, 2);
    AdvancedProfs1[static_cast<size_t>(k)] = NewSheetLabel(6, 332, y, 88, kSheetWhite, {}, 2);
  }
  // Page 7: advanced life skills 2.
  AdvancedNames2[0] = NewSheetLabel(7, 217, 136, 64, kSheetYellow, "进阶技能");
  AdvancedLevels2[0] = NewSheetLabel(7, 297, 136, 32, kSheetYellow, "等级");
  AdvancedProfs2[0] = NewSheetLabel(7, 363, 136, 48, kSheetYellow, "熟练度");
  for (int k = 1; k < kRows; ++k) {
    const int32_t y = 136 + 17 * k;
    AdvancedNames2[static_cast<size_t>(k)] = NewSheetLabel(7, 217, y, 64, kSheetYellow);
    AdvancedLevels2[static_cast<size_t>(k)] = NewSheetLabel(7, 293, y, 32, kSheetWhite, {}, 2);
    AdvancedProfs2[static_cast<size_t>(k)] = NewSheetLabel(7, 335, y, 88, kSheetWhite, {}, 2);
  }
  // Page 8: basic skills 1.
  for (int k = 0; k < 11; ++k) {
    // Rows start at 153, one 17-pixel step below the headings at 136. These arrays hold skills
    // from index 0 on, unlike those of pages 5 to 7.
    const int32_t y = 153 + 17 * k;
    NewSheetLabel(8, 217, y, 64, kSheetYellow, gamedata::BasicSkillNames[static_cast<size_t>(k)]);
    BasicSkillLevels1[static_cast<size_t>(k)] = NewSheetLabel(8, 293, y, 32, kSheetWhite, {}, 2);
    BasicSkillProfs1[static_cast<size_t>(k)] = NewSheetLabel(8, 335, y, 88, kSheetWhite, {}, 2);
  }
  NewSheetLabel(8, 297, 136, 32, kSheetYellow, "等级");
  NewSheetLabel(8, 363, 136, 48, kSheetYellow, "熟练度");
  // Page 9: basic skills 2, literacy, trade.
  for (int k = 0; k < 6; ++k) {
    const int32_t y = 153 + 17 * k;
    // Continues the basic skill names where page 8 stopped: rows 0 to 3 take names 11 to 14, and
    // the last two rows have fixed titles of their own.
    const std::string_view name = k < 4 ? gamedata::BasicSkillNames[static_cast<size_t>(11 + k)]
                                        : std::string_view(k == 4 ? "读书识字" : "交易之道");
    NewSheetLabel(9, 217, y, 64, kSheetYellow, name);
    BasicSkillLevels2[static_cast<size_t>(k)] = NewSheetLabel(9, 293, y, 32, kSheetWhite, {}, 2);
    BasicSkillProfs2[static_cast<size_t>(k)] = NewSheetLabel(9, 335, y, 88, kSheetWhite, {}, 2);
  }
  NewSheetLabel(9, 297, 136, 64, kSheetYellow, "等级");
  NewSheetLabel(9, 363, 136, 64, kSheetYellow, "熟练度");
  // Page 9: the state lines.
  NewSheetLabel(9, 217, 255, 208, kSheetYellow, "-----------状态-----------");
  for (int k = 0; k < kStateLines; ++k)
    StateLines[static_cast<size_t>(k)] = NewSheetLabel(9, 217, 272 + 17 * k, 224, kSheetYellow);
  // Page 10: third-tier life skills.
  NewSheetLabel(10, 217, 136, 320, kSheetYellow, "三阶技能");
  // The headings have an array of their own here, so the three row arrays below start with data at
  // index 0.
  ThirdTierHeaders[0] = NewSheetLabel(10, 297, 136, 32, kSheetYellow, "等级");
  ThirdTierHeaders[1] = NewSheetLabel(10, 363, 136, 48, kSheetYellow, "熟练度");
  for (int k = 0; k < kRows; ++k) {
    const int32_t y = 153 + 17 * k;
    ThirdTierNames[static_cast<size_t>(k)] = NewSheetLabel(10, 234, y, 192, kSheetYellow);
    ThirdTierLevels[static_cast<size_t>(k)] = NewSheetLabel(10, 297, y, 32, kSheetWhite, {}, 2);
    ThirdTierProfs[static_cast<size_t>(k)] = NewSheetLabel(10, 332, y, 88, kSheetWhite, {}, 2);
  }
  Visible = false;
}

Tqm_InfoForm::~Tqm_InfoForm() = default;

// Sets up the background, the figure map, the arrows and the close button on whichever form is
// passed in. The actions arrive as callbacks, so the caller's objects must outlive the buttons
// that hold them.
void SheetFrame::MakeFrame(Tqm_Form& form, std::function<void()> prev, std::function<void()> next,
                           std::function<void()> close) {
  form.SetBorder(0);
  form.SetBounds(150, 30, 523, 458);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  form.Picture = canvas.FindPicture("inf007");
  MakeFigureMap();
  // The arrows are kept in members because paging hides each of them at its end of the sheet.
  LeftArrow = NewPictureButton(&form, "arr201", 267, 95, 36, 20);
  LeftArrow->OnMouseDown = std::move(prev);
  RightArrow = NewPictureButton(&form, "arr202", 340, 95, 36, 20);
  RightArrow->OnMouseDown = std::move(next);
  CloseButton = new Tqm_CloseButton(&form);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->OnMouseDown = std::move(close);
}

// Makes a label that starts hidden. With a group, the page switch shows and hides it; with a null
// group no page switch reaches it, and its visibility has to be set separately.
Tqm_FixedLabel* NewPagedLabel(Tqm_Form* owner, std::vector<Tqm_GrBasic*>* group, int32_t x, int32_t y,
                              int32_t width, uint16_t colour, std::string_view text, uint8_t align) {
  auto* l = new Tqm_FixedLabel(owner);
  l->SetBounds(x, y, width, 15);
  l->SetBackColor(0);
  l->SetTextColor(colour);
  // Alignment 0 makes no call, leaving the label with the setting it was created with.
  if (align != 0) l->SetAlignment(align);
  l->SetCaption(text);
  l->Visible = false;
  if (group) group->push_back(l);
  return l;
}

// Creates the name and the page 0 labels through the given callback, so the caller decides how a
// page number is turned into a group. It must run before ShowBasicTexts, which uses the pointers
// stored here.
void SheetBasicLabels::MakeBasicLabels(const SheetLabelMaker& label) {
  // Page -1 keeps the name out of the page groups, so turning pages does not touch it.
  RoleName = label(-1, 71, 202, 128, kSheetWhite, {}, 1);
  label(0, 217, 136, 32, kSheetYellow, "性别", 0);
  SexValue = label(0, 257, 136, 16, kSheetWhite, {}, 0);
  label(0, 325, 136, 32, kSheetYellow, "生日", 0);
  BirthdayValue = label(0, 365, 136, 64, kSheetWhite, {}, 0);
  label(0, 217, 153, 32, kSheetYellow, "外号", 0);
  NicknameValue = label(0, 257, 153, 128, kSheetWhite, {}, 0);
  label(0, 217, 170, 64, kSheetYellow, "精/精Max", 0);
  label(0, 217, 204, 64, kSheetYellow, "气/气Max", 0);
  label(0, 217, 238, 64, kSheetYellow, "神/神Max", 0);
  label(0, 217, 272, 128, kSheetYellow, "内力/内力Max", 0);
  label(0, 217, 306, 128, kSheetYellow, "负重/负重Max", 0);
  // Each value goes 17 pixels below its title, and the pairs repeat every 34: the titles stand at
  // 170, 204 and on to 306, the values at 187, 221 and on to 323.
  for (int k = 0; k < 5; ++k)
    BasicValues[static_cast<size_t>(k)] = label(0, 247, 187 + 34 * k, 176, kSheetWhite, {}, 0);
}

// Expects the texts in a fixed order: name, sex, birthday, nickname, then the five value pairs
// from index 4 to 8.
void SheetBasicLabels::ShowBasicTexts(const std::array<std::string, 9>& basic) const {
  RoleName->SetCaption(basic[0]);
  // An empty sex text keeps the caption already shown; the other texts are set even when empty and
  // so clear theirs.
  if (!basic[1].empty()) SexValue->SetCaption(basic[1]);
  BirthdayValue->SetCaption(basic[2]);
  NicknameValue->SetCaption(basic[3]);
  for (size_t k = 0; k < 5; ++k) BasicValues[k]->SetCaption(basic[4 + k]);
}

// A negative page means no group. Other numbers index PageGroups directly, so they must lie within
// it.
Tqm_FixedLabel* Tqm_InfoForm::NewSheetLabel(int page, int32_t x, int32_t y, int32_t width, uint16_t colour,
                                            std::string_view text, uint8_t align) {
  return NewPagedLabel(this, page >= 0 ? &PageGroups[static_cast<size_t>(page)] : nullptr, x, y, width, colour, text,
                       align);
}

// ---- paging -------------------------------------------------------------------------------

void Tqm_InfoForm::ShowPage() {
  // An invalid Page leaves the labels as they are, instead of hiding all the groups.
  if (Page < 0 || Page >= kPages) return;
  for (int p = 0; p < kPages; ++p)
    for (Tqm_GrBasic* w : PageGroups[static_cast<size_t>(p)]) w->SetVisible(p == Page);
}

// Steps forward over unused advanced pages. With AdvancedPages 0, page 5 leads to 6, which becomes
// 8; with 1, page 6 leads to 7, which becomes 8; with other values both pages are visited.
void Tqm_InfoForm::NextPage() {
  ++Page;
  if (AdvancedPages == 0 && Page == 6) Page = 8;
  if (AdvancedPages == 1 && Page == 7) Page = 8;
  // The limit is applied after the skip, because a skip to 8 can go past LastPage.
  if (LastPage <= Page) Page = LastPage;
  LeftArrow->SetVisible(true);
  if (Page == LastPage) RightArrow->SetVisible(false);
  ShowPage();
}

// Mirrors the skips of NextPage and must be changed together with it: going back from 8 gives 7,
// which becomes 5 with AdvancedPages 0 and 6 with AdvancedPages 1.
void Tqm_InfoForm::PrevPage() {
  --Page;
  if (AdvancedPages == 0 && Page == 7) Page = 5;
  else if (AdvancedPages == 1 && Page == 7) Page = 6;
  if (Page <= 0) Page = 0;
  // Having gone back, there is a page ahead again, so the right arrow returns; the left one goes
  // away on reaching page 0.
  RightArrow->SetVisible(true);
  if (Page == 0) LeftArrow->SetVisible(false);
  ShowPage();
}

// Only resets the command marks of the fight object, and does nothing when there is none; the
// form's own visibility is not changed here.
void Tqm_InfoForm::CloseButtonDown() {
  if (QoFight) QoFight->ResetCommandMarks();
}

// ---- drawing ------------------------------------------------------------------------------

void Tqm_InfoForm::Paint() {
  PaintFigureMap(*this);
  // Hidden before the page's own painting, so that leaving a page cannot leave the button on view.
  WeaponPointButton->SetVisible(false);
  if (Page == 3) PaintWeaponPage();
  else if (Page == 4) PaintResistPage();
  // The knowledge points line: no message gives the role this value, so it
  // always shows 0.
  if (!qm_Role1) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const std::string knowledge = std::string(gamedata::RoleValueWords[2]) + ":0";
  c.DrawText(0, Left + 78, Top + 370, 0, kSheetWhite, 0, 192, 20, knowledge, true);
}

void Tqm_InfoForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // The mouse position is made relative to the window and tested against the background picture,
  // so its transparent parts do not count as hovering. The children are drawn either way.
  if (WidgetCanvas().IsOpaqueAt(Picture, handler.MouseX - Left, handler.MouseY - Top))
    HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
