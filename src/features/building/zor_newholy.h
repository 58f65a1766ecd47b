// The holy beast of a headquarters map: its window (city, name, level,
// experience bar and animated figure, with a feed button), the feeding
// window (the feeding items of the fourth container; a click asks how many
// and sends 0x22) and the head's input of the money of one feeding unit
// (0x20).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TDrel_Grid;
class Tqm_Editor;

// A holy beast as the stage keeps it.
struct HolyBeastRec {
  uint8_t Kind = 0;  // 0 while the beast has not grown
  uint8_t Level = 0;  // 1..5
  int32_t Experience = 0;
  int32_t Figure = 0;  // the figure id drawn
};

// The beast of a map: map mod 9600, minus 5 above 5 (9601..9605 and
// 9606..9610 give 1..5, 9611..9613 give 6..8); below 1 for other maps.
int32_t HolyBeastIndex(int32_t map);
// The stage's record of beast 1..8 (set at the game stage's start; unset,
// or for another index, an empty record).
extern std::function<HolyBeastRec(int32_t beast)> HolyBeastOfIndex;
// The record of the beast of the map the own character stands on.
HolyBeastRec CurrentHolyBeast();
// True on the holy-beast maps 9601..9613.
inline bool OnHolyBeastMap(int32_t map) { return map >= 9601 && map <= 9613; }

class Tzor_NewHoly : public Tqm_Form {
 public:
  // beast: the record of the map's beast, copied once.
  Tzor_NewHoly(const HolyBeastRec& beast, uint8_t index);

  void Show();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void DrawBeast();

  // The bar's width: level 1..4 twice the experience div the level's
  // divisor, at most 229; level 5 the full 229; another level 0.
  static int32_t BarWidth(uint8_t level, int32_t experience);
  // The bar label of the level ("" for a level outside 1..5).
  static std::string BarLabel(uint8_t level);
  // The animation step: 200 ms for figures 44016..44030, else 100 ms.
  static uint16_t StepDelay(int32_t figure);
  // Where the figure stands; figures without a place at (320, 340).
  static TPoint FigurePlace(int32_t figure);

  Tqm_CloseButton* CloseButton = nullptr;
  uint32_t StepTime = 0;
  uint16_t Delay = 100;
  int32_t StovePicture = -1, BarPicture = -1, ButtonPicture = -1;
  uint8_t Frame = 0;
  HolyBeastRec Beast;
  uint8_t Index = 0;
};

class Tzor_HolyGrowItem : public Tqm_Form {
 public:
  Tzor_HolyGrowItem();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void FillGrid();
  int32_t CountSlots(uint16_t itemId, uint16_t word) const;
  void CellClick(uint16_t itemId, uint16_t word);
  void CountAnswer(bool ok, int32_t number);
  void CloseClick();

  Tqm_Button* LeaveButton = nullptr;
  uint8_t PromptOpen = 0;
  int32_t Available = -1;
  uint16_t ItemId = 0;
  TDrel_Grid* Grid = nullptr;
};

// True for an item that feeds a beast of the kind: its first effect is
// 8000 + kind, or 8004 (every kind).
bool IsHolyFeedItem(uint16_t itemId, uint8_t kind);

class TInputEditForm : public Tqm_Form {
 public:
  TInputEditForm();

  void Show();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void OkClick();
  void Close();

  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  Tqm_Editor* Editor = nullptr;
};

void CloseNewHoly();
void CloseHolyGrowItem();
// The feeding window, made when missing, shown and registered.
Tzor_HolyGrowItem& OpenHolyGrowItem();
