/*
 * Runs one browsing window in several modes (own mercenary, hire, claim, house purchase) and a
 * small chooser for the mercenary's action mode. The static Open functions fill the window's data
 * and then call ShowKind, which sets the index limits and makes the window modal. Previous and
 * next move CurrentIndex, and Draw and OkClick both take the page's data from it through
 * ShownRecord or HouseStyleOf. Requests go to the server only after the checks or confirmations of
 * each mode. Both windows live in PetsState and are made when first needed.
 */
#include "features/pets/rf_mercenaryform.h"

#include <algorithm>
#include <array>

#include "base/qm_frameclock.h"
#include "features/pets/pets_state.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/pet.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/mainrole.h"
#include "world/qm_role.h"

// Row k must hold id 43000 + k. MercenaryKindOfId computes the kind from the id alone, and the
// figure and background tables are read at the same position, so rows can't be reordered or
// inserted in one table only.
const std::array<MercenaryKindRec, 10> MercenaryKinds = {{
    {"见习武士", 43001, 3000, 2, 48, 200},
    {"护院武师", 43002, 5000, 4, 320, 300},
    {"山野猎户", 43003, 6000, 5, 600, 350},
    {"江湖镖师", 43004, 7000, 7, 1568, 450},
    {"游方剑客", 43005, 8000, 10, 4400, 600},
    {"少林俗家", 43006, 10000, 12, 7488, 700},
    {"峨嵋女侠", 43007, 13000, 16, 17408, 900},
    {"武当道长", 43008, 14000, 18, 24624, 1000},
    {"塞外刀客", 43009, 20000, 25, 65000, 1350},
    {"隐世高人", 43010, 21000, 27, 81648, 1450},
}};

