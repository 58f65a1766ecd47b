// The martial-skill panel: the own role's martial skills sorted into 17
// categories (0..14 the role's skill slots, 15 the special techniques, 16 the
// unique arts). A column of ten category buttons selects a category; five
// rows of skill labels list its skills. Clicking a row chooses it as the
// category's active skill (a skill-select request); the row is marked at
// once and the panel is rebuilt by Refresh when the server's answer has been
// stored in the role. The battle's skill hot keys read Rows and RowCounts.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_label.h"

// One skill row of the panel: a fixed-width text that turns white on red
// under the mouse and is drawn in the marked colour, with a marker picture,
// when it is the active skill.
class Tqm_WugonLabel : public Tqm_Label {
 public:
  using Tqm_Label::Tqm_Label;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void SetMarked(bool flag);
  // The row's screen position (its parent's client origin plus Left, Top).
  TPoint RowPosition() const;

  int32_t RowWidth = 16;  // in half-width cells of 8 pixels
  bool Marked = false;
  uint16_t NormalColor = 0x0841;
  uint16_t MarkedColor = 0xF800;
  uint16_t HoverTextColor = 0xFFFF;
  uint16_t HoverBackColor = 0xF800;
  TValueEvent OnSelect;
  int32_t MarkerPicture = -1;
};

class Tqm_WugonForm : public Tqm_Form {
 public:
  static constexpr int kCategories = 17;
  static constexpr int kSpecialCategory = 15;
  static constexpr int kUniqueCategory = 16;
  static constexpr int kMaxRows = 50;
  static constexpr int kButtons = 10;
  static constexpr int kLabels = 5;

  Tqm_WugonForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Rebuilds every list from the own role and the skill tables and updates
  // every control.
  void Refresh();

  // Events of the controls.
  void CategoryClick(int32_t i);
  void SkillClick(int32_t i);
  void ScrollCategoriesUp();
  void ScrollCategoriesDown();
  void PrevCategory();
  void NextCategory();
  void RowUp();
  void RowDown();
  void CloseClick();

  void BuildUniqueArtMarks();
  void RecomputeMarks();
  void BuildSkillTexts();
  void UpdateSkillLabels();
  void UpdateCategoryButtons();
  void UpdateCategoryArrows();
  void UpdateRowArrows();
  // The role slot a unique art occupies; -1 for 5506 and ids outside 5500..5532.
  static int8_t UniqueArtSlot(int32_t id);
  // The panel category of the weapon kind (0 none, 11..15 the weapon kinds).
  static int32_t WeaponCategory(int32_t weaponKind);

  // The skill id of row `row` of a category, 0 when there is none (the
  // battle's hot keys read this).
  uint16_t SkillAt(int32_t category, int32_t row) const;
  // The category at the selected position (-1 when there are no positions).
  int32_t SelectedCategory() const;

  int32_t Selected = 0;
  std::array<std::array<int32_t, 2>, kCategories> Pictures{};  // background, button
  int32_t Top = 0;
  int32_t DefaultBackground = -1;
  std::vector<uint16_t> UniqueArtFlags;
  int32_t PositionCount = 0;
  std::array<Tqm_CardButton*, kButtons> CategoryButtons{};
  std::array<uint8_t, kCategories> PositionList{};
  std::array<uint16_t, kCategories> ChosenSkills{};
  std::array<uint8_t, 50> ChosenRows{};
  std::array<uint8_t, 51> RowCounts{};
  std::array<std::array<uint16_t, kMaxRows>, 51> Rows{};
  std::array<uint8_t, kCategories> FirstRows{};
  std::array<Tqm_WugonLabel*, kLabels> SkillLabels{};
  std::array<std::string, kMaxRows> RowTexts;
  Tqm_Button* RowUpButton = nullptr;
  Tqm_Button* RowDownButton = nullptr;
  Tqm_Button* CategoriesUpButton = nullptr;
  Tqm_Button* CategoriesDownButton = nullptr;
  Tqm_Button* PrevCategoryButton = nullptr;
  Tqm_Button* NextCategoryButton = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;

 private:
  void AppendRow(int32_t category, uint16_t id);
  void ShowSelectedCategory();
  void SetPressedStates();
};
