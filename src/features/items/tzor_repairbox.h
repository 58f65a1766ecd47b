// The repair box: a paged list of the carried equipment that a box item can
// repair, with each item's quality; the player ticks up to the box's uses
// left and confirms, and one repair request leaves.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_CloseButton;

struct RepairCandidateRec {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t Byte = 0;   // the item's current quality points
  uint8_t Full = 0;   // the full quality of its record
  std::string Name;
  std::string QualityText;  // the rate in percent and "％"
  uint8_t Selected = 0;
};

class Tzor_RepairBox : public Tqm_Form {
 public:
  static constexpr int32_t kRows = 10;

  Tzor_RepairBox();

  // Keeps the box and its uses left, derives the repair class and draws the
  // title, the uses and the rows of the page; then active and modal.
  void DrawContent(uint16_t boxId, uint8_t usesLeft);
  // The candidates of the repair class, in slot order (the first container
  // for the class, the second for the class plus 1); then the first page.
  void FillCandidates();
  void ShowPage();
  void PrevPage();
  void NextPage();
  void Confirm();
  void Close();

  bool ClosesItself() const override { return true; }
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Toggles the candidate of the row under the point.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The repair class of a box (0 for another item) and whether it is one.
  static int32_t RepairClassOf(uint16_t boxId);
  // The quality rate (0..100 and more) of b points of f; and its state text
  // and colour.
  static int32_t QualityRate(uint8_t b, uint8_t f) { return b * 100 / f; }
  struct QualityState {
    const char* Text;
    uint16_t Colour;
  };
  static QualityState StateOf(uint8_t b, uint8_t f);

  uint16_t BoxId = 0;
  uint8_t UsesLeft = 0;
  int32_t RepairClass = 0;
  // Entry 0 holds no item; the candidates are 1..CandidateCount-1.
  std::vector<RepairCandidateRec> Candidates;
  std::array<RepairCandidateRec, kRows> Rows{};
  int32_t CandidateCount = 0;
  int32_t SelectedCount = 0;
  int32_t Page = 1;
  int32_t PageCount = 1;

 private:
  int32_t Background = -1, ListPicture = -1, TickPicture = -1;
  // The candidate shown on row r (0-based) of the current page, or null.
  RepairCandidateRec* CandidateOfRow(int32_t row);
};

// Using a repair box: nothing while one is open; else the window made,
// registered, drawn for the box and filled.
void OpenRepairBox(uint16_t boxId, uint8_t usesLeft);
