// The skill removal window: levels of the eleven basic life skills, whole
// advanced life skills (life-skill tab) or whole martial skills (martial
// tab) are marked in a check-box list; a basic life skill asks how many
// levels (10..100); the delete button hands the removal over to the
// password and dark-code confirmation.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_tabbutton.h"

class Wex_DelSKillForm;

// The check-box list of the removal window: eleven rows shown from TopLine;
// a left press on a row marks its line, a right press on a line's text
// unmarks it. The lines and marks are the window's.
class Wex_DelSkillListBox : public Tqm_GrBasic {
 public:
  explicit Wex_DelSkillListBox(Wex_DelSKillForm* owner);
  static constexpr int kShownRows = 11;

  int32_t SelectedLine = -1;
  int32_t TopLine = 0;
  uint8_t FontSizeKind = 0;
  int32_t CharWidth = 8, LineHeight = 15;
  int32_t CheckPicture = -1;  // two 11 x 12 cells: unmarked, marked

  // 8 x 15, 10 x 19 or 12 x 24 pixels for kinds 0, 1 and 2.
  void SetFontSize(uint8_t kind);
  // The shown row (0..10) whose marking band holds the screen point; -1.
  int32_t RowAt(int32_t x, int32_t y) const;
  // The line whose text rectangle holds the screen point; -1.
  int32_t TextLineAt(int32_t x, int32_t y) const;
  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;

 private:
  TPoint ListOrigin() const;
  Wex_DelSKillForm* Owner;
};

// The small window that asks how many levels of a basic life skill go
// (10 to 100); its OK button without a choice unmarks the line.
class TPelk_PickSkillPtForm : public Tqm_Form {
 public:
  TPelk_PickSkillPtForm();
  Tqm_Button* OkButton = nullptr;
  // The choice (0..9) under a screen point; -1.
  int32_t ChoiceAt(int32_t x, int32_t y) const;
  void Show();
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
};

class Wex_DelSKillForm : public Tqm_Form {
 public:
  static constexpr int kMaxLines = 240;
  static constexpr int kBasicLines = 11;

  Wex_DelSKillForm();

  int32_t Tab = 1;  // 1 life skills, 2 martial skills, 3 life skills while picking or after delete
  std::vector<std::string> Lines;
  std::vector<std::string> LifeNames, MartialNames;
  std::array<uint8_t, kMaxLines> Marks{};
  std::array<uint8_t, kMaxLines> Levels{};
  std::vector<int> AdvancedMap;
  std::vector<std::string> AdvancedPicks;
  std::string Request;
  bool PickerOpen = false;

  void FillLifeTab();
  void LifeTabClick();
  void MartialTabClick();
  // The martial names from the role's records and their lines.
  void FillMartialLines();
  // A left press on line n: marked; a basic life skill on the life tab
  // opens the level picker.
  void MarkLine(int32_t n);
  // A right press on line n's text.
  void UnmarkLine(int32_t n);
  // The picker's choice i (0..9: 10 x (i + 1) levels) or its OK button
  // without a choice (choice -1: the line's mark goes).
  void PickLevels(int choice);
  // Builds the request and hands over to the confirmation (mode 3).
  void DeleteClick();
  void Refresh();
  // The role's martial records packed without gaps.
  static void PackMartialSkills();
  // The background; the list follows the scroll bar.
  void Paint() override;

  Wex_DelSkillListBox* List = nullptr;
  TDrel_ScrollBar* Bar = nullptr;
  Tqm_Button* DeleteButton = nullptr;
  Tqm_TabButton* LifeTab = nullptr;
  Tqm_TabButton* MartialTab = nullptr;
  Tqm_Button* CloseButton = nullptr;
};

// "(日)伐木" and the like; "" for a kind of no name.
std::string AdvancedSkillName(uint8_t group, uint8_t kind);

// The NPC service: made, registered, shown and modal.
void OpenDelSkillForm();
void CloseDelSkillForm();
// The reply 0x7A, one skill at a time, then its end. A life skill (index
// into the role's work skills, others ignored) takes its new level:
void ApplyLifeSkillLowered(uint16_t index, uint8_t level);
// A martial skill (id 0 nothing) leaves the role's skills and special
// slots, the rest packed together:
void ApplyMartialSkillRemoved(uint16_t id);
// The window refreshed on its first tab, "删除成功".
void FinishSkillsRemoved();
