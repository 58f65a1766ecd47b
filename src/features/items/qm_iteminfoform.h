// The item description pop-up: the picture, the description text and the
// fixed lines of one item, shown as the window manager's pop-up next to what
// the mouse points at. One instance for the game stage; BuildItemInfo fills it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/qm_textutil.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_label.h"

class Tqm_ItemInfoForm : public Tqm_Form {
 public:
  Tqm_ItemInfoForm();
  ~Tqm_ItemInfoForm() override;

  void Paint() override;
  // Paints, then the labels; never takes the hover, so the item under the
  // pop-up stays hovered.
  void Draw(Tqm_MenuHandler& handler) override;

  // The usage-condition lines (required skill and attribute, the warning,
  // the holy-beast lines), placed from Height - 20; ends with Height 288.
  void ShowUsageConditions();

  int32_t TextLeft = 155;
  int32_t TextTop = 30;
  uint16_t ItemId = 0;
  uint16_t DataWord = 0;
  uint8_t DataByte = 0;
  std::string Description;

  // The lines, in the order of creation (an earlier one is drawn over a
  // later one at the same place).
  Tqm_FixedLabel* NameLabel = nullptr;
  Tqm_FixedLabel* PriceLabel = nullptr;
  Tqm_FixedLabel* EffectLabel1 = nullptr;
  Tqm_FixedLabel* EffectLabel2 = nullptr;
  Tqm_FixedLabel* EffectLabel3 = nullptr;
  Tqm_FixedLabel* BonusLabel = nullptr;
  Tqm_FixedLabel* SkillReqLabel = nullptr;
  Tqm_FixedLabel* AttrReqLabel = nullptr;
  Tqm_FixedLabel* PoisonLabel1 = nullptr;
  Tqm_FixedLabel* PoisonLabel2 = nullptr;
  Tqm_FixedLabel* PoisonLabel3 = nullptr;
  Tqm_FixedLabel* WeightLabel = nullptr;
  Tqm_FixedLabel* ConditionLabel = nullptr;
  Tqm_FixedLabel* WarnLabel1 = nullptr;
  Tqm_FixedLabel* WarnLabel2 = nullptr;
  Tqm_FixedLabel* ExtraLabel1 = nullptr;
  Tqm_FixedLabel* ExtraLabel2 = nullptr;
  Tqm_FixedLabel* ExtraLabel3 = nullptr;
  Tqm_FixedLabel* SpareLabel = nullptr;
  std::array<Tqm_FixedLabel*, 8> PanelLabels{};  // [1..7]
  Tqm_FixedLabel* TrainingLabel = nullptr;
};

// Fills the pop-up with the description of one item instance (id, data word,
// data byte), centres it on (x, y) at least 20 pixels inside the 800 x 600
// screen, and makes it the window manager's pop-up. price -1 shows no price.
// Every value may come from another player's item: an unknown id gives an
// empty description, a table index out of range the empty text. Nothing
// without a pop-up.
void BuildItemInfo(Tqm_ItemInfoForm* panel, uint16_t itemId, uint16_t dataWord, uint8_t dataByte, int32_t x,
                   int32_t y, int32_t price);

// The word of an effect code followed by a blank ("精 "), or "" for a code
// without a word.
std::string ItemEffectName(int32_t code);

