// The repair window shared by the two players of an item repair: the item
// to repair, the repair items it needs, the items given in return and the
// fee. The server relays every step to both sides (code 189).
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_Grid;
class Tqm_Editor;

class TPelk_HighLevelSkillRepair : public Tqm_Form {
 public:
  TPelk_HighLevelSkillRepair();

  // The grids (filled on tab 1): the item to repair (1 x 1), the repair
  // items needed (4 x 3) and the items given (4 x 2); the fee box (at most
  // 8 bytes).
  TDrel_Grid* ItemGrid = nullptr;
  TDrel_Grid* NeedGrid = nullptr;
  TDrel_Grid* GivenGrid = nullptr;
  Tqm_Editor* FeeBox = nullptr;
  // The repaired item's crafting recipe as the recipe record holds it.
  std::array<uint8_t, 52> RecipeData{};
  uint16_t RecipeValue = 0;
  uint8_t RecipeByte = 0;

  // Places an item (id, word as the count, byte as the kind) in a grid's
  // first tab, or takes the first cell holding it out again; true when a
  // grid holds it. A null grid holds nothing.
  static void PlaceItem(TDrel_Grid* grid, uint16_t id, uint16_t word, uint8_t itemByte);
  static void TakeItem(TDrel_Grid* grid, uint16_t id, uint16_t word, uint8_t itemByte);
  static bool Holds(TDrel_Grid* grid, uint16_t id, uint16_t word, uint8_t itemByte);

  // Raises the window and makes it modal: the fee box is the active widget
  // on the side that repairs (requester flag clear), else the window.
  void ShowModal(bool requester);
};

// The open repair window; null when none is open.
extern TPelk_HighLevelSkillRepair* HighLevelSkillRepair;
// Closes the repair window: modal state released, unregistered and freed
// (nothing when none is open).
void CloseHighLevelSkillRepair();
