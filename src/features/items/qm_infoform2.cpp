/*
 * Builds and runs a four-page sheet for the role in qm_Role1. The constructor creates every label
 * once and files it under its page's group; Refresh later writes only captions, so the index order
 * of the label arrays has to agree between the two. Paging changes Page, adjusts the arrows and
 * lets ShowPage switch the groups' visibility. Basic texts, organisation texts and the state list
 * come from static functions of Tqm_InfoForm, so both sheets derive them the same way.
 */
#include "features/items/qm_infoform2.h"

#include "battle/qo_fight.h"
#include "features/items/items_state.h"
#include "features/items/qm_infoform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kMerchantYellow = 0xFFE0;
constexpr uint16_t kMerchantWhite = 0xFFFF;

// The index is the row number in AttributeValues too. Moving a title here means moving its value
// in Refresh as well.
constexpr std::string_view kMerchantRowTitles[14] = {"金钱", "臂力", "胆识", "悟性", "福缘", "定力", "机敏",
                                                     "根骨", "名声", "组织", "组织位阶", "组织头衔",
                                                     "江湖历练", "娱乐币"};
constexpr std::string_view kMerchantSkillTitles[3] = {"交易之道", "经商之道", "炼金术"};

}  // namespace

Tqm_InfoForm2::Tqm_InfoForm2() {
  // Comes first because NextPage, PrevPage and Refresh use the arrows directly.
  MakeFrame(*this, [this] { PrevPage(); }, [this] { NextPage(); }, [this] { CloseButtonDown(); });
  // Page 0, as on the attribute sheet.
  MakeBasicLabels([this](int page, int32_t x, int32_t y, int32_t width, uint16_t colour, std::string_view text,
                         uint8_t align) { return NewMerchantLabel(page, x, y, width, colour, text, align); });

  // Page 1.
  NewMerchantLabel(1, 217, 136, 48, kMerchantYellow, "饱食度");
  SatietyValue = NewMerchantLabel(1, 277, 136, 32, kMerchantWhite);
  NewMerchantLabel(1, 217, 153, 48, kMerchantYellow, "饮水度");
  HydrationValue = NewMerchantLabel(1, 277, 153, 32, kMerchantWhite);
  // Three blocks share one index. Rows 0 to 4 run down the left from y 170 to 238, rows 5 to 8
  // stand to the right of rows 1 to 4 (k = 5 gives 102 + 85 = 187, the height of k = 1), and rows
  // 9 to 13 go on below from y 256 to 324.
  for (int k = 0; k < 14; ++k) {
    const std::string_view title = kMerchantRowTitles[k];
    // A reference to the array slot, so the assignments below store the label where Refresh looks
    // for it.
    Tqm_FixedLabel*& value = AttributeValues[static_cast<size_t>(k)];
    if (k < 5) {
      NewMerchantLabel(1, 217, 170 + 17 * k, 32, kMerchantYellow, title);
      value = NewMerchantLabel(1, 267, 170 + 17 * k, 80, kMerchantWhite);
    } else if (k < 9) {
      NewMerchantLabel(1, 300, 102 + 17 * k, 32, kMerchantYellow, title);
      value = NewMerchantLabel(1, 340, 102 + 17 * k, 72, kMerchantWhite, {}, k == 8 ? 2 : 1);
    } else {
      NewMerchantLabel(1, 217, 103 + 17 * k, 64, kMerchantYellow, title);
      value = NewMerchantLabel(1, 287, 103 + 17 * k, 128, kMerchantWhite);
    }
  }

  // Page 2: the training points; no message gives the role this value, so
  // it always shows 0.
  NewMerchantLabel(2, 217, 136, 64, kMerchantYellow, "修练点数");
  NewMerchantLabel(2, 320, 136, 80, kMerchantWhite, "0");

  // Page 3.
  NewMerchantLabel(3, 297, 136, 32, kMerchantYellow, "等级");
  NewMerchantLabel(3, 363, 136, 48, kMerchantYellow, "熟练度");
  for (int k = 0; k < 3; ++k) {
    const int32_t y = 153 + 17 * k;
    NewMerchantLabel(3, 217, y, 64, kMerchantYellow, kMerchantSkillTitles[k]);
    SkillLevels[static_cast<size_t>(k)] = NewMerchantLabel(3, 293, y, 32, kMerchantWhite, {}, 2);
    SkillProfs[static_cast<size_t>(k)] = NewMerchantLabel(3, 335, y, 88, kMerchantWhite, {}, 2);
  }
  NewMerchantLabel(3, 217, 204, 208, kMerchantYellow, "-----------状态-----------");
  StateLine = NewMerchantLabel(3, 217, 323, 224, kMerchantYellow);
  // Draw returns at once until Visible is set.
  Visible = false;
}

Tqm_InfoForm2::~Tqm_InfoForm2() = default;

