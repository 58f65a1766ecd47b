// The point-allocation window of the point items: the item gives a budget of
// skill value (kind 0) or proficiency (kinds 1 to 10); the player books it
// on the role's martial skills row by row through a number prompt, and the
// confirm button sends the whole distribution in one message. The server's
// caps (a level cap and a proficiency cap per skill) decide which skills
// may take points. One instance (ZorDrillWugon) while it is open.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/skills/drel_drillwugon.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_ScrollButton;

class Tzor_DrillWugon : public Tqm_Form {
 public:
  Tzor_DrillWugon();

  static constexpr int32_t kEntries = 50;
  static constexpr int32_t kMaxRows = 9;
  static constexpr int32_t kRowsTop = 80, kRowStep = 21, kRowHeight = 16, kRowLeft = 10, kRowRight = 282;

  struct CapEntry {
    uint16_t LevelCap = 0;
    uint32_t ProficiencyCap = 0;
    uint16_t SkillId = 0;
  };
  struct Allocation {
    uint16_t SkillId = 0;
    int32_t Points = 0;
  };

  std::vector<PracticeSkillRecord> Skills;
  int32_t Selected = -1;
  int32_t OfferedMaximum = 0;  // the upper bound of the current prompt
  int32_t TopRow = 0, RowsShown = 0;
  int32_t Remaining = 0;       // the budget left
  uint8_t ItemKind = 0;
  std::array<CapEntry, kEntries> Caps{};
  std::array<Allocation, kEntries> Allocations{};
  // The distribution waiting for the question about the budget left.
  std::vector<std::pair<uint16_t, int32_t>> PendingAllocation;
  std::array<Tqm_Button*, 3> Buttons{};  // up, down, confirm (children)
  // The list's thumb (a child), dragged between kThumbMin and the
  // window's height - 50.
  Tqm_ScrollButton* Thumb = nullptr;
  static constexpr int32_t kThumbMin = 78;

  // The budget of an item kind (0 for a kind above 10).
  static int32_t BudgetOf(uint8_t kind);
  // Kinds 9 and 10 take only the skills of their lists.
  static bool IsAllowedSkill(uint8_t kind, uint16_t skill);
  // The prompt's input length of an item kind.
  static int32_t InputLengthOf(uint8_t kind);

  // Sets the budget and asks the server for the caps (kinds 0..10).
  void SetItemKind(uint8_t kind);
  void FillSkillList();
  // The caps in order, the first 50 taken (the entries past them stay).
  void SetCaps(const std::vector<CapEntry>& caps);
  // The proficiency cap of the skill at a level (-1: no more points) and
  // whether the level is not the last one before the cap.
  std::pair<int64_t, uint8_t> CapInfo(uint16_t skill, int32_t level) const;
  void PointsEntered(bool ok, int32_t amount);
  void Finish();
  void SendAllocation(bool ok);
  void Close();
  void ScrollUp();
  void ScrollDown();
  // The thumb was dragged: the top row follows it (more than 9 rows).
  void ThumbMoved();
  // The thumb to the place of the top row.
  void PlaceThumb();

  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

 private:
  void ClickRow(int32_t row);
  void ShowAgain();
};

// Opens the window for a point item's kind (when none is open) and fills it.
Tzor_DrillWugon* OpenPointAllocation(uint8_t kind);