namespace {

// The position is the mode number itself: it is compared with the role's mode and sent to the
// server when chosen. The texts below follow the same order.
constexpr std::array<std::string_view, 8> kMercenaryModeNames = {
    "主动攻击型", "弱点攻击型", "台柱攻击型", "回避攻击型", "完全防御型", "保护雇主型", "退后防御型", "走为上策型"};
constexpr std::array<std::string_view, 8> kMercenaryModeTexts = {
    "不顾后果的攻击,先攻击最靠近的敌人,完全不管防御",
    "先攻击最弱的敌人,不考虑防御",
    "先攻击最强的敌人,不考虑防御",
    "挑落单的敌人攻击,不敌时会退后防御",
    "战斗从始至终都在防御...",
    "会挡在雇主面前战斗,同时承受雇主所受的攻击",
    "退到战线最后方战斗,通常是为了逃跑时先采取的战略",
    "逃跑,逃跑,逃跑,三十六计走为上策"};

constexpr HouseStyleRec kVillageBigHouse{"村庄大房子", 2, 4000000, 9000000, 20000,
                                         "简单的村庄民房，共有两间厢房，空间大！"};
constexpr HouseStyleRec kVillageSmallHouse{"村庄小房子", 1, 3600000, 6000000, 12500,
                                           "简陋的村庄小屋，无隔间，空间不大！"};
constexpr HouseStyleRec kTownBigHouseA{"城镇大房子", 2, 6000000, 20000000, 40000,
                                       "豪华的楼房，分为两层楼，使用空间大！"};
// Differs from the other big town house in its description only.
constexpr HouseStyleRec kTownBigHouseB{"城镇大房子", 2, 6000000, 20000000, 40000,
                                       "豪华楼房，分为上、下两层楼，使用空间大！"};
constexpr HouseStyleRec kTownSmallHouse{"城镇小房子", 1, 5000000, 12000000, 25000,
                                        "舒适的城镇平房，无隔间，空间不大！"};

// Styles 1..20 in order.
constexpr std::array<const HouseStyleRec*, 20> kHouseStyleTable = {
    &kVillageBigHouse,   &kVillageBigHouse,   &kVillageSmallHouse, &kVillageSmallHouse, &kVillageSmallHouse,
    &kVillageSmallHouse, &kVillageBigHouse,   &kVillageBigHouse,   &kVillageSmallHouse, &kVillageSmallHouse,
    &kVillageSmallHouse, &kTownBigHouseA,     &kTownBigHouseA,     &kTownSmallHouse,    &kTownSmallHouse,
    &kTownSmallHouse,    &kTownBigHouseB,     &kTownBigHouseB,     &kTownSmallHouse,    &kTownSmallHouse};

// The window's title, a character at a time, by mode (0, 1, 2, 6).
constexpr std::array<std::array<const char*, 4>, 4> kMercenaryTitles = {{
    {"佣", "兵", "属", "性"}, {"雇", "用", "佣", "兵"}, {"领", "取", "佣", "兵"}, {"购", "买", "房", "屋"}}};

// Each kind's background, in the order of the kind table.
constexpr std::array<std::string_view, 10> kMercenaryBackgrounds = {
    "初入江湖的年轻武士,身手尚浅,胜在勤奋肯学。",
    "替大户人家看家护院多年,拳脚功夫扎实。",
    "长年在山林中打猎,眼明手快,善于追踪。",
    "走南闯北护送镖车,见惯了刀光剑影。",
    "四处游历的剑客,剑法轻灵,行踪不定。",
    "少林寺的俗家弟子,内外兼修,根基深厚。",
    "峨嵋派出身的女侠,剑法精妙,嫉恶如仇。",
    "武当山修道之人,太极功夫以柔克刚。",
    "来自塞外的刀客,刀法刚猛,豪迈不羁。",
    "隐居多年的高人,武功深不可测。"};

// Both ends belong to the run. The runs of the four groups together cover lots 1 to 384 without
// gaps or overlaps, so the order in which HouseLotGroup tries them doesn't matter.
struct LotRun {
  int16_t First, Last;
};
// The lots of groups A..D.
constexpr LotRun kLotsA[] = {{1, 18},    {24, 41},   {47, 64},   {70, 87},   {93, 110},
                             {116, 133}, {139, 156}, {162, 179}, {273, 290}, {296, 313}};
constexpr LotRun kLotsB[] = {{19, 23},   {42, 46},   {65, 69},   {88, 92},   {111, 115},
                             {134, 138}, {157, 161}, {180, 184}, {291, 295}, {314, 318}};
constexpr LotRun kLotsC[] = {{185, 196}, {207, 218}, {229, 240}, {251, 262}, {319, 330}, {341, 352}, {363, 374}};
constexpr LotRun kLotsD[] = {{197, 206}, {219, 228}, {241, 250}, {263, 272}, {331, 340}, {353, 362}, {375, 384}};

template <size_t N>
bool LotInRuns(const LotRun (&runs)[N], int lot) {
  return std::any_of(std::begin(runs), std::end(runs), [lot](const LotRun& r) { return lot >= r.First && lot <= r.Last; });
}

// The style range a group takes.
void GroupStyles(int group, int& low, int& high) {
  // The group must be 1..4, which the callers check, since it indexes the arrays directly. The
  // limits have to agree with those in HouseStyleGroup: group 3 gives 12 to 16 in both.
  static constexpr int kLow[] = {1, 7, 12, 17}, kHigh[] = {6, 11, 16, 20};
  low = kLow[group - 1];
  high = kHigh[group - 1];
}

// Both areas are relative to the window's corner. The press test, the hover test and the place of
// the drawn text all use them.
constexpr TRect kDismissText{140, 350, 204, 370};
constexpr TRect kModeText{340, 350, 436, 370};

}  // namespace

// Id 43004 gives kind 4. Kinds count from 1, so 0 is free to mean an id outside the table, and
// callers subtract 1 before they index.
int MercenaryKindOfId(uint32_t id) { return id >= 43001 && id <= 43010 ? static_cast<int>(id - 43000) : 0; }

int32_t MercenaryFigureOfId(uint32_t id) {
  static constexpr int32_t kFigures[] = {10136, 10020, 10215, 10317, 10320, 10238, 10291, 10078, 10386, 10058};
  const int kind = MercenaryKindOfId(id);
  return kind == 0 ? 0 : kFigures[kind - 1];
}

