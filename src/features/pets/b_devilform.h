// The little ghost's window: a pet of its own with an age that decides its
// stage (picture, special attack and skill), hit points, hunger,
// experience, a name, and a grid of the bag's food that suits the stage.
// One instance while it exists; the server sends every value.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/kits/b_itemgrid.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TB_DevilForm : public Tqm_Form {
 public:
  static constexpr uint16_t kGhostItem = 45030;
  static constexpr size_t kNameBytes = 10;

  TB_DevilForm();

  uint8_t Unnamed = 1;
  uint8_t NameSent = 0;
  std::string GhostName;  // at most 10 bytes
  std::string NameLabel;  // the whole name as shown
  int32_t NameLeft = 350;
  uint32_t MaxHP = 0, HP = 0;
  int32_t HungerBarWidth = 0;
  uint16_t GhostFigure = 0;  // the character picture of the stage
  uint8_t Frame = 0;
  uint32_t FrameTime = 0;
  uint8_t Stage = 0;
  std::string StageText, AttackText = "特殊攻击:", SkillText = "特殊技能:", HPText = "HP:", ExpText = "经验值:";
  int32_t FoodScrollCount = 0;

  void SetGhostAge(uint16_t age);
  // Hit points below 1 close the window.
  void SetGhostHP(uint32_t hp);
  void SetGhostMaxHP(uint32_t hp);
  void SetGhostExp(uint32_t exp);
  void SetGhostSkill(uint8_t skill);
  // The bar's width; 0 ends the ghost (abandon request, closed); 1..6 the
  // ghost complains in the message log.
  void SetGhostHunger(uint8_t hunger);
  void SetGhostName(const std::string& name);
  // The name prompt's answer (first name and rename).
  void GhostNameEntered(bool ok, const std::string& text);
  void AskRenameGhost();
  void AbandonGhostConfirmed(uint8_t yes, int32_t kind);
  // The bag's food of the current stage, in slot order, into the grid.
  void FillGhostFood();
  // The grid's click on a food entry feeds the ghost with it.
  void FeedGhost(int32_t index);
  // The animation: a step when more than 150 ms passed (8 frames).
  void StepGhostFrame(uint32_t now);
  // The backgrounds, the bar and the texts; the food grid draws itself.
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The food: 5 columns by 4 rows shown, scrolled by the bar a row a step.
  TB_ItemGrid* FoodGrid = nullptr;
  TDrel_ScrollBar* FoodBar = nullptr;
  Tqm_Button* AbandonButton = nullptr;
  Tqm_Button* RenameButton = nullptr;
  Tqm_Button* CloseButton = nullptr;  // hides only: the ghost stays
};

// Makes and registers the window (hidden) when it does not exist.
TB_DevilForm& OpenDevilForm();
void ActivateDevilForm();
void CloseDevilForm();
// The little-ghost item used outside battle: the first name asked (or the
// poison art refused), else the window shown with its food.
void UseLittleGhostItem();
// The food item of a stage (0, 1, 2).
uint16_t GhostFoodOf(uint8_t stage);