// A negative page passes no group, so ShowPage never touches that label.
Tqm_FixedLabel* Tqm_InfoForm2::NewMerchantLabel(int page, int32_t x, int32_t y, int32_t width, uint16_t colour,
                                                std::string_view text, uint8_t align) {
  return NewPagedLabel(this, page >= 0 ? &PageGroups[static_cast<size_t>(page)] : nullptr, x, y, width, colour, text,
                       align);
}

void Tqm_InfoForm2::ShowPage() {
  if (Page < 0 || Page >= kPages) return;
  for (int p = 0; p < kPages; ++p)
    for (Tqm_GrBasic* w : PageGroups[static_cast<size_t>(p)]) w->SetVisible(p == Page);
}

// Stepping past the end falls back to LastPage: from 3, Page becomes 4 and then 3 again. LastPage
// is 0 until the first Refresh, so paging needs Refresh to have run.
void Tqm_InfoForm2::NextPage() {
  ++Page;
  if (Page >= LastPage) Page = LastPage;
  LeftArrow->SetVisible(true);
  if (Page == LastPage) RightArrow->SetVisible(false);
  ShowPage();
}

void Tqm_InfoForm2::PrevPage() {
  --Page;
  if (Page <= 0) Page = 0;
  RightArrow->SetVisible(true);
  if (Page == 0) LeftArrow->SetVisible(false);
  ShowPage();
}

// Does nothing when there is no QoFight. Page keeps its value.
void Tqm_InfoForm2::CloseButtonDown() {
  if (QoFight) QoFight->ResetCommandMarks();
}

void Tqm_InfoForm2::Refresh() {
  Tqm_Role* role = qm_Role1;
  if (!role) return;
  const std::array<std::string, 9> basic = Tqm_InfoForm::BasicTexts(*role);
  ShowBasicTexts(basic);

  SatietyValue->SetCaption(std::to_string(role->FSatiety));
  HydrationValue->SetCaption(std::to_string(role->FWater));
  // Same order as the first nine row titles; FFame at index 8 lands beside "名声".
  const uint32_t attributes[9] = {role->FMoney,       role->FArmStrength, role->FCourage,
                                  role->FComprehension, role->FFortune,   role->FComposure,
                                  role->FAlertness,   role->FConstitution, role->FFame};
  for (size_t k = 0; k < 9; ++k) AttributeValues[k]->SetCaption(std::to_string(attributes[k]));
  std::array<std::string, 3> org;
  // When OrgTexts returns false, rows 9 to 11 keep the captions of an earlier refresh.
  if (Tqm_InfoForm::OrgTexts(*role, org))
    for (size_t k = 0; k < 3; ++k) AttributeValues[9 + k]->SetCaption(org[k]);
  AttributeValues[12]->SetCaption(std::to_string(role->FWorldExp));
  AttributeValues[13]->SetCaption(std::to_string(role->FPlayCoins));

  SkillLevels[0]->SetCaption(std::to_string(role->FTradeLevel));
  SkillProfs[0]->SetCaption(std::to_string(role->FTradeExp));
  SkillLevels[1]->SetCaption(std::to_string(role->StallLevel));
  SkillProfs[1]->SetCaption(std::to_string(role->StallExp));
  SkillLevels[2]->SetCaption(std::to_string(role->AlchemyLevel));
  SkillProfs[2]->SetCaption(std::to_string(role->AlchemyExp));

  // The two references below bind to this string when no attribute sheet exists, so it must
  // outlive them.
  const std::string noGuard;
  const std::string& common = ItemsState::Of(ItemsModule::Get()).InfoForm ? ItemsState::Of(ItemsModule::Get()).InfoForm->CommonPoisonGuard : noGuard;
  const std::string& item = ItemsState::Of(ItemsModule::Get()).InfoForm ? ItemsState::Of(ItemsModule::Get()).InfoForm->ItemPoisonGuard : noGuard;
  StateList = Tqm_InfoForm::StatesOf(*role, common, item);
  LastPage = 3;
  // One line: the last entry of the list shows.
  StateLine->SetCaption(
      StateList.empty() ? std::string() : Tqm_InfoForm::StateTextOf(*role, StateList.back(), common, item));
  // Page is not reset here, so the sheet reopens on the page it last showed, and only the arrow at
  // that end is hidden.
  if (Page == 0) LeftArrow->SetVisible(false);
  else if (Page == LastPage) RightArrow->SetVisible(false);
  ShowPage();
}

void Tqm_InfoForm2::Paint() { PaintFigureMap(*this); }

void Tqm_InfoForm2::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // The mouse position is made relative to the sheet: with Left 150 and Top 30, a mouse at 200, 50
  // tests picture point 50, 20. Transparent parts of the picture take no hover.
  if (WidgetCanvas().IsOpaqueAt(Picture, handler.MouseX - Left, handler.MouseY - Top))
    HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
