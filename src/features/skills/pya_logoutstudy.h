// The offline practice window: lists the role's martial skills with level
// and proficiency, checks the chosen one against the practice rules and, on
// start, uses a practice token (37368) and tells the server the skill to
// practise while logged out. One instance (PyaLogoutStudy).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_CloseButton;
class TPya_Scroll;

class TPya_LogoutStudy : public Tqm_Form {
 public:
  static constexpr int32_t kRows = 9;
  static constexpr uint16_t kTokenItem = 37368;

  TPya_LogoutStudy();
  ~TPya_LogoutStudy() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Refills the list from the role's skills; active and modal.
  void Open();
  // Entry index (0..49) takes the skill, its level and experience (with
  // the skill's name); an index past the list adds the entry.
  void SetEntry(size_t index, uint16_t skill, int32_t level, int32_t experience);
  static constexpr size_t kEntries = 50;
  // The start button: with a skill chosen, uses a token and sends it.
  void Start();
  // Whether the skill at the level may be practised (notes the refusal).
  bool CanStudy(uint16_t skill, int32_t level);
  bool CheckRequirements(int32_t teachClass, uint16_t skill);
  bool CheckSchool(uint16_t skill);
  static bool CheckLevelCap(uint16_t skill, int32_t level);
  // The screen rectangle of drawn row r (0..8).
  TRect RowRect(int32_t r) const;

  // The last drawn row; the rows drawn start at row 0.
  int32_t LastRow = kRows - 1;
  int32_t Selected = -1;
  TPya_Scroll* Scroll = nullptr;
  std::vector<std::string> Names;
  std::vector<int32_t> SkillIds, Levels, Experience;
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_Button* StartButton = nullptr;
  int32_t TrackPicture = -1;
};

// Makes the window when there is none, registers it and opens it.
TPya_LogoutStudy& OpenLogoutStudy();
void CloseLogoutStudy();
