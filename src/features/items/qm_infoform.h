// The attribute sheet: the own role's figure on its body map and eleven
// pages of values that two arrows leaf through (basic values, attributes,
// relations, partner values, resistances, life skills, two pages of
// advanced life skills, two of basic skills and states, third-tier life
// skills). Refresh writes the values when the sheet opens; the figure, the
// body map and the drawn pages follow the role on every frame.
#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_label.h"
#include "ui/qm_figuremap.h"

class Tqm_AddButton;
class TDrel_ScrollBar;
class Tqm_Role;

// Makes a hidden label of a sheet page (page -1: shown on every page).
using SheetLabelMaker = std::function<Tqm_FixedLabel*(int page, int32_t x, int32_t y, int32_t width,
                                                      uint16_t colour, std::string_view text, uint8_t align)>;
// A label of a paged window: placed, coloured, hidden, and added to its
// page's group when group is given.
Tqm_FixedLabel* NewPagedLabel(Tqm_Form* owner, std::vector<Tqm_GrBasic*>* group, int32_t x, int32_t y,
                              int32_t width, uint16_t colour, std::string_view text, uint8_t align);

// The role name under the portrait and page 0 (sex, birthday, nickname and
// the five current/maximum values: jing, qi, shen, inner force, load), the
// same on the attribute sheet and on the merchant sheet.
struct SheetBasicLabels {
  Tqm_FixedLabel* RoleName = nullptr;
  Tqm_FixedLabel* SexValue = nullptr;
  Tqm_FixedLabel* BirthdayValue = nullptr;
  Tqm_FixedLabel* NicknameValue = nullptr;
  std::array<Tqm_FixedLabel*, 5> BasicValues{};

  void MakeBasicLabels(const SheetLabelMaker& label);
  // Writes Tqm_InfoForm::BasicTexts' nine texts (an empty sex keeps the
  // old one).
  void ShowBasicTexts(const std::array<std::string, 9>& basic) const;
};

// The frame both sheets share: size and background, the body map with its
// wandering figure, the page arrows and the close button.
struct SheetFrame : Tqm_FigureMap {
  Tqm_Button* LeftArrow = nullptr;
  Tqm_Button* RightArrow = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;

  void MakeFrame(Tqm_Form& form, std::function<void()> prev, std::function<void()> next, std::function<void()> close);
};

class Tqm_InfoForm : public Tqm_Form, public SheetFrame, public SheetBasicLabels {
 public:
  static constexpr int kPages = 11;
  static constexpr int kStateLines = 4;
  static constexpr int kRows = 12;  // header or first row, then rows 1..11

  using BodyMap = Tqm_FigureMap::BodyMap;

  Tqm_InfoForm();
  ~Tqm_InfoForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Writes the values that this sheet shows from the own role and decides
  // which pages the arrows visit.
  void Refresh();
  // Shows the label group of Page and hides the others (a page outside
  // 0..10 changes nothing).
  void ShowPage();
  void NextPage();
  void PrevPage();
  void CloseButtonDown();

  // The state codes of page 9 in the order shown.
  void BuildStateList(const Tqm_Role& role);
  // The text of a state code of the list.
  std::string StateText(const Tqm_Role& role, int32_t code) const;
  // The state list of a role with the two poison-guard texts (shared with
  // the merchant sheet).
  static std::vector<int32_t> StatesOf(const Tqm_Role& role, const std::string& commonGuard,
                                       const std::string& itemGuard);
  static std::string StateTextOf(const Tqm_Role& role, int32_t code, const std::string& commonGuard,
                                 const std::string& itemGuard);
  // A date-time as the state lines show it: year/month/day,hh:mm.
  static std::string StateDateText(double dateTime);
  // Page 0 and the role name, shared with the merchant sheet: the values'
  // texts in the order role name, sex, birthday, nickname, jing, qi, shen,
  // inner force, load (sex is empty for an unknown sex code). Writes the
  // carried weight into the role.
  static std::array<std::string, 9> BasicTexts(Tqm_Role& role);
  // The organisation's name, rank and title; false when the organisation
  // table does not hold the role's organisation (the labels keep their text).
  static bool OrgTexts(const Tqm_Role& role, std::array<std::string, 3>& out);
  void FillAdvancedPage1(const Tqm_Role& role);
  void FillAdvancedPage2(const Tqm_Role& role);
  void FillThirdTierPage(const Tqm_Role& role);
  static bool HasThirdTierSkill(const Tqm_Role& role);

