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

#include "graphics/widgets/qm_grbasic.h"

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
  int32_t EditedLine = -1;
  bool PickerOpen = false;

  void FillLifeTab();
  void LifeTabClick();
  void MartialTabClick();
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
};

// "(日)伐木" and the like; "" for a kind of no name.
std::string AdvancedSkillName(uint8_t group, uint8_t kind);

extern Wex_DelSKillForm* WexDelSkillForm;
// The NPC service: made, registered, shown and modal.
void OpenDelSkillForm();
void CloseDelSkillForm();
// The reply 0x7A: the own role's skills, the window refreshed, "删除成功".
void ApplySkillsRemoved(std::string_view payload);