std::string_view MercenaryModeName(int mode) {
  return mode >= 0 && mode < 8 ? kMercenaryModeNames[static_cast<size_t>(mode)] : std::string_view();
}

// A style out of range falls back to style 1, so the reference is valid for whatever number comes
// in.
const HouseStyleRec& HouseStyleOf(int style) {
  if (style < 1 || style > Trf_MercenaryForm::kHouseStyles) style = 1;
  return *kHouseStyleTable[static_cast<size_t>(style - 1)];
}

// Lot 200 lies in the run 197 to 206 and gives group 4. A lot outside 1..384 gives 0, which no
// house style matches.
int HouseLotGroup(int lot) {
  if (LotInRuns(kLotsA, lot)) return 1;
  if (LotInRuns(kLotsB, lot)) return 2;
  if (LotInRuns(kLotsC, lot)) return 3;
  if (LotInRuns(kLotsD, lot)) return 4;
  return 0;
}

int HouseStyleGroup(int style) {
  if (style >= 1 && style <= 6) return 1;
  if (style >= 7 && style <= 11) return 2;
  if (style >= 12 && style <= 16) return 3;
  if (style >= 17 && style <= 20) return 4;
  return 0;
}

// A lot without a group starts at style 1, so the purchase window still has a valid style to show.
int HouseGroupFirstStyle(int group) {
  if (group < 1 || group > 4) return 1;
  int low = 1, high = 1;
  GroupStyles(group, low, high);
  return low;
}

// The house picture is a sheet of 170 by 113 cells, seven to a row, with styles counted from 1.
// Style 10 is the third cell of the second row: x 340 to 510, y 113 to 226.
TRect HouseStyleRect(int style) {
  if (style <= 7) return TRect{170 * (style - 1), 0, 170 * style, 113};
  if (style <= 14) return TRect{170 * (style - 8), 113, 170 * (style - 7), 226};
  return TRect{170 * (style - 15), 226, 170 * (style - 14), 339};
}

