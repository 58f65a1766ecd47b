// The crystal refiner (晶炼): three ingredient cells filled from the bag;
// the start button starts a five-second fire-and-smoke animation, after
// which the finish request carries the three ingredients and the cells
// empty again.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Mem8bit;

class TDrel_Grid;
class Tqm_Button;

class TPelk_StoneMaker : public Tqm_Form {
 public:
  static constexpr uint32_t kRefineMs = 5000;
  static constexpr uint32_t kFrameMs = 60;

  TPelk_StoneMaker();
  ~TPelk_StoneMaker() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void Open();
  // Closing while refining ends the animation without the finish request.
  void Close();
  // Whether cell c (1..3) takes the item.
  static bool CellAccepts(int cell, uint16_t itemId);
  // An item dropped into cell c: accepted (kept as the ingredient) or
  // refused with "该栏位无法放置此物品".
  bool CellItemIn(int cell, uint16_t itemId, uint8_t kind);
  // A click on a filled cell moves its item back to the bag.
  void CellClick(int cell);
  // The start button: cells 1 and 2 must be filled ("晶炼资料不足喔").
  void StartClick();
  // One step of the animation (every paint while refining): the finish
  // after kRefineMs, else the next frames every kFrameMs.
  void Animate();

  std::array<uint16_t, 3> Ingredient{};
  std::array<uint16_t, 3> IngredientKind{};
  uint32_t AnimStart = 0;  // 0: not refining
  uint32_t FrameTime = 0;
  uint8_t FireFrame = 0;   // 0..9
  uint8_t SmokeFrame = 0;  // 0..13
  TRect FireRect{};
  TRect SmokeRect{};
  TDrel_Grid* BagGrid = nullptr;
  std::array<TDrel_Grid*, 3> Cells{};
  Tqm_Button* StartButton = nullptr;
  int32_t Background = -1;
  // The fire and smoke frames, stacked downwards (none when the archive
  // lacks them).
  std::unique_ptr<Tqm_Mem8bit> FirePicture;
  std::unique_ptr<Tqm_Mem8bit> SmokePicture;
};

// Opens the refiner (made and registered when it is not open).
void OpenStoneMaker();
