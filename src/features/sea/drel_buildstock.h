// The shipyard's bottom panel: the captain's finish button, the buttons
// that scroll the stock row and the two slot rows, the arrows of the
// selected stock group, and the four build time bars with the workers'
// names. A worker's full time bar reports the part done (request 4) once,
// and again at most every 2 s while the server has not answered.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class TDrel_TimeBar;
struct ShipPartRec;

class TDrel_BuildStock : public Tqm_Form {
 public:
  static constexpr uint32_t kReportRepeatMs = 2000;
  TDrel_BuildStock();
  ~TDrel_BuildStock() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void EndBuilding();
  void StartTimeBar(int32_t place);
  void FreeTimeBar(int32_t place);
  void TickTimeBars();
  void ShowEntryArrows() { SetEntryButtons(true, true); }
  void SetEntryButtons(bool up, bool down);
  // For a class-1 ship the lower row's buttons stay hidden.
  void HideLowerRowButtons();
  // The part's name, durability, capacity, power and range or defence at
  // (x, y), lines 20 apart; the selected group's entry number last.
  void DrawPartInfo(const ShipPartRec& part, int32_t x, int32_t y, bool selected);

  Tqm_Button* FinishButton = nullptr;
  Tqm_Button *GroupsLeftButton = nullptr, *GroupsRightButton = nullptr;
  Tqm_Button *UpperBackButton = nullptr, *UpperOnButton = nullptr;
  Tqm_Button *LowerBackButton = nullptr, *LowerOnButton = nullptr;
  Tqm_Button *EntryUpButton = nullptr, *EntryDownButton = nullptr;
  std::array<std::unique_ptr<TDrel_TimeBar>, 4> TimeBars;
  // Per place: the own report of a full bar was sent, and when.
  std::array<bool, 4> Reported{};
  std::array<uint32_t, 4> ReportedAt{};
  int32_t InfoPlatePic = -1, DiscardPic = -1, HoverFramePic = -1, SelectFramePic = -1;
};

// The panel; null while the yard is not shown.
extern TDrel_BuildStock* BuildStock;
void OpenBuildStock();
void CloseBuildStock();
