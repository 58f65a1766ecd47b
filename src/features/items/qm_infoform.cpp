#include "features/items/qm_infoform.h"

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_addbutton.h"
#include "world/qm_role.h"

Tqm_InfoForm* InfoForm = nullptr;

namespace {

constexpr uint16_t kSheetYellow = 0xFFE0;
constexpr uint16_t kSheetWhite = 0xFFFF;

constexpr const char* kAdvancedGroupSigns[] = {"", "日", "月", "星"};

// The life-skill name of an advanced entry's kind (1..11), empty otherwise.
std::string SheetLifeSkillName(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(gamedata::LifeSkillNames.size())) return {};
  return std::string(gamedata::LifeSkillNames[static_cast<size_t>(index)]);
}

}  // namespace

Tqm_InfoForm::Tqm_InfoForm() {
  SetBorder(0);
  CaptionHeight = 0;
  SetBounds(150, 30, 523, 458);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("inf007");
  BodyMaps = {canvas.FindPicture("inf003"), canvas.FindPicture("inf002"), canvas.FindPicture("inf001"),
              canvas.FindPicture("inf008")};
  FigureStrips = {canvas.FindPicture("inf006"), canvas.FindPicture("inf005"), canvas.FindPicture("inf004"),
                  canvas.FindPicture("inf009")};
  Path = std::make_unique<Tqm_RandomPath>();
  Path->Speed = 0.004f;
  Path->PickNext();
  LeftArrow = NewPictureButton(this, "arr201", 267, 95, 36, 20);
  LeftArrow->OnMouseDown = [this] { PrevPage(); };
  RightArrow = NewPictureButton(this, "arr202", 340, 95, 36, 20);
  RightArrow->OnMouseDown = [this] { NextPage(); };
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { CloseButtonDown(); };
  MakePointButtons();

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
  // Page 9: the state lines.
  NewSheetLabel(9, 217, 255, 208, kSheetYellow, "-----------状态-----------");
  for (int k = 0; k < kStateLines; ++k)
    StateLines[static_cast<size_t>(k)] = NewSheetLabel(9, 217, 272 + 17 * k, 224, kSheetYellow);
  // Page 10: third-tier life skills.
  ThirdTierTitle = NewSheetLabel(10, 217, 136, 320, kSheetYellow, "三阶技能");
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

Tqm_FixedLabel* Tqm_InfoForm::NewSheetLabel(int page, int32_t x, int32_t y, int32_t width, uint16_t colour,
                                            std::string_view text, uint8_t align) {
  auto* l = new Tqm_FixedLabel(this);
  l->SetBounds(x, y, width, 15);
  l->SetBackColor(0);
  l->SetTextColor(colour);
  l->AutoAlign = 0;
  if (align != 0) l->SetAlignment(align);
  l->SetCaption(text);
  l->Visible = false;
  PageGroups[static_cast<size_t>(page)].push_back(l);
  return l;
}

// ---- paging -------------------------------------------------------------------------------

void Tqm_InfoForm::ShowPage() {
  if (Page < 0 || Page >= kPages) return;
  for (int p = 0; p < kPages; ++p)
    for (Tqm_GrBasic* w : PageGroups[static_cast<size_t>(p)]) w->SetVisible(p == Page);
}

void Tqm_InfoForm::NextPage() {
  ++Page;
  if (AdvancedPages == 0 && Page == 6) Page = 8;
  if (AdvancedPages == 1 && Page == 7) Page = 8;
  if (LastPage <= Page) Page = LastPage;
  LeftArrow->SetVisible(true);
  if (Page == LastPage) RightArrow->SetVisible(false);
  ShowPage();
}

void Tqm_InfoForm::PrevPage() {
  --Page;
  if (AdvancedPages == 0 && Page == 7) Page = 5;
  else if (AdvancedPages == 1 && Page == 7) Page = 6;
  if (Page <= 0) Page = 0;
  RightArrow->SetVisible(true);
  if (Page == 0) LeftArrow->SetVisible(false);
  ShowPage();
}

void Tqm_InfoForm::CloseButtonDown() {
  if (QoFight) QoFight->ResetCommandMarks();
}

// ---- values -------------------------------------------------------------------------------

bool Tqm_InfoForm::BreaksSchoolRule(const Tqm_Role& role, int32_t sect, int32_t kind) {
  const int32_t aura = role.FShaQi;
  const int32_t pk = role.FPkValue;
  const int32_t morality = role.FGoodEvil;
  switch (kind) {
    case 1:
      if (sect == 10) return aura >= 2000;
      if (sect == 19) return aura > 3000;
      if (sect == 25) return aura > 2000;
      return false;
    case 3:
      if (sect == 10) return pk >= 3;
      if (sect == 15 || sect == 19) return pk > 1;
      if (sect == 23) return pk > 10;
      if (sect == 25) return pk > 3;
      return false;
    case 4:
      if (sect == 11) return morality < -99;
      if (sect == 19) return morality < 0;
      if (sect == 10 || sect == 12 || sect == 15 || sect == 23 || sect == 25) return morality < -299;
      return false;
    default:
      return false;
  }
}

std::string Tqm_InfoForm::SectSkillName(int32_t sect) {
  switch (sect) {
    case 10: return "佛法";
    case 11: return "侠义";
    case 12: return "断恶";
    case 13: return "博学";
    case 14: return "三圣";
    case 15: return "儒风";
    case 19: return "慈悲";
    case 21: return "奇门";
    case 22: return "教义";
    case 23: return "养生";
    case 25: return "清心";
    case 26: return "乞讨";
    case 27: return "尚武";
    case 32: return "威吓";
    case 33: return "谄媚";
    case 36: return "定性";
    default: return {};
  }
}

uint32_t Tqm_InfoForm::AdvancedPercent(uint16_t points, uint32_t proficiency) {
  // 64-bit: proficiency x 100 passes 32 bits for large proficiencies.
  const uint64_t base = static_cast<uint64_t>(points) + 4;
  return static_cast<uint32_t>(static_cast<uint64_t>(proficiency) * 100 / (10 * base * base));
}

Tqm_InfoForm::BodyMap Tqm_InfoForm::ChooseBodyMap(const Tqm_Role& role) {
  int64_t a = 0, b = 0;
  for (int w : {2, 3, 4, 6, 7, 8}) a += static_cast<int16_t>(role.FStatus[static_cast<size_t>(w)]);
  b += static_cast<int16_t>(role.FStatus[5]);
  for (int w = 11; w <= 27; ++w) b += static_cast<int16_t>(role.FStatus[static_cast<size_t>(w)]);
  if (a != 0 && b == 0) return BodyMap::GroupA;
  if (b != 0) return BodyMap::GroupB;
  if (role.FGelded == 1) return BodyMap::Castrated;
  return BodyMap::Plain;
}

void Tqm_InfoForm::BuildStateList(const Tqm_Role& role) {
  StateList.clear();
  bool poisoned = false, itemPoisoned = false;
  for (int32_t k = 1; k <= 27; ++k) {
    if (role.FStatus[static_cast<size_t>(k)] == 0) continue;
    if (k == 13) poisoned = true;
    else if (k == 14) itemPoisoned = true;
    else StateList.push_back(k);
  }
  if (itemPoisoned) StateList.push_back(14);
  if (poisoned) StateList.push_back(13);
  if (!CommonPoisonGuard.empty()) StateList.push_back(101);
  if (!ItemPoisonGuard.empty()) StateList.push_back(102);
}

std::string Tqm_InfoForm::StateText(const Tqm_Role& role, int32_t code) const {
  const auto word = [&](int k) { return std::to_string(static_cast<int16_t>(role.FStatus[static_cast<size_t>(k)])); };
  switch (code) {
    case 13: return "中毒程度 " + word(13);
    case 14: return "中了物品毒 " + word(14) + " 单";
    case 101: return CommonPoisonGuard;
    case 102: return ItemPoisonGuard;
    case 103: return "怀孕中";
    default:
      if (code >= 1 && code <= 27) return std::string(gamedata::StateNames[static_cast<size_t>(code)]);
      return {};
  }
}

void Tqm_InfoForm::ShowStateLines(const Tqm_Role& role) {
  if (StateList.empty()) {
    StateLines[0]->SetCaption("无");
    return;
  }
  for (size_t m = 0; m < StateLines.size() && m < StateList.size(); ++m)
    StateLines[m]->SetCaption(StateText(role, StateList[m]));
}

namespace {

void FillAdvancedRows(const Tqm_Role& role, size_t first, size_t count, std::array<Tqm_FixedLabel*, 12>& names,
                      std::array<Tqm_FixedLabel*, 12>& levels, std::array<Tqm_FixedLabel*, 12>& profs) {
  for (size_t i = 0; i < count; ++i) {
    const AdvancedSkillRec& e = role.FAdvancedSkills[first + i];
    std::string name;
    if (e.Kind != 0) {
      name = SheetLifeSkillName(e.Kind - 1);
      if (e.Group >= 1 && e.Group <= 3) name = std::string("(") + kAdvancedGroupSigns[e.Group] + ")" + name;
    }
    names[i + 1]->SetCaption(name);
    if (e.Points != 0 || e.Exp != 0) {
      levels[i + 1]->SetCaption(std::to_string(e.Points));
      profs[i + 1]->SetCaption(std::to_string(Tqm_InfoForm::AdvancedPercent(e.Points, e.Exp)) + " %");
    } else {
      levels[i + 1]->SetCaption("");
      profs[i + 1]->SetCaption("");
    }
  }
}

}  // namespace

void Tqm_InfoForm::FillAdvancedPage1(const Tqm_Role& role) {
  FillAdvancedRows(role, 0, 11, AdvancedNames1, AdvancedLevels1, AdvancedProfs1);
}

void Tqm_InfoForm::FillAdvancedPage2(const Tqm_Role& role) {
  FillAdvancedRows(role, 11, 5, AdvancedNames2, AdvancedLevels2, AdvancedProfs2);
  for (size_t k = 6; k < kRows; ++k) {
    AdvancedNames2[k]->SetCaption("");
    AdvancedLevels2[k]->SetCaption("");
    AdvancedProfs2[k]->SetCaption("");
  }
}

bool Tqm_InfoForm::HasThirdTierSkill(const Tqm_Role& role) {
  for (const RoleWorkSkillRec& e : role.FWorkSkills2)
    if (e.Level > 0) return true;
  return false;
}

void Tqm_InfoForm::FillThirdTierPage(const Tqm_Role& role) {
  for (size_t i = 0; i < role.FWorkSkills2.size(); ++i) {
    const RoleWorkSkillRec& e = role.FWorkSkills2[i];
    if (e.Level == 0) continue;
    ThirdTierNames[i]->SetCaption(SheetLifeSkillName(static_cast<int32_t>(i)));
    ThirdTierLevels[i]->SetCaption(std::to_string(e.Level));
    ThirdTierProfs[i]->SetCaption(std::to_string(e.Exp));
  }
}

void Tqm_InfoForm::Refresh() {
  const Tqm_Role* role = qm_Role1;
  if (!role) return;
  BuildStateList(*role);
  const uint8_t n = role->CountAdvancedSkills();
  if (n > 11) {
    AdvancedPages = 2;
    FillAdvancedPage1(*role);
    FillAdvancedPage2(*role);
  } else if (n >= 1) {
    AdvancedPages = 1;
    FillAdvancedPage1(*role);
  } else {
    AdvancedPages = 0;
  }
  for (Tqm_FixedLabel* l : StateLines) l->SetCaption("");
  for (Tqm_FixedLabel* l : ThirdTierNames) l->SetCaption("");
  LastPage = HasThirdTierSkill(*role) ? 10 : 9;
  if (LastPage == 10) FillThirdTierPage(*role);
  // Page 9 can still be shown with a third-tier skill: its state lines are
  // filled in either case.
  ShowStateLines(*role);
  if (Page == 0) LeftArrow->SetVisible(false);
  else if (Page == LastPage) RightArrow->SetVisible(false);
  ShowPage();
}

// ---- drawing ------------------------------------------------------------------------------

void Tqm_InfoForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  Path->Update();
  Tqm_RandomPath::Point p;
  Path->GetPoint(p);
  const TRect frame = Path->Frame == 0 ? TRect{0, 0, 12, 12} : TRect{12, 0, 24, 12};
  const BodyMap map = qm_Role1 ? ChooseBodyMap(*qm_Role1) : BodyMap::Plain;
  const size_t m = static_cast<size_t>(map);
  c.DrawPicture(BodyMaps[m], Left + 86, Top + 239, true);
  c.DrawPictureRect(FigureStrips[m], Left + 86 + p.X - 6, Top + 239 + p.Y - 6, frame, true);
  WeaponPointButton->SetVisible(false);
  if (Page == 3) PaintWeaponPage();
  else if (Page == 4) PaintResistPage();
}

void Tqm_InfoForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  if (WidgetCanvas().IsOpaqueAt(Picture, handler.MouseX - Left, handler.MouseY - Top))
    HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