  // ---- the point pages (page 3: the special weapon's points; page 4: the
  // resistance points) ----
  // Makes the five minus buttons and the weapon-point button (hidden).
  void MakePointButtons();
  // Page 3: the equipped special weapon's proficiency and attribute points;
  // shows WeaponPointButton (tagged with the weapon's record key) while it
  // has points to spend.
  void PaintWeaponPage();
  // Page 4: the five resistances, their points and the points left.
  void PaintResistPage();
  // Minus button k (1..5): asks to take a point off resistance k, when it
  // has any.
  void ResistMinusClick(int32_t k);
  void ResistMinusAnswer(bool ok, int32_t k);
  // The weapon-point button: the attribute choice list of the record.
  void WeaponPointClick(int32_t tag);

  // Whether the role's value breaks the rule of its sect: kind 1 killing
  // aura, 2 spouse, 3 PK value, 4 morality.
  static bool BreaksSchoolRule(const Tqm_Role& role, int32_t sect, int32_t kind);
  // The name of a sect's own skill (empty for a sect without one).
  static std::string SectSkillName(int32_t sect);
  // The proficiency of an advanced life skill in percent of its level:
  // proficiency x 100 div (10 x (points + 4)^2).
  static uint32_t AdvancedPercent(uint16_t points, uint32_t proficiency);
  // Third-tier life skills are the role's second table of work skills
  // (FWorkSkills2), entry i belonging to life skill i.
  uint8_t AdvancedPages = 0;
  int32_t Page = 0;
  int32_t LastPage = 0;
  std::vector<int32_t> StateList;
  std::string CommonPoisonGuard;
  std::string ItemPoisonGuard;
  // Minus buttons [1..5] of page 4 ([0] unused) and the button of page 3.
  std::array<Tqm_AddButton*, 6> ResistMinusButtons{};
  Tqm_AddButton* WeaponPointButton = nullptr;
  // The scroll bar beside page 4's rows (five entries, nothing to scroll);
  // it and its parts show on that page alone.
  TDrel_ScrollBar* ResistBar = nullptr;

  // Page 1: satiety, hydration, the nine attribute rows (money, strength,
  // courage, insight, fortune, composure, agility, constitution, fame) and
  // the values below them.
  Tqm_FixedLabel* SatietyValue = nullptr;
  Tqm_FixedLabel* HydrationValue = nullptr;
  std::array<Tqm_FixedLabel*, 9> AttributeValues{};
  Tqm_FixedLabel* WeaponStrengthValue = nullptr;
  Tqm_FixedLabel* ArmourStrengthValue = nullptr;
  Tqm_FixedLabel* KillingAuraValue = nullptr;
  Tqm_FixedLabel* LearnPointsValue = nullptr;
  Tqm_FixedLabel* CombatExpValue = nullptr;
  // Page 2: relation titles (13 the sect skill's name) and values (spouse,
  // master, sect, sect rank, sect skill level and proficiency, organisation,
  // its rank and title, PK value, world experience, morality).
  std::array<Tqm_FixedLabel*, 14> RelationTitles{};
  std::array<Tqm_FixedLabel*, 12> RelationValues{};
  // Page 3: teamwork, rapport, joined partner, self-castration, amusement
  // coins; the other rows are drawn by the page's painter.
  std::array<Tqm_FixedLabel*, kRows> PartnerValues{};
  // Page 5: the life skills (index 0 the headers).
  std::array<Tqm_FixedLabel*, kRows> WorkNames{}, WorkLevels{}, WorkProfs{};
  // Page 8: basic skills 0..10.
  std::array<Tqm_FixedLabel*, 11> BasicSkillLevels1{}, BasicSkillProfs1{};
  // Page 9: basic skills 11..14, literacy and trade.
  std::array<Tqm_FixedLabel*, 6> BasicSkillLevels2{}, BasicSkillProfs2{};

  std::array<Tqm_FixedLabel*, kRows> AdvancedNames1{}, AdvancedLevels1{}, AdvancedProfs1{};
  std::array<Tqm_FixedLabel*, kRows> AdvancedNames2{}, AdvancedLevels2{}, AdvancedProfs2{};
  std::array<Tqm_FixedLabel*, kStateLines> StateLines{};
  std::array<Tqm_FixedLabel*, kRows> ThirdTierNames{}, ThirdTierLevels{}, ThirdTierProfs{};
  std::array<Tqm_FixedLabel*, 2> ThirdTierHeaders{};
  // The widgets each page's setter shows and hides.
  std::array<std::vector<Tqm_GrBasic*>, kPages> PageGroups;

 private:
  Tqm_FixedLabel* NewSheetLabel(int page, int32_t x, int32_t y, int32_t width, uint16_t colour,
                                std::string_view text = {}, uint8_t align = 0);
  void ShowStateLines(const Tqm_Role& role);
};