// Cuts after the character that passes the width, so a line may be up to two bytes longer than
// asked: at width 20, eleven two-byte characters make a line of 22 bytes. Empty text gives no
// lines.
std::vector<std::string> CutTextLines(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  size_t start = 0, i = 0;
  while (i < text.size()) {
    // A byte from 128 up is taken as the first half of a two-byte character, so that no character
    // is split between lines. A lone one at the very end counts as one byte and keeps i inside the
    // text.
    i += static_cast<uint8_t>(text[i]) >= 128 && i + 1 < text.size() ? 2 : 1;
    if (i - start > width) {
      lines.emplace_back(text.substr(start, i - start));
      start = i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// ---- the window -------------------------------------------------------------

Trf_MercenaryForm::Trf_MercenaryForm()
    : Trf_BrowseForm(120, 50, [this] { OkClick(); }, [this] { HideWindow(); }, [this] { PrevClick(); },
                     [this] { NextClick(); }) {
  SetVisible(false);
  // The action-mode chooser comes with the window, hidden: a double click on
  // the own mercenary in battle shows it however the window was first opened.
  MercenaryChooser();
}

// House mode needs no records and keeps the CurrentIndex its opener has set; the other modes start
// again at the first record. The limits must be in place before UpdateButtons compares the index
// with them.
void Trf_MercenaryForm::ShowKind(uint8_t mode) {
  if (mode != kHouse && Records.empty()) return;
  DisplayMode = mode;
  if (mode == kHouse) {
    LowIndex = 1;
    HighIndex = kHouseStyles;
  } else {
    LowIndex = 0;
    // The empty list has already returned above, so size() - 1 can't wrap around. The cap keeps
    // the index within the byte that holds it.
    HighIndex = static_cast<uint8_t>(std::min<size_t>(Records.size() - 1, 255));
    CurrentIndex = 0;
  }
  UpdateButtons();
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  ShowModeButtons();
}

void Trf_MercenaryForm::ShowModeButtons() {
  // The attributes have text buttons of their own instead.
  const bool buttons = DisplayMode != kAttributes;
  for (Tqm_Button* b : {OkButton, CancelButton, PrevButton, NextButton}) b->SetVisible(buttons);
}

void Trf_MercenaryForm::HideWindow() {
  if (!qm_MenuHandler) {
    Visible = false;
    return;
  }
  qm_MenuHandler->SetModal(false, this);
  qm_MenuHandler->AddHideForm(this);
}

// In house mode the limits are 1 and 20, not those of the lot's group. The buttons therefore stay
// enabled at a group's inner edges, where HoldHouseStyle stops the movement.
void Trf_MercenaryForm::UpdateButtons() {
  PrevButton->SetEnabled(CurrentIndex != LowIndex);
  NextButton->SetEnabled(CurrentIndex != HighIndex);
}

void Trf_MercenaryForm::PrevClick() {
  // The index may step outside the lot's group here and is brought back by HoldHouseStyle: on a
  // lot of group 2, going back from style 7 gives 6 and then 7 again.
  CurrentIndex = std::max<int32_t>(CurrentIndex - 1, LowIndex);
  UpdateButtons();
  if (DisplayMode == kHouse) HoldHouseStyle();
}

void Trf_MercenaryForm::NextClick() {
  CurrentIndex = std::min<int32_t>(CurrentIndex + 1, HighIndex);
  UpdateButtons();
  if (DisplayMode == kHouse) HoldHouseStyle();
}

// A lot without a group leaves all 20 styles open to browsing, but OkClick refuses each of them.
// The picture cell is renewed in either case, because Draw uses the stored HouseRect.
void Trf_MercenaryForm::HoldHouseStyle() {
  const int group = HouseLotGroup(HouseLot);
  if (group != 0) {
    int low = 1, high = kHouseStyles;
    GroupStyles(group, low, high);
    CurrentIndex = std::clamp<int32_t>(CurrentIndex, low, high);
  }
  HouseRect = HouseStyleRect(CurrentIndex);
}

// The attributes page reads the role anew on each call, so it follows changes while it is open and
// doesn't use Records. The other modes copy the current record. A missing role or an index outside
// the list gives a default record.
Trf_Mercenary Trf_MercenaryForm::ShownRecord() const {
  Trf_Mercenary r;
  if (DisplayMode == kAttributes) {
    if (!qm_Role1) return r;
    r.Id = qm_Role1->GetMercenaryId();
    r.Name = qm_Role1->GetMercenaryName().substr(0, 10);
    r.Level = static_cast<uint8_t>(qm_Role1->GetMercenaryLevel());
    r.Exp = qm_Role1->GetMercenaryExp();
    r.Qi = qm_Role1->GetMercenaryQi();
    r.MaxQi = qm_Role1->GetMercenaryMaxQi();
    r.Mode = qm_Role1->GetMercenaryMode();
    return r;
  }
  if (CurrentIndex >= 0 && static_cast<size_t>(CurrentIndex) < Records.size())
    r = Records[static_cast<size_t>(CurrentIndex)];
  return r;
}

// Hire pages count from index 0 and are shown from 1, so the first of ten reads "1/10". House
// styles already count from 1, and the remaining modes show no page number.
std::string Trf_MercenaryForm::PageText() const {
  if (DisplayMode == kHire) return std::to_string(CurrentIndex + 1) + "/" + std::to_string(HighIndex + 1);
  if (DisplayMode == kHouse) return std::to_string(CurrentIndex) + "/" + std::to_string(HighIndex);
  return {};
}

void Trf_MercenaryForm::OkClick() {
  // A copy, so the questions below keep the values of the page that was shown when OK was pressed.
  const Trf_Mercenary shown = ShownRecord();
  switch (DisplayMode) {
    case kHire:
      // Hiring takes two steps, the price question and then the name. Only the id is carried
      // through both, since the kind sent to the server can be worked out from it.
      AskOkCancel(0, "是否花费" + std::to_string(shown.Price) + "雇用佣兵", [id = shown.Id](uint8_t answer, int32_t) {
        if (answer != 1) return;
        AskTextPlain("请输入佣兵姓名后按下确定(以后不能修改)", [id](bool ok, const std::string& text) {
          const int kind = MercenaryKindOfId(id);
          // An id outside the kind table has no kind: nothing is hired.
          if (ok && kind != 0 && qm_MsgSender) SendHireMercenary(*qm_MsgSender, static_cast<uint8_t>(kind), text);
          // Runs whether or not a name was confirmed, so cancelling the name box hides the window
          // too. The form is looked up again because the answer comes later and the lambda holds
          // no pointer to it.
          if (PetsState::Of(PetsModule::Get()).MercenaryForm) PetsState::Of(PetsModule::Get()).MercenaryForm->HideWindow();
        });
      });
      break;
    case kClaim:
      // The server is told the place in the list, counted from 1, and not the mercenary's id. The
      // first record is sent as 1.
      AskOkCancel(0, "是否领取佣兵-" + shown.Name, [position = CurrentIndex + 1](uint8_t answer, int32_t) {
        if (answer != 1) return;
        if (qm_MsgSender) SendClaimMercenary(*qm_MsgSender, static_cast<uint8_t>(position));
        if (PetsState::Of(PetsModule::Get()).MercenaryForm) PetsState::Of(PetsModule::Get()).MercenaryForm->HideWindow();
      });
      break;
    case kHouse: {
      // A style of group 2 on a lot of group 1, such as style 7 on lot 5, is refused here.
      // HoldHouseStyle normally prevents that, so this mostly catches lots that belong to no
      // group.
      if (HouseStyleGroup(CurrentIndex) != HouseLotGroup(HouseLot))
        return AddNote("此房屋款式不能在此空地建造 请注意家的种类及家的方向", 0);
      const HouseStyleRec& style = HouseStyleOf(CurrentIndex);
      const int64_t money = qm_Role1 ? qm_Role1->FMoney : 0;
      // Only the down payment has to be at hand, and having exactly that amount is enough. Without
      // a role the money counts as 0, which is too little for any style.
      if (style.DownPayment > money) return AddNote("你的金钱不足, 购买失败", 0);
      HideWindow();
      if (qm_MsgSender) SendHousePurchase(*qm_MsgSender, HouseScene, HouseLotByte, static_cast<uint8_t>(CurrentIndex));
      break;
    }
    default:
      break;
  }
}

void Trf_MercenaryForm::DismissClick() {
  AskOkCancel(0, "是否解雇佣兵-" + ShownRecord().Name + "?", [](uint8_t answer, int32_t) {
    if (answer != 1) return;
    // The mercenary's index is read when the answer arrives, not when the question is asked.
    if (qm_MsgSender) SendDismissMercenary(*qm_MsgSender, qm_Role1 ? qm_Role1->FMercenaryIndex : 0);
    if (PetsState::Of(PetsModule::Get()).MercenaryForm) PetsState::Of(PetsModule::Get()).MercenaryForm->HideWindow();
  });
}

// Only the attributes page has text buttons. The point is made relative to the window first, as
// the two areas are.
void Trf_MercenaryForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (DisplayMode != kAttributes) return;
  const int32_t rx = x - Left, ry = y - Top;
  if (PointInRect(kDismissText, rx, ry)) DismissClick();
  else if (PointInRect(kModeText, rx, ry)) MercenaryChooser().ShowList(0);
}

void Trf_MercenaryForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  ShowModeButtons();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const Trf_Mercenary shown = ShownRecord();
  auto label = [&](int32_t x, int32_t y, uint16_t colour, std::string_view text) {
    c.DrawText(0, Left + x, Top + y, 0, colour, 0, 800, 20, text, true);
  };
  // Modes 0 to 2 are their own title rows, and the house mode takes row 3 because its number lies
  // outside the table.
  const size_t titleRow = DisplayMode == kHouse ? 3 : std::min<size_t>(DisplayMode, 2);
  for (size_t i = 0; i < 4; ++i)
    c.DrawText(2, Left + 136 + 100 * static_cast<int32_t>(i), Top + 20, 0, 0xFFE0, 0, 800, 24,
               kMercenaryTitles[titleRow][i], true);
  if (DisplayMode == kHouse) {
    const HouseStyleRec& style = HouseStyleOf(CurrentIndex);
    label(80, 100, 0xFFE0, "房屋种类");
    label(160, 100, 0xFFFF, style.Name);
    label(80, 140, 0xFFE0, "楼层");
    label(120, 140, 0xFFFF, std::to_string(style.Floors));
    label(80, 180, 0xFFE0, "房屋税金");
    label(160, 180, 0xFFFF, std::to_string(style.Tax) + " 两");
    label(80, 260, 0xFFE0, "房屋头款");
    label(160, 260, 0xFFFF, std::to_string(style.DownPayment) + " " + " 两");
    label(80, 300, 0xFFE0, "房屋总价");
    label(160, 300, 0xFFFF, std::to_string(style.TotalPrice) + " " + " 两");
    label(260, 100, 0xFFE0, "说明");
    int32_t y = 120;
    // The expression moves y on by 20 but draws at the old value, so the lines stand at 120, 140,
    // 160 and so on.
    for (const std::string& line : CutTextLines(style.Description, 20)) label(260, (y += 20) - 20, 0xFFFF, line);
    c.DrawPictureRect(c.FindPicture("home07"), 450, 260, HouseRect, true);
  } else {
    label(80, 100, 0xFFE0, "姓名");
    label(120, 100, 0xFFFF, shown.Name);
    label(80, 130, 0xFFE0, "等级");
    label(120, 130, 0xFFFF, std::to_string(shown.Level));
    label(80, 160, 0xFFE0, "经验值");
    label(140, 160, 0xFFFF, std::to_string(shown.Exp));
    label(80, 190, 0xFFE0, "气/气Max");
    label(100, 210, 0xFFFF, std::to_string(shown.Qi) + "/" + std::to_string(shown.MaxQi));
    label(220, 100, 0xFFE0, "说明");
    if (const int kind = MercenaryKindOfId(shown.Id); kind != 0) {
      int32_t y = 120;
      for (const std::string& line : CutTextLines(kMercenaryBackgrounds[static_cast<size_t>(kind - 1)], 20))
        label(260, (y += 20) - 20, 0xFFFF, line);
    }
    // The figure walks in place beside the hire and claim pages.
    if (qm_NowTime - FigureStepAt > 150) {
      // Seven frames, 0 to 6, then back to 0. A step is taken only when more than 150 has passed
      // on the clock since the last one, so the pace doesn't depend on how often the window is
      // drawn.
      FigureFrame = static_cast<uint8_t>(FigureFrame + 1 == 7 ? 0 : FigureFrame + 1);
      FigureStepAt = qm_NowTime;
    }
    const int32_t figure = MercenaryFigureOfId(shown.Id);
    if ((DisplayMode == kHire || DisplayMode == kClaim) && figure != 0 && MainRole && DXDraw) {
      // The figures don't share one base line: four of them are drawn lower, at 315, one higher,
      // at 290, and the rest at 300. A new kind may need its own value here.
      const bool low = figure == 10020 || figure == 10238 || figure == 10317 || figure == 10320;
      const int32_t y = low ? 315 : figure == 10386 ? 290 : 300;
      MainRole->DrawRoleInWindow(550, y, 0, figure, 3, 4, FigureFrame, *DXDraw, TRect{}, 0);
    }
    if (DisplayMode == kAttributes) {
      label(80, 240, 0xFFE0, "行动模式");
      // Name and explanation are joined as "name(text)" before the cut, so they wrap as one text.
      // A mode of 8 or more has neither and leaves just "()".
      const std::string mode = std::string(MercenaryModeName(shown.Mode)) + "(" +
                               std::string(shown.Mode < 8 ? kMercenaryModeTexts[shown.Mode] : "") + ")";
      int32_t y = 260;
      for (const std::string& line : CutTextLines(mode, 30)) label(100, (y += 20) - 20, 0xFFFF, line);
      const bool overDismiss = PointInRect(kDismissText, MenuMouseX() - Left, MenuMouseY() - Top);
      const bool overMode = PointInRect(kModeText, MenuMouseX() - Left, MenuMouseY() - Top);
      label(kDismissText.Left, kDismissText.Top, overDismiss ? 0xF800 : 0x07E0, "解雇佣兵");
      label(kModeText.Left, kModeText.Top, overMode ? 0xF800 : 0x07E0, "更改行动模式");
    }
    if (DisplayMode == kHire) {
      label(80, 300, 0xFFE0, "价钱");
      label(120, 300, 0xFFFF, std::to_string(shown.Price) + " " + "两");
    }
  }
  const std::string page = PageText();
  // Right-aligned at x 515 with 8 pixels for each character: "1/10" starts at 483 and "10/10" at
  // 475.
  if (!page.empty()) label(515 - 8 * static_cast<int32_t>(page.size()), 90, 0xFFFF, page);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// Returns false, with a note, when no mercenary follows the role. In battle only the mode chooser
// opens; otherwise the attributes page does.
bool Trf_MercenaryForm::OpenCurrentMercenary(bool inBattle) {
  if (!qm_Role1 || qm_Role1->FMercenaryIndex == 0) {
    AddNote("目前无佣兵跟随,无法使用此指令", 0);
    return false;
  }
  Trf_MercenaryForm& form = EnsureManagedForm(PetsState::Of(PetsModule::Get()).MercenaryForm);
  Trf_Mercenary r;
  r.Id = qm_Role1->GetMercenaryId();
  r.Name = qm_Role1->GetMercenaryName().substr(0, 10);
  r.Level = qm_Role1->GetMercenaryLevel();
  r.Exp = qm_Role1->GetMercenaryExp();
  r.Qi = qm_Role1->GetMercenaryQi();
  r.MaxQi = qm_Role1->GetMercenaryMaxQi();
  r.Mode = qm_Role1->GetMercenaryMode();
  // ShowKind refuses an empty list, so this one record is what lets the attributes page open, even
  // though that page then reads the role directly.
  form.Records.assign(1, r);
  if (inBattle) MercenaryChooser().ShowList(0);
  else form.ShowKind(kAttributes);
  return true;
}

// The limit is checked only when there is a role. The list is rebuilt from the kind table on each
// opening, in table order, so page n shows kind n.
bool Trf_MercenaryForm::OpenHireList() {
  if (qm_Role1 && qm_Role1->MercenarySlotsFull()) {
    AddNote("你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!", 0);
    return false;
  }
  Trf_MercenaryForm& form = EnsureManagedForm(PetsState::Of(PetsModule::Get()).MercenaryForm);
  form.Kind = kHire;
  form.Records.clear();
  for (const MercenaryKindRec& k : MercenaryKinds) {
    Trf_Mercenary r;
    r.Id = k.Id;
    r.Name = std::string(k.Name);
    r.Level = k.Level;
    r.Price = k.Price;
    r.Exp = k.Exp;
    // An offered mercenary is shown with full qi.
    r.Qi = r.MaxQi = k.Qi;
    form.Records.push_back(r);
  }
  form.ShowKind(kHire);
  return true;
}

void Trf_MercenaryForm::OpenHousePurchase(int32_t lot, uint8_t lotByte, uint16_t scene) {
  Trf_MercenaryForm& form = EnsureManagedForm(PetsState::Of(PetsModule::Get()).MercenaryForm);
  form.HouseLot = lot;
  form.HouseLotByte = lotByte;
  form.HouseScene = scene;
  // Has to come before ShowKind, which keeps the index in house mode and sets the buttons by it.
  // Lot 190 belongs to group 3, so browsing starts at style 12.
  form.CurrentIndex = HouseGroupFirstStyle(HouseLotGroup(lot));
  form.HouseRect = HouseStyleRect(form.CurrentIndex);
  form.ShowKind(kHouse);
}

// ---- the action-mode chooser ----------------------------------------------

Trf_ListForm::Trf_ListForm() {
  SetBounds(300, 150, 238, 150);
  Picture = WidgetCanvas().FindPicture("add006");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(212, 10, 16, 16);
  CloseButton->Picture = WidgetCanvas().FindPicture("cls002");
  CloseButton->OnMouseDown = [] {
    if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  };
  SetVisible(false);
}

// Texts is rebuilt from Entries on each showing, so changed entries appear the next time it opens.
// CurrentMode is read only here and stays as it was while the chooser is open.
void Trf_ListForm::ShowList(uint8_t kind) {
  Kind = kind;
  CurrentMode = qm_Role1 ? qm_Role1->GetMercenaryMode() : 0;
  Texts.clear();
  for (const Trf_ListContent& e : Entries) Texts.push_back(e.Text);
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

// Two columns of four: entry 6 is the third of the right column, at x 130 and y 43 + 21 * 2 = 85.
// The areas are 13 high in steps of 21, so a press between two rows hits nothing.
int Trf_ListForm::EntryAt(int32_t x, int32_t y) const {
  for (int i = 0; i < 8 && static_cast<size_t>(i) < Texts.size(); ++i) {
    const int32_t ex = Left + (i < 4 ? 30 : 130), ey = Top + 43 + 21 * (i % 4);
    if (PointInRect(TRect{ex, ey, ex + 80, ey + 13}, x, y)) return i;
  }
  return -1;
}

// A choice hands its press on to the close button, which hides the chooser
// when its pressed look ends.
void Trf_ListForm::ChooseEntry(int i, TShiftState shift, int32_t x, int32_t y) {
  // EntryAt's -1 ends here, so a press beside the entries leaves the chooser open.
  if (i < 0 || static_cast<size_t>(i) >= Texts.size()) return;
  // The entry's position is sent as the mode number. With another Kind the press still closes the
  // chooser but sends nothing.
  if (Kind == 0 && qm_MsgSender) SendMercenaryMode(*qm_MsgSender, 1, 0, "", static_cast<uint8_t>(i));
  CloseButton->MouseDown(shift, x, y);
}

void Trf_ListForm::MouseDown(TShiftState shift, int32_t x, int32_t y) { ChooseEntry(EntryAt(x, y), shift, x, y); }

void Trf_ListForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 46, Top + 15, 0, 0x0841, 0, 224, 15, Title, true);
}

void Trf_ListForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const int hovered = EntryAt(MenuMouseX(), MenuMouseY());
  for (int i = 0; i < 8 && static_cast<size_t>(i) < Texts.size(); ++i) {
    // The same layout as in EntryAt; the two must change together or the lit entry and the pressed
    // one would differ.
    const int32_t x = Left + (i < 4 ? 30 : 130), y = Top + 43 + 21 * (i % 4);
    const bool over = i == hovered;
    // The entry under the mouse takes its colour before the current mode does, so the current
    // mode's own colour is not seen while it is hovered.
    const uint16_t colour = over ? 0xFFE0 : (i == CurrentMode ? 0xF800 : 0x001F);
    WidgetCanvas().DrawText(0, x, y, 0, colour, over ? 0xF800 : 0, 800, 15, Texts[static_cast<size_t>(i)], !over);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

Trf_ListForm& MercenaryChooser() {
  // Has to be read before EnsureManagedForm fills the pointer. It lets the entries be added once
  // only; otherwise each call would append eight more.
  const bool made = PetsState::Of(PetsModule::Get()).MercenaryListForm == nullptr;
  Trf_ListForm& chooser = EnsureManagedForm(PetsState::Of(PetsModule::Get()).MercenaryListForm);
  if (made) {
    chooser.Title = "请点选佣兵行动模式";
    for (uint32_t i = 0; i < 8; ++i) chooser.Entries.push_back({std::string(kMercenaryModeNames[i])});
  }
  return chooser;
}
